/*
 * Connects the statistics window to the running station. Station_Stat_Form_Hooks fills the
 * callbacks, which look up dm1 when they are called and not when they are made. The mail callback
 * leads to Send_Stats_Mail, which checks the settings, loads the files into memory and hands them
 * to the notices object.
 */
#include "admin/windows/stat_station_hooks.h"

#include <QFile>
#include <QFileInfo>

#include "admin/windows/stat_facts.h"
#include "components/alignment.h"
#include "components/form_drop_down.h"
#include "core/events/language.h"
#include "core/routines/program_folders.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/database_statistics.h"
#include "mainwindow/email_message_logic.h"
#include "mainwindow/email_notices_logic.h"

namespace zento {

bool Send_Stats_Mail(TEmail_Notices& notices, const QString& body, const std::vector<QString>& files,
                     std::function<void(const QString& error)> done) {
  const QStringList to = Email_Addresses(Settings.SMTP_SUPP);
  // Values of blanks only count as not set.
  if (to.isEmpty() || Settings.SMTP_SRV.trimmed().isEmpty() || Settings.SMTP_USER.trimmed().isEmpty()) return false;
  std::vector<TEmail_Attachment> attachments;
  for (const QString& name : files) {
    QFile file(name);
    // All files are read before the mail is handed over, so one unreadable file stops it with
    // nothing sent and done not called.
    if (!file.open(QIODevice::ReadOnly)) return false;
    attachments.push_back({QFileInfo(name).fileName(), file.readAll()});
  }
  return notices.Send_Email_With_Files(body, QString::fromLatin1(Stats_Mail_Subject), to, attachments, std::move(done));
}

TStat_Form_Hooks Station_Stat_Form_Hooks(TEmail_Notices* notices) {
  TStat_Form_Hooks hooks;
  // Language and folder are copied now; a later change does not reach hooks already made.
  hooks.Language = Language_Index;
  hooks.Folder = Program_Folder;
  hooks.Gather = [] { return Gather_Statistics_Facts(dm1); };
  hooks.Zip_Logs = [](QString& archive) { return dm1 ? dm1->Zip_Logs(archive) : -1; };
  // Without notices the hook stays empty, which the form treats as a mail that did not start. The
  // pointer is captured as it is, so the object must outlive the hooks.
  if (notices)
    hooks.Send_Mail = [notices](const QString& body, const std::vector<QString>& files,
                                std::function<void(const QString&)> done) {
      return Send_Stats_Mail(*notices, body, files, std::move(done));
    };
  hooks.Show_Dates = [](QWidget* anchor) {
    if (!dm1 || !anchor) return;
    TDrop_Down_Options options;
    options.Parent = anchor->parentWidget();
    // geometry() is relative to the button's parent, so Parent above has to be that same widget.
    options.Anchor = anchor->geometry();
    options.Database = &dm1->Database1();
    options.Select_SQL = Timestamp_Vars_Select();
    options.Key_Field = QStringLiteral("VAR_NAME");
    options.First_Order = QStringLiteral("VAR_VALUE");
    // Widths, labels and alignments run in parallel, one entry per column; keep the lists equally
    // long.
    options.Display_Widths = QList<int>{20, 20};
    options.Display_Labels = QStringList{QStringLiteral("Ονομασία"), QStringLiteral("Ημερομηνία")};
    options.Alignments = QList<TAlignment>{taLeftJustify, taRightJustify};
    Show_Drop_Down(options);  // the choice is not used
  };
  return hooks;
}

}  // namespace zento

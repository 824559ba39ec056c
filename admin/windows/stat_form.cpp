/*
 * Shows the statistics page in a modal window and acts on it through callbacks in the hooks, so
 * the window itself knows neither database nor mail. The first show event gathers the facts and
 * builds page_, which the save and mail buttons then reuse unchanged. Both buttons write the day's
 * file first and pack the logs only after that has succeeded. A hook left empty counts as a
 * failure or does nothing, and is never called.
 */
#include "admin/windows/stat_form.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "components/msg_box.h"
#include "core/events/language.h"

namespace zento {

namespace {
constexpr int Stats_Box_Flags = 64;  // information, OK
}  // namespace

// The form lives on the stack and exec() blocks until it closes, so the widgets are gone when this
// returns. A mail still under way can finish later than that.
void Show_Statistics(const TStat_Form_Hooks& hooks, QWidget* parent) {
  TStatForm form(hooks, parent);
  form.exec();
}

TStatForm::TStatForm(TStat_Form_Hooks hooks, QWidget* parent)
    : TDialogBase(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("StatForm"));
  const int language = hooks_.Language;
  setWindowTitle(Stats_Caption(language));
  resize(640, 560);
  auto* layout = new QVBoxLayout(this);
  Memo1 = new QTextBrowser(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  QFont font(QStringLiteral("Verdana"));
  // Must equal the base size of the page: Html_Span writes no font-size for text of that size.
  font.setPixelSize(Stats_Default_Font_Size);
  Memo1->setFont(font);
  // A click on a link must not replace the page in the viewer.
  Memo1->setOpenLinks(false);
  layout->addWidget(Memo1, 1);

  auto* bottom = new QHBoxLayout;
  SaveBtn = new QPushButton(Stats_Save_Caption(language), this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  EmailBtn = new QPushButton(Stats_Email_Caption(language), this);
  EmailBtn->setObjectName(QStringLiteral("EmailBtn"));
  // Unticked at every opening: the logs go by mail only when asked for.
  Logs_Check = new QCheckBox(QStringLiteral("Με τα αρχεία καταγραφής (logs)"), this);
  Logs_Check->setObjectName(QStringLiteral("Logs_Check"));
  Mail_Label = new QLabel(this);
  Mail_Label->setObjectName(QStringLiteral("Mail_Label"));
  Dates_Btn = new QPushButton(Stats_Dates_Caption(language), this);
  Dates_Btn->setObjectName(QStringLiteral("Dates_Btn"));
  CloseBtn = new QPushButton(Stats_Close_Caption(language), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->setDefault(true);
  // The casts give the braced list a single element type; the four pointer types differ and would
  // not deduce.
  for (QWidget* w : {static_cast<QWidget*>(SaveBtn), static_cast<QWidget*>(EmailBtn),
                     static_cast<QWidget*>(Logs_Check), static_cast<QWidget*>(Mail_Label)})
    bottom->addWidget(w);
  bottom->addStretch(1);
  bottom->addWidget(Dates_Btn);
  bottom->addWidget(CloseBtn);
  layout->addLayout(bottom);

  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(EmailBtn, &QPushButton::clicked, this, [this] { EmailBtnClick(); });
  connect(Dates_Btn, &QPushButton::clicked, this, [this] { Dates_BtnClick(); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// A window can be shown more than once, and built_ keeps later shows from gathering the facts
// again.
void TStatForm::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  if (!built_) Build_Page();
}

void TStatForm::Build_Page() {
  built_ = true;
  const TStatistics_Facts facts = hooks_.Gather ? hooks_.Gather() : TStatistics_Facts{};
  page_ = Stats_Html_Page(facts.Application_Title, Build_Statistics_Body(facts));
  Memo1->setHtml(Stats_Viewer_Html(page_));
}

// file_name is set before the file is opened, so the caller can name it in an error message.
// QSaveFile replaces the target only in commit(), which also fails after a failed write, so an
// earlier file of the same day survives an error.
bool TStatForm::Save_Stats_File(QString& file_name) {
  file_name = Stats_File_Name(hooks_.Folder, Date());
  QSaveFile file(file_name);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(page_.toUtf8());
  return file.commit();
}

void TStatForm::SaveBtnClick() {
  QString stats;
  if (!Save_Stats_File(stats)) {
    Msg_Box(QStringLiteral("Cannot write ") + stats, Lang_Table[LANG_ERROR], Stats_Box_Flags);
    return;
  }
  QString archive;
  // Without a hook the code is -1, which takes the same error path as a failed archive.
  const int code = hooks_.Zip_Logs ? hooks_.Zip_Logs(archive) : -1;
  Msg_Box(Stats_Zip_Message(code, archive), code == 0 ? QString() : Lang_Table[LANG_ERROR], Stats_Box_Flags);
}

void TStatForm::EmailBtnClick() {
  QString stats;
  const bool saved = Save_Stats_File(stats);
  QString archive;
  // The short circuit keeps the order: no packing unless the page was saved. The tick box plays no
  // part here, it only decides whether the archive is attached.
  const bool packed = saved && hooks_.Zip_Logs && hooks_.Zip_Logs(archive) == 0;
  std::vector<QString> files;
  if (saved) files = Stats_Mail_Files(stats, archive, Logs_Check->isChecked(), packed);
  // Clears the result of the previous mail before the new one can report its own.
  Mail_Label->clear();
  // The answer may come after the window has closed and its label is deleted; QPointer is null by
  // then and the text is dropped.
  QPointer<QLabel> label = Mail_Label;
  const bool started = hooks_.Send_Mail && hooks_.Send_Mail(Stats_Mail_Body(page_), files, [label](const QString& error) {
                         if (label) label->setText(error.isEmpty() ? QStringLiteral("Επιτυχής αποστολή") : QStringLiteral("Αποτυχία"));
                       });
  if (!started) Msg_Box(QString::fromLatin1(Stats_No_Mail_Account), QString(), Stats_Box_Flags);
}

void TStatForm::Dates_BtnClick() {
  if (hooks_.Show_Dates) hooks_.Show_Dates(Dates_Btn);
}

}  // namespace zento

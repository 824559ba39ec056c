/*
 * Asks for the file name and description of a new event archive. Ask_Export_File fills the edits,
 * runs the dialog and reads them back, while OkClick keeps the dialog open until the name is not
 * blank and no such file exists.
 */
#include "admin/form_export.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "admin/form_log_logic.h"
#include "components/msg_box.h"
#include "components/my_label.h"
#include "components/services/dialogs.h"
#include "core/events/language.h"
#include "database/services/message_box.h"

namespace zento {

namespace {
// Entries of the message table.
constexpr int Lang_Ok = 96;
constexpr int Lang_Close = 108;
}  // namespace

TForm_Export::TForm_Export(QWidget* parent) : TDialogBase(parent) {
  setObjectName(QStringLiteral("Form_Export"));
  const int language = Language_Index;
  setWindowTitle(Log_Form_Text("Export_Caption", language));
  resize(440, 150);
  File_Label = new TMyLabel(this);
  File_Label->setObjectName(QStringLiteral("File_Label"));
  File_Label->SetCaption(Log_Form_Text("Export_File", language));
  File_Label->setGeometry(12, 10, 400, 18);
  File_Edit = new QLineEdit(this);
  File_Edit->setObjectName(QStringLiteral("File_Edit"));
  File_Edit->setGeometry(12, 30, 380, 22);
  Browse_Btn = new QPushButton(QStringLiteral("..."), this);
  Browse_Btn->setObjectName(QStringLiteral("Browse_Btn"));
  Browse_Btn->setGeometry(396, 30, 30, 22);
  Description_Label = new TMyLabel(this);
  Description_Label->setObjectName(QStringLiteral("Description_Label"));
  Description_Label->SetCaption(Log_Form_Text("Export_Description", language));
  Description_Label->setGeometry(12, 60, 400, 18);
  Description_Edit = new QLineEdit(this);
  Description_Edit->setObjectName(QStringLiteral("Description_Edit"));
  Description_Edit->setGeometry(12, 80, 414, 22);
  Ok_Btn = new QPushButton(Lang_Table_Of(language)[Lang_Ok], this);
  Ok_Btn->setObjectName(QStringLiteral("Ok_Btn"));
  Ok_Btn->setGeometry(236, 114, 90, 28);
  // The default button also takes Enter from the edits, so Enter after typing a name runs OkClick.
  Ok_Btn->setDefault(true);
  Close_Btn = new QPushButton(Lang_Table_Of(language)[Lang_Close], this);
  Close_Btn->setObjectName(QStringLiteral("Close_Btn"));
  Close_Btn->setGeometry(336, 114, 90, 28);
  QObject::connect(Browse_Btn, &QPushButton::clicked, this, [this] { BrowseClick(); });
  QObject::connect(Ok_Btn, &QPushButton::clicked, this, [this] { OkClick(); });
  QObject::connect(Close_Btn, &QPushButton::clicked, this, [this] { reject(); });
}

void TForm_Export::BrowseClick() {
  TFile_Request request;
  request.caption = windowTitle();
  request.file_name = File_Edit->text();
  request.filter = QStringLiteral("Βάση Ιστορικού (*.fdb)");
  // No overwrite question here, as OkClick refuses an existing file anyway and a "yes" would lead
  // nowhere.
  request.confirm_overwrite = false;
  const QString chosen = Dialogs().Save_File_Name(request);
  // A cancelled file dialog gives an empty name, and what was typed stays.
  if (!chosen.isEmpty()) File_Edit->setText(chosen);
}

void TForm_Export::OkClick() {
  const QString file = File_Edit->text().trimmed();
  // A blank name is ignored without a message; the dialog stays open.
  if (file.isEmpty()) return;
  if (QFileInfo::exists(file)) {
    Msg_Box(Log_Form_Text("Export_Exists", Language_Index), QString(), Msg_Icon_Info);
    return;
  }
  accept();
}

// Both strings go in and come out; on cancel they keep the caller's values. The name is trimmed
// once more after the dialog, because OkClick checks a trimmed copy and leaves the edit as typed.
// The description is returned untrimmed.
bool Ask_Export_File(QWidget* owner, QString& file_name, QString& description) {
  TForm_Export form(owner);
  form.File_Edit->setText(file_name);
  form.Description_Edit->setText(description);
  if (form.exec() != QDialog::Accepted) return false;
  file_name = form.File_Edit->text().trimmed();
  description = form.Description_Edit->text();
  return true;
}

}  // namespace zento

/*
 * Builds and runs the modal editor for one fc_cl_data_rec. Run_FC_Client_Editor constructs the
 * form, hands it a start record through Show_Record, and copies the result to the caller only when
 * the dialog was accepted. Between those points record_ is the baseline: Show_Record sets it,
 * OkBtnClick compares the boxes with it and replaces it just before accepting. The checks and the
 * transfer of values are left to the widget-free functions of the logic header, so the form itself
 * only reads boxes, moves the focus and closes.
 */
#include "pms/windows/form_fc_client1.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "database/services/message_box.h"

namespace zento {
namespace {

constexpr int Fc1_Label_Left = 10;
constexpr int Fc1_Field_Left = 150;
constexpr int Fc1_Row = 26;
constexpr int Fc1_Row_Height = 22;

// The label is sized to its caption first, because its height is needed to centre it in the row: a
// 16 pixel high label in the 22 pixel row lands 3 pixels below y.
TMyLabel* Fc1_Label(QWidget* parent, const char* name, const QString& caption, int y) {
  auto* label = new TMyLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->SetCaption(caption);
  label->adjustSize();
  label->move(Fc1_Label_Left, y + (Fc1_Row_Height - label->height()) / 2);
  return label;
}

TMyEdit* Fc1_Edit(QWidget* parent, const char* name, int y, int width, int max_length) {
  auto* edit = new TMyEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(max_length);
  edit->setGeometry(Fc1_Field_Left, y, width, Fc1_Row_Height);
  return edit;
}

// Negative numbers are barred here, but no upper or lower limit is set; port and rate are checked
// against their ranges when OK is pressed.
TMyRxSpinEdit* Fc1_Number(QWidget* parent, const char* name, int y) {
  auto* edit = new TMyRxSpinEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetAllow_Negatives(false);
  edit->setGeometry(Fc1_Field_Left, y, 90, Fc1_Row_Height);
  return edit;
}

}  // namespace

// y runs down the form: each row is placed at y and Fc1_Row is added after it. From 12 the rows
// fall at 38, 64 and so on to 194 for the last check box, the buttons at 230, and the fixed size
// becomes 470 by 272. A row inserted in between therefore moves all that follows and enlarges the
// window by itself.
TForm_FC_Client1::TForm_FC_Client1(QWidget* parent) : TPms_Dialog(parent) {
  setObjectName(QStringLiteral("Form_FC_Client1"));
  setWindowTitle(QStringLiteral("FIAS Interface to Kestrow.exe"));
  int y = 12;
  Fc1_Label(this, "Name_Label", QStringLiteral("Name:"), y);
  Name_Edit = Fc1_Edit(this, "Name_Edit", y, 240, FC_Name_Max_Length);
  // The pattern also accepts an empty text, so the box can be cleared while typing; an empty name
  // is refused only by OK. The validator is a child of the edit and is deleted with it.
  Name_Edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^") + FC_Name_Pattern + QStringLiteral("$")),
                                      Name_Edit));
  y += Fc1_Row;
  Fc1_Label(this, "IP_Label", QStringLiteral("Interface IP:"), y);
  IP_Edit = Fc1_Edit(this, "IP_Edit", y, 130, 15);
  // Up to four groups of up to three digits; the check of OK wants a whole address.
  IP_Edit->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("^(\\d{1,3}(\\.\\d{0,3}){0,3})?$")), IP_Edit));
  y += Fc1_Row;
  Fc1_Label(this, "Port_Label", QStringLiteral("Port:"), y);
  Port_Edit = Fc1_Number(this, "Port_Edit", y);
  y += Fc1_Row;
  Fc1_Label(this, "DR_Label", QStringLiteral("DR records / second:"), y);
  DR_Rec_Per_Sec_Edit = Fc1_Number(this, "DR_Rec_Per_Sec_Edit", y);
  y += Fc1_Row;
  Fc1_Label(this, "RE_Exec_Label", QStringLiteral("Exec on RE|..|D#|:"), y);
  RE_Exec_Edit = Fc1_Edit(this, "RE_Exec_Edit", y, 300, FC_Exec_Max_Length);
  RE_Exec_Edit->setToolTip(
      QStringLiteral("using GI|RN|[G#]|... data as parameters\r"
                     "runs as a program with its arguments, without a shell: begin with the program's full path"));
  y += Fc1_Row;
  RE_Exec_HTML_Label = new TMyJvHTLabel(this);
  RE_Exec_HTML_Label->setObjectName(QStringLiteral("RE_Exec_HTML_Label"));
  RE_Exec_HTML_Label->SetCaption(
      QStringLiteral("use vars <font color=\"clRed\">|RN|<font color=\"clBlack\"> or <font color=\"clRed\">|A9|"
                     "<font color=\"clBlack\"> or <font color=\"clRed\">|G#|"));
  RE_Exec_HTML_Label->move(Fc1_Field_Left, y + 2);
  y += Fc1_Row;
  Fc1_Label(this, "Active_Label", QStringLiteral("Active:"), y);
  Active_Check = new TMyCheckBox(this);
  Active_Check->setObjectName(QStringLiteral("Active_Check"));
  Active_Check->setGeometry(Fc1_Field_Left, y, 18, Fc1_Row_Height);
  y += Fc1_Row;
  Dont_ReDo_Check = new TMyCheckBox(QStringLiteral("RE|DO only if not card in internal"), this);
  Dont_ReDo_Check->setObjectName(QStringLiteral("Dont_ReDo_Check"));
  Dont_ReDo_Check->setToolTip(QStringLiteral("\"Open Door\" command disabled when card in Room"));
  Dont_ReDo_Check->setGeometry(Fc1_Field_Left, y, 300, Fc1_Row_Height);
  y += Fc1_Row + 10;
  OkBtn = new TRxSpeedButton(this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->SetCaption(QStringLiteral("OK"));
  OkBtn->setGeometry(Fc1_Field_Left, y, 100, 28);
  CancelBtn = new TRxSpeedButton(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->SetCaption(QStringLiteral("[Esc] Cancel"));
  CancelBtn->setGeometry(Fc1_Field_Left + 120, y, 100, 28);
  setFixedSize(Fc1_Field_Left + 320, y + 42);
  OkBtn->OnClick = [this](QObject*) { OkBtnClick(); };
  CancelBtn->OnClick = [this](QObject*) { CancelBtnClick(); };
  Run_Loaded_Steps(this);
  // Gives the boxes and record_ the same starting values, so OK has a valid baseline even before a
  // caller shows its own record.
  Show_Record(FC_New_Client_Record());
}

TForm_FC_Client1::~TForm_FC_Client1() = default;

// The whole record is kept, not only what the boxes show: AA has no box and reaches the result
// only through record_.
void TForm_FC_Client1::Show_Record(const fc_cl_data_rec& rec) {
  record_ = rec;
  Name_Edit->SetText(rec.NAME);
  IP_Edit->SetText(rec.IP);
  Port_Edit->SetAsInteger(rec.PORT);
  DR_Rec_Per_Sec_Edit->SetAsInteger(rec.DR_REC_PER_SEC);
  RE_Exec_Edit->SetText(rec.RE_EXEC);
  Active_Check->SetChecked(rec.IS_ACTIVE);
  Dont_ReDo_Check->SetChecked(rec.DONT_ReDO);
}

// Port and rate stay plain int here, so that the range check sees the number as entered and not
// one already cut to 16 bits.
TFC_Client_Values TForm_FC_Client1::Values() const {
  TFC_Client_Values values;
  values.Name = Name_Edit->Text();
  values.IP = IP_Edit->Text();
  values.Port = Port_Edit->AsInteger();
  values.Rec_Per_Sec = DR_Rec_Per_Sec_Edit->AsInteger();
  values.Exec = RE_Exec_Edit->Text();
  values.Active = Active_Check->Checked();
  values.Dont_Redo = Dont_ReDo_Check->Checked();
  return values;
}

// Leaves the dialog open on the first failed check, closes it as cancelled when nothing differs,
// and otherwise stores the new record before accepting, since Run_FC_Client_Editor reads Record()
// right after exec() returns.
void TForm_FC_Client1::OkBtnClick() {
  const TFC_Client_Values values = Values();
  switch (FC_Client_Check(values)) {
    case TFC_Client_Field::Name: Name_Edit->setFocus(); return;
    case TFC_Client_Field::IP: IP_Edit->setFocus(); return;
    case TFC_Client_Field::Port: Port_Edit->setFocus(); return;
    case TFC_Client_Field::Rec_Per_Sec: DR_Rec_Per_Sec_Edit->setFocus(); return;
    // The one check that also explains itself with a message; the others only move the focus. The
    // focus is set after the message box has closed, so that it ends up in the command box.
    case TFC_Client_Field::Exec:
      Msg_Box(FC_Exec_Refused_Text, QStringLiteral("Error"), Msg_Icon_Error);
      RE_Exec_Edit->setFocus();
      return;
    case TFC_Client_Field::None: break;
  }
  // Starting from a copy of record_ keeps AA, which FC_Client_Store does not write.
  fc_cl_data_rec edited = record_;
  FC_Client_Store(values, edited);
  // Rejecting makes Edit_FC_Client return false, so its caller skips the database write. A new
  // interface cannot end here: its baseline has port 0, while a passed check needs at least 1025.
  if (FC_Client_Unchanged(record_, edited)) {
    reject();
    return;
  }
  record_ = edited;
  accept();
}

// Returns true when the key was used up. Escape with Shift held is not handled here and is
// reported as unused.
bool TForm_FC_Client1::Form_Key(QKeyEvent* key) {
  if (key->key() != Qt::Key_Escape || key->modifiers().testFlag(Qt::ShiftModifier)) return false;
  reject();
  return true;
}

namespace {

// rec is written only after OK and keeps its contents on cancel. start may be the same object as
// rec, as in Edit_FC_Client, because Show_Record copies it before rec is assigned.
bool Run_FC_Client_Editor(QWidget* owner, const QRect& rect, fc_cl_data_rec& rec, const fc_cl_data_rec& start,
                          int mode) {
  TForm_FC_Client1 form(owner);
  form.Show_Record(start);
  form.Place_At(owner, rect, 0, mode);
  if (form.exec() != QDialog::Accepted) return false;
  rec = form.Record();
  return true;
}

}  // namespace

bool Edit_FC_Client(QWidget* owner, const QRect& rect, fc_cl_data_rec& rec) {
  return Run_FC_Client_Editor(owner, rect, rec, rec, pmDropDown);
}

// What rec held before is ignored. After OK its AA is still -1, so the caller has to assign the
// real number.
bool New_FC_Client(QWidget* owner, const QRect& rect, fc_cl_data_rec& rec) {
  return Run_FC_Client_Editor(owner, rect, rec, FC_New_Client_Record(), pmCentred);
}

}  // namespace zento

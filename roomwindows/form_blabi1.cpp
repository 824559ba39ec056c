/*
 * Creates or edits one repair record in a dialog whose fields are bound to a dataset through
 * source_. Edit_Repair and New_Repair build the form, have Open_Repair load or append the record,
 * and then run the dialog modally. Its ways out meet in done(), which stays, saves or cancels
 * depending on the modified flags, by_save_ and, where needed, the operator's answer. A save posts
 * the record, commits the transaction and keeps the number and the fixed flag for the caller to
 * read after exec().
 */
#include "roomwindows/form_blabi1.h"

#include <QKeyEvent>

#include "components/db_date_edit.h"
#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_db_check_box.h"
#include "components/my_db_edit.h"
#include "components/my_label.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/language.h"
#include "database/data_module.h"
#include "database/fb/fb_transaction.h"
#include "database/query_data_set.h"

namespace zento {

std::atomic<WindowHandle> Blabi1_Window_Handle{No_Window};

namespace {

constexpr int Blabi1_Width = 470;
constexpr int Blabi1_Label_Width = 150;
constexpr int Information_Box = 64;
// The third of Yes, No and Cancel is the default, so pressing Enter on the question does not
// decide for or against saving.
constexpr int Save_Question_Flags = Msg_Set_Yes_No_Cancel | 32 | Msg_Default_Button3;

// True in the two states in which fields may be written; the click handlers test it before they
// touch a field.
bool Blabi1_Editing(const TDataSet& data_set) {
  return data_set.State() == TDataSetState::dsEdit || data_set.State() == TDataSetState::dsInsert;
}

}  // namespace

// Lays the controls out by hand and binds them to source_, which has no dataset until Open_Repair
// attaches one. The captions start as those of a new fault and are set again in Open_Repair, once
// it is known which kind of record is shown.
TForm_Blabi1::TForm_Blabi1(QWidget* parent) : TRoom_Dialog(parent) {
  Handle_Global = &Blabi1_Window_Handle;
  setObjectName(QStringLiteral("Form_Blabi1"));
  const auto label = [this](const char* name, int x, int y, int width) {
    auto* made = new TMyLabel(this);
    made->setObjectName(QString::fromLatin1(name));
    made->setGeometry(x, y, width, 20);
    return made;
  };
  RxLabel2 = new TRxLabel(this);
  RxLabel2->setObjectName(QStringLiteral("RxLabel2"));
  RxLabel2->setGeometry(8, 8, 200, 26);
  QFont heading = RxLabel2->font();
  heading.setPointSize(heading.pointSize() + 4);
  heading.setBold(true);
  RxLabel2->setFont(heading);
  Room_Label = label("Room_Label", 220, 12, Blabi1_Width - 228);
  Room_Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // With the widths above, the fields start at 8 + 150 + 8 = 166 and are 470 - 166 - 8 = 296 wide.
  // The hints beside the dates start at 304 and get the remaining 158.
  const int field_x = 8 + Blabi1_Label_Width + 8;
  const int field_width = Blabi1_Width - field_x - 8;
  Label5 = label("Label5", 8, 46, Blabi1_Label_Width);
  Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  MyDBEdit4 = new TMyDBEdit(this);
  MyDBEdit4->setObjectName(QStringLiteral("MyDBEdit4"));
  MyDBEdit4->setGeometry(field_x, 44, field_width, 24);
  MyDBEdit4->SetDataSource(&source_);
  MyDBEdit4->SetDataField(QStringLiteral("PERIGRAFI"));
  MyDBEdit4->SetMaxLength(Blabi1_Description_Length);

  Label13 = label("Label13", 8, 80, Blabi1_Label_Width);
  Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label13->OnClick = [this](QObject*) { Label13Click(); };
  DBDateEdit1 = new TDBDateEdit(this);
  DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
  DBDateEdit1->setGeometry(field_x, 78, 130, 24);
  DBDateEdit1->SetDataSource(&source_);
  DBDateEdit1->SetDataField(QStringLiteral("DATE_CREATED"));
  Label1 = label("Label1", field_x + 138, 80, field_width - 138);

  MyDBCheckBox1 = new TMyDBCheckBox(this);
  MyDBCheckBox1->setObjectName(QStringLiteral("MyDBCheckBox1"));
  MyDBCheckBox1->setGeometry(field_x, 112, field_width, 24);
  MyDBCheckBox1->SetDataSource(&source_);
  MyDBCheckBox1->SetDataField(QStringLiteral("IS_FIXED"));
  MyDBCheckBox1->OnClick = [this](QObject*) { Fixed_Clicked(); };

  Label4 = label("Label4", 8, 146, Blabi1_Label_Width);
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label4->setWordWrap(true);
  Label4->OnClick = [this](QObject*) { Label4Click(); };
  DBDateEdit2 = new TDBDateEdit(this);
  DBDateEdit2->setObjectName(QStringLiteral("DBDateEdit2"));
  DBDateEdit2->setGeometry(field_x, 146, 130, 24);
  DBDateEdit2->SetDataSource(&source_);
  DBDateEdit2->SetDataField(QStringLiteral("DATE_FIXED"));
  Label6 = label("Label6", field_x + 138, 148, field_width - 138);

  SaveBtn = new TRxSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->setGeometry(8, 190, 150, 30);
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  Close_Btn = new TRxSpeedButton(this);
  Close_Btn->setObjectName(QStringLiteral("Close_Btn"));
  Close_Btn->setGeometry(Blabi1_Width - 8 - 150, 190, 150, 30);
  Close_Btn->OnClick = [this](QObject*) { close(); };
  setFixedSize(Blabi1_Width, 228);
  Set_Captions(true);
  Run_Loaded_Steps(this);
}

TForm_Blabi1::~TForm_Blabi1() {
  // The controls are detached before the dataset closes, so they do not follow it into the closed
  // state.
  source_.SetDataSet(nullptr);
  if (data_set_) data_set_->Close();
}

void TForm_Blabi1::Set_Captions(bool new_fault) {
  const int language = Active_Language();
  const TBlabi1_Captions captions = Blabi1_Captions(language, new_fault);
  RxLabel2->SetCaption(captions.Heading);
  QPalette palette = RxLabel2->palette();
  palette.setColor(QPalette::WindowText, captions.Heading_Red ? Qt::red : Qt::black);
  RxLabel2->setPalette(palette);
  Label5->SetCaption(captions.Description);
  Label13->SetCaption(captions.Reported);
  MyDBCheckBox1->setText(captions.Restitution);
  Label4->SetCaption(captions.Restitution_Date);
  // German's long caption takes two lines, centred on its date edit.
  const int height = captions.Tall_Restitution_Date ? 40 : 20;
  // For a date edit at y 146 that is 24 high, the tall label goes to y 138 and the normal one to y
  // 148.
  Label4->setGeometry(Label4->x(), DBDateEdit2->y() + (DBDateEdit2->height() - height) / 2, Label4->width(), height);
  Label1->SetCaption(captions.Calendar_Hint);
  Label6->SetCaption(captions.Calendar_Hint);
  SaveBtn->SetCaption(captions.Save);
  Close_Btn->SetCaption(Text_Of_Language({"Close", "Κλείσιμο", "Schliessen"}, language));
}

// A repair_aa of 0 stands for a new fault. On false no record is ready for editing and the callers
// give up before showing the dialog.
bool TForm_Blabi1::Open_Repair(int32_t repair_aa, const QString& preset_field, const QVariant& preset_value) {
  if (!dm1 || !DB_INIT.load()) return false;
  if (!dm1->New_DataSet_And_Trans(data_set_, transaction_)) return false;
  dm1->Setup_Repair_Data_Set(*data_set_, repair_aa);
  // The hook is set before the dataset opens, so a later Post of this record goes through
  // Before_Post.
  data_set_->BeforePost = [this](TDataSet&) { Before_Post(); };
  if (!data_set_->Open()) return false;
  const bool new_fault = repair_aa == 0;
  // An empty result is normal for a new fault, but for an existing number it means that the record
  // was not found.
  if (!new_fault && data_set_->IsEmpty()) return false;
  source_.SetDataSet(data_set_.get());
  if (new_fault) {
    if (!data_set_->Append()) return false;
    data_set_->FieldByName(QStringLiteral("IS_FIXED"))->SetAsBoolean(false);
    data_set_->FieldByName(QStringLiteral("DATE_CREATED"))->SetAsDateTime(Now());
    // A preset for a field the dataset does not have is skipped without an error, and the value is
    // passed on as text.
    if (!preset_field.isEmpty())
      if (TField* field = data_set_->FindField(preset_field)) field->SetAsString(preset_value.toString());
  } else {
    data_set_->Edit();
  }
  Set_Captions(new_fault);
  // This comes last, so that the values filled in above do not count as the operator's changes
  // when the dialog closes.
  Reset_Form_Modified(this);
  return true;
}

void TForm_Blabi1::Show_Room(const QString* room_text) {
  Room_Label->setVisible(room_text != nullptr);
  if (room_text) Room_Label->SetCaption(*room_text);
}

// Ticking stamps the restitution date with the present moment, replacing a date already there.
// Unticking leaves the date alone.
void TForm_Blabi1::Fixed_Clicked() {
  if (!data_set_ || !Blabi1_Editing(*data_set_) || !MyDBCheckBox1->isChecked()) return;
  data_set_->FieldByName(QStringLiteral("DATE_FIXED"))->SetAsDateTime(Now());
}

void TForm_Blabi1::Label4Click() {
  if (!data_set_ || !Blabi1_Editing(*data_set_)) return;
  data_set_->FieldByName(QStringLiteral("DATE_FIXED"))->Clear();
  // The field was cleared from code, so the edit is marked as modified by hand to make the
  // clearing count as a change by the operator.
  DBDateEdit2->setModified(true);
}

void TForm_Blabi1::Label13Click() {
  if (!data_set_ || !Blabi1_Editing(*data_set_)) return;
  data_set_->FieldByName(QStringLiteral("DATE_CREATED"))->Clear();
  DBDateEdit1->setModified(true);
}

void TForm_Blabi1::Before_Post() {
  const TDateTime now = Now();
  // A day typed into a date edit is stored with the current time of day.
  const auto with_time = [&](TDBDateEdit* edit, const char* name) {
    TField* field = data_set_->FieldByName(QString::fromLatin1(name));
    // An edit that was not touched keeps its stored time of day, and a cleared date stays null.
    if (edit->isModified() && field && !field->IsNull())
      field->SetAsDateTime(Blabi1_Date_With_Time_Of_Day(field->AsDateTime(), now));
  };
  with_time(DBDateEdit1, "DATE_CREATED");
  with_time(DBDateEdit2, "DATE_FIXED");
  TField* description = data_set_->FieldByName(QStringLiteral("PERIGRAFI"));
  if (description && !description->IsNull() && Blabi1_Description_Is_Null(description->AsString())) description->Clear();
  TField* aa = data_set_->FieldByName(QStringLiteral("AA"));
  // The number is drawn at the moment of posting, so a new fault that is cancelled earlier uses
  // none. A field that already has a number keeps it.
  if (aa && aa->IsNull()) aa->SetAsInteger(dm1->Next_Repair_AA());
}

// Posts if an edit is open and then commits. A refused Post returns false before anything is
// committed.
bool TForm_Blabi1::Post_And_Commit() {
  if (!data_set_) return false;
  if (Blabi1_Editing(*data_set_) && !data_set_->Post()) return false;
  // Both values are read after Post, since Before_Post may just have filled in the number, and
  // before the commit ends the transaction.
  saved_aa_ = data_set_->FieldByName(QStringLiteral("AA"))->AsInteger();
  saved_fixed_ = data_set_->FieldByName(QStringLiteral("IS_FIXED"))->AsBoolean();
  if (transaction_ && transaction_->isActive()) transaction_->commit();
  return true;
}

void TForm_Blabi1::SaveBtnClick() {
  if (!Database_Ready(Information_Box)) return;
  // Tells done(), which accept() leads to, that the operator has already chosen to save. If the
  // database is not ready, the flag stays off and the dialog stays open.
  by_save_ = true;
  accept();
}

// Decides how the dialog ends. The result passed in counts just for the direct path at the top;
// after that a save ends as Accepted and a cancel as Rejected, so a save chosen in the question
// also reaches the caller as Accepted.
void TForm_Blabi1::done(int result) {
  if (closing_ || !data_set_) {
    TRoom_Dialog::done(result);
    return;
  }
  const bool by_save = by_save_;
  // The flag serves one attempt: if the post fails and the dialog stays, the next attempt to close
  // must not be taken for the save button.
  by_save_ = false;
  TBlabi1_Close action = Blabi1_Close_Action(Form_Is_Modified(this), by_save);
  if (action == TBlabi1_Close::Ask)
    action = Blabi1_Answer_Action(Msg_Box_Result(Blabi1_Save_Question(Active_Language()), Save_Question_Flags, QString()));
  switch (action) {
    case TBlabi1_Close::Stay:
      return;
    case TBlabi1_Close::Save:
      if (!Post_And_Commit()) return;  // the dataset told why; the dialog stays with the entries
      // Set before the base call, so that a further done() while the dialog closes goes straight
      // through and does not post or ask again.
      closing_ = true;
      TRoom_Dialog::done(Accepted);
      return;
    case TBlabi1_Close::Cancel_Edit:
    // An Ask that is still left after the question is treated as a cancel.
    case TBlabi1_Close::Ask:
      data_set_->Cancel();
      closing_ = true;
      TRoom_Dialog::done(Rejected);
      return;
  }
}

void TForm_Blabi1::Net_Sync(int32_t) {
  // The room changed elsewhere: no question, nothing saved.
  Reset_Form_Modified(this);
  // The flags must be reset before this call, because done() reads them to choose what to do.
  close();
}

bool TForm_Blabi1::Form_Key(QKeyEvent* key) {
  // While a drop-down is open, Escape is not handled here and the dialog stays open.
  if (key->key() == Qt::Key_Escape && !Form_Has_Open_DropDown(this)) {
    close();
    return true;
  }
  return false;
}

bool Edit_Repair(QWidget* owner, const QRect& rect, int32_t repair_aa, bool& fixed, const QString* room_text,
                 const QString& focus_field) {
  if (repair_aa == 0) return false;
  TForm_Blabi1 form(owner);
  if (!form.Open_Repair(repair_aa)) return false;
  form.Show_Room(room_text);
  form.Place_At(owner, rect, 0, 0);
  if (!focus_field.isEmpty()) Focus_Field_Control(&form, focus_field);
  const bool saved = form.exec() == QDialog::Accepted;
  // fixed is written after a cancel too: done() has then undone the edit, so the dataset gives the
  // stored value again. If the record could not be opened, fixed keeps what the caller had.
  fixed = saved ? form.Saved_Fixed() : form.Data_Set()->FieldByName(QStringLiteral("IS_FIXED"))->AsBoolean();
  return saved;
}

bool New_Repair(QWidget* owner, const QRect& rect, const QString& preset_field, bool& fixed, int32_t& new_aa,
                const QString* room_text, const QVariant& preset_value) {
  TForm_Blabi1 form(owner);
  if (!form.Open_Repair(0, preset_field, preset_value)) return false;
  form.Show_Room(room_text);
  form.Place_At(owner, rect, 0, 1);
  // Without a save the function ends here, and new_aa and fixed keep what the caller had in them.
  if (form.exec() != QDialog::Accepted) return false;
  new_aa = form.Saved_AA();
  fixed = form.Saved_Fixed();
  return true;
}

}  // namespace zento

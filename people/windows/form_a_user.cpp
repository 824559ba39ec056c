/*
 * Shows one operator's row in a dialog and writes it back through a TOperator_Row_Edit.
 * Open_User() or Open_New_User() must fill the form before it is shown; filling_ is on meanwhile,
 * so that setting the controls does not count as input. The first real change reaches Changed(),
 * which locks an existing row and moves the mode from View to Edit or Locked. Saving and closing
 * meet in done(), which calls Save_Row() or releases the row edit. The two functions at the end
 * wrap this in one modal call for the rest of the program.
 */
#include "people/windows/form_a_user.h"

#include <QKeyEvent>
#include <QListWidgetItem>

#include "components/msg_box.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/loading_state.h"
#include "components/my_label.h"
#include "components/rx_check_list_box.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/event_codes.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/language.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/operator_row_edit.h"
#include "database/services/message_box.h"
#include "people/operator_rules/event_group_items.h"
#include "people/operator_rules/operator_input_rules.h"

namespace zento {

namespace {

constexpr int Editor_Width = 734;
constexpr int Narrow_Width = 340;

// Lower case, the Latin layout and masking are only switched on here, never off, so the rule has
// to be applied to a newly made edit.
void Apply_Rule(TMyEdit* edit, const TOperator_Input_Rule& rule) {
  edit->setMaxLength(rule.Max_Length);
  // The edit checks the lists before it turns the case: capitals of the letters taken
  // are taken too, and stored in lower case.
  const QString accept = QString::fromLatin1(rule.Chars_To_Accept);
  // With lower case on, a list of "abc" becomes "abcABC": a typed B passes the check and is then
  // turned into b.
  edit->SetCharsToAccept(rule.Lower_Case ? accept + accept.toUpper() : accept);
  edit->SetCharsToReject(QString::fromLatin1(rule.Chars_To_Reject));
  if (rule.Lower_Case) edit->SetCharCase(ecLowerCase);
  if (rule.Latin_Layout) edit->SetLang_Type(ch_English);
  edit->SetAllow_Paste(rule.Paste_Allowed);
  if (rule.Masked) edit->setEchoMode(QLineEdit::Password);
  // The standard context menu offers Paste, so it goes away together with the permission to paste.
  edit->setContextMenuPolicy(rule.Paste_Allowed ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

// Tells the user when the connection is down, so a caller only has to return on false.
bool Database_Up() {
  if (dm1 && DB_INIT.load()) return true;
  const TLang_Table& table = Lang_Table_Of(Language_Index);
  Msg_Box(table[115], table[2], Msg_Icon_Info);
  return false;
}

}  // namespace

TForm_a_user::TForm_a_user(QWidget* parent)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), language_(Active_Language()) {
  setObjectName(QStringLiteral("Form_a_user"));
  const TA_User_Texts texts = A_User_Texts(language_);
  // Captions start at 16 and are 120 wide, so they end at 136, just before the fields at 140.
  const auto label = [this](const QString& name, const QString& text, int x, int y) {
    auto* l = new TMyLabel(this);
    l->setObjectName(name);
    l->SetCaption(text);
    l->setGeometry(x, y, 120, 20);
    return l;
  };
  Label1 = label(QStringLiteral("Label1"), texts.User_Name, 16, 44);
  MyDBEdit2 = new TMyEdit(this);
  MyDBEdit2->setObjectName(QStringLiteral("MyDBEdit2"));
  Apply_Rule(MyDBEdit2, User_Name_Rule);
  MyDBEdit2->setGeometry(140, 42, 150, 24);
  Label2 = label(QStringLiteral("Label2"), texts.Password, 16, 76);
  MyDBEdit3 = new TMyEdit(this);
  MyDBEdit3->setObjectName(QStringLiteral("MyDBEdit3"));
  Apply_Rule(MyDBEdit3, Password_Rule);
  MyDBEdit3->setGeometry(140, 74, 150, 24);
  Label3 = label(QStringLiteral("Label3"), texts.Administrator, 16, 110);
  IsAdmin_Check = new TMyCheckBox(texts.Yes, this);
  IsAdmin_Check->setObjectName(QStringLiteral("IsAdmin_Check"));
  IsAdmin_Check->setGeometry(140, 108, 100, 24);
  Label4 = label(QStringLiteral("Label4"), texts.Erased, 16, 142);
  IsErased_Check = new TMyCheckBox(texts.Yes, this);
  IsErased_Check->setObjectName(QStringLiteral("IsErased_Check"));
  IsErased_Check->setGeometry(140, 140, 100, 24);

  RxLabel3 = new TMyLabel(this);
  RxLabel3->setObjectName(QStringLiteral("RxLabel3"));
  RxLabel3->setWordWrap(true);
  // The caption marks its line breaks with carriage returns, while the label breaks lines at
  // newlines.
  RxLabel3->SetCaption(QString(texts.Events_Caption).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  RxLabel3->setGeometry(320, 8, Editor_Width - 330, 34);
  GS_Check_List = new TRxCheckListBox(this);
  GS_Check_List->setObjectName(QStringLiteral("GS_Check_List"));
  GS_Check_List->setFlow(QListView::TopToBottom);
  GS_Check_List->setWrapping(true);
  GS_Check_List->setResizeMode(QListView::Adjust);
  // Half of 734 - 344 gives cells 195 wide. Two columns take 390 of the list's 404, which leaves
  // 14 for the frame and a vertical scroll bar.
  GS_Check_List->setGridSize(QSize((Editor_Width - 344) / 2, 17));
  GS_Check_List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for 15 rows of 17 plus 12 spare, 267 in all. The list ends at 311, above the buttons,
  // which Lay_Out() puts at 322 when the events are shown.
  GS_Check_List->setGeometry(320, 44, Editor_Width - 330, 15 * 17 + 12);
  for (const QString& text : GS_Group_Texts(GS_Group_Count, language_)) GS_Check_List->addItem(text);

  RxLabel2 = new TRxLabel(this);
  RxLabel2->setObjectName(QStringLiteral("RxLabel2"));
  RxLabel2->setGeometry(16, 8, 290, 26);
  SaveBtn = new TRxSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->SetCaption(texts.Save);
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  CancelBtn = new TRxSpeedButton(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->SetCaption(texts.Close);
  CancelBtn->OnClick = [this](QObject*) { CloseBtnClick(); };

  MyDBEdit2->OnChange = [this](QObject*) { Changed(); };
  MyDBEdit3->OnChange = [this](QObject*) { Changed(); };
  QObject::connect(IsAdmin_Check, &QCheckBox::toggled, this, [this](bool) { Changed(); });
  QObject::connect(IsErased_Check, &QCheckBox::toggled, this, [this](bool) { Changed(); });
  // events_changed_ is kept apart from changed_ because Save_Row() rebuilds the event mask only
  // when a box of this list was touched. The test of filling_ is needed here too, as the flag is
  // set before Changed() makes its own test.
  GS_Check_List->OnStateChange = [this](QObject*, int) {
    if (filling_) return;
    events_changed_ = true;
    Changed();
  };
  // Only these four controls pass their keys through eventFilter(); the event list keeps its own
  // handling of Enter.
  for (QObject* watched : {static_cast<QObject*>(MyDBEdit2), static_cast<QObject*>(MyDBEdit3),
                           static_cast<QObject*>(IsAdmin_Check), static_cast<QObject*>(IsErased_Check)})
    watched->installEventFilter(this);
  Lay_Out(A_User_Events_Visible(Settings.MULTI_USER, Settings.PU_GSSHOW));
  Set_Mode(TA_User_Mode::View);
  Run_Loaded_Steps(this);
}

// Defined here and not in the header, where TOperator_Row_Edit is only declared: the unique_ptr
// needs the complete type to delete it.
TForm_a_user::~TForm_a_user() = default;

// Places the buttons from the right and bottom edges, so both sizes share the same sums: at width
// 734 they start at 450 and 588, at width 340 at 56 and 194, with 8 between them and 16 to the
// right.
void TForm_a_user::Lay_Out(bool with_events) {
  RxLabel3->setVisible(with_events);
  GS_Check_List->setVisible(with_events);
  const int width = with_events ? Editor_Width : Narrow_Width;
  const int height = with_events ? 366 : 226;
  SaveBtn->setGeometry(width - 2 * 130 - 24, height - 44, 130, 30);
  CancelBtn->setGeometry(width - 130 - 16, height - 44, 130, 30);
  setFixedSize(width, height);
}

void TForm_a_user::Set_Mode(TA_User_Mode mode) {
  mode_ = mode;
  const TA_User_Mode_Label label = A_User_Mode_Label(mode, language_);
  RxLabel2->SetCaption(label.Text);
  QPalette palette = RxLabel2->palette();
  // Indexed by label.Colour, so the order must follow that enum.
  const QColor colours[] = {Qt::black, Qt::red, Qt::blue, QColor(0, 128, 0)};
  palette.setColor(QPalette::WindowText, colours[static_cast<int>(label.Colour)]);
  RxLabel2->setPalette(palette);
  QFont font = RxLabel2->font();
  font.setBold(true);
  RxLabel2->setFont(font);
  SaveBtn->setVisible(mode == TA_User_Mode::New || mode == TA_User_Mode::Edit);
}

// Reads the row without locking it; the lock waits for the first change. The values read are also
// kept in the stored_ fields, from which Changed() restores the form when another operator holds
// the row.
bool TForm_a_user::Open_User(int32_t aa, const QString& focus_field) {
  const TA_User_Texts texts = A_User_Texts(language_);
  Tdm1::TOperator_Row row;
  if (!dm1 || !DB_INIT.load() || !dm1->Read_Operator(aa, row)) {
    Msg_Box(texts.Not_Found, QString(), Msg_Icon_Error);
    return false;
  }
  // The check boxes signal their changes even when set from code, so without this flag filling the
  // form would lock the row at once.
  filling_ = true;
  aa_ = aa;
  edit_ = std::make_unique<TOperator_Row_Edit>(*dm1);
  stored_gs_show_ = row.GS_SHOW;
  stored_name_ = row.USERNAME;
  stored_admin_ = row.IS_ADMIN;
  stored_erased_ = row.IS_ERASED;
  MyDBEdit2->SetTextNoEvent(row.USERNAME);
  MyDBEdit3->SetTextNoEvent(QString());  // the stored password is never shown
  IsAdmin_Check->setChecked(row.IS_ADMIN);
  IsErased_Check->setChecked(row.IS_ERASED);
  IsAdmin_Check->setEnabled(A_User_Admin_Box_Enabled(Logged_User_Admin, Logged_User_AA, aa, row.IS_ADMIN));
  // The cast keeps the bits of the signed column as they are, and check i goes to item i, so the
  // list must hold the groups in the order of the mask.
  const QList<bool> checks = GS_Checks_Of_Mask(static_cast<uint32_t>(row.GS_SHOW), GS_Group_Count);
  for (int i = 0; i < checks.size(); ++i) GS_Check_List->SetChecked(i, checks[i]);
  filling_ = false;
  changed_ = events_changed_ = false;
  Set_Mode(TA_User_Mode::View);
  if (focus_field == QLatin1String("IS_ADMIN"))
    IsAdmin_Check->setFocus();
  else if (focus_field == QLatin1String("IS_ERASED"))
    IsErased_Check->setFocus();
  else
    MyDBEdit2->setFocus();
  return true;
}

// Leaves the name, the password and the administrator box as the constructor made them, so it
// expects a newly made form. The mode is New from the start, and Changed() therefore never asks
// for a lock.
bool TForm_a_user::Open_New_User() {
  if (!dm1 || !DB_INIT.load()) return false;
  filling_ = true;
  aa_ = 0;
  edit_ = std::make_unique<TOperator_Row_Edit>(*dm1);
  // Saved as it is when no event box is touched, so such an operator starts with an empty mask.
  stored_gs_show_ = 0;
  IsErased_Check->setChecked(false);
  for (int i = 0; i < GS_Check_List->count(); ++i) GS_Check_List->SetChecked(i, false);
  IsAdmin_Check->setEnabled(A_User_New_Admin_Box_Enabled(Settings.MULTI_USER, Logged_User_Admin));
  filling_ = false;
  changed_ = events_changed_ = false;
  Set_Mode(TA_User_Mode::New);
  MyDBEdit2->setFocus();
  return true;
}

// Runs on each change the user makes, but tries the lock only in View. Every outcome leaves that
// mode, so the lock is asked for once per opened row.
void TForm_a_user::Changed() {
  if (filling_ || mode_ == TA_User_Mode::Locked) return;
  changed_ = true;
  if (mode_ != TA_User_Mode::View) return;
  // Without a row edit the lock counts as failed, which still lets the user type.
  switch (edit_ ? edit_->Lock(aa_) : TOperator_Row_Edit::TLock::Failed) {
    case TOperator_Row_Edit::TLock::Locked:
      Set_Mode(TA_User_Mode::Edit);
      return;
    case TOperator_Row_Edit::TLock::Held_By_Other: {
      // Another operator holds the row: it is only viewed, as it is stored.
      Set_Mode(TA_User_Mode::Locked);
      // The list's handler looks at this flag and not at the mode, so Locked alone would not keep
      // the restored checks from counting as changes.
      filling_ = true;
      MyDBEdit2->SetTextNoEvent(stored_name_);
      MyDBEdit3->SetTextNoEvent(QString());
      IsAdmin_Check->setChecked(stored_admin_);
      IsErased_Check->setChecked(stored_erased_);
      const QList<bool> checks = GS_Checks_Of_Mask(static_cast<uint32_t>(stored_gs_show_), GS_Group_Count);
      for (int i = 0; i < checks.size(); ++i) GS_Check_List->SetChecked(i, checks[i]);
      filling_ = false;
      // The change that led here was already counted; clearing both flags leaves done() nothing to
      // ask about.
      changed_ = events_changed_ = false;
      for (QWidget* w : {static_cast<QWidget*>(MyDBEdit2), static_cast<QWidget*>(MyDBEdit3),
                         static_cast<QWidget*>(IsAdmin_Check), static_cast<QWidget*>(IsErased_Check),
                         static_cast<QWidget*>(GS_Check_List)})
        w->setEnabled(false);
      const TA_User_Texts texts = A_User_Texts(language_);
      // Shown last, when the fields are already restored and disabled.
      Msg_Box(texts.Locked, texts.Locked_Caption, Msg_Icon_Error);
      return;
    }
    case TOperator_Row_Edit::TLock::Failed:
      // The save tries again and shows the database's error.
      Set_Mode(TA_User_Mode::Edit);
      return;
  }
}

// In View and Locked the save button is hidden, so this only closes. by_save_ has to be set before
// accept(), because done() runs inside that call.
void TForm_a_user::SaveBtnClick() {
  if (!Database_Up()) return;
  if (SaveBtn->isVisible() && SaveBtn->isEnabled()) {
    by_save_ = true;
    accept();
  } else {
    close();
  }
}

// Returns false with a message and the window still open when the name is empty or taken or the
// database refuses the row; without a row edit it returns false silently.
bool TForm_a_user::Save_Row() {
  const TA_User_Texts texts = A_User_Texts(language_);
  const QString name = MyDBEdit2->text();
  // An empty name is not looked up in the database, and without a data module no name counts as
  // taken.
  const TA_User_Fault fault =
      A_User_Save_Fault(name.isEmpty(), !name.isEmpty() && dm1 && dm1->User_Name_Exists(name, aa_));
  if (fault != TA_User_Fault::None) {
    Msg_Box(fault == TA_User_Fault::Empty_Name ? texts.Empty_Name : texts.Name_Exists, QString(), Msg_Icon_Error);
    MyDBEdit2->setFocus();
    return false;
  }
  if (!edit_) return false;
  QList<bool> checks;
  for (int i = 0; i < GS_Check_List->count(); ++i) checks.append(GS_Check_List->Checked(i));
  // When no event box was touched, the stored mask goes back bit for bit instead of being rebuilt
  // from the boxes.
  const int32_t gs_show =
      events_changed_ ? static_cast<int32_t>(GS_Mask_Of_Checks(checks, GS_Group_Count)) : stored_gs_show_;
  TOperator_Row_Edit::TValues values{name, MyDBEdit3->text(), IsAdmin_Check->isChecked(), IsErased_Check->isChecked(),
                                     gs_show};
  const int32_t aa = edit_->Save(aa_, values);
  values.Password.fill(QLatin1Char(' '));
  // Emptied before the result is looked at, so the typed password does not stay in the field after
  // a failure either. No change event is fired.
  MyDBEdit3->SetTextNoEvent(QString());
  // A negative AA means failure. For a new operator, saved with an aa_ of 0, the returned AA is
  // the one New_User_Form() hands on.
  if (aa < 0) {
    Msg_Box(edit_->Last_Error().message(), QString(), Msg_Icon_Error);
    return false;
  }
  saved_aa_ = aa;
  // Operators who edit their own event groups get them in the running session, without a new
  // login. An AA of 0 is never taken for the logged user.
  if (events_changed_ && aa == Logged_User_AA && Logged_User_AA != 0) {
    Logged_User_GS_SHOW = static_cast<uint32_t>(gs_show);
    if (Settings.PU_GSSHOW) Apply_GS_SHOW(Logged_User_GS_SHOW);
  }
  return true;
}

// Once closing_ is set the result passes straight to the base class; before that, the action
// chosen here decides it, whatever was passed in.
void TForm_a_user::done(int result) {
  if (closing_) {
    TDialogBase::done(result);
    return;
  }
  const bool by_save = by_save_;
  // Cleared at once, so that after a refused save a plain close is not taken for another save.
  by_save_ = false;
  TA_User_Close action = A_User_Close_Action(changed_ || events_changed_, by_save);
  if (action == TA_User_Close::Ask)
    action = A_User_Answer_Action(Msg_Box_Result(A_User_Texts(language_).Save_Question, A_User_Question_Flags, QString()));
  switch (action) {
    case TA_User_Close::Stay: return;
    case TA_User_Close::Save:
      if (!Save_Row()) return;
      closing_ = true;
      TDialogBase::done(Accepted);
      return;
    case TA_User_Close::Cancel:
    // An answer that still comes back as Ask is treated as a cancel.
    case TA_User_Close::Ask:
      if (edit_) edit_->Release();
      closing_ = true;
      TDialogBase::done(Rejected);
      return;
  }
}

// Plain Enter walks through the form: in the two edits it moves to the next control, on the two
// check boxes it saves, or closes when nothing was changed. Returning true keeps the key from the
// control and the dialog.
bool TForm_a_user::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && key->modifiers() == Qt::NoModifier) {
      if (watched == IsAdmin_Check || watched == IsErased_Check) {
        SaveBtnClick();
        return true;
      }
      // Checked from the password field as well, so Enter cannot lead past an empty name.
      if (MyDBEdit2->text().isEmpty()) {
        Msg_Box(A_User_Texts(language_).Empty_Name, QString(), Msg_Icon_Error);
        MyDBEdit2->setFocus();
        return true;
      }
      focusNextChild();
      return true;
    }
  }
  return TDialogBase::eventFilter(watched, event);
}

void TForm_a_user::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier) {
    if (event->key() == Qt::Key_F9) {
      // Tested here as well because SaveBtnClick() would close the window when the button is
      // hidden; F9 then does nothing.
      if (SaveBtn->isVisible() && SaveBtn->isEnabled()) SaveBtnClick();
      return;
    }
    if (event->key() == Qt::Key_Escape) {
      // Goes through close(), like the close button, so changes still bring up the save question.
      close();
      return;
    }
  }
  TDialogBase::keyPressEvent(event);
}

// When the operator cannot be read, Open_User() has already shown its message and the form never
// appears. The call returns only after the dialog is closed.
bool Edit_User_Form(QWidget* owner, const QRect& rect, int32_t aa, const QString& focus_field) {
  TForm_a_user form(owner);
  if (!form.Open_User(aa, focus_field)) return false;
  Place_Form_At_Rect(owner, rect, &form, 0, pmDropDown);
  return form.exec() == QDialog::Accepted;
}

// new_aa is written only after a save; on false it keeps the caller's value.
bool New_User_Form(QWidget* owner, const QRect& rect, int32_t& new_aa) {
  TForm_a_user form(owner);
  if (!form.Open_New_User()) return false;
  Place_Form_At_Rect(owner, rect, &form, 0, pmCentred);
  if (form.exec() != QDialog::Accepted) return false;
  new_aa = form.Saved_AA();
  return true;
}

}  // namespace zento

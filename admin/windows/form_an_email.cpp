/*
 * Edits one e-mail group in a frameless dialog: name, address, enabled flag and the checked event
 * groups. An existing group opens for viewing, and the first change tries to lock its row through
 * TEmail_Group_Edit; a new group starts in edit mode without a lock. Saving and closing both go
 * through done, which decides between discarding, asking and saving. The flags filling_, locked_,
 * editing_ and changed_ steer this, and Edit_Email_Group and New_Email_Group wrap the form for
 * callers.
 */
#include "admin/windows/form_an_email.h"

#include <QKeyEvent>

#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/rx_check_list_box.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/language.h"
#include "database/data_module.h"
#include "database/email_group_edit.h"
#include "database/services/message_box.h"
#include "people/operator_rules/event_group_items.h"

namespace zento {

namespace {

constexpr int An_Email_Width = 734;
constexpr int An_Email_Question_Flags = 547;  // Yes, No, Cancel; question; Cancel the default

}  // namespace

TForm_an_Email::TForm_an_Email(QWidget* parent)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      language_(Active_Language()) {
  setObjectName(QStringLiteral("Form_an_Email"));
  const TAn_Email_Texts texts = An_Email_Texts(language_);
  const auto label = [this](const QString& name, const QString& text, int y) {
    auto* l = new TMyLabel(this);
    l->setObjectName(name);
    l->SetCaption(text);
    l->setGeometry(16, y, 110, 20);
    return l;
  };
  Label1 = label(QStringLiteral("Label1"), texts.Name_Label, 44);
  MyDBEdit2 = new TMyEdit(this);
  MyDBEdit2->setObjectName(QStringLiteral("MyDBEdit2"));
  MyDBEdit2->setMaxLength(50);
  MyDBEdit2->SetCharCase(ecLowerCase);
  MyDBEdit2->SetCharsToAccept(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  MyDBEdit2->SetAllow_Paste(false);
  MyDBEdit2->setGeometry(130, 42, 170, 24);
  Label2 = label(QStringLiteral("Label2"), texts.Address_Label, 76);
  Label2->setToolTip(texts.Address_Hint);
  MyDBEdit3 = new TMyEdit(this);
  MyDBEdit3->setObjectName(QStringLiteral("MyDBEdit3"));
  MyDBEdit3->setMaxLength(100);
  MyDBEdit3->SetCharCase(ecLowerCase);
  MyDBEdit3->SetCharsToReject(QStringLiteral(" "));
  MyDBEdit3->SetAllow_Paste(false);
  MyDBEdit3->setToolTip(texts.Address_Hint);
  MyDBEdit3->setGeometry(130, 74, 170, 24);
  Label3 = label(QStringLiteral("Label3"), texts.Enabled_Label, 108);
  IsErased_Check = new TMyCheckBox(texts.Yes, this);
  IsErased_Check->setObjectName(QStringLiteral("IsErased_Check"));
  IsErased_Check->setGeometry(130, 106, 100, 24);
  RxLabel3 = new TMyLabel(this);
  RxLabel3->setObjectName(QStringLiteral("RxLabel3"));
  RxLabel3->setWordWrap(true);
  RxLabel3->SetCaption(texts.Events_Caption);
  RxLabel3->setGeometry(320, 8, An_Email_Width - 330, 34);
  GS_Check_List = new TRxCheckListBox(this);
  GS_Check_List->setObjectName(QStringLiteral("GS_Check_List"));
  GS_Check_List->setFlow(QListView::TopToBottom);
  GS_Check_List->setWrapping(true);
  GS_Check_List->setResizeMode(QListView::Adjust);
  // Two columns of 195 by 17 fit the box width of 404, and its height of 15 * 17 + 12 takes 15
  // rows before the list wraps into the second column.
  GS_Check_List->setGridSize(QSize((An_Email_Width - 344) / 2, 17));
  GS_Check_List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  GS_Check_List->setGeometry(320, 44, An_Email_Width - 330, 15 * 17 + 12);
  for (const QString& text : GS_Group_Texts(GS_Group_Count, language_)) GS_Check_List->addItem(text);
  RxLabel2 = new TRxLabel(this);
  RxLabel2->setObjectName(QStringLiteral("RxLabel2"));
  RxLabel2->setGeometry(16, 8, 290, 26);
  SaveBtn = new TRxSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->SetCaption(texts.Save);
  SaveBtn->setGeometry(An_Email_Width - 2 * 130 - 24, 366 - 44, 130, 30);
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  CancelBtn = new TRxSpeedButton(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->SetCaption(texts.Close);
  CancelBtn->setGeometry(An_Email_Width - 130 - 16, 366 - 44, 130, 30);
  CancelBtn->OnClick = [this](QObject*) { CancelBtnClick(); };
  // Connected after the list is filled, so building the form marks nothing as changed.
  MyDBEdit2->OnChange = [this](QObject*) { Changed(); };
  MyDBEdit3->OnChange = [this](QObject*) { Changed(); };
  QObject::connect(IsErased_Check, &QCheckBox::toggled, this, [this](bool) { Changed(); });
  GS_Check_List->OnStateChange = [this](QObject*, int) { Changed(); };
  MyDBEdit2->installEventFilter(this);
  IsErased_Check->installEventFilter(this);
  setFixedSize(An_Email_Width, 366);
  Set_Mode(texts.View, Qt::black, false);
  Run_Loaded_Steps(this);
}

TForm_an_Email::~TForm_an_Email() = default;

// Hiding the button also turns off saving by F9 and Enter, since they test its visibility.
void TForm_an_Email::Set_Mode(const QString& text, const QColor& colour, bool save_shown) {
  RxLabel2->SetCaption(text);
  QPalette palette = RxLabel2->palette();
  palette.setColor(QPalette::WindowText, colour);
  RxLabel2->setPalette(palette);
  QFont font = RxLabel2->font();
  font.setBold(true);
  RxLabel2->setFont(font);
  SaveBtn->setVisible(save_shown);
}

// Loads the row and leaves the form in the constructor's view mode; on a failed read it shows a
// message and the caller must not run the form.
bool TForm_an_Email::Open_Group(int32_t aa, const QString& focus_field) {
  Tdm1::TEmail_Group_Row row;
  if (!dm1 || !dm1->Read_Email_Group(aa, row)) {
    Msg_Box(An_Email_Texts(language_).Not_Found, QString(), Msg_Icon_Error);
    return false;
  }
  // setChecked emits toggled, which would reach Changed and lock the row just for being opened.
  filling_ = true;
  aa_ = aa;
  edit_ = std::make_unique<TEmail_Group_Edit>(*dm1);
  MyDBEdit2->SetTextNoEvent(row.NAME);
  MyDBEdit3->SetTextNoEvent(row.ADDRESS);
  // Despite the name, a check means enabled, both here and in Save_Row.
  IsErased_Check->setChecked(row.ENABLED);
  const QList<bool> checks = GS_Checks_Of_Mask(static_cast<uint32_t>(row.GS_SHOW), GS_Group_Count);
  for (int i = 0; i < checks.size(); ++i) GS_Check_List->SetChecked(i, checks[i]);
  filling_ = false;
  changed_ = false;
  if (focus_field == QLatin1String("ADDRESS"))
    MyDBEdit3->setFocus();
  else if (focus_field == QLatin1String("ENABLED"))
    IsErased_Check->setFocus();
  else
    MyDBEdit2->setFocus();
  return true;
}

bool TForm_an_Email::Open_New_Group() {
  if (!dm1 || !DB_INIT.load()) return false;
  aa_ = 0;
  // Already editing, so Changed skips the row lock; an aa_ of 0 stands for a row not yet stored.
  editing_ = true;
  edit_ = std::make_unique<TEmail_Group_Edit>(*dm1);
  Set_Mode(An_Email_Texts(language_).New_Group, Qt::red, true);
  MyDBEdit2->setFocus();
  return true;
}

// Runs on user input. The first change of an existing group takes the row lock before edit mode
// begins; later ones just return, as editing_ is set.
void TForm_an_Email::Changed() {
  if (filling_ || locked_) return;
  changed_ = true;
  if (editing_ || !edit_) return;
  const TAn_Email_Texts texts = An_Email_Texts(language_);
  if (edit_->Lock(aa_) == TEmail_Group_Edit::TLock::Held_By_Other) {
    // Another operator holds the row: it is only viewed.
    locked_ = true;
    // Reset so that closing a locked form asks no save question.
    changed_ = false;
    Set_Mode(texts.Locked, QColor(0, 128, 0), false);
    for (QWidget* w : {static_cast<QWidget*>(MyDBEdit2), static_cast<QWidget*>(MyDBEdit3),
                       static_cast<QWidget*>(IsErased_Check), static_cast<QWidget*>(GS_Check_List)})
      w->setEnabled(false);
    Msg_Box(texts.Locked_Message, QString(), Msg_Icon_Error);
    return;
  }
  editing_ = true;
  Set_Mode(texts.Edit, Qt::blue, true);
}

void TForm_an_Email::SaveBtnClick() {
  if (!dm1 || !DB_INIT.load()) {
    const TLang_Table& table = Lang_Table_Of(Language_Index);
    Msg_Box(table[115], table[2], Msg_Icon_Info);
    return;
  }
  // In view mode the button is hidden, so Enter on the check box closes the form instead.
  if (SaveBtn->isVisible() && SaveBtn->isEnabled()) {
    // Tells done that the answer is already given, so it saves without the question.
    by_save_ = true;
    accept();
  } else if (CancelBtn->isEnabled() && CancelBtn->isVisible()) {
    close();
  }
}

bool TForm_an_Email::Save_Row() {
  const TAn_Email_Texts texts = An_Email_Texts(language_);
  if (MyDBEdit2->text().isEmpty()) {
    Msg_Box(texts.Name_Required, QString(), Msg_Icon_Error);
    MyDBEdit2->setFocus();
    return false;
  }
  QList<bool> checks;
  for (int i = 0; i < GS_Check_List->count(); ++i) checks.append(GS_Check_List->Checked(i));
  const TEmail_Group_Edit::TValues values{MyDBEdit2->text(), MyDBEdit3->text(),
                                          static_cast<int32_t>(GS_Mask_Of_Checks(checks, GS_Group_Count)),
                                          IsErased_Check->isChecked()};
  const int32_t aa = edit_ ? edit_->Save(aa_, values) : -1;
  if (aa < 0) {
    // The database's own words (an address is required); the input stays.
    Msg_Box(edit_ ? edit_->Last_Error().message() : QString(), QString(), Msg_Icon_Error);
    return false;
  }
  // For a new group this is the first time the form knows its number; New_Email_Group hands it on.
  saved_aa_ = aa;
  return true;
}

// Gate for accept, reject and close alike: unchanged input closes as Rejected, changed input is
// saved or dropped, and a cancelled question or failed save returns with the form still open.
void TForm_an_Email::done(int result) {
  // The decision has been made, so a repeated call must not ask or save again.
  if (closing_) {
    TDialogBase::done(result);
    return;
  }
  // Read once and cleared: if Save_Row fails and the operator then presses Esc, the question is
  // asked as usual.
  const bool by_save = std::exchange(by_save_, false);
  // Even Save ends here when nothing was changed, so callers get false for an untouched group.
  if (!changed_) {
    if (edit_) edit_->Release();
    closing_ = true;
    TDialogBase::done(Rejected);
    return;
  }
  if (!by_save) {
    const int answer = Msg_Box_Result(An_Email_Texts(language_).Save_Question, An_Email_Question_Flags, QString());
    // 6 goes on to save, 7 drops the input, and other answers keep the form open with the input
    // intact.
    if (answer != 6 && answer != 7) return;
    if (answer == 7) {
      if (edit_) edit_->Release();
      closing_ = true;
      TDialogBase::done(Rejected);
      return;
    }
  }
  if (!Save_Row()) return;
  // A yes to the question ends as Accepted too, though the call came in as a reject.
  closing_ = true;
  TDialogBase::done(Accepted);
}

// Enter moves from the name on to the next field and acts as Save on the check box; returning true
// keeps the key from the dialog. An empty name holds the focus with a message.
bool TForm_an_Email::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
      if (watched == IsErased_Check) {
        SaveBtnClick();
        return true;
      }
      if (MyDBEdit2->text().isEmpty()) {
        Msg_Box(An_Email_Texts(language_).Name_Required, QString(), Msg_Icon_Error);
        return true;
      }
      focusNextChild();
      return true;
    }
  }
  return TDialogBase::eventFilter(watched, event);
}

// Esc goes through close, and so to the question in done; both keys are consumed even when their
// button is hidden or disabled.
void TForm_an_Email::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier) {
    if (event->key() == Qt::Key_F9) {
      if (SaveBtn->isVisible() && SaveBtn->isEnabled()) SaveBtnClick();
      return;
    }
    if (event->key() == Qt::Key_Escape) {
      if (CancelBtn->isVisible() && CancelBtn->isEnabled()) close();
      return;
    }
  }
  TDialogBase::keyPressEvent(event);
}

bool Edit_Email_Group(QWidget* owner, const QRect& rect, int32_t aa, const QString& focus_field) {
  TForm_an_Email form(owner);
  if (!form.Open_Group(aa, focus_field)) return false;
  Place_Form_At_Rect(owner, rect, &form, 0, pmDropDown);
  return form.exec() == QDialog::Accepted;
}

bool New_Email_Group(QWidget* owner, const QRect& rect, int32_t& new_aa) {
  TForm_an_Email form(owner);
  if (!form.Open_New_Group()) return false;
  Place_Form_At_Rect(owner, rect, &form, 1, pmDropDown);
  if (form.exec() != QDialog::Accepted) return false;
  // Written only after a save; on the other returns the caller's value is untouched.
  new_aa = form.Saved_AA();
  return true;
}

}  // namespace zento

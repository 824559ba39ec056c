/*
 * Runs the modal dialog that creates or edits an operator. Saving does not close it: the request
 * goes out, a timer moves the progress bar, and the dialog is accepted only once handleMessage
 * gets an answer that accepts the values. The first change by the user shows the Save button and
 * makes leaving ask a question. While shown, the window keeps its handle in Window_Handles. The
 * two functions at the end run the dialog and copy the answered row back to the caller.
 */
#include "workstation/operators/form_a_user.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "components/msg_box.h"
#include "components/window_helpers.h"
#include "people/operator_rules/event_group_items.h"
#include "people/operator_rules/operator_input_rules.h"
#include "platform/message_ids.h"
#include "workstation/cur_user.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/srv_rec.h"

namespace zento::ws {

namespace {

constexpr int User_Width = 734;
constexpr int User_Height = 366;

// The edit takes a text only in its rule's shape.
void Keep_To_Rule(QLineEdit* edit, const TOperator_Input_Rule& rule) {
  edit->setMaxLength(rule.Max_Length);
  // Qt emits textEdited for the user's edits and not for setText, so the correction does not call
  // this again. The rule is captured by reference and must outlive the edit.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, &rule](const QString& text) {
    const QString fitted = Operator_Text_Fitted(rule, text);
    if (fitted == text) return;
    // Read before setText, which moves the cursor to the end. The limit matters when the fitted
    // text is shorter: cursor 8 with 6 characters left becomes 6.
    const int at = std::min<int>(edit->cursorPosition(), static_cast<int>(fitted.size()));
    edit->setText(fitted);
    edit->setCursorPosition(at);
  });
}

}  // namespace

// The given row counts only in edit mode; a new operator starts from an empty TUser_Row. Initial
// values are set before the change signals are connected, otherwise filling the form would already
// count as a change.
TForm_a_user::TForm_a_user(QWidget* parent, bool edit_mode, const TUser_Row& row)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), MessageReceiver(this),
      edit_mode_(edit_mode), language_(Ws_Staff_Env.Lang()), row_(edit_mode ? row : TUser_Row{}) {
  setObjectName(QStringLiteral("Form_a_user"));
  const TA_User_Texts texts = A_User_Texts(language_);
  const auto label = [this](const char* text, int y) {
    auto* l = new QLabel(QString::fromLatin1(text), this);
    l->setGeometry(10, y, 100, 22);
  };
  label("username", 40);
  label("password", 72);
  label("administrator", 104);
  label("erased", 136);
  RxLabel2 = new QLabel(edit_mode_ ? texts.Edit_Mode : texts.New_Mode, this);
  RxLabel2->setObjectName(QStringLiteral("RxLabel2"));
  RxLabel2->setStyleSheet(edit_mode_ ? QStringLiteral("color:blue;font-weight:bold;") : QStringLiteral("color:red;font-weight:bold;"));
  RxLabel2->setGeometry(10, 8, 200, 24);
  MyDBEdit2 = new QLineEdit(this);
  MyDBEdit2->setObjectName(QStringLiteral("MyDBEdit2"));
  MyDBEdit2->setGeometry(120, 40, 150, 24);
  MyDBEdit2->setContextMenuPolicy(Qt::NoContextMenu);  // no pasting
  Keep_To_Rule(MyDBEdit2, User_Name_Rule);
  MyDBEdit3 = new QLineEdit(this);
  MyDBEdit3->setObjectName(QStringLiteral("MyDBEdit3"));
  MyDBEdit3->setEchoMode(QLineEdit::Password);
  MyDBEdit3->setGeometry(120, 72, 150, 24);
  MyDBEdit3->setContextMenuPolicy(Qt::NoContextMenu);
  Keep_To_Rule(MyDBEdit3, Password_Rule);
  IsAdmin_Check = new QCheckBox(texts.Yes, this);
  IsAdmin_Check->setObjectName(QStringLiteral("IsAdmin_Check"));
  IsAdmin_Check->setGeometry(120, 104, 100, 22);
  IsErased_Check = new QCheckBox(texts.Yes, this);
  IsErased_Check->setObjectName(QStringLiteral("IsErased_Check"));
  IsErased_Check->setGeometry(120, 136, 100, 22);
  for (QCheckBox* check : {IsAdmin_Check, IsErased_Check})
    check->setStyleSheet(QStringLiteral("QCheckBox:checked{color:rgb(0,255,0);}"));
  RxLabel3 = new QLabel(texts.Events_Hint, this);
  RxLabel3->setObjectName(QStringLiteral("RxLabel3"));
  RxLabel3->setGeometry(300, 8, 420, 34);
  GS_Check_List = new QListWidget(this);
  GS_Check_List->setObjectName(QStringLiteral("GS_Check_List"));
  GS_Check_List->setFlow(QListView::TopToBottom);
  GS_Check_List->setWrapping(true);
  GS_Check_List->setResizeMode(QListView::Adjust);
  GS_Check_List->setGridSize(QSize(205, 18));
  GS_Check_List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  GS_Check_List->setGeometry(300, 44, 424, 14 * 18 + 12);
  // The check marks come from the row's GS_SHOW mask, or from mask 0 for a new operator.
  const QList<bool> checks =
      GS_Checks_Of_Mask(edit_mode_ ? static_cast<uint32_t>(row_.GS_SHOW) : 0u, GS_Group_Count_Workstation);
  const QList<QString> groups = GS_Group_Texts(GS_Group_Count_Workstation, language_);
  for (int i = 0; i < groups.size(); ++i) {
    auto* item = new QListWidgetItem(groups[i], GS_Check_List);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // value(i) gives false past the end of the list, so a group without a check entry starts
    // unchecked.
    item->setCheckState(checks.value(i) ? Qt::Checked : Qt::Unchecked);
  }
  SaveBtn = new QPushButton(texts.Save, this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  CancelBtn = new QPushButton(texts.Cancel, this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  Bar1 = new QProgressBar(this);
  Bar1->setObjectName(QStringLiteral("Bar1"));
  Bar1->setRange(0, TStaff_Answer_Wait::Steps);
  Bar1->setTextVisible(false);
  Bar1->hide();
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  // The password box is left empty in edit mode, so the text sent from it is only what was typed
  // in this dialog.
  if (edit_mode_) {
    MyDBEdit2->setText(row_.USERNAME);
    IsAdmin_Check->setChecked(row_.IS_ADMIN);
    IsErased_Check->setChecked(row_.IS_ERASED);
  }
  // Only an administrator may change this flag, and not on the operator's own row. A new operator
  // has no own row to compare.
  IsAdmin_Check->setEnabled(Cur_User_Is_Admin && (!edit_mode_ || row_.AA != Cur_User_AA));
  IsErased_Check->setEnabled(Ws_Staff_Env.Allowed(Right_Users_Erase));
  // Without the events selection per operator the window is shorter and narrower.
  list_shown_ = Server_Options.MULTI_USER && Server_Options.PU_GSSHOW;
  RxLabel3->setVisible(list_shown_);
  GS_Check_List->setVisible(list_shown_);
  // Without the list the right edge of the name box is 120 + 150 - 1 = 269, plus 20 makes 289,
  // which the limit below raises to 300.
  const int width = list_shown_ ? User_Width : MyDBEdit2->geometry().right() + 20;
  const int height = list_shown_ ? User_Height : User_Height - GS_Check_List->height();
  setFixedSize(std::max(width, 300), height);
  SaveBtn->setGeometry(10, height - 40, 130, 30);
  CancelBtn->setGeometry(150, height - 40, 130, 30);
  Bar1->setGeometry(10, height - 56, 270, 10);
  SaveBtn->hide();

  // Connected last, because toggled and itemChanged also fire for changes made by code.
  connect(MyDBEdit2, &QLineEdit::textEdited, this, [this] { Mark_Changed(); });
  connect(MyDBEdit3, &QLineEdit::textEdited, this, [this] { Mark_Changed(); });
  connect(IsAdmin_Check, &QCheckBox::toggled, this, [this] { Mark_Changed(); });
  connect(IsErased_Check, &QCheckBox::toggled, this, [this] { Mark_Changed(); });
  connect(GS_Check_List, &QListWidget::itemChanged, this, [this] { Mark_Changed(); });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

// The slot is cleared only while it still holds this window's handle, so another window registered
// there since is not lost.
TForm_a_user::~TForm_a_user() {
  if (Window_Of(WIN_USER) == handle()) Window_Handles[WIN_USER] = No_Window;
}

// Nothing here sets changed_ back, so undoing an edit by hand still leaves Save visible and the
// close question active.
void TForm_a_user::Mark_Changed() {
  changed_ = true;
  SaveBtn->show();
}

// Only an empty name is stopped here; an empty password is sent as it is. The window stays open
// afterwards, and handleMessage closes it when the answer accepts the values.
void TForm_a_user::SaveBtnClick() {
  const TA_User_Texts texts = A_User_Texts(language_);
  if (MyDBEdit2->text().isEmpty()) {
    Msg_Box(texts.Empty_Name, QString(), 16);
    MyDBEdit2->setFocus();
    return;
  }
  QList<bool> checks;
  for (int i = 0; i < GS_Check_List->count(); ++i) checks << (GS_Check_List->item(i)->checkState() == Qt::Checked);
  TA_User_Values values;
  values.Edit_Mode = edit_mode_;
  values.AA = row_.AA;
  values.User_Name = MyDBEdit2->text();
  values.Password = MyDBEdit3->text();
  values.Is_Admin = IsAdmin_Check->isChecked();
  values.Is_Erased = IsErased_Check->isChecked();
  // The mask helper also gets list_shown_ and the row's earlier mask, since with the list hidden
  // the operator had no way to change the check marks.
  values.GS_SHOW = A_User_Events_Mask(GS_Mask_Of_Checks(checks, GS_Group_Count_Workstation), list_shown_,
                                      static_cast<uint32_t>(row_.GS_SHOW));
  Ws_Staff_Env.Send(A_User_Request(values));
  Bar1->setValue(0);
  Bar1->show();
  wait_.Start();
  Timer1->start();
}

// The bar is set before the tick, hence the + 1, and the limit holds it at full. When the wait
// runs out only the timer stops: a later answer is still handled, since handleMessage does not ask
// whether the wait is running.
void TForm_a_user::Timer1Timer() {
  Bar1->setValue(std::min(wait_.Step() + 1, TStaff_Answer_Wait::Steps));
  if (wait_.Tick()) Timer1->stop();  // the bar stays full; Save may be pressed again
}

// Ends the dialog without the question that reject asks. The timer is stopped and the handle taken
// out before the base class finishes the modal loop.
void TForm_a_user::Close_Window(int result) {
  Timer1->stop();
  if (Window_Of(WIN_USER) == handle()) Window_Handles[WIN_USER] = No_Window;
  TDialogBase::done(result);
}

void TForm_a_user::reject() {
  // The close question.
  if (!changed_) {
    Close_Window(QDialog::Rejected);
    return;
  }
  // Answer 6 saves and leaves the window open until the server's answer, 7 drops the changes, and
  // any other answer returns to the form.
  const int answer = Msg_Box_Result(A_User_Texts(language_).Save_Question, 547, QString());
  if (answer == 6)
    SaveBtnClick();
  else if (answer == 7)
    Close_Window(QDialog::Rejected);
}

void TForm_a_user::keyPressEvent(QKeyEvent* event) {
  // Keys of the numeric keypad carry KeypadModifier, so its Enter counts as plain too.
  const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
  if (plain && event->key() == Qt::Key_F9) {
    // F9 is swallowed even when there is nothing to save.
    if (SaveBtn->isVisible() && SaveBtn->isEnabled()) SaveBtnClick();
    return;
  }
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (IsAdmin_Check->hasFocus() || IsErased_Check->hasFocus())) {
    // On a check box Enter means save or leave: a hidden Save button means no change was made, so
    // reject closes without asking.
    SaveBtn->isVisible() ? SaveBtnClick() : reject();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

// A close order ends the dialog at once, even with unsaved changes. For a server answer lParam
// carries the address of the record; a null one is ignored and the wait goes on.
intptr_t TForm_a_user::handleMessage(unsigned msg, uintptr_t, intptr_t lParam) {
  if (msg == WM_CLOSE_NOW) {
    Close_Window(QDialog::Rejected);
    return 0;
  }
  if (msg != WM_SERVER_ANSWER) return 0;
  const auto* rec = reinterpret_cast<const TSrv_Rec*>(lParam);
  if (!rec) return 0;
  const TA_User_Answer answer = A_User_Answer(Decode_Srv_Operators(*rec), edit_mode_, language_);
  // Stopped before the message box below, whose own event loop would otherwise let the timer go on
  // ticking.
  wait_.Stop();
  Timer1->stop();
  if (answer.Accepted) {
    Bar1->hide();
    // The answered row replaces the local one before closing, because the caller reads it through
    // Row() after exec returns.
    row_ = answer.Row;
    Close_Window(QDialog::Accepted);
    return 0;
  }
  // A refusal leaves the dialog open with the entries as typed, so they can be corrected and saved
  // again.
  Msg_Box(answer.Message, QString(), 16);
  return 0;
}

void TForm_a_user::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  Window_Handles[WIN_USER] = handle();
  MyDBEdit2->setFocus();
}

// The caller's row is written only after an accepted answer; cancelling leaves it untouched.
bool Edit_User_CS(QWidget* parent, const QRect& rect, TUser_Row& row) {
  TForm_a_user form(parent, true, row);
  Place_Form_At_Rect(parent, rect, &form, 0, 0);
  if (form.exec() != QDialog::Accepted) return false;
  row = form.Row();
  return true;
}

// The content of row on entry is not used, as the form gets a blank one. It is filled only when
// the new operator was accepted.
bool New_User_CS(QWidget* parent, const QRect& rect, TUser_Row& row) {
  TForm_a_user form(parent, false, TUser_Row{});
  Place_Form_At_Rect(parent, rect, &form, 0, 1);
  if (form.exec() != QDialog::Accepted) return false;
  row = form.Row();
  return true;
}

}  // namespace zento::ws

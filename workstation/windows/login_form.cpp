/*
 * Takes a name and a password, passes them to logic_ for sending, and keeps the dialog open until
 * a login is accepted or the user or a message ends it. OkBtnClick begins a wait. From then on
 * either Timer1Timer, when logic_ reports the wait over, or Login_Answer, reached through
 * handleMessage, ends it. The window keeps no waiting state of its own: Apply_Height reads it from
 * logic_, so it has to follow the calls that may change it. The handle placed in Window_Handles by
 * showEvent is taken out by done.
 */
#include "workstation/windows/login_form.h"

#include <QLabel>
#include <QProgressBar>
#include <QProxyStyle>
#include <QShowEvent>
#include <QTimer>

#include <memory>

#include "components/my_edit.h"
#include "components/rx_speed_button.h"
#include "platform/message_ids.h"
#include "workstation/cur_user.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

constexpr int Form_Width = 260;
constexpr int Edit_Left = 118;
constexpr int Edit_Width = 122;
constexpr int Row_Height = 22;
constexpr int Label_Gap = 5;
const char* const Name_Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The password shows as "*" in place of the platform's dot.
class TStar_Password_Style final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    // The hint's value is the character's code as an int; the other hints go on to the base style.
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

TMyEdit* Login_Edit(QWidget* parent, const char* name, int y) {
  auto* edit = new TMyEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetCharCase(ecLowerCase);
  edit->SetLang_Type(ch_English);
  edit->SetHowToTrim(trim_str_both);
  edit->setMaxLength(TLogin_Form_Logic::Text_Width);
  edit->setGeometry(Edit_Left, y, Edit_Width, Row_Height);
  return edit;
}

TRxSpeedButton* Login_Button(QWidget* parent, const char* name, const QString& caption, int x) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetCaption(caption);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setGeometry(x, 84, 80, 28);
  return button;
}

}  // namespace

// The callback is moved into logic_, which uses it for as long as the form lives, so what it
// captures must outlive the form.
TLogin_Form::TLogin_Form(std::function<bool(const TReq_Bytes& request)> send_request, int language, QWidget* parent)
    : TDialogBase(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      MessageReceiver(this) {
  logic_.Send_Request = std::move(send_request);
  FormCreate(language);
}

TLogin_Form::~TLogin_Form() {
  // The slot is emptied only while it still holds this form's handle, so another login window's
  // entry survives. This comes before releaseHandle because the comparison needs the handle.
  if (Window_Handles[WIN_LOGIN] == handle()) Window_Handles[WIN_LOGIN] = No_Window;
  releaseHandle();
}

void TLogin_Form::FormCreate(int language) {
  setObjectName(QStringLiteral("Login_Form"));
  setWindowTitle(QStringLiteral("Login"));
  QFont font(QStringLiteral("Verdana"));
  font.setPointSize(8);
  setFont(font);

  MyEdit1 = Login_Edit(this, "MyEdit1", 14);
  MyEdit1->SetCharsToAccept(QString::fromLatin1(Name_Letters));
  MyEdit2 = Login_Edit(this, "MyEdit2", 46);
  MyEdit2->SetCharsToReject(QStringLiteral(" "));
  auto* stars = new TStar_Password_Style;
  // QWidget::setStyle takes no ownership, so the field is made the style's parent and deletes it.
  stars->setParent(MyEdit2);
  MyEdit2->setStyle(stars);
  MyEdit2->setEchoMode(QLineEdit::Password);

  Label1 = new QLabel(Login_User_Label(language), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(Login_Password_Label(language), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  for (auto [label, edit] : {std::pair{Label1, MyEdit1}, std::pair{Label2, MyEdit2}}) {
    label->adjustSize();
    // Right-aligns the label against its field: one 60 wide beside the field at 118 starts at 118
    // - 5 - 60 = 53. The second term centres it vertically: a height of 14 beside the field at 14,
    // 22 high, gives 14 + 8 / 2 = 18.
    label->move(edit->x() - Label_Gap - label->width(), edit->y() + (edit->height() - label->height()) / 2);
  }

  OkBtn = Login_Button(this, "OkBtn", QStringLiteral("OK"), 40);
  CancelBtn = Login_Button(this, "CancelBtn", QStringLiteral("Cancel"), 140);
  OkBtn->OnClick = [this](QObject*) { OkBtnClick(); };
  CancelBtn->OnClick = [this](QObject*) { reject(); };
  // Enter in the password is OK; Escape in either field is Cancel.
  MyEdit2->SetByPressedEnter(OkBtn);
  for (TMyEdit* edit : {MyEdit1, MyEdit2}) edit->ByPressedEscapeEvent = [this](QObject*) { reject(); };

  // Below the resting height: seen only while an answer is awaited.
  Label4 = new QLabel(QStringLiteral("Waiting for answer"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  QFont bold = font;
  bold.setPointSize(12);
  bold.setBold(true);
  Label4->setFont(bold);
  Label4->setStyleSheet(QStringLiteral("color: blue;"));
  Label4->setAlignment(Qt::AlignCenter);
  // The buttons end at 84 + 28 = 112, so this text (126 to 146) and the bar (150 to 168) lie below
  // them.
  Label4->setGeometry(0, 126, Form_Width, 20);
  Bar1 = new QProgressBar(this);
  Bar1->setObjectName(QStringLiteral("Bar1"));
  Bar1->setTextVisible(false);
  Bar1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: rgb(255, 255, 0); }"));
  Bar1->setGeometry(10, 150, Form_Width - 20, 18);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(TLogin_Form_Logic::Timer_Interval_Ms);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Apply_Height();
}

// The fixed size keeps the user from dragging the waiting part into view; the height changes only
// through here.
void TLogin_Form::Apply_Height() { setFixedSize(Form_Width, logic_.Height()); }

void TLogin_Form::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // Messages sent to the login slot reach handleMessage only once the handle is in it, so it must
  // be there before OK can send a request.
  Window_Handles[WIN_LOGIN] = handle();
  MyEdit1->setFocus();
}

// QDialog's accept and reject both end here, so OK, Cancel, Escape and the closing messages share
// one cleanup. The base call comes last because it is what lets exec return.
void TLogin_Form::done(int result) {
  if (Window_Handles[WIN_LOGIN] == handle()) Window_Handles[WIN_LOGIN] = No_Window;
  Timer1->stop();
  logic_.Stop();
  MyEdit2->SetTextNoEvent(QString());  // the password stays nowhere
  TDialogBase::done(result);
}

// A missing name only moves the focus, and a request that was not sent leaves the window as it
// was. Only Waiting starts the timer, without which Tick would not run and an unanswered request
// would leave the window waiting.
void TLogin_Form::OkBtnClick() {
  switch (logic_.Ok(MyEdit1->Text(), MyEdit2->Text())) {
    case TLogin_Form_Logic::TOk::Focus_Name:
      MyEdit1->setFocus();
      return;
    case TLogin_Form_Logic::TOk::Not_Sent:
      return;
    case TLogin_Form_Logic::TOk::Waiting:
      Bar1->setMaximum(logic_.Bar_Max());
      Bar1->setValue(0);
      Apply_Height();
      Timer1->start();
      return;
  }
}

// The bar is updated on the last tick too. When the wait runs out the dialog shrinks but stays
// open with both fields as typed, so the user can press OK again.
void TLogin_Form::Timer1Timer() {
  const bool waiting = logic_.Tick();
  Bar1->setValue(logic_.Bar_Position());
  if (!waiting) {
    Timer1->stop();
    Apply_Height();
  }
}

// The timer stops first, so that no tick follows the answer. Only Close_Ok closes the dialog;
// after the other effects it stays open for another try, which is why the height is put back
// before the effect is chosen.
void TLogin_Form::Login_Answer(const TLogin_Answer_Block& block) {
  Timer1->stop();
  const TLogin_Form_Logic::TAnswer_Effect effect = logic_.Answer(Decode_Login_Answer(block));
  Apply_Height();
  switch (effect) {
    case TLogin_Form_Logic::TAnswer_Effect::Close_Ok:
      accept();
      return;
    case TLogin_Form_Logic::TAnswer_Effect::Clear_Both:
      MyEdit1->SetTextNoEvent(QString());
      MyEdit2->SetTextNoEvent(QString());
      MyEdit1->setFocus();
      return;
    case TLogin_Form_Logic::TAnswer_Effect::Clear_Password:
      MyEdit2->SetTextNoEvent(QString());
      MyEdit1->setFocus();
      return;
    case TLogin_Form_Logic::TAnswer_Effect::None:
      return;
  }
}

intptr_t TLogin_Form::handleMessage(unsigned msg, uintptr_t wParam, intptr_t) {
  switch (msg) {
    case WM_LOGIN_ANSWER: {
      // The block is this window's to free.
      std::unique_ptr<TLogin_Answer_Block> block(reinterpret_cast<TLogin_Answer_Block*>(wParam));
      // A null pointer is ignored. The block is freed on leaving this case, so Login_Answer must
      // not keep a reference to it.
      if (block) Login_Answer(*block);
      return 0;
    }
    // Both messages end the dialog like Cancel, so Do_Login returns false.
    case WM_SYNC_CAME:  // 1617
    case WM_CLOSE_NOW:  // the link to the station closed
      reject();
      return 0;
    default:
      return 0;
  }
}

bool Do_Login(QWidget* parent, const std::function<bool(const TReq_Bytes& request)>& send_request, int language) {
  if (!Server_Options.MULTI_USER) {
    Login_Without_Operators();
    return true;
  }
  // Cleared before the window opens, so a cancelled login also ends the login of whoever was
  // logged in before.
  Cur_User_AA = 0;
  TLogin_Form form(send_request, language, parent);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento::ws

#include "mainwindow/login_form.h"

#include <QProxyStyle>
#include <QShowEvent>

#include "components/mei_blotter.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "core/language.h"
#include "database/data_module.h"
#include "platform/message_ids.h"

namespace zento {

WindowHandle Login_Form_Handle = No_Window;

namespace {

const TLang_Triple User_Name_Word = {"username", "Όνομα χρήστη", "Benutzername"};
const TLang_Triple Password_Word = {"password", "κωδικός", "Kennwort"};
const TLang_Triple New_Password_Word = {"new password", "νέος κωδικός", "neues Kennwort"};
const TLang_Triple Repeat_Word = {"repeat", "επανάληψη", "wiederholen"};

constexpr int Edit_Left = 140;
constexpr int Edit_Width = 120;
constexpr int Row_Height = 22;
constexpr int Label_Gap = 5;

// The password shows as "*" in place of the platform's dot.
class TStar_Password_Style final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

TMyEdit* Login_Edit(QWidget* parent, const char* name, int y) {
  auto* edit = new TMyEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetCharCase(ecLowerCase);
  edit->setMaxLength(Tdm1::Login_Text_Width);
  edit->setGeometry(Edit_Left, y, Edit_Width, Row_Height);
  return edit;
}

TRxSpeedButton* Login_Button(QWidget* parent, const char* name, const QString& caption, int x) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetCaption(caption);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setGeometry(x, 100, 80, 26);
  return button;
}

}  // namespace

TLogin_Form::TLogin_Form(TLogin_Data& data, QWidget* parent)
    : TDialogBase(parent), MessageReceiver(this), logic_(data) {
  FormCreate();
}

TLogin_Form::~TLogin_Form() {
  if (Login_Form_Handle == handle()) Login_Form_Handle = No_Window;
  releaseHandle();
}

void TLogin_Form::FormCreate() {
  setObjectName(QStringLiteral("Login_Form"));
  setWindowTitle(QStringLiteral("Login"));
  setFixedSize(300, 140);
  blotter_ = new TmeiBlotter(this);
  blotter_->setObjectName(QStringLiteral("meiBlotter1"));
  blotter_->setGeometry(0, 0, width(), height());

  MyEdit1 = Login_Edit(blotter_, "MyEdit1", 24);
  MyEdit2 = Login_Edit(blotter_, "MyEdit2", 58);
  auto* stars = new TStar_Password_Style;
  stars->setParent(MyEdit2);
  MyEdit2->setStyle(stars);
  MyEdit2->setEchoMode(QLineEdit::Password);

  Label1 = new TMyLabel(blotter_);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new TMyLabel(blotter_);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label1->SetCaption(Active_Text(User_Name_Word) + QLatin1Char(':'));
  Label2->SetCaption(Active_Text(Password_Word) + QLatin1Char(':'));
  Place_Labels();

  OkBtn = Login_Button(blotter_, "OkBtn", QStringLiteral("OK"), 60);
  CancelBtn = Login_Button(blotter_, "CancelBtn", QStringLiteral("Cancel"), 160);
  OkBtn->OnClick = [this](QObject*) { OkBtnClick(); };
  CancelBtn->OnClick = [this](QObject*) { CancelBtnClick(); };
  // Enter in the password field goes on to OK.
  MyEdit2->SetByPressedEnter(OkBtn);
}

void TLogin_Form::Place_Labels() {
  for (auto [label, edit] : {std::pair{Label1, MyEdit1}, std::pair{Label2, MyEdit2}}) {
    label->adjustSize();
    label->move(edit->x() - Label_Gap - label->width(), edit->y() + (edit->height() - label->height()) / 2);
  }
}

void TLogin_Form::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  Login_Form_Handle = handle();
  MyEdit1->setFocus();
}

void TLogin_Form::done(int result) {
  if (Login_Form_Handle == handle()) Login_Form_Handle = No_Window;
  TDialogBase::done(result);
}

intptr_t TLogin_Form::handleMessage(unsigned msg, uintptr_t, intptr_t) {
  if (msg == WM_NET_SYNC) reject();
  return 0;
}

void TLogin_Form::Show_New_Password_Page() {
  new_password_ = true;
  Label1->SetCaption(Active_Text(New_Password_Word) + QLatin1Char(':'));
  Label2->SetCaption(Active_Text(Repeat_Word) + QLatin1Char(':'));
  Place_Labels();
  auto* stars = new TStar_Password_Style;
  stars->setParent(MyEdit1);
  MyEdit1->setStyle(stars);
  MyEdit1->setEchoMode(QLineEdit::Password);
  MyEdit1->SetTextNoEvent(QString());
  MyEdit2->SetTextNoEvent(QString());
  MyEdit1->setFocus();
}

void TLogin_Form::OkBtnClick() {
  if (new_password_) {
    switch (logic_.New_Password_Ok(MyEdit1->Text(), MyEdit2->Text())) {
      case TLogin_Form_Logic::TNew_Password_Outcome::Logged_In: accept(); return;
      case TLogin_Form_Logic::TNew_Password_Outcome::Failed: reject(); return;
      case TLogin_Form_Logic::TNew_Password_Outcome::Mismatch:
        MyEdit1->SetTextNoEvent(QString());
        MyEdit2->SetTextNoEvent(QString());
        MyEdit1->setFocus();
        return;
    }
    return;
  }
  switch (logic_.OkBtnClick(MyEdit1->Text(), MyEdit2->Text())) {
    case TLogin_Form_Logic::TOk_Outcome::Focus_Name: MyEdit1->setFocus(); return;
    case TLogin_Form_Logic::TOk_Outcome::Logged_In: accept(); return;
    case TLogin_Form_Logic::TOk_Outcome::New_Password: Show_New_Password_Page(); return;
    case TLogin_Form_Logic::TOk_Outcome::Refused:
      MyEdit2->SetTextNoEvent(QString());
      MyEdit1->setFocus();
      return;
  }
}

void TLogin_Form::CancelBtnClick() { reject(); }

bool Show_Login_Form(TLogin_Data& data, QWidget* parent) {
  TLogin_Form form(data, parent);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento

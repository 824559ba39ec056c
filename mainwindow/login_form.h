#pragma once
// TLogin_Form: the "Login" window of the main station. A name and a password, each in
// small letters and at most 10 characters (the password shown as "*"), OK and Cancel.
// What OK does is TLogin_Form_Logic's (login_logic.h): a refused login clears the
// password, whether the name was unknown or the password wrong, and shows nothing; the
// built-in operator without a password gets a second page that asks for a new one twice.
// While shown its handle is Login_Form_Handle, so that message 1625 (WM_NET_SYNC) closes
// it.

#include "components/form_base.h"
#include "mainwindow/login_logic.h"
#include "platform/messages.h"

class QLabel;

namespace zento {

class TMyEdit;
class TMyLabel;
class TRxSpeedButton;
class TmeiBlotter;

// The login window's handle while it is shown, else No_Window.
extern WindowHandle Login_Form_Handle;

class TLogin_Form : public TDialogBase, public MessageReceiver {
 public:
  explicit TLogin_Form(TLogin_Data& data, QWidget* parent = nullptr);
  ~TLogin_Form() override;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  void OkBtnClick();
  void CancelBtnClick();
  // The new-password page is shown.
  bool Asks_New_Password() const { return new_password_; }

  TMyEdit* MyEdit1 = nullptr;
  TMyEdit* MyEdit2 = nullptr;
  TMyLabel* Label1 = nullptr;
  TMyLabel* Label2 = nullptr;
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void FormCreate();
  void Place_Labels();
  void Show_New_Password_Page();

  TLogin_Form_Logic logic_;
  TmeiBlotter* blotter_ = nullptr;
  bool new_password_ = false;
};

// Shows the login window modally over the parent; true when it closed with OK.
bool Show_Login_Form(TLogin_Data& data, QWidget* parent);

}  // namespace zento

#pragma once
// TLogin_Form: the workstation's "Login" window. A name (letters only) and a password,
// each in small letters and at most 10 characters (the password shown as "*"), OK and
// Cancel; while the station's answer is awaited the window grows to show Label4
// "Waiting for answer" and Bar1, for at most five seconds. What it decides is
// TLogin_Form_Logic's (workstation/login_form_logic.h). While shown its handle is in the
// login slot, so that the dispatcher hands it the answer (1619) and the link's end
// closes it.
//
// Do_Login is the entry the main window calls before a gated action and from its
// operator icon.

#include <QDialog>

#include <functional>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/login_form_logic.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace zento {
class TMyEdit;
class TRxSpeedButton;
}  // namespace zento

namespace zento::ws {

class TLogin_Form : public TDialogBase, public MessageReceiver {
 public:
  TLogin_Form(std::function<bool(const TReq_Bytes& request)> send_request, int language, QWidget* parent = nullptr);
  ~TLogin_Form() override;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  void OkBtnClick();
  const TLogin_Form_Logic& Logic() const { return logic_; }

  QLabel* Label1 = nullptr;
  TMyEdit* MyEdit1 = nullptr;
  QLabel* Label2 = nullptr;
  TMyEdit* MyEdit2 = nullptr;
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;
  QLabel* Label4 = nullptr;
  QProgressBar* Bar1 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void FormCreate(int language);
  void Timer1Timer();
  void Login_Answer(const TLogin_Answer_Block& block);
  void Apply_Height();

  TLogin_Form_Logic logic_;
};

// The login: without operators (MULTI_USER clear) the master "none" at once, true;
// otherwise nobody is logged in until the login window, shown modally over the parent,
// closes with an accepted login (true).
bool Do_Login(QWidget* parent, const std::function<bool(const TReq_Bytes& request)>& send_request, int language);

}  // namespace zento::ws

#pragma once
// TForm_Firebird_Exists: the small window "Check Firebird Status" that makes sure the
// database server answers on its TCP port before the main station opens its database.
// Started by CheckFirebirdServer it checks by itself and closes when the check ends; opened
// by hand it waits for "Check". Its worker thread (firebird_exists_logic.h) makes the
// tries; the window only shows them.

#include <cstdint>
#include <memory>

#include "components/form_base.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zento {

class TFirebird_Check_Thread;
class TMyJvHTLabel;

class TForm_Firebird_Exists : public TDialogBase {
 public:
  explicit TForm_Firebird_Exists(QWidget* parent = nullptr);
  ~TForm_Firebird_Exists() override;

  // The number of tries (1 unless set) and the automatic mode.
  void Set_Tries(int tries) { tries_ = tries; }
  void Set_Automatic(bool on) { automatic_ = on; }
  // The pause of one of the 1000 steps of the wait between two tries (10 ms).
  void Set_Wait_Step_Ms(int ms) { wait_step_ms_ = ms; }
  // The last try connected.
  bool Result() const { return result_; }

  void CheckBtnClick();

  QLineEdit* IP_Edit = nullptr;
  QLineEdit* Port_Edit = nullptr;
  QPushButton* CheckBtn = nullptr;
  TMyJvHTLabel* Label3 = nullptr;
  QLabel* Retry_Label = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void thrd1Terminate();
  void Stop_Thread();

  std::unique_ptr<TFirebird_Check_Thread> thrd1_;
  int tries_ = 1;
  int wait_step_ms_ = 10;
  bool automatic_ = false;
  bool result_ = false;
  bool started_ = false;
};

// Shows the window modally, checking the server at the address and port `tries` times,
// and answers whether it is online. wait_step_ms: see Set_Wait_Step_Ms.
bool CheckFirebirdServer(uint16_t port, const QString& address, int tries, int wait_step_ms = 10);

}  // namespace zento

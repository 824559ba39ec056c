#pragma once
// TForm_Please_Wait: the small box that covers the wait for the main station's answer
// when a room or a device is opened. No border, on top, centred on the main window. It
// closes on the answer (message 1616), on Cancel, or by itself when its bar is full
// (5 seconds). While shown its handle is in the please-wait slot; closed, it frees itself.

#include <QTimer>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/form_please_wait_logic.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zento::ws {

class TForm_Please_Wait : public TFormBase, public MessageReceiver {
 public:
  static constexpr int Form_Width = 174;
  static constexpr int Form_Height = 94;

  explicit TForm_Please_Wait(QWidget* main_window = nullptr);
  ~TForm_Please_Wait() override;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QLabel* Label1 = nullptr;
  QPushButton* Close_Btn = nullptr;
  QProgressBar* Bar1 = nullptr;
  QTimer Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Timer1Timer();
  TPlease_Wait_Bar bar_;
};

// Creates the window over the main window and shows it without waiting; one that is
// still open closes first.
TForm_Please_Wait* Show_Please_Wait(QWidget* main_window);

}  // namespace zento::ws

#pragma once
// TForm1: the main window of the main station. Its message handle is the main window
// handle that the rest of the system posts to; closing it ends the program.

#include <QMainWindow>

#include "platform/messages.h"

class QCloseEvent;

namespace zento {

class TForm1 : public QMainWindow, public MessageReceiver {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Shows the window on top of the others (asked for by a second start of the program).
  void bringToFront();

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace zento

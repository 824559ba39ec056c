/*
 * Runs the waiting box from showing to deletion. showEvent enters its handle in Window_Handles and
 * starts the timer; the answer, the button and the full bar all end in close(), where closeEvent
 * stops the timer and clears the slot. Deletion follows later, so a pointer from Show_Please_Wait
 * is good only while the box is open.
 */
#include "workstation/windows/form_please_wait.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

#include "platform/message_ids.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

TForm_Please_Wait::TForm_Please_Wait(QWidget* main_window)
    : TFormBase(main_window, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), MessageReceiver(this) {
  setObjectName(QStringLiteral("Form_Please_Wait"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(Form_Width, Form_Height);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::blue);
  setPalette(palette);

  Label1 = new QLabel(Please_Wait_Text(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setStyleSheet(QStringLiteral("color: yellow; font-weight: bold;"));
  Label1->setGeometry(0, 8, Form_Width, 18);

  Bar1 = new QProgressBar(this);
  Bar1->setObjectName(QStringLiteral("Bar1"));
  Bar1->setTextVisible(false);
  Bar1->setRange(0, TPlease_Wait_Bar::Max);
  Bar1->setValue(0);
  Bar1->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid black; }"
                                     "QProgressBar::chunk { background: yellow; }"));
  Bar1->setGeometry(12, 32, Form_Width - 24, 14);

  Close_Btn = new QPushButton(Please_Wait_Cancel(), this);
  Close_Btn->setObjectName(QStringLiteral("Close_Btn"));
  Close_Btn->setGeometry((Form_Width - 80) / 2, 56, 80, 26);
  connect(Close_Btn, &QPushButton::clicked, this, [this] {
    Timer1.stop();
    close();
  });

  Timer1.setInterval(TPlease_Wait_Bar::Interval_Ms);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TForm_Please_Wait::~TForm_Please_Wait() {
  // Deletion comes after closing, so a newer box may already hold the slot. If box A closes and
  // box B is shown before A is deleted, the slot has B's handle and must stay.
  if (Window_Handles[WIN_PLEASE_WAIT] == handle()) Window_Handles[WIN_PLEASE_WAIT] = No_Window;
  // Comes last because the comparison above still needs the handle.
  releaseHandle();
}

void TForm_Please_Wait::showEvent(QShowEvent* event) {
  Window_Handles[WIN_PLEASE_WAIT] = handle();
  if (QWidget* main = parentWidget()) {
    // Centred on the top-level window including its frame: half of 174 by 94 puts the corner 87
    // left of and 47 above the centre. Without a parent the box is not moved.
    const QRect area = main->window()->frameGeometry();
    move(area.center() - QPoint(Form_Width / 2, Form_Height / 2));
  }
  Timer1.start();
  TFormBase::showEvent(event);
}

void TForm_Please_Wait::closeEvent(QCloseEvent* event) {
  Timer1.stop();
  if (Window_Handles[WIN_PLEASE_WAIT] == handle()) Window_Handles[WIN_PLEASE_WAIT] = No_Window;
  TFormBase::closeEvent(event);
}

void TForm_Please_Wait::Timer1Timer() {
  const bool full = bar_.Tick();
  Bar1->setValue(bar_.Position());
  Bar1->repaint();
  if (full) {
    Timer1.stop();
    // close() only schedules the deletion, so the members stay valid until this handler returns.
    close();
  }
}

intptr_t TForm_Please_Wait::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  // The parameters are not looked at: whatever the answer says, the wait is over.
  if (msg == WM_SERVER_ANSWER) {
    Timer1.stop();
    close();
    return 0;
  }
  return MessageReceiver::handleMessage(msg, wParam, lParam);
}

TForm_Please_Wait* Show_Please_Wait(QWidget* main_window) {
  // Boxes already closed but not yet deleted are still children, so only visible ones are closed.
  // Without a main window there is nothing to search.
  if (main_window)
    for (TForm_Please_Wait* open : main_window->findChildren<TForm_Please_Wait*>(Qt::FindDirectChildrenOnly))
      if (open->isVisible()) open->close();
  auto* form = new TForm_Please_Wait(main_window);
  form->show();
  return form;
}

}  // namespace zento::ws

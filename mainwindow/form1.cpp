#include "mainwindow/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace zento {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), MessageReceiver(this) {
  setWindowTitle(QStringLiteral("ZENTO CS"));
  setMainWindowHandle(handle());
}

TForm1::~TForm1() {
  if (mainWindowHandle() == handle()) setMainWindowHandle(No_Window);
  releaseHandle();
}

void TForm1::bringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

intptr_t TForm1::handleMessage(unsigned, uintptr_t, intptr_t) { return 0; }

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  // Nothing is posted to the main window once it closes.
  if (mainWindowHandle() == handle()) setMainWindowHandle(No_Window);
  // The program ends with its main window, also when other windows are still open.
  QCoreApplication::quit();
}

}  // namespace zento

#include "mainwindow/form1.h"

namespace zento {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("ZENTO CS"));
}

}  // namespace zento

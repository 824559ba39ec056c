// ZENTO_CS: the main station.
#include <QApplication>

#include "mainwindow/form1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zento::TForm1 form;
  form.show();
  return app.exec();
}

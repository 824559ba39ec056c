#pragma once
// TForm1: the main window of the main station.

#include <QMainWindow>

namespace zento {

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
};

}  // namespace zento

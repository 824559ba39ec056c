#pragma once
// TPicture_Click: makes a picture beside a control act on a left click, and again on the
// second click of a double click (each click flips the control it stands for). It lives
// as long as the picture.

#include <QObject>

#include <functional>

class QWidget;

namespace zento {

class TPicture_Click : public QObject {
 public:
  TPicture_Click(QWidget* picture, std::function<void()> action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> action_;
};

}  // namespace zento

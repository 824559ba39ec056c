#pragma once
// A button's Alt-click action offered on its context menu as well, since window managers
// take Alt-click for themselves (delete all, print setup, template editing).

#include <QObject>
#include <QString>

#include <functional>

class QEvent;
class QWidget;

namespace zento {

class TAlt_Click_Menu : public QObject {
 public:
  // The menu's one item, with the caption the language of the moment gives.
  TAlt_Click_Menu(QWidget* button, std::function<QString()> caption, std::function<void()> action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<QString()> caption_;
  std::function<void()> action_;
};

}  // namespace zento

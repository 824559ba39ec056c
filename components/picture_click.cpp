/*
 * Runs a stored action for left presses on a widget and consumes them, letting other events
 * through.
 */
#include "components/picture_click.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace zento {

TPicture_Click::TPicture_Click(QWidget* picture, std::function<void()> action)
    : QObject(picture), action_(std::move(action)) {
  picture->installEventFilter(this);
}

bool TPicture_Click::eventFilter(QObject*, QEvent* event) {
  // Qt reports the second press of a double click as MouseButtonDblClick, not as another
  // MouseButtonPress.
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
  if (action_) action_();
  return true;
}

}  // namespace zento

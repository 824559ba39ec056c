#pragma once
// Mouse presses, drags and releases sent to a widget as the window system would deliver
// them, for window tests: a press a widget ignores goes on to its parent, and the moves and
// the release go to the widget that took the press. Each widget's event() is called
// itself, so that the helper, not the application, walks the parents and knows who took
// the press.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace zento::testing_steps {

inline bool Send_Mouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
  const QPointF local = w->mapFromGlobal(QPointF(global));
  QMouseEvent event(type, local, QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    buttons, Qt::NoModifier);
  event.setAccepted(true);
  static_cast<QObject*>(w)->event(&event);
  return event.isAccepted();
}

// The widget that takes a left press at a point of w (w or one of its parents); none
// when every one ignores it.
inline QWidget* Press(QWidget* w, QPoint local) {
  const QPoint global = w->mapToGlobal(local);
  for (QWidget* taker = w; taker != nullptr; taker = taker->parentWidget())
    if (Send_Mouse(taker, QEvent::MouseButtonPress, global, Qt::LeftButton)) return taker;
  return nullptr;
}

// Press at `from` of w, move by `by`, release. Answers the widget that took the press.
inline QWidget* Drag(QWidget* w, QPoint from, QPoint by) {
  const QPoint global = w->mapToGlobal(from);
  QWidget* taker = Press(w, from);
  if (taker == nullptr) return nullptr;
  Send_Mouse(taker, QEvent::MouseMove, global + by, Qt::LeftButton);
  Send_Mouse(taker, QEvent::MouseButtonRelease, global + by, Qt::NoButton);
  return taker;
}

}  // namespace zento::testing_steps

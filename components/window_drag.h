#pragma once
// Moving or resizing a window or a control by the mouse, as a press on a caption or on a
// resize edge does: a top-level window asks the window system to run the move or resize
// (startSystemMove / startSystemResize); where it cannot (a platform without it, or a
// control inside a window) the target follows the mouse until the button is released.

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QMouseEvent;

namespace zento {

class TWindowDrag {
 public:
  // Starts moving target (edges empty) or resizing it by those edges from a press.
  void Begin(QWidget* target, Qt::Edges edges, const QMouseEvent* press);
  // Feed the mouse moves and the release of the control that took the press; true when
  // the event belonged to a drag in progress.
  bool Mouse_Move(const QMouseEvent* event);
  bool Mouse_Release(const QMouseEvent* event);
  bool Active() const { return !target_.isNull(); }

 private:
  QPointer<QWidget> target_;
  Qt::Edges edges_;
  QPoint start_global_;
  QRect start_geometry_;
  QPoint start_position_;
};

}  // namespace zento

/*
 * Offers a drag to the window system first and otherwise moves or resizes the target itself on
 * each mouse event. A set target_ marks the fallback drag; when the system took over it stays null
 * and the event methods return false.
 */
#include "components/window_drag.h"

#include <QMouseEvent>
#include <QWindow>

namespace zento {

void TWindowDrag::Begin(QWidget* target, Qt::Edges edges, const QMouseEvent* press) {
  target_.clear();
  if (target == nullptr) return;
  if (target->isWindow() && target->windowHandle() != nullptr) {
    QWindow* window = target->windowHandle();
    if (edges ? window->startSystemResize(edges) : window->startSystemMove()) return;
  }
  // Mouse_Move adds the total distance to these starting values, so a clamped step does not
  // distort later ones.
  target_ = target;
  edges_ = edges;
  start_global_ = press->globalPosition().toPoint();
  start_geometry_ = target->geometry();
  start_position_ = target->pos();  // of the frame for a window, as move() takes it
}

bool TWindowDrag::Mouse_Move(const QMouseEvent* event) {
  if (target_.isNull()) return false;
  const QPoint d = event->globalPosition().toPoint() - start_global_;
  if (!edges_) {
    target_->move(start_position_ + d);
    return true;
  }
  QRect r = start_geometry_;
  const QSize min = target_->minimumSizeHint().expandedTo(target_->minimumSize()).expandedTo(QSize(8, 8));
  // QRect::right() is left + width - 1, so with right 299 and minimum 50 the left edge stops at
  // 249, leaving width 51.
  if (edges_ & Qt::LeftEdge) r.setLeft(std::min(r.left() + d.x(), r.right() - min.width()));
  if (edges_ & Qt::RightEdge) r.setRight(std::max(r.right() + d.x(), r.left() + min.width()));
  if (edges_ & Qt::TopEdge) r.setTop(std::min(r.top() + d.y(), r.bottom() - min.height()));
  if (edges_ & Qt::BottomEdge) r.setBottom(std::max(r.bottom() + d.y(), r.top() + min.height()));
  target_->setGeometry(r);
  return true;
}

bool TWindowDrag::Mouse_Release(const QMouseEvent* event) {
  if (target_.isNull()) return false;
  Mouse_Move(event);
  target_.clear();
  return true;
}

}  // namespace zento

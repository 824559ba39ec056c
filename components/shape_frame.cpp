/*
 * Keeps a rectangle wrapped around a control as its sibling widget. An event filter on the control
 * turns moves, resizes and parent changes into Follow_Control, and shows and hides into
 * Update_Visibility. The flag setters only store their value and leave the decision to
 * Update_Visibility.
 */
#include "components/shape_frame.h"

#include <QEvent>
#include <QPainter>

namespace zento {

QRect Shape_Frame_Bounds(const QRect& control, int pen_width) {
  // With pen width 2, a control at (10, 20) sized 100 by 30 gives a frame at (8, 18) sized 104 by
  // 34.
  return QRect(control.left() - pen_width, control.top() - pen_width, control.width() + 2 * pen_width,
               control.height() + 2 * pen_width);
}

TShapeFrame::TShapeFrame(QWidget* control) : QWidget(control->parentWidget()), control_(control) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setObjectName(control->objectName() + QStringLiteral("_Shape1"));
  // An explicit hide; otherwise showing the parent would show this child too.
  QWidget::setVisible(false);
  control->installEventFilter(this);
  Follow_Control();
}

void TShapeFrame::SetShape1_Visible(bool value) {
  used_ = value;
  Update_Visibility();
}

void TShapeFrame::SetMarked(bool value) {
  marked_ = value;
  Update_Visibility();
}

void TShapeFrame::SetAlways(bool value) {
  always_ = value;
  Update_Visibility();
}

void TShapeFrame::SetShape1_PenColor(TColor value) {
  pen_color_ = value;
  update();
}

void TShapeFrame::SetShape1_PenWidth(int value) {
  pen_width_ = value;
  Follow_Control();
  update();
}

void TShapeFrame::Follow_Control() {
  // The QPointer becomes null once the control is destroyed.
  if (control_ == nullptr) return;
  if (parentWidget() != control_->parentWidget()) {
    // setParent hides a widget, so the visibility must be worked out again.
    setParent(control_->parentWidget());
    Update_Visibility();
  }
  setGeometry(Shape_Frame_Bounds(control_->geometry(), pen_width_));
  if (parentWidget() != nullptr) stackUnder(control_);
}

// isHidden, unlike isVisible, ignores a parent not yet shown, so the frame can be readied and then
// appears together with its control.
void TShapeFrame::Update_Visibility() {
  // A frame without a parent would be a window of its own: it waits for the control's.
  const bool shown = ((used_ && marked_) || always_) && parentWidget() != nullptr && control_ != nullptr &&
                     !control_->isHidden();
  QWidget::setVisible(shown);
  if (shown) stackUnder(control_);
}

bool TShapeFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ParentChange:
        Follow_Control();
        break;
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        Update_Visibility();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TShapeFrame::paintEvent(QPaintEvent*) {
  if (pen_width_ <= 0) return;
  QPainter painter(this);
  QPen pen(To_QColor(pen_color_));
  pen.setWidth(pen_width_);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on the line, so half its width is kept inside: a 104 by 34 frame with pen 2
  // draws a rectangle at (1, 1) sized 102 by 32.
  const qreal half = pen_width_ / 2.0;
  painter.drawRect(QRectF(half, half, width() - pen_width_, height() - pen_width_));
}

}  // namespace zento

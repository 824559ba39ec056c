/*
 * Paints a panel plain or as a banded gradient, changes its colour as the mouse comes and goes,
 * and answers what a press on it does. The gradient setters store their value and repaint through
 * Repaint_Gradient. Enter and leave events record the mouse state first and then call the virtual
 * PanelMouseEnter or PanelMouseLeave, which set the colour and fire the handler.
 */
#include "components/panel_as_caption.h"

#include <QPainter>

namespace zento {

TPanelAsCaption::TPanelAsCaption(QWidget* parent) : TCustomPanel(parent) {}

void TPanelAsCaption::SetPTransparent(bool on) {
  p_transparent_ = on;
  // The press goes to whatever lies beneath, as the window system does for a transparent hit.
  setAttribute(Qt::WA_TransparentForMouseEvents, on);
}

TPanelPress TPanelAsCaption::Press_At(const QPoint& p) const {
  return Caption_Panel_Press(p_transparent_, as_caption_, as_form_caption_, size(), p);
}

// With the gradient off, its colours, steps and direction do not show, so no repaint is requested.
void TPanelAsCaption::Repaint_Gradient() {
  if (gradient_) update();
}

void TPanelAsCaption::SetStartColor(TColor color) {
  start_color_ = color;
  Repaint_Gradient();
}

void TPanelAsCaption::SetEndColor(TColor color) {
  end_color_ = color;
  Repaint_Gradient();
}

void TPanelAsCaption::SetSteps(int steps) {
  steps_ = steps;
  Repaint_Gradient();
}

void TPanelAsCaption::SetDirection(TGradientDirection direction) {
  direction_ = direction;
  Repaint_Gradient();
}

void TPanelAsCaption::SetGradient(bool on) {
  gradient_ = on;
  update();
}

void TPanelAsCaption::SetGradientNoBorder(bool on) {
  gradient_no_border_ = on;
  update();
}

void TPanelAsCaption::SetPanelColorEnter(TColor color) {
  color_enter_ = color;
  // Shows at once only while the mouse is inside; otherwise the stored colour waits for the next
  // enter.
  if (mouse_change_colors_ && mouse_inside_) SetColor(color);
}

void TPanelAsCaption::SetPanelColorLeave(TColor color) {
  color_leave_ = color;
  if (mouse_change_colors_ && !mouse_inside_) SetColor(color);
}

void TPanelAsCaption::paintEvent(QPaintEvent* event) {
  if (!gradient_ || steps_ <= 0) return TCustomPanel::paintEvent(event);
  QPainter painter(this);
  QRect area = rect();
  if (gradient_no_border_) {
    // The plain panel goes first, so that whatever it draws outside Inner_Rect stays visible
    // around the bands.
    Paint_Plain_Panel(painter);
    area = Inner_Rect();
  }
  // The bands cover the caption the plain panel drew: gradient panels show their texts
  // through child labels.
  Gradient_Fill(painter, area, To_QColor(start_color_), To_QColor(end_color_), steps_, direction_);
}

void TPanelAsCaption::enterEvent(QEnterEvent* event) {
  TCustomPanel::enterEvent(event);
  // While loading or destroying, mouse_inside_ keeps its value and neither colour nor handler is
  // touched.
  if (Loading() || Destroying()) return;
  mouse_inside_ = true;
  PanelMouseEnter();
}

void TPanelAsCaption::leaveEvent(QEvent* event) {
  TCustomPanel::leaveEvent(event);
  if (Loading() || Destroying()) return;
  mouse_inside_ = false;
  PanelMouseLeave();
}

void TPanelAsCaption::PanelMouseEnter() {
  // The colour is set before the handler runs, so a colour chosen by the handler stays.
  if (mouse_change_colors_) SetColor(color_enter_);
  Fire(OnMouseEnter, this);
}

void TPanelAsCaption::PanelMouseLeave() {
  if (mouse_change_colors_) SetColor(color_leave_);
  Fire(OnMouseLeave, this);
}

}  // namespace zento

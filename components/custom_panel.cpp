/*
 * Paints a panel with nested bevels, a border and a caption, and lets a left press on it start a
 * drag. The setters store a value and ask for a repaint; Paint_Plain_Panel then shrinks one
 * rectangle from the outside in, and Inner_Rect works out the same insets without painting, so a
 * change to one needs the same change in the other. Colours from SetColor and from the parent link
 * both end in Apply_Color. Press_At chooses what a left press does, and drag_ is offered later
 * moves and releases before QWidget.
 */
#include "components/custom_panel.h"

#include "components/form_base.h"
#include "components/parent_color.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zento {

namespace {

// A frame of `width` lines, top-left in one colour and bottom-right in the other, drawn
// inside rect, which shrinks by it.
void Frame_3D(QPainter& painter, QRect& rect, const QColor& top_left, const QColor& bottom_right, int width) {
  // A frame too thick for the panel ends early: a height of 6 goes to 4, 2, 0 and the loop stops
  // after three passes. The bottom and right lines come last and so own the two shared corners.
  for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), top_left);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), top_left);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottom_right);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottom_right);
    rect.adjust(1, 1, -1, -1);
  }
}

void Bevel(QPainter& painter, QRect& rect, TBevelCut cut, int width) {
  if (cut == bvNone) return;
  const QColor light = To_QColor(clBtnHighlight), shadow = To_QColor(clBtnShadow);
  // bvSpace lands in the last branch: it takes its room without drawing.
  if (cut == bvRaised)
    Frame_3D(painter, rect, light, shadow, width);
  else if (cut == bvLowered)
    Frame_3D(painter, rect, shadow, light, width);
  else
    rect.adjust(width, width, -width, -width);
}

}  // namespace

TCustomPanel::TCustomPanel(QWidget* parent)
    : QWidget(parent), parent_color_(new TParentColorLink(this, [this](TColor c) { Apply_Color(c); })) {
  setAutoFillBackground(false);
  // The colour equals color_ here, so the palette is set but OnColorChange stays silent.
  Apply_Color(color_);
}

TCustomPanel::~TCustomPanel() { Begin_Destroying(); }

void TCustomPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  update();
}

void TCustomPanel::SetBevelInner(TBevelCut cut) {
  bevel_inner_ = cut;
  update();
}

void TCustomPanel::SetBevelOuter(TBevelCut cut) {
  bevel_outer_ = cut;
  update();
}

void TCustomPanel::SetBevelWidth(int width) {
  // A width of 0 still gives one line; bvNone is the way to drop a bevel.
  bevel_width_ = std::max(1, width);
  update();
}

void TCustomPanel::SetBorderWidth(int width) {
  border_width_ = std::max(0, width);
  update();
}

void TCustomPanel::SetColor(TColor color) {
  parent_color_->Color_Set_Directly();
  Apply_Color(color);
}

int TCustomPanel::ParentColorPercent() const { return parent_color_->Percent(); }

void TCustomPanel::SetParentColorPercent(int percent) { parent_color_->SetPercent(percent); }

void TCustomPanel::Apply_Color(TColor color) {
  const bool changed = color != color_;
  color_ = color;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, To_QColor(color));
  setPalette(pal);
  update();
  // Fired last, so that a handler reads the new colour.
  if (changed) Fire(OnColorChange, this);
}

QRect TCustomPanel::Inner_Rect() const {
  // With a border of 3 and two bevels of width 2 the inset is 3 + 2 + 2 = 7 on each side.
  int inset = border_width_;
  if (bevel_outer_ != bvNone) inset += bevel_width_;
  if (bevel_inner_ != bvNone) inset += bevel_width_;
  return rect().adjusted(inset, inset, -inset, -inset);
}

QRect TCustomPanel::Paint_Plain_Panel(QPainter& painter) {
  QRect r = rect();
  const QColor face = To_QColor(color_);
  Bevel(painter, r, bevel_outer_, bevel_width_);
  Frame_3D(painter, r, face, face, border_width_);
  Bevel(painter, r, bevel_inner_, bevel_width_);
  painter.fillRect(r, face);
  if (!caption_.isEmpty()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(r, static_cast<int>(Horizontal_Alignment(alignment_) | Qt::AlignVCenter) | Qt::TextSingleLine, caption_);
  }
  return r;
}

void TCustomPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint_Plain_Panel(painter);
}

bool TCustomPanel::event(QEvent* event) {
  // Runs before QWidget::event passes the event to its own handler.
  State_Event(this, event);
  return QWidget::event(event);
}

void TCustomPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  switch (Press_At(event->position().toPoint())) {
    // An ignored press goes on to the parent widget.
    case TPanelPress::Transparent: event->ignore(); return;
    case TPanelPress::MovePanel: drag_.Begin(this, {}, event); break;
    case TPanelPress::MoveForm: {
      QWidget* form = Parent_Form_Of(this);
      drag_.Begin(form != nullptr ? form : window(), {}, event);
      break;
    }
    case TPanelPress::Own: return QWidget::mousePressEvent(event);
  }
  event->accept();
}

void TCustomPanel::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_.Mouse_Move(event)) QWidget::mouseMoveEvent(event);
}

void TCustomPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_.Mouse_Release(event)) QWidget::mouseReleaseEvent(event);
}

}  // namespace zento

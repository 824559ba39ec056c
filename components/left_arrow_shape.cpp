/*
 * Draws a shape in two passes over one painter, the shadow first so that the shape covers it where
 * they overlap. Setters store a value and ask for a repaint; paintEvent loads brush and pen and
 * calls the two virtual draw steps. The arrow's steps let the base set the colours, then draw a
 * polygon computed afresh from the current size and pen.
 */
#include "components/left_arrow_shape.h"

#include <QPainter>

namespace zento {

TCustomShape::TCustomShape(QWidget* parent) : QWidget(parent) { resize(65, 65); }

void TCustomShape::SetBrush(const QBrush& brush) {
  brush_ = brush;
  update();
}

void TCustomShape::SetPen(const QPen& pen) {
  pen_ = pen;
  update();
}

void TCustomShape::SetShadow(bool on) {
  if (on == shadow_) return;
  shadow_ = on;
  update();
}

void TCustomShape::SetShadowOffset(int offset) {
  if (offset == shadow_offset_) return;
  shadow_offset_ = offset;
  update();
}

void TCustomShape::SetShadowColor(TColor color) {
  if (color == shadow_color_) return;
  shadow_color_ = color;
  update();
}

void TCustomShape::DrawShadow(QPainter& canvas) {
  const QColor colour = To_QColor(shadow_color_);
  canvas.setBrush(colour);
  // Starts from the pen paintEvent has set, so the shadow's outline keeps that pen's width and
  // style.
  QPen pen = canvas.pen();
  pen.setColor(colour);
  canvas.setPen(pen);
}

void TCustomShape::DrawShape(QPainter& canvas) {
  canvas.setBrush(brush_);
  canvas.setPen(pen_);
}

void TCustomShape::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  canvas.setBrush(brush_);
  canvas.setPen(pen_);
  if (shadow_) DrawShadow(canvas);
  DrawShape(canvas);
}

TArrowPolygons TLeftArrowShape::Polygons() const {
  // The lambdas go through the virtual ScalePoints and OffsetPoints, so an override in a subclass
  // takes effect here.
  return Arrow_Polygons(
      size(), Pen().width(), Shadow(), ShadowOffset(),
      [this](const QPolygon& percent, int width, int height) { return ScalePoints(percent, width, height); },
      [this](const QPolygon& points, int dx, int dy) { return OffsetPoints(points, dx, dy); });
}

void TLeftArrowShape::DrawShadow(QPainter& canvas) {
  TCustomPolyShape::DrawShadow(canvas);
  if (const auto shadow = Polygons().shadow) canvas.drawPolygon(*shadow);
}

void TLeftArrowShape::DrawShape(QPainter& canvas) {
  TCustomPolyShape::DrawShape(canvas);
  if (const auto arrow = Polygons().arrow) canvas.drawPolygon(*arrow);
}

}  // namespace zento

#pragma once
// TCustomShape: a graphic control with a brush, a pen and a drop shadow; TCustomPolyShape
// scales a polygon given in percent of its size; TLeftArrowShape draws the block arrow
// (pointing right) that forms put next to a search field.

#include <QBrush>
#include <QPen>
#include <QWidget>

#include "components/color_logic.h"
#include "components/shape_logic.h"

class QPainter;

namespace zento {

class TCustomShape : public QWidget {
 public:
  explicit TCustomShape(QWidget* parent = nullptr);

  QBrush Brush() const { return brush_; }
  void SetBrush(const QBrush& brush);
  QPen Pen() const { return pen_; }
  void SetPen(const QPen& pen);
  bool Shadow() const { return shadow_; }
  void SetShadow(bool on);
  int ShadowOffset() const { return shadow_offset_; }
  void SetShadowOffset(int offset);
  TColor ShadowColor() const { return shadow_color_; }
  void SetShadowColor(TColor color);

 protected:
  // Put the shadow's or the shape's colours into the painter (and draw, in a shape).
  virtual void DrawShadow(QPainter& canvas);
  virtual void DrawShape(QPainter& canvas);
  void paintEvent(QPaintEvent* event) override;

 private:
  QBrush brush_{Qt::white};
  QPen pen_{Qt::black, 1};
  bool shadow_ = true;
  int shadow_offset_ = 2;
  TColor shadow_color_ = clBtnShadow;
};

class TCustomPolyShape : public TCustomShape {
 public:
  using TCustomShape::TCustomShape;

 protected:
  virtual std::optional<QPolygon> ScalePoints(const QPolygon& percent, int width, int height) const {
    return Scale_Points(percent, width, height);
  }
  virtual QPolygon OffsetPoints(const QPolygon& points, int dx, int dy) const {
    return Offset_Points(points, dx, dy);
  }
};

class TLeftArrowShape : public TCustomPolyShape {
 public:
  using TCustomPolyShape::TCustomPolyShape;

 protected:
  void DrawShadow(QPainter& canvas) override;
  void DrawShape(QPainter& canvas) override;

 private:
  TArrowPolygons Polygons() const;
};

}  // namespace zento

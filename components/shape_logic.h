#pragma once
// The geometry of the shapes: a polygon given in percent of a drawing size, scaled as the
// window system's multiply-divide does (64-bit products, rounded to the nearest), and the
// block arrow with its drop shadow.

#include <QPolygon>
#include <QSize>

#include <functional>
#include <optional>

namespace zento {

// a x b / c rounded to the nearest integer, halves away from zero; nullopt for c = 0 or a
// result outside 32 bits.
std::optional<int> Mul_Div(int a, int b, int c);

// Each point (x, y) in percent becomes (x w / 100, y h / 100); nullopt when that fails.
std::optional<QPolygon> Scale_Points(const QPolygon& percent, int width, int height);
QPolygon Offset_Points(const QPolygon& points, int dx, int dy);

// The arrow's eight points in percent; its tip at the middle of the right edge.
const QPolygon& Arrow_Percent_Points();

// The size a shape draws in: the control's size less the shadow offset, the pen width
// and 1 (a pen of width 0 takes one more).
QSize Shape_Drawing_Size(QSize control, int pen_width, int shadow_offset);

struct TArrowPolygons {
  std::optional<QPolygon> shadow;  // only with a shadow
  std::optional<QPolygon> arrow;
};
// A shape may scale and move its points its own way.
using TScalePoints = std::function<std::optional<QPolygon>(const QPolygon& percent, int width, int height)>;
using TOffsetPoints = std::function<QPolygon(const QPolygon& points, int dx, int dy)>;
TArrowPolygons Arrow_Polygons(QSize control, int pen_width, bool shadow, int shadow_offset,
                              const TScalePoints& scale = Scale_Points, const TOffsetPoints& offset = Offset_Points);

}  // namespace zento

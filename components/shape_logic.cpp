/*
 * Turns polygons given in percent into pixel polygons and assembles the arrow and its shadow from
 * them. Arrow_Polygons works out the drawing size, then calls scale and offset for each polygon. A
 * failed Mul_Div travels up as nullopt and leaves just that polygon unset.
 */
#include "components/shape_logic.h"

#include <cstdint>
#include <limits>

namespace zento {

std::optional<int> Mul_Div(int a, int b, int c) {
  if (c == 0) return std::nullopt;
  const int64_t product = static_cast<int64_t>(a) * b;
  // Half the divisor is added to the magnitude and the sign put back afterwards: -5 x 1 / 2 gives
  // (5 + 1) / 2 = 3, so -3. The divisor is widened before negation because the smallest int has no
  // positive counterpart.
  const int64_t half = (c < 0 ? -static_cast<int64_t>(c) : c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -static_cast<int64_t>(c) : c);
  const int64_t result = negative ? -magnitude : magnitude;
  if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min()) return std::nullopt;
  return static_cast<int>(result);
}

std::optional<QPolygon> Scale_Points(const QPolygon& percent, int width, int height) {
  QPolygon out;
  out.reserve(percent.size());
  for (const QPoint& p : percent) {
    const auto x = Mul_Div(p.x(), width, 100);
    const auto y = Mul_Div(p.y(), height, 100);
    if (!x || !y) return std::nullopt;
    out << QPoint(*x, *y);
  }
  return out;
}

QPolygon Offset_Points(const QPolygon& points, int dx, int dy) { return points.translated(dx, dy); }

const QPolygon& Arrow_Percent_Points() {
  static const QPolygon points({{50, 0}, {100, 50}, {50, 100}, {50, 75}, {0, 75}, {0, 25}, {50, 25}, {50, 0}});
  return points;
}

QSize Shape_Drawing_Size(QSize control, int pen_width, int shadow_offset) {
  // A 100 by 60 control with pen 1 and shadow offset 4 loses 4 + 1 + 1 = 6 and draws in 94 by 54.
  const int less = shadow_offset + pen_width + 1 + (pen_width == 0 ? 1 : 0);
  return {control.width() - less, control.height() - less};
}

TArrowPolygons Arrow_Polygons(QSize control, int pen_width, bool shadow, int shadow_offset,
                              const TScalePoints& scale, const TOffsetPoints& offset) {
  TArrowPolygons out;
  const QSize size = Shape_Drawing_Size(control, pen_width, shadow_offset);
  const int half_pen = pen_width / 2;
  if (shadow) {
    if (auto points = scale(Arrow_Percent_Points(), size.width(), size.height()))
      out.shadow = offset(*points, half_pen + shadow_offset, half_pen + shadow_offset);
  }
  // Without a shadow the arrow takes back the room reserved for it: 94 by 54 with offset 4 becomes
  // 98 by 58.
  const QSize arrow_size = shadow ? size : size + QSize(shadow_offset, shadow_offset);
  if (auto points = scale(Arrow_Percent_Points(), arrow_size.width(), arrow_size.height()))
    out.arrow = offset(*points, half_pen, half_pen);
  return out;
}

}  // namespace zento

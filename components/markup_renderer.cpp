/*
 * Measures and draws styled runs with eight fonts prepared in the constructor, one for each mix of
 * bold, italic and underline. Variant turns a style into the index of both the font and its
 * metrics, so measuring and painting agree on a run's width. Lines share one height and one way of
 * placing the baseline.
 */
#include "components/markup_renderer.h"

#include <QPainter>

#include <algorithm>

namespace zento {

namespace {

// Attributes are only added: a base font that is bold stays bold in variant 0.
QFont Variant_Font(const QFont& base, int variant) {
  QFont font(base);
  if (variant & 1) font.setBold(true);
  if (variant & 2) font.setItalic(true);
  if (variant & 4) font.setUnderline(true);
  return font;
}

}  // namespace

TMarkupRenderer::TMarkupRenderer(const QFont& font)
    : fonts_{Variant_Font(font, 0), Variant_Font(font, 1), Variant_Font(font, 2), Variant_Font(font, 3),
             Variant_Font(font, 4), Variant_Font(font, 5), Variant_Font(font, 6), Variant_Font(font, 7)},
      metrics_{QFontMetrics(fonts_[0]), QFontMetrics(fonts_[1]), QFontMetrics(fonts_[2]), QFontMetrics(fonts_[3]),
               QFontMetrics(fonts_[4]), QFontMetrics(fonts_[5]), QFontMetrics(fonts_[6]), QFontMetrics(fonts_[7])} {}

int TMarkupRenderer::Variant(const TMarkupStyle& style) {
  // Bold with underline gives 1 | 4 = 5, the index of the font built with those two bits.
  return (style.bold ? 1 : 0) | (style.italic ? 2 : 0) | (style.underline ? 4 : 0);
}

int TMarkupRenderer::Line_Height() const {
  int height = 0;
  for (const QFontMetrics& m : metrics_) height = std::max(height, m.height());
  return height;
}

int TMarkupRenderer::Line_Width(const TMarkupLine& line) const {
  int width = 0;
  for (const TMarkupRun& run : line) width += metrics_[Variant(run.style)].horizontalAdvance(run.text);
  return width;
}

QSize TMarkupRenderer::Size_Of(const std::vector<TMarkupLine>& lines) const {
  int width = 0;
  for (const TMarkupLine& line : lines) width = std::max(width, Line_Width(line));
  return {width, Line_Height() * static_cast<int>(lines.size())};
}

void TMarkupRenderer::Paint(QPainter& painter, const QRect& rect, const std::vector<TMarkupLine>& lines,
                            const QColor& text_colour, Qt::Alignment alignment) const {
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  const int line_height = Line_Height();
  const int ascent = metrics_[1].ascent();
  int top = rect.top();
  for (const TMarkupLine& line : lines) {
    // bottom() is top + height - 1, so the loop ends at the first line that would start below the
    // rectangle.
    if (top >= rect.bottom() + 1) break;
    int x = rect.left();
    if (alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
      const int free = rect.width() - Line_Width(line);
      // For a width of 100 and a line of 60, right alignment shifts by 40 and centring by 20. A
      // wider line makes free negative and starts left of the rectangle, where the clip cuts it.
      x += (alignment & Qt::AlignRight) ? free : free / 2;
    }
    for (const TMarkupRun& run : line) {
      const int v = Variant(run.style);
      painter.setFont(fonts_[v]);
      painter.setPen(run.style.colour.value_or(text_colour));
      painter.drawText(QPoint(x, top + ascent), run.text);
      x += metrics_[v].horizontalAdvance(run.text);
    }
    top += line_height;
  }
  painter.restore();
}

}  // namespace zento

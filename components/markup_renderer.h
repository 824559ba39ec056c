#pragma once
// The one renderer of the markup of markup_logic.h: measures and paints parsed lines with
// a base font, the runs in bold, italic and underline variants of it and in their colours.
// Every HTML label, the HTML list and any later window that shows log markup paints
// through it.

#include "components/markup_logic.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>

#include <array>

class QPainter;

namespace zento {

class TMarkupRenderer {
 public:
  explicit TMarkupRenderer(const QFont& font);

  const QFont& Font() const { return fonts_[0]; }
  int Line_Height() const;
  int Line_Width(const TMarkupLine& line) const;
  QSize Size_Of(const std::vector<TMarkupLine>& lines) const;

  // Paints the lines from the top of the rectangle, each aligned by the horizontal part of
  // the alignment; runs without a colour of their own take the text colour. Clipped to rect.
  void Paint(QPainter& painter, const QRect& rect, const std::vector<TMarkupLine>& lines,
             const QColor& text_colour, Qt::Alignment alignment = Qt::AlignLeft) const;

 private:
  static int Variant(const TMarkupStyle& style);

  std::array<QFont, 8> fonts_;
  std::array<QFontMetrics, 8> metrics_;
};

}  // namespace zento

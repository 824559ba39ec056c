/*
 * Cuts a rectangle into coloured bands, paints them, and decides what a press on a caption panel
 * does. Gradient_Fill draws what Gradient_Bands computes, with band edges and colour channels both
 * rounded by Div_Round_Even.
 */
#include "components/panel_as_caption_logic.h"

#include <QPainter>

#include <cstdlib>

namespace zento {

namespace {

// num / den rounded to the nearest integer, halves to even (den > 0).
int Div_Round_Even(long long num, long long den) {
  long long q = num / den;
  long long r = num % den;
  // Division truncates towards zero, so a negative remainder is shifted to round down first: -7 /
  // 2 gives -3 rest -1, which becomes -4 rest 1, a tie that stays at the even -4.
  if (r < 0) {
    r += den;
    --q;
  }
  if (2 * r > den || (2 * r == den && (q % 2 != 0))) ++q;
  return static_cast<int>(q);
}

int Channel_At(int s, int e, int k, int n) { return s + Div_Round_Even(static_cast<long long>(k) * (e - s), n); }

}  // namespace

std::vector<TGradientBand> Gradient_Bands(const QRect& area, const QColor& start, const QColor& end,
                                          int steps, TGradientDirection direction) {
  std::vector<TGradientBand> bands;
  if (steps <= 0 || area.isEmpty()) return bands;
  const int size = direction == gdVertical ? area.height() : area.width();
  bands.reserve(static_cast<size_t>(steps));
  for (int k = 1; k <= steps; ++k) {
    // Each band starts at the edge where the previous one ended, so there are no gaps: a size of
    // 10 in 4 steps has edges 0, 2, 5, 8 and 10.
    const int from = Div_Round_Even(static_cast<long long>(k - 1) * size, steps);
    const int to = Div_Round_Even(static_cast<long long>(k) * size, steps);
    const QRect rect = direction == gdVertical ? QRect(area.left(), area.top() + from, area.width(), to - from)
                                               : QRect(area.left() + from, area.top(), to - from, area.height());
    // As k starts at 1, the last band has exactly the end colour: 0 to 100 in 4 steps gives 25,
    // 50, 75 and 100.
    const QColor colour(Channel_At(start.red(), end.red(), k, steps), Channel_At(start.green(), end.green(), k, steps),
                        Channel_At(start.blue(), end.blue(), k, steps));
    bands.push_back({rect, colour});
  }
  return bands;
}

void Gradient_Fill(QPainter& painter, const QRect& area, const QColor& start, const QColor& end, int steps,
                   TGradientDirection direction) {
  // More steps than pixels leave some bands empty, and these are skipped.
  for (const TGradientBand& band : Gradient_Bands(area, start, end, steps, direction))
    if (!band.rect.isEmpty()) painter.fillRect(band.rect, band.colour);
}

TPanelPress Caption_Panel_Press(bool p_transparent, bool as_caption, bool as_form_caption, const QSize& size,
                                const QPoint& p) {
  // The order sets the priority: transparency wins over moving the panel, which wins over moving
  // the form.
  if (p_transparent) return TPanelPress::Transparent;
  if (as_caption) return TPanelPress::MovePanel;
  if (as_form_caption) {
    // In a width of 100, the x values 0, 1 and 99 lie in the band.
    const bool in_band = p.x() <= 1 || p.x() >= size.width() - 1 || p.y() <= 1 || p.y() >= size.height() - 1;
    if (in_band) return TPanelPress::MoveForm;
  }
  return TPanelPress::Own;
}

}  // namespace zento

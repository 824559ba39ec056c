#pragma once
// What the caption panel decides without widgets: the colour bands of its gradient and
// what a press on the panel does.

#include "components/hit_test_logic.h"

#include <QColor>
#include <QRect>

#include <vector>

class QPainter;

namespace zento {

enum TGradientDirection { gdVertical = 0, gdHorizontal = 1 };

struct TGradientBand {
  QRect rect;
  QColor colour;
  bool operator==(const TGradientBand&) const = default;
};

// The bands of a gradient over an area: band k of n (k = 1..n) has, in each channel, the
// start value plus k steps of (end - start) / n, so the first band is one step past the
// start and the last is the end colour; it covers rows (columns) (k - 1) x size / n to
// k x size / n. Every fraction is rounded exactly, halves to the even neighbour. No band
// for zero steps or an empty area.
std::vector<TGradientBand> Gradient_Bands(const QRect& area, const QColor& start, const QColor& end,
                                          int steps, TGradientDirection direction);

// Paints the bands of Gradient_Bands with solid fills.
void Gradient_Fill(QPainter& painter, const QRect& area, const QColor& start, const QColor& end, int steps,
                   TGradientDirection direction);

// What a press at a point of the panel does. The caption code moves the panel; the
// form caption code (in the outer two-pixel band with AsFormCaption) moves its form.
enum class TPanelPress { Own, Transparent, MovePanel, MoveForm };
TPanelPress Caption_Panel_Press(bool p_transparent, bool as_caption, bool as_form_caption, const QSize& size,
                                const QPoint& p);

}  // namespace zento

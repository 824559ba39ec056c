#pragma once
// What the framed panel (the desk blotter) decides without widgets: its side settings,
// the strokes its face is drawn with, and what a press on it does.

#include "components/panel_as_caption_logic.h"

#include <QColor>
#include <QPoint>
#include <QRect>

#include <array>
#include <vector>

class QPainter;

namespace zento {

// The lines of one side of the blotter.
struct Tblotter_inner_line_type {
  bool Visible = true;
  bool From_begin = false;     // the inner line starts at the very beginning of the side
  bool To_end = false;         // the inner line runs to the very end of the side
  bool Semi = false;           // the line is stepped (right and bottom sides only)
  int Semi_Z = 0;              // position of the step
  bool Semi_look_end = false;  // the stepped part lies at the end
  bool operator==(const Tblotter_inner_line_type&) const = default;
};

// Whether assigning a whole side setting takes it (and repaints): only when it differs in
// Visible, From_begin or To_end; a setting that differs only in the step is left alone.
bool Blotter_Side_Assignment_Takes(const Tblotter_inner_line_type& current, const Tblotter_inner_line_type& next);

struct TBlotterLook {
  Tblotter_inner_line_type InnerTop, InnerBottom, InnerLeft, InnerRight;
  bool CornerUpLeft = true, CornerBotLeft = true, CornerUpRight = true, CornerBotRight = true;
  bool DontRect = false;
  bool SilverRightBottom = true;  // the panel's outer bevel is not none
};

// One drawing step: a line between two pixels (both drawn) or a filled pixel rectangle.
struct TBlotterStroke {
  enum Kind { Line, Fill } kind;
  QColor colour;
  QPoint from, to;  // Line
  QRect rect;       // Fill
};

// The strokes of a W x H blotter of that face colour, in drawing order.
std::vector<TBlotterStroke> Blotter_Strokes(const QSize& size, const QColor& face, const TBlotterLook& look);

// Draws the strokes, pixel for pixel.
void Paint_Blotter_Strokes(QPainter& painter, const std::vector<TBlotterStroke>& strokes);

// What a press at a point does: the edge band is 7 pixels wide on each side.
TPanelPress Blotter_Press(bool p_transparent, bool as_caption, bool as_form_caption, const QSize& size,
                          const QPoint& p);

}  // namespace zento

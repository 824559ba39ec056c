#pragma once
// Drawing an image of an image list or of a PNG collection at a named place of a
// rectangle, and painting a whole image cell (the room grid's cells are drawn so).
//
// Rectangles are read as the platform's: L and T are the first column and row, R and B
// the first column and row after the rectangle (R = left + width, B = top + height).
// Halves are rounded toward zero. Index -1, or any index outside the source, draws nothing.

#include <QPainter>
#include <QPoint>
#include <QRect>

#include "components/color_logic.h"
#include "components/image_list_logic.h"

namespace zento {

// Where an image of size (w, h) goes; the routines below draw at these places.
QPoint Place_Center(const QRect& r, QSize image);
QPoint Place_Top_Center(const QRect& r, QSize image);
QPoint Place_Bottom_Center_Offset(const QRect& r, QSize image, int dx, int dy);

void Draw_ImageList_Center(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index);
void Draw_ImageList_Top_Center(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index);
void Draw_ImageList_Top_Left(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index);
void Draw_ImageList_Top_Right(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index);
void Draw_ImageList_Right_Top(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index);
void Draw_ImageList_Left_Center(const TImageList& list, QPainter& canvas, const QRect& r, int dx, bool enabled,
                                int index);
void Draw_ImageList_Right_Center(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index);
void Draw_ImageList_Bottom_Left(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index);
void Draw_ImageList_Bottom_Right(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index);
void Draw_ImageList_Offset(const TImageList& list, QPainter& canvas, const QRect& r, int dx, int dy, bool enabled,
                           int index);
void Draw_ImageList_Bottom_Left_Offset(const TImageList& list, QPainter& canvas, const QRect& r, int dx, int dy,
                                       bool enabled, int index);
void Draw_ImageList_Bottom_Right_Offset(const TImageList& list, QPainter& canvas, const QRect& r, int dx, int dy,
                                        bool enabled, int index);
// dx = 0 centres the image; dx > 0 puts its left edge dx right of the centre, dx < 0 its
// right edge -dx left of the centre.
void Draw_ImageList_Bottom_Center_Offset(const TImageList& list, QPainter& canvas, const QRect& r, int dx, int dy,
                                         bool enabled, int index);
void Draw_ImageList_XY(const TImageList& list, QPainter& canvas, int x, int y, bool enabled, int index);

// PNG collection items, each of its own size; a disabled item is drawn grey and half
// transparent.
void Draw_Png_Center(const TPngImageCollection& png, QPainter& canvas, const QRect& r, bool enabled, int index);
void Draw_Png_Top_Center(const TPngImageCollection& png, QPainter& canvas, const QRect& r, bool enabled, int index);
void Draw_Png_Bottom_Center_Offset(const TPngImageCollection& png, QPainter& canvas, const QRect& r, int dx, int dy,
                                   bool enabled, int index);
void Draw_Png_XY(const TPngImageCollection& png, QPainter& canvas, int x, int y, int index);

// The platform's edge values: raised inner (what kind 0 draws) and sunken (kind 1).
constexpr int Edge_Raised_Inner = 4;
constexpr int Edge_Sunken = 10;
enum class TEdgeSides { BottomRight, TopLeft };
// Draws the edge value's one or two bevel lines on two sides of the rectangle, outer line
// on the rectangle's border, inner line one pixel in, in the desktop's 3D colours.
void Draw_Edge(QPainter& canvas, const QRect& r, int edge, TEdgeSides sides);

// How a cell is painted (the arguments of the cell routines).
struct TCellPaint {
  bool fill_when_no_image = true;
  bool edge = false;
  bool enabled = true;
  int edge_kind = 0;  // 0 raised, 1 sunken (the image then moves 2 pixels in)
  bool with_image = true;
  int image_index = -1;
  bool fill_under_image = true;
  TColor brush_color = clWindow;
  TColor pen_color = clBlack;
  Qt::PenStyle pen_style = Qt::SolidLine;
  int pen_width = 1;
  int shrink_y = 0;
  int shrink_x = 0;
  int image_place = 0;  // 0 top centre, 1 centre, 2 bottom centre
};

void Draw_Cell_With_ImageList(const TImageList& list, QPainter& canvas, const QRect& cell, const TCellPaint& paint);
void Draw_Cell_With_Png(const TPngImageCollection& png, QPainter& canvas, const QRect& cell, const TCellPaint& paint);

}  // namespace zento

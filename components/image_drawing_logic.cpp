/*
 * Works out where an image goes in a rectangle and draws it there, from an image list or a PNG
 * collection, and paints whole cells and bevelled edges. The list routines compute a top-left
 * corner and end in Draw_List_At; the PNG routines share the Place_ functions but ask each item
 * for its own size. A cell is painted in a fixed order: edge, shrinking, fill, then image, with
 * both sources going through Paint_Cell and differing only in the callback that draws the image.
 */
#include "components/image_drawing_logic.h"

#include <QPen>

namespace zento {

namespace {

// R and B are computed from width and height because QRect::right() and bottom() give the last
// column and row inside, one less. For left 10 and width 30, R is 40 while right() is 39.
int L(const QRect& r) { return r.left(); }
int T(const QRect& r) { return r.top(); }
int R(const QRect& r) { return r.left() + r.width(); }
int B(const QRect& r) { return r.top() + r.height(); }

// For L = 10, R = 40 and w = 16 this gives (50 - 16) / 2 = 17. An image wider than the rectangle
// starts left of it: L = 0, R = 10, w = 17 gives -7 / 2 = -3.
int Center_X(const QRect& r, int w) { return (L(r) + R(r) - w) / 2; }
int Center_Y(const QRect& r, int h) { return (T(r) + B(r) - h) / 2; }

// For a rectangle from 0 to 100 and w = 20, dx = 0 gives 40, dx = 5 gives 55, and dx = -5 gives
// 25, so that the image ends at 45.
int Bottom_Center_X(const QRect& r, int w, int dx) {
  if (dx == 0) return Center_X(r, w);
  if (dx > 0) return (L(r) + R(r)) / 2 + dx;
  return (L(r) + R(r)) / 2 + dx - w;
}

// The order of index and enabled is swapped here: the routines of this unit take enabled first,
// TImageList::Draw takes index first.
void Draw_List_At(const TImageList& list, QPainter& canvas, int x, int y, bool enabled, int index) {
  list.Draw(canvas, x, y, index, enabled);
}

// The cell's edge, its pen set first, and the rectangle the image or the fill then takes.
QRect Paint_Edge_And_Shrink(QPainter& canvas, const QRect& cell, const TCellPaint& paint) {
  // Without an edge the cell comes back whole, so shrink_x and shrink_y count only together with
  // an edge. They apply to both sides: a cell 40 wide with shrink_x = 3 leaves 34.
  if (!paint.edge) return cell;
  canvas.setPen(QPen(To_QColor(paint.pen_color), paint.pen_width, paint.pen_style));
  const int edge = paint.edge_kind == 1 ? Edge_Sunken : Edge_Raised_Inner;
  // The two calls share the top-right and bottom-left corner pixels. The top-left sides are drawn
  // last and so take both; swapping the calls would change those pixels.
  Draw_Edge(canvas, cell, edge, TEdgeSides::BottomRight);
  Draw_Edge(canvas, cell, edge, TEdgeSides::TopLeft);
  return cell.adjusted(paint.shrink_x, paint.shrink_y, -paint.shrink_x, -paint.shrink_y);
}

// The steps both cell routines share; draw_image draws the index at the place.
template <typename DrawImage>
void Paint_Cell(QPainter& canvas, const QRect& cell, const TCellPaint& paint, DrawImage draw_image) {
  QRect r = Paint_Edge_And_Shrink(canvas, cell, paint);
  if (paint.with_image) {
    // The fill comes before the shift below, so it covers the whole shrunken rectangle and not
    // just the part left to the image.
    if (paint.fill_under_image) canvas.fillRect(r, To_QColor(paint.brush_color));
    // setTopLeft leaves the bottom-right corner in place, so the rectangle gets 2 smaller each
    // way. A top-centred image therefore moves 2 down but only 1 right: with L = 0, R = 40 and w =
    // 16, x goes from 12 to 13.
    if (paint.edge && paint.edge_kind == 1) r.setTopLeft(r.topLeft() + QPoint(2, 2));
    // A cell with no image still has its edge and fill by now; only the drawing is skipped.
    if (paint.image_index != -1) draw_image(r);
  } else if (paint.fill_when_no_image) {
    canvas.fillRect(r, To_QColor(paint.brush_color));
  }
}

}  // namespace

QPoint Place_Center(const QRect& r, QSize image) { return {Center_X(r, image.width()), Center_Y(r, image.height())}; }

QPoint Place_Top_Center(const QRect& r, QSize image) { return {Center_X(r, image.width()), T(r)}; }

// The image's lower border lands dy below the rectangle's: with B = 50, dy = -2 and a height of
// 16, y is 32 and the last row drawn is 47.
QPoint Place_Bottom_Center_Offset(const QRect& r, QSize image, int dx, int dy) {
  return {Bottom_Center_X(r, image.width(), dx), B(r) + dy - image.height()};
}

void Draw_ImageList_Center(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index) {
  const QPoint p = Place_Center(r, list.Size());
  Draw_List_At(list, canvas, p.x(), p.y(), enabled, index);
}

void Draw_ImageList_Top_Center(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index) {
  const QPoint p = Place_Top_Center(r, list.Size());
  Draw_List_At(list, canvas, p.x(), p.y(), enabled, index);
}

void Draw_ImageList_Top_Left(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index) {
  Draw_List_At(list, canvas, L(r), T(r), enabled, index);
}

void Draw_ImageList_Top_Right(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index) {
  Draw_List_At(list, canvas, R(r) - list.Width(), T(r), enabled, index);
}

// Gives the same place as Draw_ImageList_Top_Right; a change there changes this one too.
void Draw_ImageList_Right_Top(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index) {
  Draw_ImageList_Top_Right(list, canvas, r, enabled, index);
}

// dx counts from the left border and leaves the vertical centring alone.
void Draw_ImageList_Left_Center(const TImageList& list, QPainter& canvas, const QRect& r, int dx, bool enabled,
                                int index) {
  Draw_List_At(list, canvas, L(r) + dx, Center_Y(r, list.Height()), enabled, index);
}

void Draw_ImageList_Right_Center(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index) {
  Draw_List_At(list, canvas, R(r) - list.Width(), Center_Y(r, list.Height()), enabled, index);
}

void Draw_ImageList_Bottom_Left(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index) {
  Draw_List_At(list, canvas, L(r), B(r) - list.Height(), enabled, index);
}

void Draw_ImageList_Bottom_Right(const TImageList& list, QPainter& canvas, const QRect& r, bool enabled, int index) {
  Draw_List_At(list, canvas, R(r) - list.Width(), B(r) - list.Height(), enabled, index);
}

void Draw_ImageList_Offset(const TImageList& list, QPainter& canvas, const QRect& r, int dx, int dy, bool enabled,
                           int index) {
  Draw_List_At(list, canvas, L(r) + dx, T(r) + dy, enabled, index);
}

void Draw_ImageList_Bottom_Left_Offset(const TImageList& list, QPainter& canvas, const QRect& r, int dx, int dy,
                                       bool enabled, int index) {
  Draw_List_At(list, canvas, L(r) + dx, B(r) + dy - list.Height(), enabled, index);
}

// Positive offsets push the image out past the right and bottom borders; negative ones pull it
// inside.
void Draw_ImageList_Bottom_Right_Offset(const TImageList& list, QPainter& canvas, const QRect& r, int dx, int dy,
                                        bool enabled, int index) {
  Draw_List_At(list, canvas, R(r) + dx - list.Width(), B(r) + dy - list.Height(), enabled, index);
}

void Draw_ImageList_Bottom_Center_Offset(const TImageList& list, QPainter& canvas, const QRect& r, int dx, int dy,
                                         bool enabled, int index) {
  const QPoint p = Place_Bottom_Center_Offset(r, list.Size(), dx, dy);
  Draw_List_At(list, canvas, p.x(), p.y(), enabled, index);
}

void Draw_ImageList_XY(const TImageList& list, QPainter& canvas, int x, int y, bool enabled, int index) {
  Draw_List_At(list, canvas, x, y, enabled, index);
}

void Draw_Png_Center(const TPngImageCollection& png, QPainter& canvas, const QRect& r, bool enabled, int index) {
  // The size is needed before the place can be computed, and Item_Size answers an invalid QSize of
  // -1 by -1 for an absent index, so the index is tested first.
  if (!png.Has_Index(index)) return;
  png.Draw(canvas, Place_Center(r, png.Item_Size(index)), index, enabled);
}

void Draw_Png_Top_Center(const TPngImageCollection& png, QPainter& canvas, const QRect& r, bool enabled, int index) {
  if (!png.Has_Index(index)) return;
  png.Draw(canvas, Place_Top_Center(r, png.Item_Size(index)), index, enabled);
}

void Draw_Png_Bottom_Center_Offset(const TPngImageCollection& png, QPainter& canvas, const QRect& r, int dx, int dy,
                                   bool enabled, int index) {
  if (!png.Has_Index(index)) return;
  png.Draw(canvas, Place_Bottom_Center_Offset(r, png.Item_Size(index), dx, dy), index, enabled);
}

// Needs no size and so no index test of its own: TPngImageCollection::Draw checks the index. The
// item is drawn with the enabled look.
void Draw_Png_XY(const TPngImageCollection& png, QPainter& canvas, int x, int y, int index) {
  png.Draw(canvas, {x, y}, index, true);
}

// The edge value is a set of bits: 1 and 2 choose an outer bevel, 4 and 8 an inner one.
// Edge_Sunken, 10, is 2 + 8 and draws two lines; Edge_Raised_Inner, 4, draws one.
void Draw_Edge(QPainter& canvas, const QRect& r, int edge, TEdgeSides sides) {
  // Each bevel: the colour of its top-left and of its bottom-right lines.
  struct Bevel {
    int flag;
    TColor top_left;
    TColor bottom_right;
  };
  static constexpr Bevel outer[] = {{1, cl3DLight, cl3DDkShadow}, {2, clBtnShadow, clBtnHighlight}};
  static constexpr Bevel inner[] = {{4, clBtnHighlight, clBtnShadow}, {8, cl3DDkShadow, cl3DLight}};
  if (r.width() <= 0 || r.height() <= 0) return;
  // x1 and y1 are the last column and row inside the rectangle, since a QRect built from two
  // points includes both. Each fillRect below is thus one pixel thick.
  const int x0 = L(r), y0 = T(r), x1 = R(r) - 1, y1 = B(r) - 1;
  auto draw = [&](int in, TColor colour) {
    const QColor c = To_QColor(colour);
    if (sides == TEdgeSides::TopLeft) {
      canvas.fillRect(QRect(QPoint(x0 + in, y0 + in), QPoint(x1 - in, y0 + in)), c);
      canvas.fillRect(QRect(QPoint(x0 + in, y0 + in), QPoint(x0 + in, y1 - in)), c);
    } else {
      canvas.fillRect(QRect(QPoint(x0 + in, y1 - in), QPoint(x1 - in, y1 - in)), c);
      canvas.fillRect(QRect(QPoint(x1 - in, y0 + in), QPoint(x1 - in, y1 - in)), c);
    }
  };
  for (const Bevel& b : outer)
    if (edge & b.flag) draw(0, sides == TEdgeSides::TopLeft ? b.top_left : b.bottom_right);
  // The inner line moves one pixel in only if an outer bit is set. Alone, as with value 4, it lies
  // on the border itself.
  for (const Bevel& b : inner)
    if (edge & b.flag) draw((edge & 3) ? 1 : 0, sides == TEdgeSides::TopLeft ? b.top_left : b.bottom_right);
}

// The callback gets the rectangle left after the edge, the shrinking and the sunken shift, so the
// image is placed in that and not in the cell. Any image_place other than 0 or 1 means bottom
// centre.
void Draw_Cell_With_ImageList(const TImageList& list, QPainter& canvas, const QRect& cell, const TCellPaint& paint) {
  Paint_Cell(canvas, cell, paint, [&](const QRect& r) {
    if (paint.image_place == 0)
      Draw_ImageList_Top_Center(list, canvas, r, paint.enabled, paint.image_index);
    else if (paint.image_place == 1)
      Draw_ImageList_Center(list, canvas, r, paint.enabled, paint.image_index);
    else
      Draw_ImageList_Bottom_Center_Offset(list, canvas, r, 0, 0, paint.enabled, paint.image_index);
  });
}

void Draw_Cell_With_Png(const TPngImageCollection& png, QPainter& canvas, const QRect& cell, const TCellPaint& paint) {
  Paint_Cell(canvas, cell, paint, [&](const QRect& r) {
    if (paint.image_place == 0)
      Draw_Png_Top_Center(png, canvas, r, paint.enabled, paint.image_index);
    else if (paint.image_place == 1)
      Draw_Png_Center(png, canvas, r, paint.enabled, paint.image_index);
    else
      Draw_Png_Bottom_Center_Offset(png, canvas, r, 0, 0, paint.enabled, paint.image_index);
  });
}

}  // namespace zento

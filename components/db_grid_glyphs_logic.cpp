/*
 * Paints the small indicator, check, type and sort pictures in code and caches them. DB_Glyph and
 * Grid_Glyph each look up a slot in their own store, build the picture on the first request
 * through Make_DB_Glyph or Make_Grid_Glyph, and return a reference to the stored image. The
 * builders start from Blank_Glyph and then set single pixels or draw with a QPainter.
 * Free_Grid_Glyphs empties both stores, and a later request paints its picture again.
 */
#include "components/db_grid_glyphs_logic.h"

#include <QPainter>
#include <QPolygon>

#include <array>
#include <optional>

namespace zento {

namespace {

// The fill is needed because a QImage made from a size alone starts with undefined pixels.
QImage Blank_Glyph(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Points outside the image are skipped, so a pattern may reach over an edge.
void Set_Pixels(QImage& image, QColor colour, std::initializer_list<QPoint> points) {
  for (const QPoint& p : points)
    if (image.rect().contains(p)) image.setPixelColor(p, colour);
}

// A solid triangle pointing right over the rows `top` to `bottom`: one pixel wider each
// row down to the middle, narrower again below it.
void Right_Triangle(QImage& image, int top, int bottom, QColor colour) {
  // The width is the distance to the nearer end row plus one: rows 0 to 10 give 1 at row 0, 6 at
  // row 5 and 1 at row 10, which just fills a 6-pixel image. Only the width is clipped, so both
  // end rows must lie inside the image.
  for (int y = top; y <= bottom; ++y) {
    const int width = std::min(y - top, bottom - y) + 1;
    for (int x = 0; x < width && x < image.width(); ++x) image.setPixelColor(x, y, colour);
  }
}

QImage Make_DB_Glyph(TDBGlyph glyph) {
  const QColor black(0, 0, 0);
  switch (glyph) {
    case TDBGlyph::MY_DBGARROW: {
      QImage image = Blank_Glyph(6, 11);
      Right_Triangle(image, 0, 10, black);
      return image;
    }
    case TDBGlyph::MY_DBEDIT: {
      // A text caret: bars at the top and bottom, a stem between.
      QImage image = Blank_Glyph(6, 11);
      // The bars leave out columns 2 and 3, so rows 0 and 10 show a two-pixel stroke on either
      // side and the stem fills only rows 1 to 9.
      for (int x = 0; x < 6; ++x) {
        if (x != 2 && x != 3) {
          image.setPixelColor(x, 0, black);
          image.setPixelColor(x, 10, black);
        }
      }
      for (int y = 1; y < 10; ++y) {
        image.setPixelColor(2, y, black);
        image.setPixelColor(3, y, black);
      }
      return image;
    }
    case TDBGlyph::MY_DBINSERT: {
      // A star: a cross and its diagonals round (2, 5) .. (3, 5).
      QImage image = Blank_Glyph(6, 11);
      for (int y = 2; y <= 8; ++y) {
        image.setPixelColor(2, y, black);
        image.setPixelColor(3, y, black);
      }
      for (int x = 0; x < 6; ++x) image.setPixelColor(x, 5, black);
      Set_Pixels(image, black, {{0, 3}, {1, 4}, {4, 4}, {5, 3}, {0, 7}, {1, 6}, {4, 6}, {5, 7}});
      return image;
    }
    case TDBGlyph::MY_DBMULTIDOT: {
      QImage image = Blank_Glyph(6, 11);
      // A 5 by 5 block without its four corners reads as a round dot.
      for (int y = 3; y <= 7; ++y)
        for (int x = 0; x <= 4; ++x)
          if (!((y == 3 || y == 7) && (x == 0 || x == 4))) image.setPixelColor(x, y, black);
      return image;
    }
    case TDBGlyph::MY_DBMULTIARROW: {
      // A short arrow over a dot.
      QImage image = Blank_Glyph(6, 11);
      // The arrow is 4 pixels wide at its middle, row 3; row 7 stays empty to part it from the dot
      // in rows 8 to 10.
      Right_Triangle(image, 0, 6, black);
      for (int y = 8; y <= 10; ++y)
        for (int x = 1; x <= 3; ++x) image.setPixelColor(x, y, black);
      return image;
    }
    case TDBGlyph::MY_CHECK: {
      QImage image = Blank_Glyph(14, 9);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(QColor(0, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPolyline(QPolygonF({QPointF(1.5, 4.0), QPointF(5.0, 7.5), QPointF(12.5, 1.0)}));
      return image;
    }
    case TDBGlyph::MY_NOCHECK: {
      QImage image = Blank_Glyph(10, 10);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(QColor(128, 0, 0), 2.0, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(1.5, 1.5), QPointF(8.5, 8.5));
      painter.drawLine(QPointF(8.5, 1.5), QPointF(1.5, 8.5));
      return image;
    }
  }
  // Reached only with a value outside the enumeration; the null image has no size.
  return {};
}

// A sort marker: a triangle pointing down or up, with `level` dots under it for the
// place of the column in a sort of several columns.
QImage Sort_Marker(bool down, int level) {
  // The dots take rows 8 and 9, so a marker with a level is 10 high and one without ends at 7,
  // just below the triangle.
  QImage image = Blank_Glyph(11, level > 0 ? 10 : 7);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 128));
  const QPolygonF triangle = down ? QPolygonF({QPointF(0.5, 0.5), QPointF(10.5, 0.5), QPointF(5.5, 6.5)})
                                  : QPolygonF({QPointF(5.5, 0.5), QPointF(10.5, 6.5), QPointF(0.5, 6.5)});
  painter.drawPolygon(triangle);
  for (int i = 0; i < level; ++i) painter.drawRect(QRectF(1 + i * 3, 8, 2, 2));
  return image;
}

QImage Type_Glyph(int index) {
  QImage image = Blank_Glyph(16, 12);
  QPainter painter(&image);
  const QColor ink(0, 0, 128);
  painter.setPen(ink);
  switch (index) {
    case 0:  // binary data: a page of ones and noughts
      painter.fillRect(QRect(2, 0, 12, 12), QColor(255, 255, 224));
      painter.drawRect(QRect(2, 0, 11, 11));
      // An odd sum of x and y gives the wide mark, so wide and narrow alternate: in row 2 the
      // marks at 4, 7 and 10 are 1, 2 and 1 pixels wide.
      for (int y = 2; y < 11; y += 3)
        for (int x = 4; x < 12; x += 3) painter.fillRect(QRect(x, y, (x + y) % 2 ? 2 : 1, 2), ink);
      break;
    case 1:  // formatted text: lines of a page
      painter.fillRect(QRect(2, 0, 12, 12), QColor(255, 255, 255));
      painter.drawRect(QRect(2, 0, 11, 11));
      // Rows 3 and 7 run to column 11, rows 5 and 9 only to column 9, like the uneven line ends of
      // text.
      for (int y = 3; y < 10; y += 2) painter.drawLine(4, y, y % 4 == 1 ? 9 : 11, y);
      break;
    case 2:  // a picture: a frame with a hill and a sun
      painter.fillRect(QRect(1, 1, 14, 10), QColor(200, 230, 255));
      painter.drawRect(QRect(1, 1, 13, 9));
      painter.setBrush(QColor(0, 128, 0));
      painter.drawPolygon(QPolygon({QPoint(2, 10), QPoint(7, 4), QPoint(13, 10)}));
      painter.fillRect(QRect(11, 3, 2, 2), QColor(255, 200, 0));
      break;
    case 3:  // an embedded object: a box in a box
      painter.drawRect(QRect(1, 1, 13, 9));
      painter.fillRect(QRect(5, 4, 6, 4), ink);
      break;
    case 4:
    case 6:  // named but never drawn: a plain frame
      painter.drawRect(QRect(1, 1, 13, 9));
      break;
    case 5:  // a nested table: a small grid
      painter.drawRect(QRect(1, 1, 13, 9));
      painter.drawLine(1, 4, 14, 4);
      painter.drawLine(1, 7, 14, 7);
      painter.drawLine(6, 1, 6, 10);
      painter.drawLine(10, 1, 10, 10);
      break;
    default:
      break;
  }
  return image;
}

QImage Make_Grid_Glyph(int index) {
  if (index >= 0 && index <= 6) return Type_Glyph(index);
  switch (index) {
    case 7: return Sort_Marker(true, 0);
    case 8: return Sort_Marker(false, 0);
    case 9:
    case 10:
    case 11:
    // Subtracting 8 here and 12 below turns the index into a level of 1 to 4: 11 is a down marker
    // of level 3, 14 an up marker of level 2.
    case 12: return Sort_Marker(true, index - 8);
    case 13:
    case 14:
    case 15:
    case 16: return Sort_Marker(false, index - 12);
    default: return {};
  }
}

// Must match the number of TDBGlyph values, because DB_Glyph uses the value as an index without a
// range check.
constexpr int DB_Glyph_Count = 7;

// The optional tells a picture not yet made from one that was made and came out empty, so an empty
// result is not built again.
std::array<std::optional<QImage>, DB_Glyph_Count>& DB_Glyph_Store() {
  static std::array<std::optional<QImage>, DB_Glyph_Count> store;
  return store;
}

std::array<std::optional<QImage>, Grid_Glyph_Count>& Grid_Glyph_Store() {
  static std::array<std::optional<QImage>, Grid_Glyph_Count> store;
  return store;
}

}  // namespace

const QImage& DB_Glyph(TDBGlyph glyph) {
  std::optional<QImage>& slot = DB_Glyph_Store()[static_cast<size_t>(glyph)];
  if (!slot) slot = Make_DB_Glyph(glyph);
  return *slot;
}

int Boolean_Frame_Size() {
  const QSize check = DB_Glyph(TDBGlyph::MY_CHECK).size();
  const QSize no_check = DB_Glyph(TDBGlyph::MY_NOCHECK).size();
  // With glyphs of 14 x 9 and 10 x 10 this gives 14.
  const int largest = std::max({check.width(), check.height(), no_check.width(), no_check.height()});
  return largest > 0 ? largest : 20;
}

const QImage& Grid_Glyph(int index) {
  // The result is a reference, so the empty image has to outlive the call.
  static const QImage none;
  if (index < 0 || index >= Grid_Glyph_Count) return none;
  std::optional<QImage>& slot = Grid_Glyph_Store()[static_cast<size_t>(index)];
  if (!slot) slot = Make_Grid_Glyph(index);
  return *slot;
}

// Resetting a slot destroys its image, so a reference obtained earlier must not be used after this
// call.
void Free_Grid_Glyphs() {
  for (auto& slot : Grid_Glyph_Store()) slot.reset();
  for (auto& slot : DB_Glyph_Store()) slot.reset();
}

}  // namespace zento

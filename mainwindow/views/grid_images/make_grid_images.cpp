// Draws the pictures of the room grids' image lists and writes one PNG strip per list
// (the list's pictures side by side, index 0 at the left) into the folder given as its
// argument. Run it by hand when a picture is to change:
//   build/bin/zento_grid_images_maker mainwindow/views/grid_images [--sheet SHEET.png]
// The strips are kept in the repository and built into the program as Qt resources
// (mainwindow/views/grid_images.cpp loads them). Pictures are drawn from shapes and a small
// pixel font of our own, so the strips come out the same on every computer.
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

using Draw = std::function<void(QPainter&)>;

// ----- a 3x5 pixel font: each glyph is five rows of three bits, the high bit at the left
const std::map<QChar, std::array<int, 5>>& Pixel_Font() {
  // Each row number is read as three bits: '1' is 2, 6, 2, 2, 7, that is 010, 110, 010, 010, 111.
  // '5' and 'S' have the same rows. A character that a picture's text needs must be added here
  // first, as Pixel_Text leaves a blank for one it cannot find.
  static const std::map<QChar, std::array<int, 5>> font{
      {u'0', {7, 5, 5, 5, 7}}, {u'1', {2, 6, 2, 2, 7}}, {u'2', {7, 1, 7, 4, 7}}, {u'3', {7, 1, 3, 1, 7}},
      {u'4', {5, 5, 7, 1, 1}}, {u'5', {7, 4, 7, 1, 7}}, {u'6', {7, 4, 7, 5, 7}}, {u'7', {7, 1, 2, 2, 2}},
      {u'8', {7, 5, 7, 5, 7}}, {u'9', {7, 5, 7, 1, 7}}, {u'A', {2, 5, 7, 5, 5}}, {u'C', {7, 4, 4, 4, 7}},
      {u'D', {6, 5, 5, 5, 6}}, {u'L', {4, 4, 4, 4, 7}}, {u'N', {5, 7, 7, 7, 5}}, {u'P', {6, 5, 6, 4, 4}},
      {u'S', {7, 4, 7, 1, 7}}, {u'?', {7, 1, 3, 0, 2}}, {u'!', {2, 2, 2, 0, 2}},
  };
  return font;
}

// Draws text in the pixel font with its top-left at (x, y) in device pixels; each font
// pixel is scale pixels wide, glyphs one font pixel apart.
void Pixel_Text(QPainter& p, int x, int y, const QString& text, const QColor& colour, int scale = 1) {
  p.save();
  // The callers' painter may be scaled to a unit box, where one font pixel would fill a whole
  // picture. Without the transform, x, y and scale count real pixels of the image. The clip stays
  // in force, so text inside a strip is still cut at its picture's edge.
  p.resetTransform();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  for (const QChar c : text) {
    const auto it = Pixel_Font().find(c);
    if (it != Pixel_Font().end()) {
      // 4 >> col tests the bits 4, 2 and 1 from left to right. A row value of 6 sets the left and
      // middle pixel. With x 10 and scale 2, column 2 starts at pixel 14.
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (it->second[static_cast<size_t>(row)] & (4 >> col)) p.drawRect(x + col * scale, y + row * scale, scale, scale);
    }
    // Three pixels of glyph and one of gap. An unknown character advances just the same.
    x += 4 * scale;
  }
  p.restore();
}

// The gap after the last glyph is not counted: two digits are 7 pixels wide at scale 1 and 14 at
// scale 2.
int Pixel_Text_Width(const QString& text, int scale) { return text.isEmpty() ? 0 : (4 * static_cast<int>(text.size()) - 1) * scale; }

// ----- shapes in a unit box (0..1 both ways); the painter is scaled to the picture
QPen Line(const QColor& colour, double width = 0.08) {
  // The width is in units of the box and is scaled with the painter: 0.08 is about 1.9 pixels in a
  // 24 pixel picture and 1.3 in a 16 pixel one. In a picture that is not square, upright and level
  // strokes differ in thickness.
  QPen pen(colour, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

const QColor Outline(40, 40, 40);

void Key(QPainter& p, const QColor& colour, bool star = false) {
  p.setPen(Line(Outline, 0.05));
  p.setBrush(colour);
  QPainterPath key;
  key.addEllipse(QPointF(0.28, 0.5), 0.2, 0.2);
  key.addRect(QRectF(0.44, 0.44, 0.5, 0.12));
  key.addRect(QRectF(0.72, 0.56, 0.08, 0.14));
  key.addRect(QRectF(0.84, 0.56, 0.08, 0.18));
  // The ring, the shaft and the two teeth overlap or touch. simplified() joins them into one
  // outline; without it the inner edges would be stroked, and the default odd-even fill would
  // leave the overlap of ring and shaft empty.
  p.drawPath(key.simplified());
  // The hole is painted white, not cut out, so it stays white on any background. Hanger cuts a
  // real one.
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0.24, 0.5), 0.07, 0.07);
  if (star) {
    p.setBrush(QColor(255, 215, 0));
    QPolygonF s;
    // Ten points, 36 degrees apart, lie in turn on the outer radius 0.16 and the inner 0.07. The
    // angle starts at -90 degrees, which is straight up because y grows downwards, so the first
    // tip is at (0.78, 0.06).
    for (int i = 0; i < 10; ++i) {
      const double r = i % 2 ? 0.07 : 0.16;
      const double a = -M_PI / 2 + i * M_PI / 5;
      s << QPointF(0.78 + r * std::cos(a), 0.22 + r * std::sin(a));
    }
    p.drawPolygon(s);
  }
}

void Door(QPainter& p, bool open, const QColor& frame, const QColor& leaf) {
  p.setPen(Line(frame, 0.08));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.22, 0.1, 0.5, 0.82));
  p.setPen(Line(Outline, 0.04));
  p.setBrush(leaf);
  if (open) {
    // The hinge side stays upright at x 0.26, while the free side is set 0.1 lower at both ends.
    // That slant makes the leaf look turned towards the viewer; its lower corner at 0.98 reaches
    // below the frame, which ends at 0.92.
    p.drawPolygon(QPolygonF{QPointF(0.26, 0.14), QPointF(0.58, 0.24), QPointF(0.58, 0.98), QPointF(0.26, 0.88)});
  } else {
    p.drawRect(QRectF(0.27, 0.15, 0.4, 0.73));
    p.setBrush(Outline);
    p.drawEllipse(QPointF(0.6, 0.52), 0.035, 0.035);
  }
}

void Flame(QPainter& p) {
  // The last curve has to end where the path starts, here at (0.5, 0.06), or the stroke would show
  // a gap at the tip. The same holds for the inner flame at (0.5, 0.46).
  QPainterPath outer(QPointF(0.5, 0.06));
  outer.cubicTo(0.62, 0.3, 0.88, 0.42, 0.82, 0.7);
  outer.cubicTo(0.78, 0.9, 0.6, 0.96, 0.5, 0.96);
  outer.cubicTo(0.3, 0.96, 0.18, 0.86, 0.18, 0.68);
  outer.cubicTo(0.18, 0.5, 0.34, 0.42, 0.36, 0.26);
  outer.cubicTo(0.44, 0.36, 0.46, 0.2, 0.5, 0.06);
  p.setPen(Line(QColor(150, 20, 0), 0.04));
  p.setBrush(QColor(230, 60, 10));
  p.drawPath(outer);
  QPainterPath inner(QPointF(0.5, 0.46));
  inner.cubicTo(0.6, 0.6, 0.68, 0.68, 0.64, 0.8);
  inner.cubicTo(0.6, 0.9, 0.4, 0.9, 0.36, 0.8);
  inner.cubicTo(0.34, 0.68, 0.46, 0.62, 0.5, 0.46);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 210, 40));
  p.drawPath(inner);
}

void Fridge(QPainter& p, bool open, const QColor& mark) {
  p.setPen(Line(Outline, 0.05));
  p.setBrush(QColor(235, 240, 245));
  p.drawRoundedRect(QRectF(0.26, 0.06, 0.46, 0.88), 0.06, 0.06);
  p.drawLine(QPointF(0.26, 0.38), QPointF(0.72, 0.38));
  if (open) {
    p.setBrush(QColor(180, 200, 220));
    p.drawPolygon(QPolygonF{QPointF(0.72, 0.4), QPointF(0.94, 0.3), QPointF(0.94, 0.98), QPointF(0.72, 0.94)});
  } else {
    p.drawLine(QPointF(0.64, 0.16), QPointF(0.64, 0.3));
    p.drawLine(QPointF(0.64, 0.46), QPointF(0.64, 0.64));
  }
  // A colour with alpha 0, such as Qt::transparent, means no mark. The disc then is not drawn at
  // all, since its outline would still show with a clear brush.
  if (mark.alpha() > 0) {
    p.setBrush(mark);
    p.drawEllipse(QPointF(0.2, 0.2), 0.14, 0.14);
  }
}

void Tub(QPainter& p, bool bell) {
  p.setPen(Line(Outline, 0.05));
  p.setBrush(QColor(90, 160, 230));
  QPainterPath tub(QPointF(0.08, 0.5));
  tub.lineTo(0.92, 0.5);
  tub.cubicTo(0.92, 0.8, 0.8, 0.86, 0.5, 0.86);
  tub.cubicTo(0.2, 0.86, 0.08, 0.8, 0.08, 0.5);
  p.drawPath(tub);
  p.drawLine(QPointF(0.2, 0.86), QPointF(0.16, 0.96));
  p.drawLine(QPointF(0.8, 0.86), QPointF(0.84, 0.96));
  p.setPen(Line(Outline, 0.06));
  p.drawLine(QPointF(0.16, 0.5), QPointF(0.16, 0.18));
  p.drawLine(QPointF(0.16, 0.18), QPointF(0.3, 0.18));
  if (bell) {
    p.setPen(Line(QColor(120, 80, 0), 0.04));
    p.setBrush(QColor(255, 200, 0));
    QPainterPath b(QPointF(0.52, 0.42));
    b.cubicTo(0.52, 0.1, 0.86, 0.1, 0.86, 0.42);
    // The curve runs only from the left rim to the right one; closing the path draws the straight
    // lower edge of the bell.
    b.closeSubpath();
    p.drawPath(b);
    p.drawEllipse(QPointF(0.69, 0.44), 0.04, 0.04);
  }
}

void Wrench(QPainter& p, const QColor& colour) {
  p.setPen(Line(Outline, 0.04));
  p.setBrush(colour);
  p.save();
  // With the origin moved to the centre, the rotation turns the tool about the middle of the
  // picture, and the shapes below are given from -0.5 to 0.5. Minus 45 degrees turns the head to
  // the upper left.
  p.translate(0.5, 0.5);
  p.rotate(-45);
  QPainterPath w;
  w.addRect(QRectF(-0.08, -0.2, 0.16, 0.62));
  w.addEllipse(QPointF(0, -0.28), 0.2, 0.2);
  QPainterPath cut;
  // The slot starts at -0.52, above the top of the head at -0.48, so the subtraction opens the jaw
  // upwards. A slot that began lower would leave a closed hole.
  cut.addRect(QRectF(-0.07, -0.52, 0.14, 0.26));
  p.drawPath(w.simplified().subtracted(cut));
  p.restore();
}

void Bolt(QPainter& p, const QColor& colour) {
  p.setPen(Line(Outline, 0.04));
  p.setBrush(colour);
  p.drawPolygon(QPolygonF{QPointF(0.58, 0.04), QPointF(0.24, 0.56), QPointF(0.48, 0.56), QPointF(0.38, 0.96),
                          QPointF(0.78, 0.4), QPointF(0.54, 0.4), QPointF(0.66, 0.04)});
}

void Cross(QPainter& p, const QColor& colour, double width = 0.12) {
  p.setPen(Line(colour, width));
  p.drawLine(QPointF(0.18, 0.18), QPointF(0.82, 0.82));
  p.drawLine(QPointF(0.82, 0.18), QPointF(0.18, 0.82));
}

void Disc(QPainter& p, const QColor& fill, const QColor& edge, double r = 0.42) {
  p.setPen(Line(edge, 0.06));
  p.setBrush(fill);
  p.drawEllipse(QPointF(0.5, 0.5), r, r);
}

void No_Entry(QPainter& p) {
  Disc(p, QColor(215, 30, 30), QColor(130, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(0.22, 0.42, 0.56, 0.16));
}

void Check(QPainter& p, const QColor& colour, double width = 0.12) {
  p.setPen(Line(colour, width));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{QPointF(0.24, 0.52), QPointF(0.42, 0.7), QPointF(0.76, 0.3)});
}

void Clock(QPainter& p, const QColor& face, bool bells) {
  // The bells come before the face because the disc has to cover their inner parts: the centres
  // are about 0.41 apart, less than the two radii of 0.36 and 0.12 together.
  if (bells) {
    p.setPen(Line(Outline, 0.05));
    p.setBrush(QColor(200, 60, 40));
    p.drawEllipse(QPointF(0.22, 0.2), 0.12, 0.12);
    p.drawEllipse(QPointF(0.78, 0.2), 0.12, 0.12);
  }
  Disc(p, face, Outline, 0.36);
  p.setPen(Line(Outline, 0.06));
  p.drawLine(QPointF(0.5, 0.54), QPointF(0.5, 0.3));
  p.drawLine(QPointF(0.5, 0.54), QPointF(0.68, 0.6));
}

void Snowflake(QPainter& p, const QColor& colour, double width = 0.08) {
  p.setPen(Line(colour, width));
  // Three full diameters, 60 degrees apart, make the six arms. The first runs from (0.1, 0.5) to
  // (0.9, 0.5).
  for (int i = 0; i < 3; ++i) {
    const double a = i * M_PI / 3;
    p.drawLine(QPointF(0.5 - 0.4 * std::cos(a), 0.5 - 0.4 * std::sin(a)),
               QPointF(0.5 + 0.4 * std::cos(a), 0.5 + 0.4 * std::sin(a)));
  }
}

void Thermometer(QPainter& p, const QColor& liquid, double level) {
  p.setPen(Line(Outline, 0.05));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(0.42, 0.06, 0.16, 0.7), 0.08, 0.08);
  p.setBrush(liquid);
  p.drawEllipse(QPointF(0.5, 0.8), 0.15, 0.15);
  p.setPen(Qt::NoPen);
  // The column grows upwards from y 0.76, and level runs from 0 to 1. Level 0.85 gives a height of
  // 0.561 with its top near 0.2, and level 1 ends at 0.1, still inside the tube. At level 0 the
  // rectangle has no height and only the bulb is filled.
  p.drawRect(QRectF(0.46, 0.76 - level * 0.66, 0.08, level * 0.66));
}

void Person(QPainter& p, const QColor& colour) {
  p.setPen(Line(Outline, 0.04));
  p.setBrush(colour);
  p.drawEllipse(QPointF(0.5, 0.28), 0.17, 0.17);
  QPainterPath body(QPointF(0.16, 0.94));
  body.cubicTo(0.16, 0.56, 0.84, 0.56, 0.84, 0.94);
  body.closeSubpath();
  p.drawPath(body);
}

void House(QPainter& p, const QColor& colour, int people) {
  p.setPen(Line(Outline, 0.05));
  p.setBrush(colour);
  p.drawPolygon(QPolygonF{QPointF(0.5, 0.06), QPointF(0.94, 0.46), QPointF(0.82, 0.46), QPointF(0.82, 0.94),
                          QPointF(0.18, 0.94), QPointF(0.18, 0.46), QPointF(0.06, 0.46)});
  p.setBrush(Outline);
  // People stand at x 0.36 and 0.64, so two fit between the walls at 0.18 and 0.82. A third would
  // be centred at 0.92, outside the house.
  for (int i = 0; i < people; ++i) p.drawEllipse(QPointF(0.36 + 0.28 * i, 0.66), 0.09, 0.09);
}

void Wheelchair(QPainter& p, const QColor& colour) {
  p.setPen(Line(colour, 0.09));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0.44, 0.66), 0.26, 0.26);
  p.drawLine(QPointF(0.4, 0.3), QPointF(0.44, 0.58));
  p.drawLine(QPointF(0.44, 0.58), QPointF(0.72, 0.58));
  p.drawLine(QPointF(0.72, 0.58), QPointF(0.84, 0.86));
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QPointF(0.4, 0.14), 0.1, 0.1);
}

void Bulb(QPainter& p, bool on) {
  p.setPen(Line(Outline, 0.05));
  p.setBrush(on ? QColor(255, 225, 40) : QColor(190, 190, 190));
  p.drawEllipse(QPointF(0.5, 0.38), 0.3, 0.3);
  p.setBrush(QColor(120, 120, 120));
  p.drawRect(QRectF(0.38, 0.68, 0.24, 0.22));
}

void Link(QPainter& p, const QColor& colour, bool broken) {
  p.setPen(Line(colour, 0.1));
  p.setBrush(Qt::NoBrush);
  if (broken) {
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 90
    // over 180 degrees is the left half of a circle, and from 270 over 180 degrees the right half,
    // so the two pieces turn their open sides to each other with the red stroke between them.
    p.drawArc(QRectF(0.04, 0.3, 0.4, 0.4), 90 * 16, 180 * 16);
    p.drawArc(QRectF(0.56, 0.3, 0.4, 0.4), 270 * 16, 180 * 16);
    p.setPen(Line(QColor(210, 30, 30), 0.08));
    p.drawLine(QPointF(0.44, 0.2), QPointF(0.56, 0.8));
  } else {
    p.drawRoundedRect(QRectF(0.06, 0.34, 0.5, 0.32), 0.16, 0.16);
    p.drawRoundedRect(QRectF(0.44, 0.34, 0.5, 0.32), 0.16, 0.16);
  }
}

void Hanger(QPainter& p, const QColor& colour) {
  p.setPen(Line(Outline, 0.05));
  p.setBrush(colour);
  QPainterPath h;
  h.addRoundedRect(QRectF(0.26, 0.06, 0.48, 0.88), 0.08, 0.08);
  QPainterPath hole;
  hole.addEllipse(QPointF(0.5, 0.24), 0.11, 0.11);
  // The hole is cut out of the path, so whatever lies behind the picture shows through it.
  p.drawPath(h.subtracted(hole));
  p.setPen(Line(Qt::white, 0.07));
  p.drawLine(QPointF(0.36, 0.52), QPointF(0.64, 0.52));
  p.drawLine(QPointF(0.36, 0.68), QPointF(0.64, 0.68));
}

void Dirt(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(140, 95, 50));
  p.drawEllipse(QPointF(0.36, 0.6), 0.24, 0.18);
  p.drawEllipse(QPointF(0.64, 0.42), 0.2, 0.16);
  p.setBrush(QColor(100, 65, 30));
  p.drawEllipse(QPointF(0.62, 0.74), 0.12, 0.09);
  p.drawEllipse(QPointF(0.24, 0.3), 0.08, 0.07);
}

void Radar(QPainter& p, const QColor& colour) {
  p.setBrush(colour);
  p.setPen(Line(Outline, 0.04));
  p.drawEllipse(QPointF(0.24, 0.76), 0.1, 0.1);
  p.setBrush(Qt::NoBrush);
  p.setPen(Line(colour, 0.09));
  // Both arcs are centred on the dot at (0.24, 0.76), with radii 0.3 and 0.6. Their rectangles
  // reach outside the unit box, but the quarter from 0 to 90 degrees that is drawn stays inside
  // it. When the dot is moved, both rectangles have to move with it.
  p.drawArc(QRectF(-0.06, 0.46, 0.6, 0.6), 0, 90 * 16);
  p.drawArc(QRectF(-0.36, 0.16, 1.2, 1.2), 0, 90 * 16);
}

void Fan(QPainter& p, const QColor& colour) {
  p.setPen(Line(Outline, 0.04));
  p.setBrush(colour);
  // Each blade is turned from the saved position, so the angles are 0, 120 and 240 degrees.
  // Without save and restore they would add up, and the shift to the centre with them.
  for (int i = 0; i < 3; ++i) {
    p.save();
    p.translate(0.5, 0.5);
    p.rotate(120 * i);
    p.drawEllipse(QPointF(0, -0.24), 0.13, 0.24);
    p.restore();
  }
  p.setBrush(Outline);
  p.drawEllipse(QPointF(0.5, 0.5), 0.07, 0.07);
}

void Screen(QPainter& p, const QColor& colour) {
  p.setPen(Line(Outline, 0.06));
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(0.1, 0.16, 0.8, 0.56), 0.06, 0.06);
  p.drawLine(QPointF(0.5, 0.72), QPointF(0.5, 0.86));
  p.drawLine(QPointF(0.3, 0.88), QPointF(0.7, 0.88));
}

void Safe(QPainter& p) {
  p.setPen(Line(Outline, 0.06));
  p.setBrush(QColor(150, 150, 160));
  p.drawRect(QRectF(0.12, 0.14, 0.76, 0.72));
  p.setBrush(QColor(220, 220, 220));
  p.drawEllipse(QPointF(0.5, 0.5), 0.18, 0.18);
}

void Two_Rooms(QPainter& p) {
  p.setPen(Line(Outline, 0.06));
  p.setBrush(QColor(120, 180, 240));
  p.drawRect(QRectF(0.08, 0.22, 0.5, 0.56));
  p.setBrush(QColor(250, 180, 90));
  p.drawRect(QRectF(0.42, 0.22, 0.5, 0.56));
}

void Waves(QPainter& p, const QColor& colour) {
  p.setPen(Line(colour, 0.09));
  p.setBrush(Qt::NoBrush);
  // As i grows, the corner moves out by 0.14 and the size grows by 0.28, so the centre stays at
  // (0.5, 0.62) and the radii are 0.14, 0.28 and 0.42. The arcs run from 45 to 135 degrees, the
  // quarter that faces up.
  for (int i = 0; i < 3; ++i) p.drawArc(QRectF(0.5 - 0.14 - 0.14 * i, 0.62 - 0.14 - 0.14 * i, 0.28 + 0.28 * i, 0.28 + 0.28 * i), 45 * 16, 90 * 16);
  p.setBrush(colour);
  p.drawEllipse(QPointF(0.5, 0.66), 0.06, 0.06);
}

void Railing(QPainter& p, const QColor& colour) {
  p.setPen(Line(colour, 0.07));
  p.drawLine(QPointF(0.1, 0.3), QPointF(0.9, 0.3));
  p.drawLine(QPointF(0.1, 0.86), QPointF(0.9, 0.86));
  // Five posts at x 0.14, 0.32, 0.5, 0.68 and 0.86, between the two rails.
  for (int i = 0; i < 5; ++i) p.drawLine(QPointF(0.14 + 0.18 * i, 0.3), QPointF(0.14 + 0.18 * i, 0.86));
}

void Drop(QPainter& p, const QColor& colour) {
  p.setPen(Line(Outline, 0.05));
  p.setBrush(colour);
  QPainterPath d(QPointF(0.5, 0.08));
  d.cubicTo(0.64, 0.36, 0.8, 0.5, 0.8, 0.66);
  d.cubicTo(0.8, 0.84, 0.66, 0.94, 0.5, 0.94);
  d.cubicTo(0.34, 0.94, 0.2, 0.84, 0.2, 0.66);
  // Ends on the starting point (0.5, 0.08), which closes the outline at the tip.
  d.cubicTo(0.2, 0.5, 0.36, 0.36, 0.5, 0.08);
  p.drawPath(d);
}

void Arrow_Down(QPainter& p, const QColor& colour) {
  p.setPen(Line(Outline, 0.04));
  p.setBrush(colour);
  p.drawPolygon(QPolygonF{QPointF(0.38, 0.06), QPointF(0.62, 0.06), QPointF(0.62, 0.46), QPointF(0.84, 0.46),
                          QPointF(0.5, 0.86), QPointF(0.16, 0.46), QPointF(0.38, 0.46)});
  p.drawLine(QPointF(0.14, 0.94), QPointF(0.86, 0.94));
}

// A picture no cell names: a grey tile with its index, so that every index stays distinct.
void Spare(QPainter& p, int index, QSize size) {
  p.setPen(Line(QColor(150, 150, 150), 0.05));
  p.setBrush(QColor(225, 225, 225));
  p.drawRoundedRect(QRectF(0.06, 0.06, 0.88, 0.88), 0.12, 0.12);
  const QString digits = QString::number(index);
  const int scale = size.height() >= 20 ? 2 : 1;
  const int w = Pixel_Text_Width(digits, scale);
  if (w < size.width() && 5 * scale < size.height())
    Pixel_Text(p, (size.width() - w) / 2, (size.height() - 5 * scale) / 2, digits, QColor(90, 90, 90), scale);
}

// ----- the strips

struct TStrip {
  QString name;
  QSize size;
  int count;
  std::map<int, Draw> pictures;
};

QImage Render(const TStrip& strip) {
  // All pictures of a strip stand in one row: 38 pictures of 24 x 24 give an image of 912 x 24.
  QImage image(strip.size.width() * strip.count, strip.size.height(), QImage::Format_ARGB32);
  // A new QImage has undefined contents, so it is cleared first. What a picture does not paint
  // stays transparent.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < strip.count; ++i) {
    // Every picture starts with the painter as it was before the loop: no brush, no clip of a
    // neighbour, antialiasing on. Some pictures rely on this and set only a pen.
    p.save();
    // Set before the shift and the scaling, while coordinates are still pixels of the strip. It
    // keeps shapes and strokes that reach over the unit box out of the neighbouring picture.
    p.setClipRect(QRect(QPoint(i * strip.size.width(), 0), strip.size));
    p.translate(i * strip.size.width(), 0);
    const QTransform cell = p.transform();
    // The scaling has to follow the translation, so that the shift counts in pixels. For picture 2
    // of a 24 pixel strip the point (0.5, 0.5) lands on (60, 12): 48 for the shift and 12 for the
    // half.
    p.scale(strip.size.width(), strip.size.height());
    // An index below count without an entry gets the spare tile, so later pictures keep their
    // places. An entry at count or above is not looked at, so count has to be raised when a
    // picture is added at the end.
    const auto it = strip.pictures.find(i);
    if (it != strip.pictures.end()) {
      it->second(p);
    } else {
      Spare(p, i, strip.size);
    }
    p.setTransform(cell);
    p.restore();
  }
  return image;
}

// Pixel text inside a picture: x and y in the picture's own pixels.
Draw Text_At(int x, int y, const QString& text, const QColor& colour, int scale = 1) {
  // Everything is captured by value, because the function returned here runs later, in Render,
  // when the arguments are gone.
  return [=](QPainter& p) {
    // Under Render's transform the unit box's corner maps to the picture's top-left pixel in the
    // strip. For picture 34 of IMG_24 that is 816, so a text at x 16 starts at pixel 832.
    const QPointF origin = p.transform().map(QPointF(0, 0));
    Pixel_Text(p, static_cast<int>(origin.x()) + x, static_cast<int>(origin.y()) + y, text, colour, scale);
  };
}

Draw Both(Draw a, Draw b) {
  // The second drawing goes on top of the first, on the same painter, and finds the pen and brush
  // the first one left.
  return [a, b](QPainter& p) {
    a(p);
    b(p);
  };
}

TStrip IMG_24() {
  const QColor red(215, 30, 30), grey(140, 140, 140);
  // Indexes 7, 29, 30 and 31 have no entry below and get the spare tile. The indexes are what the
  // grid cells ask for, so a picture must not be moved to another one.
  TStrip s{QStringLiteral("IMG_24"), {24, 24}, 38, {}};
  auto& d = s.pictures;
  d[0] = [](QPainter& p) { Dirt(p); };
  d[1] = [](QPainter& p) { Key(p, QColor(40, 110, 230)); };
  d[2] = [](QPainter& p) { Key(p, QColor(40, 170, 60)); };
  d[3] = [](QPainter& p) { Key(p, QColor(240, 140, 20)); };
  d[4] = [](QPainter& p) { Key(p, QColor(200, 30, 30)); };
  d[5] = [](QPainter& p) { Flame(p); };
  // red is captured by value: the pictures are drawn after this function has returned, when a
  // reference to its local would no longer hold.
  d[6] = [=](QPainter& p) { Door(p, true, red, QColor(255, 170, 150)); };
  d[8] = [=](QPainter& p) { Radar(p, red); };
  d[9] = [](QPainter& p) { Tub(p, true); };
  d[10] = [](QPainter& p) { Wrench(p, QColor(150, 150, 160)); };
  d[11] = [](QPainter& p) { Door(p, true, QColor(60, 110, 200), QColor(190, 215, 245)); };
  d[12] = [=](QPainter& p) { Fridge(p, false, red); };
  d[13] = [=](QPainter& p) { Fridge(p, true, red); };
  d[14] = [](QPainter& p) { Fridge(p, true, Qt::transparent); };
  d[15] = [=](QPainter& p) { Door(p, false, red, QColor(255, 170, 150)); };
  d[16] = [=](QPainter& p) {
    // The bolt comes first, since the cross has to lie over it.
    Bolt(p, QColor(255, 220, 40));
    Cross(p, red, 0.1);
  };
  d[17] = [](QPainter& p) { No_Entry(p); };
  d[18] = [](QPainter& p) {
    Disc(p, QColor(230, 245, 230), QColor(60, 150, 60));
    Check(p, QColor(40, 150, 40));
  };
  d[19] = [](QPainter& p) { Clock(p, QColor(255, 250, 220), true); };
  d[20] = [](QPainter& p) { Bolt(p, QColor(120, 210, 60)); };
  d[21] = [](QPainter& p) { Person(p, QColor(150, 150, 150)); };
  d[22] = [=](QPainter& p) {
    // Level 0 leaves the tube empty; only the grey bulb shows under the cross.
    Thermometer(p, grey, 0.0);
    Cross(p, grey, 0.07);
  };
  d[23] = [](QPainter& p) {
    Thermometer(p, QColor(80, 80, 80), 0.0);
    Cross(p, QColor(60, 60, 60), 0.07);
  };
  d[24] = [](QPainter& p) { Person(p, QColor(60, 140, 230)); };
  d[25] = [](QPainter& p) { Snowflake(p, QColor(40, 120, 230), 0.1); };
  d[26] = [=](QPainter& p) {
    Snowflake(p, grey, 0.08);
    Cross(p, red, 0.08);
  };
  d[27] = [=](QPainter& p) { Thermometer(p, red, 0.85); };
  d[28] = [](QPainter& p) { Key(p, QColor(140, 60, 190)); };
  d[32] = [](QPainter& p) { Key(p, QColor(40, 170, 60), true); };
  d[33] = [](QPainter& p) { Link(p, QColor(90, 90, 90), true); };
  // The question mark takes columns 16 to 18 and rows 1 to 5, inside the 24 pixel picture at the
  // upper right.
  d[34] = Both([](QPainter& p) { Link(p, QColor(90, 90, 90), false); }, Text_At(16, 1, QStringLiteral("?"), QColor(200, 30, 30)));
  d[35] = [](QPainter& p) { Hanger(p, QColor(40, 160, 80)); };
  d[36] = [=](QPainter& p) {
    Hanger(p, grey);
    Cross(p, red, 0.08);
  };
  d[37] = [](QPainter& p) {
    Door(p, true, QColor(200, 110, 20), QColor(255, 220, 170));
    p.save();
    // Shift and scaling put the clock's whole unit box into the upper right part, x from 0.52 to 1
    // and y from 0 to 0.48. Its strokes shrink by the same factor.
    p.translate(0.52, 0.0);
    p.scale(0.48, 0.48);
    Clock(p, Qt::white, false);
    p.restore();
  };
  return s;
}

TStrip IMG_16() {
  const QColor red(215, 30, 30);
  // The indexes 25 to 36, 38 to 41 and 43 to 45 have no entry and get the spare tile.
  TStrip s{QStringLiteral("IMG_16"), {16, 16}, 52, {}};
  auto& d = s.pictures;
  d[0] = [](QPainter& p) { Disc(p, QColor(255, 220, 0), QColor(160, 120, 0), 0.34); };
  d[19] = [](QPainter& p) { Disc(p, Qt::white, QColor(150, 150, 150), 0.34); };
  d[1] = [](QPainter& p) { Person(p, QColor(60, 140, 230)); };
  // Four keys at the indexes 2 to 5, marked 1 to 4: type 2 becomes picture 4 with the digit 3. The
  // digit takes columns 11 to 13 of the 16.
  for (int type = 0; type < 4; ++type)
    d[2 + type] = Both([](QPainter& p) { Key(p, QColor(175, 175, 185)); }, Text_At(11, 0, QString::number(type + 1), QColor(30, 30, 30)));
  d[6] = [](QPainter& p) { Screen(p, QColor(60, 80, 120)); };
  d[7] = [](QPainter& p) { Snowflake(p, QColor(40, 120, 230), 0.1); };
  d[8] = [](QPainter& p) { Fridge(p, false, Qt::transparent); };
  d[9] = [](QPainter& p) { Safe(p); };
  d[10] = [](QPainter& p) { Two_Rooms(p); };
  d[11] = [](QPainter& p) { Waves(p, QColor(40, 120, 200)); };
  d[12] = [](QPainter& p) { Railing(p, QColor(110, 80, 50)); };
  d[13] = [](QPainter& p) { Drop(p, QColor(80, 170, 240)); };
  d[14] = [](QPainter& p) { Wheelchair(p, QColor(30, 80, 200)); };
  d[15] = [](QPainter& p) { Bulb(p, true); };
  d[16] = [](QPainter& p) { Bulb(p, false); };
  d[17] = [](QPainter& p) { Fan(p, QColor(40, 130, 230)); };
  d[18] = [](QPainter& p) { Fan(p, QColor(200, 200, 200)); };
  d[20] = [](QPainter& p) { Arrow_Down(p, QColor(240, 140, 20)); };
  d[21] = [=](QPainter& p) {
    Link(p, QColor(120, 120, 120), true);
  };
  d[22] = [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 0));
    // Covers the whole unit box, so this picture has no transparent part. It has to come first, as
    // the wheelchair is drawn over it.
    p.drawRect(QRectF(0, 0, 1, 1));
    Wheelchair(p, QColor(200, 20, 20));
  };
  d[23] = [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 20, 20));
    p.drawRect(QRectF(0, 0, 1, 1));
    Wheelchair(p, Qt::white);
  };
  d[24] = [=](QPainter& p) { Clock(p, QColor(255, 120, 120), false); };
  d[37] = [](QPainter& p) { Clock(p, QColor(120, 230, 240), false); };
  d[42] = Both([](QPainter& p) { Disc(p, QColor(40, 150, 80), QColor(20, 90, 40), 0.46); }, Text_At(6, 5, QStringLiteral("P"), Qt::white));
  // The workstation's family pictures: a master without members (an empty grey house), a
  // master (a house with its people) and a member (a person under a master's roof).
  d[46] = [](QPainter& p) { House(p, QColor(215, 215, 215), 0); };
  d[47] = [](QPainter& p) { House(p, QColor(250, 230, 150), 0); };
  d[48] = [](QPainter& p) { House(p, QColor(250, 170, 60), 2); };
  d[49] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.05));
    p.setBrush(QColor(250, 170, 60));
    p.drawPolygon(QPolygonF{QPointF(0.5, 0.04), QPointF(0.96, 0.4), QPointF(0.04, 0.4)});
    p.save();
    // The person's box is squeezed to x 0.2 to 0.8 and y 0.34 to 1. The top of the head, at 0.11
    // in its own box, comes to about 0.41, just under the roof's lower edge at 0.4.
    p.translate(0.2, 0.34);
    p.scale(0.6, 0.66);
    Person(p, QColor(60, 140, 230));
    p.restore();
  };
  d[50] = [](QPainter& p) { House(p, QColor(250, 200, 80), 2); };
  d[51] = [](QPainter& p) {
    p.save();
    // The house takes the upper left 0.7 of the picture and the person the lower right from (0.45,
    // 0.35). They overlap, and the person, drawn second, stands in front.
    p.scale(0.7, 0.7);
    House(p, QColor(250, 200, 80), 0);
    p.restore();
    p.save();
    p.translate(0.45, 0.35);
    p.scale(0.55, 0.65);
    Person(p, QColor(60, 140, 230));
    p.restore();
  };
  return s;
}

TStrip IMG_10() {
  // The indexes 2 and 10 get the spare tile. At 10 pixels a stroke of 0.05 covers half a pixel and
  // comes out faint, while 0.14 covers 1.4.
  TStrip s{QStringLiteral("IMG_10"), {10, 10}, 12, {}};
  auto& d = s.pictures;
  d[0] = [](QPainter& p) {
    Disc(p, QColor(215, 30, 30), QColor(130, 0, 0), 0.44);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.2, 0.4, 0.6, 0.2));
  };
  d[1] = [](QPainter& p) {
    p.setPen(Line(QColor(20, 120, 40), 0.14));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(0.24, 0.06, 0.44, 0.5), 0, 180 * 16);
    p.setPen(Line(QColor(20, 120, 40), 0.06));
    p.setBrush(QColor(60, 190, 80));
    p.drawRect(QRectF(0.14, 0.42, 0.72, 0.5));
  };
  d[3] = [](QPainter& p) { Wrench(p, QColor(240, 140, 20)); };
  d[4] = [](QPainter& p) { Thermometer(p, QColor(215, 30, 30), 0.6); };
  d[5] = [](QPainter& p) { Bulb(p, true); };
  d[6] = [](QPainter& p) { Snowflake(p, QColor(30, 110, 230), 0.14); };
  d[7] = [](QPainter& p) { Fan(p, QColor(40, 130, 230)); };
  d[8] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.08));
    p.setBrush(QColor(255, 200, 0));
    QPainterPath b(QPointF(0.16, 0.8));
    b.cubicTo(0.16, 0.0, 0.84, 0.0, 0.84, 0.8);
    b.closeSubpath();
    p.drawPath(b);
  };
  d[9] = [](QPainter& p) { Clock(p, Qt::white, false); };
  d[11] = [](QPainter& p) {
    p.setPen(Line(QColor(150, 90, 0), 0.06));
    p.setBrush(QColor(255, 170, 0));
    p.drawPolygon(QPolygonF{QPointF(0.5, 0.04), QPointF(0.96, 0.92), QPointF(0.04, 0.92)});
    p.setPen(Line(Outline, 0.12));
    p.drawLine(QPointF(0.5, 0.36), QPointF(0.5, 0.6));
    // A point drawn with a round pen becomes a dot as wide as the pen, here 1.2 pixels: the dot of
    // the exclamation mark.
    p.drawPoint(QPointF(0.5, 0.78));
  };
  return s;
}

TStrip IMG_LED_16() {
  TStrip s{QStringLiteral("IMG_LED_16"), {16, 16}, 10, {}};
  const QColor colours[10] = {QColor(170, 170, 170), QColor(40, 200, 60), QColor(230, 40, 40), QColor(250, 150, 20),
                              QColor(250, 230, 30), QColor(150, 230, 40), QColor(40, 210, 230), QColor(40, 90, 240),
                              QColor(160, 60, 220), QColor(250, 110, 190)};
  for (int i = 0; i < 10; ++i) {
    const QColor c = colours[i];
    // c is copied into each function, so every picture keeps the colour of its own turn of the
    // loop.
    s.pictures[i] = [c](QPainter& p) {
      // The gradient is given in the unit box like the disc. Its centre lies left of and above the
      // disc's, which puts the highlight at the upper left. Beyond the radius of 0.5 the last
      // colour, c itself, goes on.
      QRadialGradient glow(QPointF(0.4, 0.36), 0.5);
      glow.setColorAt(0, c.lighter(170));
      glow.setColorAt(1, c);
      p.setPen(Line(c.darker(180), 0.07));
      p.setBrush(glow);
      p.drawEllipse(QPointF(0.5, 0.5), 0.36, 0.36);
    };
  }
  return s;
}

TStrip Png_Col() {
  // The width of 28 has to agree with Png_Col_Width in grid_images.cpp, which cuts this strip by
  // that number. The indexes 0, 2 to 9 and 14 have no entry here and get the spare tile.
  TStrip s{QStringLiteral("Png_Col"), {28, 20}, 18, {}};
  auto& d = s.pictures;
  // One function makes the four switches: on sets the side of the knob, live chooses between full
  // and pale colours. The indexes 10 to 13 go off, on, off pale, on pale.
  auto toggle = [](bool on, bool live) {
    return [on, live](QPainter& p) {
      const QColor track = on ? (live ? QColor(40, 170, 70) : QColor(150, 200, 160))
                              : (live ? QColor(170, 170, 170) : QColor(215, 215, 215));
      p.setPen(Line(live ? Outline : QColor(150, 150, 150), 0.05));
      p.setBrush(track);
      p.drawRoundedRect(QRectF(0.08, 0.2, 0.84, 0.6), 0.3, 0.42);
      p.setBrush(Qt::white);
      // The two radii differ because the picture is wider than high: 0.19 of 28 is 5.3 pixels and
      // 0.27 of 20 is 5.4, so the knob looks round.
      p.drawEllipse(QPointF(on ? 0.7 : 0.3, 0.5), 0.19, 0.27);
    };
  };
  d[10] = toggle(false, true);
  d[11] = toggle(true, true);
  d[12] = toggle(false, false);
  d[13] = toggle(true, false);
  d[1] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.04));
    p.setBrush(QColor(40, 150, 60));
    p.drawPolygon(QPolygonF{QPointF(0.36, 0.14), QPointF(0.7, 0.5), QPointF(0.36, 0.86)});
  };
  d[15] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.04));
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(0.36, 0.24, 0.28, 0.52));
  };
  d[16] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.04));
    p.setBrush(QColor(60, 100, 200));
    p.drawPolygon(QPolygonF{QPointF(0.66, 0.16), QPointF(0.36, 0.5), QPointF(0.66, 0.84)});
    p.drawRect(QRectF(0.28, 0.16, 0.06, 0.68));
  };
  d[17] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.04));
    p.setBrush(QColor(60, 100, 200));
    p.drawPolygon(QPolygonF{QPointF(0.34, 0.16), QPointF(0.64, 0.5), QPointF(0.34, 0.84)});
    p.drawRect(QRectF(0.66, 0.16, 0.06, 0.68));
  };
  return s;
}

TStrip IMG_26x15() {
  TStrip s{QStringLiteral("IMG_26x15"), {26, 15}, 2, {}};
  // Three glyphs are 11 pixels wide and 5 high. In 26 x 15 that leaves 15 columns and 10 rows, so
  // the text starts at column 7 and row 5. Picture 1 is the same sign in grey.
  s.pictures[0] = Both(
      [](QPainter& p) {
        p.setPen(Line(QColor(130, 0, 0), 0.06));
        p.setBrush(QColor(215, 30, 30));
        p.drawRoundedRect(QRectF(0.03, 0.06, 0.94, 0.86), 0.2, 0.3);
      },
      Text_At(7, 5, QStringLiteral("DND"), Qt::white));
  s.pictures[1] = Both(
      [](QPainter& p) {
        p.setPen(Line(QColor(175, 175, 175), 0.06));
        p.setBrush(QColor(240, 240, 240));
        p.drawRoundedRect(QRectF(0.03, 0.06, 0.94, 0.86), 0.2, 0.3);
      },
      Text_At(7, 5, QStringLiteral("DND"), QColor(185, 185, 185)));
  return s;
}

// The small pictures are set pixel by pixel.
Draw Pixels(const QColor& fill, const QColor& mark, std::initializer_list<QPoint> marks) {
  // An initializer_list does not own its elements, and the array behind it may be gone when the
  // picture is drawn. The copy in a QList lives on inside the returned function.
  const QList<QPoint> points(marks);
  return [fill, mark, points](QPainter& p) {
    p.save();
    const QPointF origin = p.transform().map(QPointF(0, 0));
    // Taken before the transform is reset: the unit box mapped to the strip is the picture's size
    // in pixels, 6 x 6 in IMG_6x6, so the function need not be told the size.
    const QSizeF size = p.transform().mapRect(QRectF(0, 0, 1, 1)).size();
    p.resetTransform();
    // Without antialiasing each mark fills one whole pixel with its exact colour. restore() turns
    // it on again for the pictures that follow.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRect(QRectF(origin, size));
    p.setBrush(mark);
    // In picture 4 of IMG_6x6 the origin is at 24, so the mark (1, 3) sets pixel (25, 3) of the
    // strip.
    for (const QPoint& pt : points) p.drawRect(QRectF(origin + QPointF(pt), QSizeF(1, 1)));
    p.restore();
  };
}

TStrip IMG_6x6() {
  TStrip s{QStringLiteral("IMG_6x6"), {6, 6}, 6, {}};
  // A tick going down from (1, 3) to (2, 4) and up to (5, 1). The pictures 0 to 3 pass no marks
  // and are plain squares.
  const std::initializer_list<QPoint> tick{{1, 3}, {2, 4}, {3, 3}, {4, 2}, {5, 1}};
  s.pictures[0] = Pixels(QColor(40, 180, 60), QColor(40, 180, 60), {});
  s.pictures[1] = Pixels(QColor(210, 40, 40), QColor(210, 40, 40), {});
  s.pictures[2] = Pixels(QColor(160, 160, 160), QColor(160, 160, 160), {});
  s.pictures[3] = Pixels(QColor(250, 215, 20), QColor(250, 215, 20), {});
  s.pictures[4] = Pixels(QColor(40, 180, 60), Qt::white, tick);
  s.pictures[5] = Pixels(QColor(40, 90, 230), Qt::white, tick);
  return s;
}

TStrip IMG_3x5() {
  TStrip s{QStringLiteral("IMG_3x5"), {3, 5}, 7, {}};
  // Index i shows the digit i + 1, so 0 is "1" and 6 is "7". The glyph fills the 3 x 5 picture
  // exactly, and the pixels around its strokes stay transparent.
  for (int i = 0; i < 7; ++i) s.pictures[i] = Text_At(0, 0, QString::number(i + 1), QColor(20, 20, 20));
  return s;
}

TStrip IMG_7x12() {
  // The indexes 6 and 7 have no entry and get the spare tile.
  TStrip s{QStringLiteral("IMG_7x12"), {7, 12}, 12, {}};
  auto slot = [](const QColor& fill, const QColor& edge, bool key, const QColor& dot) {
    return [=](QPainter& p) {
      p.save();
      const QPointF o = p.transform().map(QPointF(0, 0));
      // Drops the scaling and keeps the position, so the rectangles below are in the picture's own
      // pixels.
      p.resetTransform();
      p.translate(o);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(edge);
      p.setBrush(fill);
      // A 1 pixel outline reaches one pixel past the rectangle's width and height, so 6 x 11
      // covers the full 7 x 12 picture. With 7 x 12 here the right and lower edge would be
      // clipped.
      p.drawRect(QRect(0, 0, 6, 11));
      if (key) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The key is built from three blocks: a head of 3 x 3, a shaft one pixel wide and five
        // high, and a single pixel as tooth.
        p.drawRect(QRect(2, 2, 3, 3));
        p.drawRect(QRect(3, 5, 1, 5));
        p.drawRect(QRect(4, 7, 1, 1));
      }
      // Alpha 0 means no dot. The pictures 10 and 11 are 0 and 1 again with a yellow dot at the
      // lower left.
      if (dot.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawRect(QRect(1, 9, 2, 2));
      }
      p.restore();
    };
  };
  const QColor none = Qt::transparent;
  s.pictures[0] = slot(QColor(40, 90, 210), QColor(20, 40, 120), true, none);
  s.pictures[1] = slot(QColor(210, 40, 40), QColor(120, 20, 20), true, none);
  s.pictures[2] = slot(QColor(235, 235, 235), QColor(170, 170, 170), false, none);
  s.pictures[3] = slot(QColor(255, 235, 120), QColor(180, 150, 0), false, none);
  s.pictures[4] = slot(QColor(255, 190, 120), QColor(180, 100, 0), false, none);
  s.pictures[5] = slot(QColor(200, 200, 255), QColor(100, 100, 200), false, QColor(60, 60, 200));
  s.pictures[8] = slot(QColor(60, 170, 80), QColor(20, 100, 40), false, none);
  s.pictures[9] = slot(QColor(180, 180, 180), QColor(110, 110, 110), true, none);
  s.pictures[10] = slot(QColor(40, 90, 210), QColor(20, 40, 120), true, QColor(255, 220, 0));
  s.pictures[11] = slot(QColor(210, 40, 40), QColor(120, 20, 20), true, QColor(255, 220, 0));
  return s;
}

TStrip IMG_14x2() {
  TStrip s{QStringLiteral("IMG_14x2"), {14, 2}, 2, {}};
  s.pictures[0] = Pixels(QColor(250, 140, 20), QColor(250, 140, 20), {});
  s.pictures[1] = Pixels(QColor(90, 60, 20), QColor(90, 60, 20), {});
  return s;
}

TStrip IMG_20x5() {
  TStrip s{QStringLiteral("IMG_20x5"), {20, 5}, 1, {}};
  // Three slanted strokes on red, each five pixels rising to the right: columns 1 to 5, 7 to 11
  // and 13 to 17.
  s.pictures[0] = Pixels(QColor(215, 30, 30), QColor(255, 220, 0),
                         {{1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}, {7, 4}, {8, 3}, {9, 2}, {10, 1}, {11, 0},
                          {13, 4}, {14, 3}, {15, 2}, {16, 1}, {17, 0}});
  return s;
}

// The clone marker of the write-key wizard: the copy's card behind the key's own. 0 a
// guest's key that can be copied, 1 the emergency key, 2 nothing to copy (no key, or a
// key of this station only), 3 a key the slot does not own.
TStrip IMG_23x15() {
  TStrip s{QStringLiteral("IMG_23x15"), {23, 15}, 4, {}};
  auto cards = [](const QColor& fill, const QColor& edge, bool crossed) {
    return [=](QPainter& p) {
      p.setPen(Line(edge, 0.05));
      // The rear card has the same colour made lighter, and is drawn first so that the front card
      // covers their common part.
      p.setBrush(fill.lighter(150));
      p.drawRoundedRect(QRectF(0.38, 0.06, 0.56, 0.6), 0.08, 0.12);
      p.setBrush(fill);
      p.drawRoundedRect(QRectF(0.06, 0.32, 0.56, 0.6), 0.08, 0.12);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(250, 215, 20));
      p.drawRect(QRectF(0.14, 0.5, 0.14, 0.22));
      if (crossed) {
        p.setPen(Line(QColor(215, 30, 30), 0.1));
        p.drawLine(QPointF(0.2, 0.12), QPointF(0.8, 0.88));
        p.drawLine(QPointF(0.8, 0.12), QPointF(0.2, 0.88));
      }
    };
  };
  s.pictures[0] = cards(QColor(40, 90, 210), QColor(20, 40, 120), false);
  s.pictures[1] = cards(QColor(210, 40, 40), QColor(120, 20, 20), false);
  s.pictures[2] = cards(QColor(190, 190, 190), QColor(120, 120, 120), true);
  s.pictures[3] = cards(QColor(250, 160, 40), QColor(160, 90, 0), false);
  return s;
}

// The facility pictures of the facilities balloon, by facility: 0 parking, 1 pool, 2 spa,
// 3 pay-TV, 4 mini-bar, 5 breakfast, 6 lunch, 7 dinner, 8 air condition, 9 main door.
TStrip IMG_25() {
  TStrip s{QStringLiteral("IMG_25"), {25, 25}, 10, {}};
  auto& d = s.pictures;
  // The P at scale 3 is 9 x 15 pixels, which in 25 x 25 leaves 16 columns and 10 rows: hence the
  // start at (8, 5).
  d[0] = Both(
      [](QPainter& p) {
        p.setPen(Line(Outline, 0.05));
        p.setBrush(QColor(40, 90, 210));
        p.drawRoundedRect(QRectF(0.1, 0.1, 0.8, 0.8), 0.14, 0.14);
      },
      Text_At(8, 5, QStringLiteral("P"), Qt::white, 3));
  d[1] = [](QPainter& p) {
    // No brush is set: Render hands over the painter without one, so the open wave paths are
    // stroked and not filled. The three waves lie 0.22 apart, around y 0.3, 0.52 and 0.74.
    p.setPen(Line(QColor(30, 120, 220), 0.09));
    for (int i = 0; i < 3; ++i) {
      QPainterPath wave(QPointF(0.1, 0.3 + 0.22 * i));
      wave.cubicTo(0.3, 0.18 + 0.22 * i, 0.4, 0.42 + 0.22 * i, 0.5, 0.3 + 0.22 * i);
      wave.cubicTo(0.6, 0.18 + 0.22 * i, 0.7, 0.42 + 0.22 * i, 0.9, 0.3 + 0.22 * i);
      p.drawPath(wave);
    }
  };
  d[2] = [](QPainter& p) { Drop(p, QColor(120, 200, 190)); };
  d[3] = Both([](QPainter& p) { Screen(p, QColor(60, 60, 70)); }, Text_At(9, 6, QStringLiteral("P"), QColor(250, 215, 20)));
  d[4] = [](QPainter& p) { Fridge(p, false, QColor(215, 30, 30)); };
  d[5] = [](QPainter& p) {
    Disc(p, QColor(250, 200, 40), QColor(200, 140, 0), 0.22);
    p.setPen(Line(QColor(230, 160, 0), 0.07));
    // Eight rays, 45 degrees apart, from radius 0.3 to 0.42. The disc ends at about 0.25 with its
    // edge, which leaves a narrow gap before the rays.
    for (int i = 0; i < 8; ++i) {
      const double a = i * 3.14159265 / 4;
      p.drawLine(QPointF(0.5 + 0.3 * std::cos(a), 0.5 + 0.3 * std::sin(a)),
                 QPointF(0.5 + 0.42 * std::cos(a), 0.5 + 0.42 * std::sin(a)));
    }
  };
  d[6] = [](QPainter& p) {
    Disc(p, Qt::white, QColor(120, 120, 120), 0.3);
    p.setPen(Line(QColor(120, 120, 120), 0.06));
    p.drawLine(QPointF(0.1, 0.2), QPointF(0.1, 0.8));
    p.drawLine(QPointF(0.9, 0.2), QPointF(0.9, 0.8));
  };
  d[7] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.04));
    p.setBrush(QColor(60, 60, 140));
    QPainterPath moon;
    moon.addEllipse(QPointF(0.5, 0.5), 0.36, 0.36);
    QPainterPath bite;
    bite.addEllipse(QPointF(0.66, 0.38), 0.3, 0.3);
    // The second circle, moved up and to the right, is taken out of the first and leaves a
    // crescent that opens that way.
    p.drawPath(moon.subtracted(bite));
  };
  d[8] = [](QPainter& p) { Snowflake(p, QColor(30, 140, 230)); };
  d[9] = [](QPainter& p) { Door(p, false, QColor(110, 70, 30), QColor(190, 130, 70)); };
  return s;
}

}  // namespace

// The glyphs of the small buttons above the grids: 0 delete, 1 rooms ascending, 2
// customers ascending, 3 customers descending, 4 read a key, 5 write a key, 6 groups,
// 7 special devices, 8 menu, 9 floor filter, 10 new devices, 11 settings, 12 event log
// book, 13 network setup, 14 printouts.
TStrip BAR_16() {
  TStrip s{QStringLiteral("BAR_16"), {16, 16}, 15, {}};
  auto& d = s.pictures;
  d[0] = [](QPainter& p) { Cross(p, QColor(200, 30, 30), 0.16); };
  // Makes the three sort glyphs: a character at the left and an arrow at the right. Upwards the
  // tip is at 0.15 and the barbs end at 0.35; downwards they are at 0.85 and 0.65.
  auto sort = [](const QString& text, bool down) {
    return Both(Text_At(1, 1, text, QColor(30, 30, 30)), [down](QPainter& p) {
      p.setPen(Line(QColor(30, 90, 200), 0.1));
      const double top = 0.15, bottom = 0.85;
      p.drawLine(QPointF(0.72, top), QPointF(0.72, bottom));
      const double tip = down ? bottom : top;
      const double back = down ? bottom - 0.2 : top + 0.2;
      p.drawLine(QPointF(0.72, tip), QPointF(0.56, back));
      p.drawLine(QPointF(0.72, tip), QPointF(0.88, back));
    });
  };
  d[1] = sort(QStringLiteral("1"), false);
  d[2] = sort(QStringLiteral("A"), false);
  d[3] = sort(QStringLiteral("A"), true);
  d[4] = [](QPainter& p) {
    p.save();
    // Squeezing the key to 0.7 of its height brings its lowest tooth from 0.74 to about 0.52,
    // which leaves room for the bar at 0.86.
    p.scale(1, 0.7);
    Key(p, QColor(40, 110, 230));
    p.restore();
    p.setPen(Line(QColor(60, 170, 80), 0.12));
    p.drawLine(QPointF(0.2, 0.86), QPointF(0.8, 0.86));
  };
  d[5] = [](QPainter& p) {
    p.save();
    p.scale(1, 0.7);
    Key(p, QColor(215, 30, 30));
    p.restore();
    p.setPen(Line(QColor(215, 30, 30), 0.12));
    p.drawLine(QPointF(0.2, 0.86), QPointF(0.8, 0.86));
    // The short upright stroke through the bar is, with the red colour, what tells this glyph from
    // the one before.
    p.drawLine(QPointF(0.5, 0.7), QPointF(0.5, 1.0));
  };
  d[6] = [](QPainter& p) {
    p.save();
    // The two people are moved 0.18 to either side. Their shoulders then reach from -0.02 to 1.02,
    // and Render's clip cuts what lies outside the picture. The right one is drawn second and
    // stands in front.
    p.translate(-0.18, 0.05);
    Person(p, QColor(90, 90, 200));
    p.restore();
    p.save();
    p.translate(0.18, 0.05);
    Person(p, QColor(40, 140, 90));
    p.restore();
  };
  d[7] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.06));
    p.setBrush(QColor(250, 190, 60));
    p.drawRect(QRectF(0.12, 0.2, 0.76, 0.6));
    p.setBrush(QColor(60, 170, 80));
    p.drawEllipse(QPointF(0.32, 0.5), 0.09, 0.09);
    p.setBrush(QColor(215, 30, 30));
    p.drawEllipse(QPointF(0.62, 0.5), 0.09, 0.09);
  };
  d[8] = [](QPainter& p) {
    p.setPen(Line(QColor(60, 60, 60), 0.12));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(0.18, 0.26 + 0.24 * i), QPointF(0.82, 0.26 + 0.24 * i));
  };
  d[9] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.05));
    p.setBrush(QColor(30, 90, 200));
    p.drawPolygon(QPolygonF{QPointF(0.08, 0.12), QPointF(0.92, 0.12), QPointF(0.6, 0.5), QPointF(0.6, 0.88),
                            QPointF(0.4, 0.78), QPointF(0.4, 0.5)});
  };
  // a controller box with a green plus: a device found on the network, not yet known
  d[10] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.05));
    p.setBrush(QColor(170, 180, 195));
    p.drawRect(QRectF(0.06, 0.34, 0.62, 0.56));
    p.setBrush(QColor(60, 170, 80));
    p.drawEllipse(QPointF(0.2, 0.62), 0.06, 0.06);
    p.setBrush(QColor(250, 190, 60));
    p.drawEllipse(QPointF(0.38, 0.62), 0.06, 0.06);
    p.setPen(Line(QColor(30, 150, 50), 0.14));
    p.drawLine(QPointF(0.74, 0.08), QPointF(0.74, 0.5));
    p.drawLine(QPointF(0.53, 0.29), QPointF(0.95, 0.29));
  };
  // a gear
  d[11] = [](QPainter& p) {
    QPainterPath gear;
    for (int i = 0; i < 8; ++i) {
      QPainterPath tooth;
      tooth.addRect(QRectF(-0.08, -0.46, 0.16, 0.2));
      QTransform turn;
      // The translation is called first but acts last: a tooth is turned about the origin and then
      // moved to the centre. In the other order the teeth would swing around the picture's corner.
      turn.translate(0.5, 0.5);
      turn.rotate(i * 45.0);
      gear.addPath(turn.map(tooth));
    }
    // The disc's radius of 0.31 reaches into the teeth, which begin at 0.26 from the centre, so
    // that no gap is left between them.
    gear.addEllipse(QPointF(0.5, 0.5), 0.31, 0.31);
    QPainterPath hole;
    hole.addEllipse(QPointF(0.5, 0.5), 0.12, 0.12);
    p.setPen(Line(Outline, 0.05));
    p.setBrush(QColor(120, 130, 150));
    // Joined before the hole is cut: with the default odd-even fill the places where teeth and
    // disc overlap would otherwise stay empty.
    p.drawPath(gear.simplified().subtracted(hole));
  };
  // a closed book with its page edges and lines on the cover
  d[12] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.05));
    p.setBrush(QColor(245, 240, 225));
    // The pages lie 0.1 further right and a little lower than the cover. Drawn first, they show
    // only as a strip at the right and lower edge.
    p.drawRect(QRectF(0.24, 0.1, 0.62, 0.82));
    p.setBrush(QColor(40, 110, 190));
    p.drawRect(QRectF(0.14, 0.06, 0.62, 0.82));
    p.setPen(Line(QColor(230, 235, 245), 0.07));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(0.3, 0.3 + 0.16 * i), QPointF(0.62, 0.3 + 0.16 * i));
  };
  // three network nodes joined to one switch
  d[13] = [](QPainter& p) {
    p.setPen(Line(QColor(60, 60, 60), 0.07));
    p.drawLine(QPointF(0.5, 0.34), QPointF(0.5, 0.62));
    p.drawLine(QPointF(0.16, 0.62), QPointF(0.84, 0.62));
    p.drawLine(QPointF(0.16, 0.62), QPointF(0.16, 0.76));
    p.drawLine(QPointF(0.84, 0.62), QPointF(0.84, 0.76));
    p.drawLine(QPointF(0.5, 0.62), QPointF(0.5, 0.76));
    p.setPen(Line(Outline, 0.05));
    p.setBrush(QColor(40, 140, 200));
    p.drawRect(QRectF(0.3, 0.08, 0.4, 0.26));
    p.setBrush(QColor(60, 170, 80));
    // The boxes come after the lines and begin at 0.74, so they cover the line ends at 0.76.
    for (double x : {0.16, 0.5, 0.84}) p.drawRect(QRectF(x - 0.12, 0.74, 0.24, 0.18));
  };
  // a printer with a sheet coming out
  d[14] = [](QPainter& p) {
    p.setPen(Line(Outline, 0.05));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.28, 0.06, 0.44, 0.3));
    p.setBrush(QColor(120, 125, 135));
    // The body covers the lower end of the sheet behind it, and the sheet in front is drawn over
    // the body: the order of the three rectangles makes the paper run through the printer.
    p.drawRect(QRectF(0.08, 0.34, 0.84, 0.36));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.26, 0.6, 0.48, 0.32));
    p.setPen(Line(QColor(90, 90, 90), 0.05));
    p.drawLine(QPointF(0.34, 0.72), QPointF(0.66, 0.72));
    p.drawLine(QPointF(0.34, 0.82), QPointF(0.6, 0.82));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 80));
    p.drawEllipse(QPointF(0.8, 0.44), 0.04, 0.04);
  };
  return s;
}

// Every strip three times its size on grey, one under the other, with each picture's
// index above it: a sheet to look at the pictures by eye.
QImage Contact_Sheet(const std::vector<TStrip>& strips) {
  constexpr int scale = 3;
  constexpr int label = 8;
  int width = 0;
  int height = 0;
  for (const TStrip& strip : strips) {
    // IMG_24 is the widest with 38 * (24 * 3 + 4) = 2888 pixels. These sums have to agree with the
    // steps of x and y in the second loop, or the last pictures would fall outside the sheet.
    width = std::max(width, strip.count * (strip.size.width() * scale + 4));
    height += strip.size.height() * scale + label + 6;
  }
  QImage sheet(width + 8, height + 8, QImage::Format_ARGB32);
  sheet.fill(QColor(205, 205, 205));
  QPainter p(&sheet);
  int y = 4;
  for (const TStrip& strip : strips) {
    const QImage image = Render(strip);
    for (int i = 0; i < strip.count; ++i) {
      const int x = 4 + i * (strip.size.width() * scale + 4);
      // The index is 5 pixels high in a band of 8, which leaves 3 pixels above the picture.
      Pixel_Text(p, x, y, QString::number(i), QColor(60, 60, 60));
      const QImage one = image.copy(i * strip.size.width(), 0, strip.size.width(), strip.size.height());
      // Enlarged without smoothing, so each pixel of the strip becomes a block of 3 x 3 and can be
      // checked one by one.
      p.drawImage(QRect(x, y + label, strip.size.width() * scale, strip.size.height() * scale), one);
    }
    y += strip.size.height() * scale + label + 6;
  }
  return sheet;
}

int main(int argc, char** argv) {
  // Made before the arguments are counted, because Qt takes its own options, such as -platform,
  // out of argc and argv.
  QGuiApplication app(argc, argv);
  // Accepts the folder alone, or the folder followed by --sheet and a file name in exactly this
  // order. Anything else ends with code 2, while a failed write ends with code 1.
  if (argc != 2 && !(argc == 4 && QString::fromLatin1(argv[2]) == QStringLiteral("--sheet"))) {
    std::fprintf(stderr, "usage: %s FOLDER [--sheet SHEET.png]\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Each strip's name becomes its file name, and grid_images.cpp asks for the same names, so they
  // have to match there. The order here matters only for the contact sheet.
  const std::vector<TStrip> strips{IMG_24(), IMG_16(), IMG_10(), IMG_LED_16(), Png_Col(), IMG_26x15(), IMG_6x6(),
                                   IMG_3x5(), IMG_7x12(), IMG_14x2(), IMG_20x5(), IMG_25(), BAR_16(),
                                   IMG_23x15()};
  int failures = 0;
  for (const TStrip& strip : strips) {
    const QString path = folder.filePath(strip.name + QStringLiteral(".png"));
    // The folder has to exist, since save does not create it. A failure is counted and the other
    // strips are still written. PNG loses nothing, so the 9 affects the file's size and not the
    // picture.
    if (!Render(strip).save(path, "PNG", 9)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++failures;
    }
  }
  if (argc == 4 && !Contact_Sheet(strips).save(QString::fromLocal8Bit(argv[3]), "PNG")) ++failures;
  return failures == 0 ? 0 : 1;
}

/*
 * Paints small pictures into transparent pixmaps at run time: arrows chosen by a name's beginning
 * and last character, and a two-frame strip for the date edit. Each call builds a new pixmap and
 * keeps nothing between calls.
 */
#include "components/calendar_glyphs.h"

#include <QPainter>
#include <QPolygon>

namespace zento {

namespace {

// One 4 x 7 triangle pointing left or right, its flat side at x.
void Triangle(QPainter& painter, int x, bool left) {
  QPolygon shape;
  if (left)
    shape << QPoint(x, 1) << QPoint(x, 7) << QPoint(x - 3, 4);
  else
    shape << QPoint(x, 1) << QPoint(x, 7) << QPoint(x + 3, 4);
  painter.drawPolygon(shape);
}

}  // namespace

QPixmap Calendar_Glyph(const QString& name) {
  const bool left = name.startsWith(QLatin1String("PREV"));
  const bool doubled = name.endsWith(QLatin1Char('2'));
  if (!left && !name.startsWith(QLatin1String("NEXT"))) return {};
  // One arrow covers columns 1 to 4 of 6, a second one columns 5 to 8 of 10, so one column stays
  // clear at each side.
  QPixmap glyph(doubled ? 10 : 6, 9);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::black);
  if (left) {
    Triangle(painter, 4, true);
    if (doubled) Triangle(painter, 8, true);
  } else {
    Triangle(painter, 1, false);
    if (doubled) Triangle(painter, 5, false);
  }
  return glyph;
}

QPixmap Date_Edit_Glyph() {
  QPixmap strip(32, 16);
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  for (int i = 0; i < 2; ++i) {
    const int x = i * 16;
    const QColor ink = i == 0 ? QColor(0, 0, 0) : QColor(128, 128, 128);
    const QColor head = i == 0 ? QColor(128, 0, 0) : QColor(160, 160, 160);
    painter.fillRect(x + 2, 3, 12, 11, Qt::white);
    painter.fillRect(x + 2, 3, 12, 3, head);
    painter.setPen(ink);
    // A one-pixel pen outline comes out one pixel larger than its rectangle, so 11 x 10 frames the
    // 12 x 11 leaf.
    painter.drawRect(x + 2, 3, 11, 10);
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 4; ++col) painter.fillRect(x + 4 + col * 2, 8 + row * 3, 1, 1, ink);
  }
  return strip;
}

}  // namespace zento

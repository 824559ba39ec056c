/*
 * Paints each message icon into a transparent pixmap with antialiasing, choosing the shape and
 * colours by the icon part of the flag word. Disc icons and the triangle share one helper for
 * their character.
 */
#include "components/msg_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace zento {

namespace {

constexpr int Icon_Size = 32;

// The size is set in pixels, not points, so the character keeps its proportion to the icon at any
// screen resolution. The painter's font and pen stay changed afterwards.
void Draw_Symbol(QPainter& painter, const QRect& area, const QString& symbol, const QColor& colour) {
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(22);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(area, Qt::AlignCenter, symbol);
}

}  // namespace

QPixmap Msg_Icon(int icon) {
  // With other values rejected here, the default branch below can only mean 64. The null pixmap
  // has an empty size, which makes the dialog leave out the icon and its space.
  if (icon != 16 && icon != 32 && icon != 48 && icon != 64) return {};
  QPixmap pixmap(Icon_Size, Icon_Size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // One pixel is left free on each side, so the outline is not cut off at the pixmap's edge.
  const QRect disc(1, 1, Icon_Size - 2, Icon_Size - 2);
  switch (icon) {
    case 16: {  // error: a red disc with a white cross
      painter.setPen(QPen(QColor(128, 0, 0), 1));
      painter.setBrush(QColor(220, 30, 30));
      painter.drawEllipse(disc);
      painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(10, 10, 21, 21);
      painter.drawLine(21, 10, 10, 21);
      break;
    }
    case 32:  // question: a blue disc with a white question mark
      painter.setPen(QPen(QColor(0, 40, 120), 1));
      painter.setBrush(QColor(40, 100, 210));
      painter.drawEllipse(disc);
      Draw_Symbol(painter, disc, QStringLiteral("?"), Qt::white);
      break;
    case 48: {  // warning: a yellow triangle with a black exclamation mark
      QPainterPath triangle;
      triangle.moveTo(16, 1);
      triangle.lineTo(31, 30);
      triangle.lineTo(1, 30);
      triangle.closeSubpath();
      painter.setPen(QPen(QColor(90, 70, 0), 1));
      painter.setBrush(QColor(250, 210, 20));
      painter.drawPath(triangle);
      // The area is centred at y 18 rather than 16, which moves the mark down into the wider part
      // of the triangle.
      Draw_Symbol(painter, QRect(0, 6, Icon_Size, 24), QStringLiteral("!"), Qt::black);
      break;
    }
    default:  // information: a blue disc with a white "i"
      painter.setPen(QPen(QColor(0, 40, 120), 1));
      painter.setBrush(QColor(40, 100, 210));
      painter.drawEllipse(disc);
      Draw_Symbol(painter, disc, QStringLiteral("i"), Qt::white);
      break;
  }
  return pixmap;
}

}  // namespace zento

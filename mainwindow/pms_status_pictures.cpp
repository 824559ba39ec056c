/*
 * Paints the three PMS icon pictures in code instead of loading them. Pms_Status_Picture picks the
 * colour and marks for a picture, and one shared routine draws them back to front: stand, screen,
 * lettering, then spark or strike.
 */
#include "mainwindow/pms_status_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace zento {
namespace {

// The coordinates below are absolute and made for 20 by 20 pixels, so another size here would not
// scale the drawing.
constexpr int Pms_Picture_Size = 20;

// A reception desk's screen with "PMS" on it; the active picture adds a bright spark in
// its corner, the inactive one is grey and struck through in red.
QPixmap Draw_Pms_Picture(QColor face, bool spark, bool struck) {
  QPixmap pixmap(Pms_Picture_Size, Pms_Picture_Size);
  // A new pixmap's content is undefined, so it is cleared before painting.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The stand, then the screen.
  p.setPen(Qt::NoPen);
  p.setBrush(face.darker(150));
  p.drawRect(QRectF(8, 14.5, 4, 2.5));
  p.drawRoundedRect(QRectF(5, 16.5, 10, 2.5), 1, 1);
  p.setPen(QPen(face.darker(170), 1));
  p.setBrush(face);
  // The half-pixel edges let the 1 pixel outline cover whole pixels: around x 1.5 it fills 1 to 2.
  p.drawRoundedRect(QRectF(1.5, 2.5, 17, 12), 2, 2);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(7);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(1.5, 2.5, 17, 12), Qt::AlignCenter, QStringLiteral("PMS"));
  if (spark) {
    p.setPen(QPen(QColor(0x80, 0x50, 0x00), 0.8));
    p.setBrush(QColor(0xff, 0xd8, 0x20));
    QPainterPath star;
    star.moveTo(16.5, 0.0);
    star.lineTo(17.6, 2.6);
    star.lineTo(20.0, 3.0);
    star.lineTo(17.8, 4.2);
    star.lineTo(18.3, 7.0);
    star.lineTo(16.5, 5.2);
    star.lineTo(14.7, 7.0);
    star.lineTo(15.2, 4.2);
    star.lineTo(13.0, 3.0);
    star.lineTo(15.4, 2.6);
    // Adds the last edge, from (15.4, 2.6) back to the tip at (16.5, 0).
    star.closeSubpath();
    p.drawPath(star);
  }
  if (struck) {
    p.setPen(QPen(QColor(0xd0, 0x10, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap));
    // Drawn last so that the stroke lies over the screen and its letters.
    p.drawLine(QPointF(2.5, 14.0), QPointF(17.5, 3.0));
  }
  return pixmap;
}

}  // namespace

QPixmap Pms_Status_Picture(TPms_Picture picture) {
  switch (picture) {
    case TPms_Picture::PMS_IMG: return Draw_Pms_Picture(QColor(0x1f, 0x5f, 0xa8), false, false);
    case TPms_Picture::PMS_ACTIVE_IMG: return Draw_Pms_Picture(QColor(0x1f, 0x9a, 0x3c), true, false);
    case TPms_Picture::PMS_INACTIVE_IMG: return Draw_Pms_Picture(QColor(0x8c, 0x8c, 0x8c), false, true);
    case TPms_Picture::None: break;
  }
  // None gives a null pixmap.
  return {};
}

QString Pms_Status_Picture_Name(TPms_Picture picture) {
  switch (picture) {
    case TPms_Picture::PMS_IMG: return QStringLiteral("PMS_IMG");
    case TPms_Picture::PMS_ACTIVE_IMG: return QStringLiteral("PMS_ACTIVE_IMG");
    case TPms_Picture::PMS_INACTIVE_IMG: return QStringLiteral("PMS_INACTIVE_IMG");
    case TPms_Picture::None: break;
  }
  return {};
}

}  // namespace zento

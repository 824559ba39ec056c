/*
 * Draws the key card's background and the small pictures of persons, facilities, encoder
 * transports and the clear button in code, with QPainter, so no image files are loaded. Each call
 * paints a new image and keeps no state. The small pictures start from a transparent Blank and are
 * antialiased; the card instead has a solid key colour around its outline, from which the window's
 * shape is made. The person, small list and facility functions answer an index they don't draw
 * with a null QImage.
 */
#include "keycards/windows/key_card_pictures.h"

#include "components/image_list_logic.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace zento::keycards {

namespace key_card_pictures {

// A new QImage has undefined pixels, so the fill is required. The alpha channel lets antialiased
// edges blend with whatever the picture is later drawn on.
QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A person seen from the front: head and shoulders in the colour, within a 24 x 24 box.
void Draw_Person(QPainter& p, const QColor& colour, qreal x = 0) {
  // The body spans x + 3 to x + 21. With x = -2 that is 1 to 19, which leaves room at the right
  // edge for a broom, a wrench or a star.
  p.setPen(QPen(colour.darker(150), 1));
  p.setBrush(colour);
  p.drawEllipse(QRectF(x + 7.5, 2.5, 9, 9));
  QPainterPath body;
  body.moveTo(x + 3, 23);
  body.cubicTo(x + 3, 14, x + 7, 12.5, x + 12, 12.5);
  body.cubicTo(x + 17, 12.5, x + 21, 14, x + 21, 23);
  body.closeSubpath();
  p.drawPath(body);
}

void Draw_Star(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
  QPainterPath star;
  // Ten points, 36 degrees apart, alternate between the full radius and 0.45 of it. The first
  // angle is -90 degrees, which points up because y grows downwards: with centre (18.5, 6) and
  // radius 5 the first tip is (18.5, 1), and the inner points lie 2.25 from the centre.
  for (int i = 0; i < 10; ++i) {
    const qreal r = i % 2 ? radius * 0.45 : radius;
    const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    if (i == 0)
      star.moveTo(point);
    else
      star.lineTo(point);
  }
  star.closeSubpath();
  p.setPen(QPen(colour.darker(160), 0.8));
  p.setBrush(colour);
  p.drawPath(star);
}

// A key lying from the lower left to the upper right.
void Draw_Key(QPainter& p, const QColor& colour) {
  p.setPen(QPen(colour.darker(170), 1));
  p.setBrush(colour);
  p.drawEllipse(QRectF(2, 10, 11, 11));
  // The hole is painted white, not cut out, so it stays white on a coloured ground.
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(5.5, 13.5, 4, 4));
  p.setPen(QPen(colour.darker(130), 3, Qt::SolidLine, Qt::RoundCap));
  // The shaft lies on the line x + y = 24. Both teeth start on it, at (18, 6) and (15.5, 8.5), and
  // leave it at a right angle.
  p.drawLine(QPointF(11.5, 12.5), QPointF(21, 3));
  p.drawLine(QPointF(18, 6), QPointF(21, 9));
  p.drawLine(QPointF(15.5, 8.5), QPointF(17.5, 10.5));
}

// The case numbers are the picture indexes callers pass, with gaps between them, so they must not
// be renumbered. For an index without a case the result is null, which a caller can test with
// isNull.
QImage Person(int index) {
  QImage image = Blank(24, 24);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 1:  // a guest
      Draw_Person(p, QColor(60, 120, 210));
      break;
    case 2:  // a cleaner: the person with a broom
      // The broom is painted before the person, who covers part of it; the wrench and the star in
      // the other cases come after the person and lie on top.
      p.setPen(QPen(QColor(140, 90, 40), 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(20, 4), QPointF(20, 21));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(220, 180, 60));
      p.drawRect(QRectF(17.5, 19, 5, 4));
      Draw_Person(p, QColor(200, 80, 160), -2);
      break;
    case 3: {  // a maintainer: the person with a wrench
      Draw_Person(p, QColor(230, 130, 30), -2);
      p.setPen(QPen(QColor(90, 90, 100), 2.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(15, 21), QPointF(21, 12));
      p.setPen(QPen(QColor(90, 90, 100), 1.5));
      p.setBrush(Qt::NoBrush);
      // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting at
      // 200 and sweeping 270 degrees leaves a gap from 110 to 200 degrees, the open jaw at the
      // left.
      p.drawArc(QRectF(18.5, 7.5, 5, 5), 200 * 16, 270 * 16);
      break;
    }
    case 4:  // the master key
      Draw_Key(p, QColor(230, 180, 30));
      break;
    case 21: {  // an access or shop key: a card with a lock
      p.setPen(QPen(QColor(40, 90, 60), 1));
      p.setBrush(QColor(80, 170, 110));
      p.drawRoundedRect(QRectF(1.5, 5.5, 21, 14), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(8.5, 11.5, 7, 6));
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Qt::white, 1.5));
      // The upper half of an ellipse makes the shackle: its ends come down to y = 11, just above
      // the lock's body at 11.5.
      p.drawArc(QRectF(9.5, 7.5, 5, 7), 0, 180 * 16);
      break;
    }
    case 28: {  // network access: the person before a network of three nodes
      p.setPen(QPen(QColor(0, 130, 140), 1.2));
      p.drawLine(QPointF(4, 4), QPointF(20, 4));
      p.drawLine(QPointF(12, 4), QPointF(12, 9));
      p.setBrush(QColor(0, 170, 180));
      for (qreal x : {4.0, 12.0, 20.0}) p.drawEllipse(QPointF(x, 4), 2.2, 2.2);
      // Draw_Person can shift the figure but not shrink it, so it is drawn at full size into its
      // own image and scaled to 16 x 16, two thirds, when copied below the nodes.
      QImage small = Blank(24, 24);
      {
        // The inner block ends this painter before small is drawn into the picture.
        QPainter s(&small);
        s.setRenderHint(QPainter::Antialiasing);
        Draw_Person(s, QColor(60, 120, 210));
      }
      p.drawImage(QRectF(4, 8, 16, 16), small);
      break;
    }
    case 32:  // a supervisor: the cleaner with a star
      Draw_Person(p, QColor(200, 80, 160), -2);
      Draw_Star(p, QPointF(18.5, 6), 5, QColor(250, 200, 30));
      break;
    default:
      return {};
  }
  return image;
}

// These pictures are 24 x 25, one pixel taller than the persons. As with Person, the case numbers
// are the callers' indexes and the others give a null image.
QImage Facility(int index) {
  QImage image = Blank(24, 25);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(1.5, 1.5, 21, 22);
  switch (index) {
    case 0: {  // parking: the white P on a blue sign
      p.setPen(QPen(QColor(20, 60, 140), 1));
      p.setBrush(QColor(40, 100, 200));
      p.drawRoundedRect(box, 4, 4);
      QFont font = p.font();
      font.setBold(true);
      font.setPixelSize(17);
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(box, Qt::AlignCenter, QStringLiteral("P"));
      break;
    }
    case 5: {  // breakfast: a cup on its saucer
      p.setPen(QPen(QColor(110, 70, 30), 1));
      p.setBrush(QColor(240, 235, 225));
      p.drawEllipse(QRectF(2, 17, 20, 5));
      p.setBrush(QColor(170, 110, 50));
      QPainterPath cup;
      cup.moveTo(5, 8);
      cup.lineTo(17, 8);
      cup.cubicTo(17, 16, 14, 19, 11, 19);
      cup.cubicTo(8, 19, 5, 16, 5, 8);
      p.drawPath(cup);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(170, 110, 50), 1.8));
      p.drawEllipse(QRectF(16, 10, 5, 5));
      p.setPen(QPen(QColor(150, 150, 150), 1));
      p.drawLine(QPointF(9, 6), QPointF(10, 2));
      p.drawLine(QPointF(13, 6), QPointF(14, 2));
      break;
    }
    case 6:    // lunch: a plate between fork and knife
    case 7: {  // dinner: the plate with the moon
      p.setPen(QPen(QColor(120, 120, 130), 1));
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(5, 6, 14, 14));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(8, 9, 8, 8));
      p.setPen(QPen(QColor(100, 100, 110), 1.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(2.5, 5), QPointF(2.5, 22));
      p.drawLine(QPointF(21.5, 5), QPointF(21.5, 22));
      p.setPen(QPen(QColor(100, 100, 110), 0.8));
      p.drawLine(QPointF(1.2, 5), QPointF(1.2, 9));
      p.drawLine(QPointF(3.8, 5), QPointF(3.8, 9));
      // Dinner is lunch plus a moon, so a change to the plate or cutlery above shows in both
      // pictures.
      if (index == 7) {
        QPainterPath moon;
        moon.addEllipse(QRectF(13, 0.5, 9, 9));
        QPainterPath bite;
        bite.addEllipse(QRectF(15.5, -1, 9, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 50, 120));
        // The second circle has the same size but lies 2.5 to the right and 1.5 higher; taking it
        // away leaves a crescent at the lower left.
        p.drawPath(moon.subtracted(bite));
      }
      break;
    }
    case 8: {  // air condition: a snowflake
      p.setPen(QPen(QColor(30, 140, 220), 1.8, Qt::SolidLine, Qt::RoundCap));
      const QPointF c(12, 12.5);
      // Three lines through the centre, 60 degrees apart, make the six arms; side then picks the
      // two ends of each line.
      for (int i = 0; i < 3; ++i) {
        const qreal a = i * std::numbers::pi / 3;
        const QPointF d(9.5 * std::cos(a), 9.5 * std::sin(a));
        p.drawLine(c - d, c + d);
        for (int side : {-1, 1}) {
          const QPointF tip = c + side * d;
          const QPointF mid = c + side * d * 0.6;
          // n is a third or so of the arm, turned by 90 degrees, and spreads the two twigs. For i
          // = 0 and side = 1 the tip is (21.5, 12.5), the twigs start at (17.7, 12.5) and end at
          // (19.125, 15.35) and (19.125, 9.65).
          const QPointF n(-d.y() * 0.3, d.x() * 0.3);
          p.drawLine(mid, tip + n - side * d * 0.25);
          p.drawLine(mid, tip - n - side * d * 0.25);
        }
      }
      break;
    }
    case 9: {  // the main door
      p.setPen(QPen(QColor(90, 50, 20), 1));
      p.setBrush(QColor(160, 100, 50));
      p.drawRect(QRectF(5.5, 2.5, 13, 20));
      p.setBrush(QColor(190, 130, 70));
      p.drawRect(QRectF(8, 5, 8, 7));
      p.drawRect(QRectF(8, 14, 8, 6));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(250, 210, 60));
      p.drawEllipse(QPointF(15.5, 13), 1.4, 1.4);
      p.setPen(QPen(QColor(110, 110, 110), 1.5));
      p.drawLine(QPointF(2, 23), QPointF(22, 23));
      break;
    }
    default:
      return {};
  }
  return image;
}

}  // namespace key_card_pictures

QImage Key_Card_Picture() {
  // Without an alpha channel the corners can only be marked by colour, so nothing on the card
  // itself may use Key_Card_Transparent_Colour.
  QImage card(320, 200, QImage::Format_RGB32);
  card.fill(Key_Card_Transparent_Colour);
  QPainter p(&card);
  // The outline without antialiasing: its edge pixels become the window's shape, and a
  // blended edge would leave a rim of the transparent colour.
  QPainterPath outline;
  outline.addRoundedRect(QRectF(0, 0, 320, 200), 18, 18);
  QLinearGradient body(0, 0, 0, 200);
  body.setColorAt(0, QColor(250, 252, 255));
  body.setColorAt(1, QColor(196, 216, 240));
  p.fillPath(outline, body);
  // The clip keeps the straight bands inside the rounded corners; unclipped they would paint over
  // the transparent colour there.
  p.setClipPath(outline);
  // A band along the top and a thin stripe along the bottom, in the hotel's blue.
  p.fillRect(QRectF(0, 0, 320, 6), QColor(40, 90, 160));
  p.fillRect(QRectF(0, 194, 320, 6), QColor(40, 90, 160));
  // Blending does no harm here, because the sign lies wholly inside the card and mixes only with
  // its own colours.
  p.setRenderHint(QPainter::Antialiasing);
  // The contactless sign at the top right.
  p.setPen(QPen(QColor(120, 150, 190), 2, Qt::SolidLine, Qt::RoundCap));
  // The radii are 5, 9 and 13 around (296, 26), each arc running from 40 degrees below to 40 above
  // the horizontal on the right. The outermost reaches x = 309, short of the card's edge at 320.
  for (int i = 0; i < 3; ++i) {
    const qreal r = 5 + 4 * i;
    p.drawArc(QRectF(296 - r, 26 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
  }
  p.setClipping(false);
  // Antialiasing goes off again before the border, which runs along the shape's edge.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(70, 110, 170), 1));
  p.setBrush(Qt::NoBrush);
  // One less in width and height than the card: a one-pixel pen draws the right and bottom sides
  // at 319 and 199, the last column and row.
  p.drawRoundedRect(QRectF(0, 0, 319, 199), 18, 18);
  return card;
}

QImage Person_Picture(int index) { return key_card_pictures::Person(index); }

QImage Small_List_Picture(int index) {
  if (index != 4) return {};
  QImage image = key_card_pictures::Blank(18, 18);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A clipboard with three lines.
  p.setPen(QPen(QColor(110, 80, 40), 1));
  p.setBrush(QColor(200, 160, 100));
  p.drawRoundedRect(QRectF(2.5, 2.5, 13, 15), 1.5, 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 4.5, 9, 11));
  p.setBrush(QColor(120, 120, 120));
  p.drawRect(QRectF(6.5, 1, 5, 3));
  p.setPen(QPen(QColor(40, 90, 160), 1));
  // The added 0.5 puts a line on the centre of its pixel row, 7.5 for row 7, so it stays one sharp
  // row instead of a blur over two.
  for (int y : {7, 10, 13}) p.drawLine(QPointF(6, y + 0.5), QPointF(12, y + 0.5));
  return image;
}

QImage Facility_Picture(int index) { return key_card_pictures::Facility(index); }

QImage Transport_Picture(TEncoder_Transport_Picture kind, bool active) {
  QImage image = key_card_pictures::Blank(24, 24);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The desk encoder: a box with a card slot, and what links it.
  const auto encoder_box = [&p](const QRectF& box) {
    p.setPen(QPen(QColor(50, 60, 80), 1));
    p.setBrush(QColor(90, 110, 150));
    p.drawRoundedRect(box, 2, 2);
    p.setPen(QPen(QColor(20, 25, 35), 1.5));
    p.drawLine(QPointF(box.left() + 3, box.top() + 3), QPointF(box.right() - 3, box.top() + 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 220, 90));
    p.drawEllipse(QPointF(box.right() - 3.5, box.bottom() - 3.5), 1.5, 1.5);
  };
  switch (kind) {
    case TEncoder_Transport_Picture::Hid: {
      encoder_box(QRectF(2.5, 3.5, 19, 12));
      // The plug of a USB input device below.
      p.setPen(QPen(QColor(60, 60, 60), 1.5));
      p.drawLine(QPointF(12, 15.5), QPointF(12, 19));
      p.setPen(QPen(QColor(40, 40, 40), 1));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(8.5, 19, 7, 4));
      QFont font = p.font();
      font.setPixelSize(7);
      font.setBold(true);
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(QRectF(2.5, 6, 19, 10), Qt::AlignCenter, QStringLiteral("HID"));
      break;
    }
    case TEncoder_Transport_Picture::Usb: {
      encoder_box(QRectF(2.5, 1.5, 19, 10));
      // The USB trident.
      p.setPen(QPen(QColor(30, 30, 30), 1.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(12, 13), QPointF(12, 23));
      p.drawLine(QPointF(12, 20), QPointF(7, 16.5));
      p.drawLine(QPointF(12, 18.5), QPointF(17, 15.5));
      p.setBrush(QColor(30, 30, 30));
      p.drawEllipse(QPointF(7, 16), 1.3, 1.3);
      p.drawRect(QRectF(16, 14, 2.4, 2.4));
      break;
    }
    case TEncoder_Transport_Picture::Network: {
      encoder_box(QRectF(2.5, 1.5, 19, 10));
      p.setPen(QPen(QColor(0, 110, 150), 1.4));
      p.drawLine(QPointF(12, 11.5), QPointF(12, 17));
      p.drawLine(QPointF(4, 17), QPointF(20, 17));
      p.drawLine(QPointF(4, 17), QPointF(4, 20));
      p.drawLine(QPointF(20, 17), QPointF(20, 20));
      p.setBrush(QColor(0, 160, 200));
      for (qreal x : {4.0, 12.0, 20.0}) p.drawRect(QRectF(x - 2.5, 19.5, 5, 3.5));
      break;
    }
  }
  // The painter is ended before Disabled_Look reads the image.
  p.end();
  // Show_Encoder_Row passes active for the transport the row's label names, so the other pictures
  // take the disabled look.
  return active ? image : Disabled_Look(image);
}

QImage Clear_Device_Picture() {
  QImage image = key_card_pictures::Blank(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(150, 20, 20), 1));
  p.setBrush(QColor(220, 50, 50));
  // The disc starts 1.5 pixels in and leaves the corners transparent, which Glyph_Of needs for the
  // bottom-left pixel.
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
  p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
  return image;
}

}  // namespace zento::keycards

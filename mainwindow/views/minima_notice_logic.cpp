/*
 * Builds the texts and background of a popup and steps its slide. The slide needs Start first,
 * then one Tick per timer event with the window's current left edge, until Hide.
 */
#include "mainwindow/views/minima_notice_logic.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zento {

QString Minima_Room_Text(const TMinima_Room_Facts& facts) {
  QString text = facts.Number;
  if (!facts.Twin_Number.isEmpty()) text += QStringLiteral(" + ") + facts.Twin_Number;
  // A rented family parent takes precedence, so at most one members list is added.
  if (facts.Rented && facts.Family_Parent)
    text += QStringLiteral(" (") + facts.Members + QLatin1Char(')');
  else if (facts.Parent_Rented)
    text += facts.Parent_Number + QStringLiteral(" (") + facts.Parent_Members + QLatin1Char(')');
  return text;
}

int Minima_Clean_Status_Image(int clean_room_status) {
  switch (clean_room_status) {
    case 0: return 0;
    case 1: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    default: return -1;
  }
}

QString Minima_Msg_Text(int on_hold, int clean_room_status, bool prot_sync, TDateTime arrival, TDateTime fias_date) {
  // Order matters: a held room with status 6 passes this test and gets the manual-move text next.
  // The dates count only with the link on and no hold.
  if (on_hold == 1 && clean_room_status != 6) return QStringLiteral("***\rRoom should be Clean and Inspected\r***");
  if (!prot_sync || on_hold == 1) return QStringLiteral("***\rPlease Move customer manually\r***");
  if (arrival > fias_date) return QStringLiteral("***\rCustomer not arrived yet\r***");
  return QStringLiteral("***\rCustomer Checked Out?\r***");
}

QImage Minima_Background() {
  QImage image(Minima_Width, Minima_Height, QImage::Format_RGB32);
  image.fill(Minima_Outside_Colour);
  QPainter painter(&image);
  // Without antialiasing no blended pixels arise at the rounded corners, which keep the exact
  // outside colour.
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPainterPath panel;
  panel.addRoundedRect(QRectF(0, 0, Minima_Width, Minima_Height), 18, 18);
  painter.fillPath(panel, QColor(0x20, 0x2A, 0x48));
  QPainterPath inner;
  inner.addRoundedRect(QRectF(6, 6, Minima_Width - 12, Minima_Height - 12), 13, 13);
  QLinearGradient shade(0, 6, 0, Minima_Height - 6);
  shade.setColorAt(0, QColor(0x3C, 0x5A, 0x96));
  shade.setColorAt(1, QColor(0x14, 0x1E, 0x3C));
  painter.fillPath(inner, shade);
  return image;
}

QPoint TMinima_Slide::Start(const QRect& work_area, int width, int height) {
  counter_ = 0;
  target_left_ = work_area.left() + work_area.width() - width;
  return {work_area.left() + work_area.width(), work_area.height() / 2 - height / 2};
}

// With a work area 1920 wide from 0 and a 320 wide popup, left goes from 1920 to 1600 in five
// Moved ticks, then comes Arrived, 99 Counted and Hide. The counter is then 0 again, so another
// tick at that place would report Arrived anew.
TMinima_Slide::TTick TMinima_Slide::Tick(int& left) {
  if (counter_ > 0) {
    --counter_;
    return counter_ == 0 ? TTick::Hide : TTick::Counted;
  }
  if (target_left_ < left - 1) {
    left -= Step;
    return TTick::Moved;
  }
  counter_ = Shown_Ticks;
  return TTick::Arrived;
}

}  // namespace zento

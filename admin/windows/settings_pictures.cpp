/*
 * Turns the main window's image lists and the widget style's warning icon into pixmaps, an image
 * and balloon markup. Column_Layout_Picture paints its cells from left to right with one running
 * x, and its image can then go through Picture_Balloon, which embeds it in the text as PNG data.
 * Nothing is kept between calls, but the pixmaps and the style need a running QApplication.
 */
#include "admin/windows/settings_pictures.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QStyle>

#include "mainwindow/views/grid_images.h"

namespace zento {

namespace {

constexpr int Clean_Scale = 3;
constexpr int Head_Height = 28;

void Head_Cell(QPainter& p, const QRect& r, const QColor& fill) {
  p.fillRect(r, fill);
  p.setPen(QColor(120, 120, 120));
  // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so the
  // shrink keeps the frame inside the cell.
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

QPixmap Clean_State_Pixmap(int picture) {
  const QImage image = Grid_Images().IMG_6x6.Image(picture);
  if (image.isNull()) return {};
  // Fast transformation at a whole-number scale repeats each pixel as a 3x3 block, so a 6x6
  // picture becomes 18x18 with hard edges.
  return QPixmap::fromImage(image.scaled(image.size() * Clean_Scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QImage Column_Layout_Picture(TColumn_Layout layout) {
  // The alarm columns' pictures of the grid (fire, bath bell, radar, balcony door).
  static const int alarm_pictures[] = {5, 9, 8, 6};
  const bool alarms = layout != TColumn_Layout::Outputs;
  const bool outputs = layout != TColumn_Layout::Alarms;
  const int room_w = 44, name_w = 80, alarm_w = 28, output_w = 24;
  // The factors 4 and 9 must match alarm_pictures and the IO loop below, or the last cells are cut
  // off. With alarms and outputs: 44 + 80 + 4 * 28 + 9 * 24 + 1 = 453.
  const int width = room_w + name_w + (alarms ? 4 * alarm_w : 0) + (outputs ? 9 * output_w : 0) + 1;
  QImage image(width, Head_Height + 1, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);
  const QColor head(225, 230, 240), output_head(255, 240, 200);
  int x = 0;
  auto text_cell = [&](int w, const QString& text, const QColor& fill) {
    const QRect r(x, 0, w, Head_Height);
    Head_Cell(p, r, fill);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, text);
    x += w;
  };
  text_cell(room_w, QStringLiteral("Room"), head);
  text_cell(name_w, QStringLiteral("Customer"), head);
  if (alarms) {
    const TImageList& icons = Grid_Images().IMG_24;
    for (int picture : alarm_pictures) {
      const QRect r(x, 0, alarm_w, Head_Height);
      Head_Cell(p, r, head);
      icons.Draw(p, x + (alarm_w - 24) / 2, (Head_Height - 24) / 2, picture);
      x += alarm_w;
    }
  }
  if (outputs)
    for (int io = 1; io <= 9; ++io) text_cell(output_w, QStringLiteral("IO") + QString::number(io), output_head);
  return image;
}

QString Picture_Balloon(const QImage& picture, const QString& text) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return QStringLiteral("<img src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64()) +
         QStringLiteral("\"><br>") + text;
}

QPixmap Warning_Pixmap(int size) {
  return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size);
}

}  // namespace zento

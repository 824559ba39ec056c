#include "pms/windows/pms_button_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace zento {
namespace {

void Draw_Add_Picture(QPainter& p) {
  p.setPen(QPen(QColor(0x1e, 0x6b, 0x1e), 1));
  p.setBrush(QColor(0x3c, 0xb0, 0x3c));
  QPainterPath plus;
  plus.addRect(6, 2, 4, 12);
  plus.addRect(2, 6, 12, 4);
  p.drawPath(plus.simplified());
}

void Draw_Delete_Picture(QPainter& p) {
  p.setPen(QPen(QColor(0xb0, 0x10, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void Draw_Edit_Picture(QPainter& p) {
  // A pencil lying from the lower left to the upper right: its yellow body, the wood and
  // the lead at the tip, the eraser at the end.
  p.setPen(QPen(QColor(0x50, 0x40, 0x10), 1));
  p.setBrush(QColor(0xf0, 0xc0, 0x30));
  p.drawPolygon(QPolygonF({{5.0, 13.0}, {3.0, 11.0}, {11.0, 3.0}, {13.0, 5.0}}));
  p.setBrush(QColor(0xe8, 0xd0, 0xa8));
  p.drawPolygon(QPolygonF({{3.0, 11.0}, {5.0, 13.0}, {1.5, 14.5}}));
  p.setBrush(QColor(0xe0, 0x70, 0x80));
  p.drawPolygon(QPolygonF({{11.0, 3.0}, {13.0, 5.0}, {14.5, 3.5}, {12.5, 1.5}}));
}

}  // namespace

QPixmap Pms_Button_Picture(TPms_Button_Picture picture) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (picture) {
    case TPms_Button_Picture::Add: Draw_Add_Picture(painter); break;
    case TPms_Button_Picture::Delete: Draw_Delete_Picture(painter); break;
    case TPms_Button_Picture::Edit: Draw_Edit_Picture(painter); break;
  }
  return pixmap;
}

}  // namespace zento

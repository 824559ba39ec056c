// A draw grid painted as the room grid paints a row of rooms: each cell from an image list
// with Draw_Cell_With_ImageList, the room number over it and a state mark in a corner.
#include <QPainter>

#include "components/form_base.h"
#include "components/image_drawing_logic.h"
#include "components/my_draw_grid.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// Room states as 24 x 24 door pictures: free, let, alarm, out of order.
TImageList Door_Images() {
  TImageList list(24, 24);
  // The order fixes the index each picture gets in the list. TRoomRow uses its computed state
  // directly as that index, so state 2 must stay the red door and state 3 the grey one.
  const QColor colours[] = {QColor(60, 150, 60), QColor(40, 90, 200), QColor(210, 40, 40), QColor(120, 120, 120)};
  for (const QColor& colour : colours) {
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(colour.darker(150), 1));
    painter.setBrush(colour);
    painter.drawRect(6, 2, 12, 20);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(15, 12), 1, 1);
    list.Add(image);
  }
  return list;
}

TImageList Marks() {
  TImageList list(10, 10);
  QImage key(10, 10, QImage::Format_ARGB32);
  key.fill(Qt::transparent);
  QPainter painter(&key);
  painter.setPen(QPen(QColor(180, 130, 0), 2));
  painter.drawEllipse(1, 1, 5, 5);
  painter.drawLine(5, 5, 9, 9);
  // The painter lets go of the image here, so the key is finished before the list receives it.
  painter.end();
  list.Add(key);
  return list;
}

class TRoomRow : public TFormBase {
 public:
  TRoomRow() {
    resize(660, 200);
    setWindowTitle(QStringLiteral("Draw grid as a room row"));
    auto* grid = new TMyDrawGrid(this);
    grid->setObjectName(QStringLiteral("RoomGrid"));
    grid->setGeometry(10, 10, 640, 180);
    grid->SetColCount(11);
    grid->SetRowCount(4);
    grid->SetDefaultColWidth(56);
    grid->SetDefaultRowHeight(52);
    // Row 0 and column 0 are the titles, as the handler below assumes. Leaving out grid lines, the
    // columns take 60 + 10 x 56 = 620 of the 640 pixels and the rows 22 + 3 x 52 = 178 of 180.
    grid->SetRowHeights(0, 22);
    grid->SetColWidths(0, 60);
    grid->SetRaiseCells(true);
    grid->SetDrawActiveRowLine(true);
    grid->Move_Current(4, 2);
    grid->OnDrawCell = [this](QObject*, int col, int row, QPainter* canvas, QRect rect, TGridDrawState) {
      if (row == 0 || col == 0) {
        canvas->setPen(Qt::black);
        const QString text = row == 0 ? (col == 0 ? QString() : QString::number(col)) : QStringLiteral("%1ος").arg(row);
        canvas->drawText(rect, Qt::AlignCenter, text);
        return;
      }
      // A step of one column adds 7 and a step of one row adds 3; both are 3 modulo 4, so
      // neighbouring cells differ. The current cell, column 4 of row 2, gives 28 + 6 = 34 and so
      // state 2, the alarm.
      const int state = (col * 7 + row * 3) % 4;
      TCellPaint paint;
      paint.image_index = state;
      paint.brush_color = state == 2 ? Rgb_Color(255, 220, 220) : clWindow;
      paint.edge = true;
      paint.edge_kind = state == 3 ? 1 : 0;
      paint.image_place = 0;
      Draw_Cell_With_ImageList(doors_, *canvas, rect, paint);
      canvas->setPen(Qt::black);
      // Drawn after the cell, or the picture would cover it. Row 2, column 4 reads 204, kept 3
      // pixels above the bottom edge.
      canvas->drawText(rect.adjusted(0, 0, 0, -3), Qt::AlignHCenter | Qt::AlignBottom,
                       QString::number(row * 100 + col));
      if (state == 1) Draw_ImageList_Top_Right(marks_, *canvas, rect.adjusted(0, 2, -2, 0), true, 0);
    };
    Run_Loaded_Steps(this);
  }

 private:
  // Both lists are members because the draw handler reads them at each paint, long after the
  // constructor has ended.
  TImageList doors_ = Door_Images();
  TImageList marks_ = Marks();
};

std::unique_ptr<QWidget> Build() { return std::make_unique<TRoomRow>(); }

const gallery::Scene_Registrar registrar{"draw_grid", "draw grid whose cells are painted as rooms", Build};

}  // namespace
}  // namespace zento

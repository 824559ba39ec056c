/*
 * Turns the drawing steps of a cell look into QPainter calls at the cell's place in the grid.
 * Paint_Cell_Look walks the items in order, shifts each rectangle from cell to grid coordinates
 * and either draws it directly or passes it to the helper for images, buttons or texts. The
 * helpers change pen, brush and font freely, because the caller saves the painter first and
 * restores it at the end.
 */
#include "mainwindow/views/grid_cell_painter.h"

#include <QFontMetrics>
#include <QPen>

#include "components/image_drawing_logic.h"

namespace zento {

namespace {

void Paint_Cell_Image(QPainter& painter, const TCell_Item& item, const QRect& r) {
  const TGrid_Images& images = Grid_Images();
  // Png_Col has to be handled first: List() returns null for it, and the line after this block
  // dereferences the result. Places without a case of their own here are drawn centred.
  if (item.List == TGrid_Image_List::Png_Col) {
    switch (item.Place) {
      case TImage_Place::Top_Center: Draw_Png_Top_Center(images.Png_Col, painter, r, true, item.Index); break;
      case TImage_Place::XY: Draw_Png_XY(images.Png_Col, painter, r.left(), r.top(), item.Index); break;
      case TImage_Place::Bottom_Center_Offset:
        Draw_Png_Bottom_Center_Offset(images.Png_Col, painter, r, item.Dx, item.Dy, true, item.Index);
        break;
      default: Draw_Png_Center(images.Png_Col, painter, r, true, item.Index); break;
    }
    return;
  }
  const TImageList& list = *images.List(item.List);
  switch (item.Place) {
    case TImage_Place::Center: Draw_ImageList_Center(list, painter, r, true, item.Index); break;
    case TImage_Place::Top_Center: Draw_ImageList_Top_Center(list, painter, r, true, item.Index); break;
    case TImage_Place::Top_Left: Draw_ImageList_Top_Left(list, painter, r, true, item.Index); break;
    case TImage_Place::Top_Right: Draw_ImageList_Top_Right(list, painter, r, true, item.Index); break;
    case TImage_Place::Right_Center: Draw_ImageList_Right_Center(list, painter, r, true, item.Index); break;
    case TImage_Place::Left_Center: Draw_ImageList_Left_Center(list, painter, r, item.Dx, true, item.Index); break;
    case TImage_Place::Bottom_Left: Draw_ImageList_Bottom_Left(list, painter, r, true, item.Index); break;
    case TImage_Place::Bottom_Right: Draw_ImageList_Bottom_Right(list, painter, r, true, item.Index); break;
    case TImage_Place::Bottom_Left_Offset:
      Draw_ImageList_Bottom_Left_Offset(list, painter, r, item.Dx, item.Dy, true, item.Index);
      break;
    case TImage_Place::Bottom_Right_Offset:
      Draw_ImageList_Bottom_Right_Offset(list, painter, r, item.Dx, item.Dy, true, item.Index);
      break;
    case TImage_Place::Bottom_Center_Offset:
      Draw_ImageList_Bottom_Center_Offset(list, painter, r, item.Dx, item.Dy, true, item.Index);
      break;
    case TImage_Place::XY: Draw_ImageList_XY(list, painter, r.left(), r.top(), true, item.Index); break;
  }
}

void Paint_Cell_Button(QPainter& painter, const TCell_Item& item, const QRect& r) {
  TCellPaint paint;
  paint.edge = true;
  paint.edge_kind = item.Pressed ? 1 : 0;
  paint.image_index = item.Index;
  paint.brush_color = item.Colour;
  paint.pen_color = Button_Pen_Colour;
  paint.shrink_x = 2;
  paint.shrink_y = 2;
  paint.image_place = 1;
  if (item.List == TGrid_Image_List::Png_Col)
    Draw_Cell_With_Png(Grid_Images().Png_Col, painter, r, paint);
  else
    Draw_Cell_With_ImageList(*Grid_Images().List(item.List), painter, r, paint);
}

void Paint_Cell_Text(QPainter& painter, const TCell_Item& item, const QRect& r, const QFont& base) {
  // A copy, so the size and weight of one text do not carry over to the next item, which starts
  // from the grid's font again.
  QFont font = base;
  font.setPointSize(item.Point_Size);
  font.setBold(item.Bold);
  painter.setFont(font);
  painter.setPen(To_QColor(item.Colour));
  QString text = item.Text;
  // Texts may use a carriage return as line break, while QPainter breaks lines at a line feed.
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Measured with the font just set, bold and size included; the base font would give another
  // width.
  if (item.Elide) text = QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width());
  painter.drawText(r, item.Flags, text);
}

}  // namespace

void Paint_Cell_Look(QPainter& painter, const QRect& cell, const TCell_Look& look, const QFont& font) {
  painter.save();
  // One pixel more at the right and bottom: drawRect with a 1 pixel pen around a 100 x 20
  // rectangle also touches column 100 and row 20, which a clip to the bare cell would cut off.
  painter.setClipRect(cell.adjusted(0, 0, 1, 1));
  for (const TCell_Item& item : look.Items) {
    // An item at (2, 3) in a cell whose corner is at (100, 40) is painted at (102, 43).
    const QRect r = item.Rect.translated(cell.topLeft());
    switch (item.Kind) {
      case TCell_Item::TKind::Fill:
        // clNone stands for no fill, so what lies beneath stays visible.
        if (item.Colour != clNone) painter.fillRect(r, To_QColor(item.Colour));
        break;
      case TCell_Item::TKind::Frame:
        painter.setPen(QPen(To_QColor(item.Colour), item.Pen_Width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        break;
      case TCell_Item::TKind::Image: Paint_Cell_Image(painter, item, r); break;
      case TCell_Item::TKind::Button: Paint_Cell_Button(painter, item, r); break;
      case TCell_Item::TKind::Text: Paint_Cell_Text(painter, item, r, font); break;
      case TCell_Item::TKind::Dotted_Line:
        painter.setPen(QPen(To_QColor(item.Colour), 1, Qt::DotLine));
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
        break;
    }
  }
  painter.restore();
}

}  // namespace zento

/*
 * Draws the cells of the arriving groups tree in layers: first the normal item from the style,
 * then the marks that depend on the record, and the grid lines last. The record behind the index
 * decides the marks: a group gets a red count and, for a PMS day group, a green label, while a
 * customer gets an id, pictures or a row of keys according to the column. Where a group's marks
 * share the cell with its text, the text is drawn separately in a narrower space. An index without
 * a record gets just the item and the lines.
 */
#include "people/windows/groups_cell_painter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include "core/guests/staff.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "mainwindow/views/grid_images.h"
#include "people/windows/form_groups_logic.h"
#include "people/windows/models/groups_tree_model.h"

namespace zento {

namespace {

// The KIND of the staff member owning the room's first owned slot; -1 for none.
int First_Staff_Kind(int32_t room_aa) {
  // AA 0 means no room and skips the search; an AA that is not found ends in -1 as well.
  const TRoom* room = room_aa ? Get_Room_By_AA(room_aa) : nullptr;
  if (!room) return -1;
  for (int n = 1; n <= 7; ++n)
    if (const TStaffRec* owner = room->Slot(n).STAFF_OWNER) return owner->KIND;
  return -1;
}

// Centres in height only, the caller gives the left edge: a 16 pixel image in a 20 pixel row
// starts 2 pixels below the top.
void Draw_Centred(QPainter* painter, const QRect& rect, const QImage& image, int left) {
  painter->drawImage(left, rect.top() + (rect.height() - image.height()) / 2, image);
}

}  // namespace

// The model is kept as a plain pointer and asked for records in paint, so it must outlive the
// painter, and the view must pass indexes of this very model.
TGroups_Cell_Painter::TGroups_Cell_Painter(TGroups_Tree_Model* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void TGroups_Cell_Painter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const TArrival_Rec* record = model_->Record(index);
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const bool customer = record && record->Kind == ARRIVAL_KIND_CUSTOMER;
  // A group's dates (and the built-in group's name) leave room for the count and the PMS
  // mark at the right: the cell is drawn without its text, then the text beside them.
  int reserve = 0;
  // The 90 pixels are 40 for the count plus 50 for the PMS label; without the label 40 are enough.
  // These widths must agree with the rectangles drawn further down.
  if (record && !customer && index.column() == Groups_Col_Dates) {
    cell.text = index.data(Groups_Dates_Role).toString();
    reserve = index.data(Groups_Auto_Pms_Role).toBool() ? 90 : 40;
  }
  if (record && !customer && index.column() == Groups_Col_Name && record->AA == 0) reserve = 40;
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  if (reserve == 0) {
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
  } else {
    // The text is saved before it is cleared, so the style paints background and selection without
    // it and it is not drawn twice.
    const QString text = cell.text;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    // A 200 pixel text area with 90 reserved leaves 110, and a longer text is cut with an
    // ellipsis.
    const QRect text_rect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).adjusted(0, 0, -reserve, 0);
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(cell.font).elidedText(text, Qt::ElideRight, text_rect.width()));
    painter->restore();
  }

  painter->save();
  const QRect r = option.rect;
  if (record && !customer) {
    const QString count = QStringLiteral("#") + QString::number(index.data(Groups_Count_Role).toInt());
    // The same cases that set reserve above; if the two conditions differ, the count is painted
    // over the text.
    const bool count_here = index.column() == Groups_Col_Dates || (index.column() == Groups_Col_Name && record->AA == 0);
    if (count_here) {
      painter->setPen(Qt::red);
      painter->drawText(QRect(r.right() - 40, r.top(), 40, r.height()), Qt::AlignRight | Qt::AlignVCenter, count);
    }
    if (index.column() == Groups_Col_Dates && index.data(Groups_Auto_Pms_Role).toBool()) {
      QFont bold = cell.font;
      bold.setBold(true);
      painter->setFont(bold);
      painter->setPen(QColor(0, 128, 0));
      // Starts 90 pixels from the right and is 50 wide, so it ends just where the count's
      // rectangle begins.
      painter->drawText(QRect(r.right() - 90, r.top(), 50, r.height()), Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("*PMS*"));
    }
  } else if (customer) {
    const TGrid_Images& images = Grid_Images();
    switch (index.column()) {
      case Groups_Col_Name:
        if (record->Cust.PMS_AA != 0) {
          QFont small = cell.font;
          small.setPointSize(7);
          painter->setFont(small);
          painter->setPen(Qt::blue);
          painter->drawText(r.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter,
                            Groups_Pms_Id_Text(record->Cust.PMS_AA));
        }
        break;
      case Groups_Col_Room: {
        // A negative image number means there is nothing to draw. The staff kind is looked up in
        // the live room, while the let flag comes from the record.
        const int image = Groups_Occupant_Image(record->Cust.Room_Rented != 0, First_Staff_Kind(record->Cust.ROOM_AA));
        if (image >= 0) Draw_Centred(painter, r, images.IMG_16.Image(image), r.right() - 17);
        break;
      }
      case Groups_Col_Hold:
        if (record->Cust.ON_HOLD)
          Draw_Centred(painter, r, images.IMG_16.Image(Groups_Hold_Image), r.left() + (r.width() - 16) / 2);
        break;
      case Groups_Col_Keys: {
        // Seven keys at a step of 10 pixels make a band of 70; in a column 90 wide it starts 10
        // pixels from the left.
        const int band = r.left() + (r.width() - 70) / 2;
        for (int n = 0; n < 7; ++n)
          Draw_Centred(painter, r, images.IMG_7x12.Image(Groups_Key_Image(record->Cust.KEYS[static_cast<size_t>(n)])),
                       band + n * 10);
        break;
      }
      default: break;
    }
  }
  // Grid lines.
  painter->setPen(QColor(0xD0, 0xD0, 0xD0));
  // Only the bottom and right edges are drawn, as the neighbouring cells supply the other two.
  painter->drawLine(r.bottomLeft(), r.bottomRight());
  painter->drawLine(r.topRight(), r.bottomRight());
  painter->restore();
}

}  // namespace zento

/*
 * Turns the look decided by Picker_Item_Look into what a list item shows. The room's facts go into
 * a plain struct, the returned marks become a row of 16-pixel cells, and their pictures are
 * painted into one transparent pixmap that becomes the item's icon. A family room also gets a
 * yellow background.
 */
#include "roomwindows/room_picker_items.h"

#include <QIcon>
#include <QListWidgetItem>
#include <QPainter>
#include <QPixmap>

#include "components/color_logic.h"

namespace zento {
namespace {

constexpr int Mark_Size = 16;

QString Mark_Picture(TPicker_Mark mark) {
  switch (mark) {
    case TPicker_Mark::Pms: return QStringLiteral(":/roomwindows/pms.png");
    case TPicker_Mark::Staff_Key: return QStringLiteral(":/roomwindows/staff_key.png");
    case TPicker_Mark::Rented: return QStringLiteral(":/roomwindows/rented.png");
    case TPicker_Mark::Twin: return QStringLiteral(":/roomwindows/twin.png");
    case TPicker_Mark::None: break;
  }
  return {};
}

}  // namespace

void Dress_Picker_Item(QListWidgetItem& item, const TPicker_Room& room, bool prot_sync, bool copy_to) {
  TPicker_Item_Facts facts;
  facts.Is_Virtual = room.Is_Virtual;
  facts.Pms_Enabled = room.Pms_Enabled;
  facts.Staff_Key = room.Staff_Key;
  facts.Is_Rented = room.Is_Rented;
  facts.Is_Twin = room.Twin_AA != 0;
  const TPicker_Item_Look look = Picker_Item_Look(facts, prot_sync, copy_to);
  if (look.Yellow) item.setBackground(To_QColor(static_cast<TColor>(Picker_Family_Colour)));

  // One column a mark, kept in place when empty so that the texts line up.
  QList<TPicker_Mark> columns;
  if (look.Pms_Column) columns.append(look.Pms_Mark);
  columns.append(look.Key_Mark);
  if (copy_to) columns.append(look.Twin_Mark);
  // The key mark's column is always present, so the width is never zero: 16 pixels with both flags
  // off, 48 with both on.
  QPixmap icon(Mark_Size * static_cast<int>(columns.size()), Mark_Size);
  // A new pixmap has undefined content, so cells without a mark must be cleared first.
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  for (int i = 0; i < columns.size(); ++i) {
    const QString picture = Mark_Picture(columns[i]);
    if (!picture.isEmpty()) painter.drawPixmap(i * Mark_Size, 0, Mark_Size, Mark_Size, QPixmap(picture));
  }
  painter.end();
  item.setIcon(QIcon(icon));
}

}  // namespace zento

/*
 * Turns a room's sharing data into texts for the debug window and picks the room to refresh.
 * Debug_Sharing_Cells first collects the used sharers, then sizes the table, then fills it: column
 * 0 takes the labels and one row per key slot, and each used sharer takes the next column with its
 * id, name and keys. Slots count from 1 while the room's arrays start at 0, so array access goes
 * through Slot_Index.
 */
#include "workstation/windows/form_debug_sharing_logic.h"

#include <QStringList>

#include <algorithm>

#include "workstation/ws_links.h"
#include "workstation/ws_model.h"

namespace zento::ws {

namespace {

std::size_t Slot_Index(int slot) { return static_cast<std::size_t>(slot - 1); }

// Column 0 of a slot's row: its key id, or what its key package holds, and its share list.
QString Slot_Row_Text(const TRoom& room, int slot) {
  const int32_t key = room.KEY[Slot_Index(slot)];
  const int32_t slot_key = room.Key_Id[Slot_Index(slot)];
  QString text = key != 0 ? QString::number(key) : QStringLiteral(" ");
  // A package replaces the key number, and a leading space then tells that KEY is set. With KEY
  // 120 the text is " p_wri" if Key_Id is set, else " p_cls"; without KEY it is "p_wri 45" for
  // Key_Id 45, else "p_cls".
  if (room.State(DS_SLOT_PACKAGE + slot - 1)) {
    if (key != 0 && slot_key != 0)
      text = QStringLiteral(" p_wri");
    else if (slot_key != 0)
      text = QStringLiteral("p_wri ") + QString::number(slot_key);
    else if (key != 0)
      text = QStringLiteral(" p_cls");
    else
      text = QStringLiteral("p_cls");
  }
  const QString shares = Slot_Share_Text(&room, slot);
  // Key 120 with the share text "E[101],102" gives "120-E[101],102".
  return shares.isEmpty() ? text : text + QLatin1Char('-') + shares;
}

// A sharer's key, with the room's slot that holds it.
QString Sharer_Key_Text(const TRoom& room, int32_t key) {
  QString text = QString::number(key);
  // The first slot holding the key wins: key 120 in slot 3 gives "120 (3)", and a key in no slot
  // stays a bare number.
  for (int slot = 1; slot <= Key_Slots; ++slot)
    if (room.KEY[Slot_Index(slot)] == key) return text + QStringLiteral(" (") + QString::number(slot) + QLatin1Char(')');
  return text;
}

}  // namespace

QString Slot_Share_Text(const TRoom* room, int slot) {
  // The range is tested before Slot_Index, where slot 0 would wrap to a huge index.
  if (!room || slot < 1 || slot > Key_Slots) return {};
  const TShare_List_Ref& list = room->Slot_Shares[Slot_Index(slot)];
  if (!list || list->empty()) return {};
  QStringList rooms;
  for (int32_t aa : *list)
    rooms << (aa == room->AA ? QLatin1Char('[') + Room_Number_Text(room) + QLatin1Char(']') : Room_AA_Text(aa));
  return (room->Slot_Owned[Slot_Index(slot)] ? QStringLiteral("E") : QString()) + rooms.join(QLatin1Char(','));
}

QString Debug_Sharing_Caption(const TRoom& room) {
  QString caption = QStringLiteral("Sharing Debug of room No: ") + Room_Number_Text(&room) + QStringLiteral(", pSharing") +
                    (room.pSharing ? QStringLiteral("<>") : QStringLiteral("=")) + QStringLiteral("nil") +
                    QStringLiteral(", Family_List") +
                    (room.Family_List ? QLatin1Char('=') + Family_List_Text(&room) : QStringLiteral("=nil"));
  if (room.Parent_Room) caption += QStringLiteral(", Parent_Room=") + Room_Number_Text(room.Parent_Room);
  return caption;
}

QString TDebug_Sharing_Cells::Cell(int col, int row) const {
  if (col < 0 || col >= Cols || row < 0 || row >= Rows) return {};
  return Cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

TDebug_Sharing_Cells Debug_Sharing_Cells(const TRoom& room, int cols) {
  std::vector<const TSharer*> sharers;
  if (room.pSharing)
    for (const auto& sharer : *room.pSharing)
      if (sharer && sharer->Used) sharers.push_back(sharer.get());

  TDebug_Sharing_Cells grid;
  // Column 0 is for labels, so 8 sharers need 9 columns.
  grid.Cols = std::max({cols, TDebug_Sharing_Cells::First_Cols, 1 + static_cast<int>(sharers.size())});
  // Twelve rows hold 7 keys from row 5 on; a sharer with 9 keys raises the count to 14.
  for (const TSharer* sharer : sharers)
    grid.Rows = std::max(grid.Rows, TDebug_Sharing_Cells::Key_Row + static_cast<int>(sharer->Keys.size()));
  // Allocated once both sizes are final, since the cell lambda below indexes without a check.
  grid.Cells.assign(static_cast<std::size_t>(grid.Cols), std::vector<QString>(static_cast<std::size_t>(grid.Rows)));
  auto cell = [&grid](int col, int row) -> QString& {
    return grid.Cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
  };

  cell(0, 0) = QStringLiteral("PMS_AA ->");
  cell(0, 2) = QStringLiteral("Staff ->");
  cell(0, 4) = QStringLiteral("Keys");
  for (int slot = 1; slot <= Key_Slots; ++slot) cell(0, TDebug_Sharing_Cells::Key_Row + slot - 1) = Slot_Row_Text(room, slot);

  if (!room.pSharing || room.pSharing->empty()) {
    cell(1, 1) = room.CUSTOMER_NAME;
    return grid;
  }
  for (std::size_t n = 0; n < sharers.size(); ++n) {
    const int col = static_cast<int>(n) + 1;
    cell(col, 0) = QString::number(sharers[n]->PMS_AA);
    cell(col, 1) = sharers[n]->NAME;
    // The row follows the order of the sharer's own key list, not the slot in column 0; the slot
    // is the number in brackets.
    for (std::size_t k = 0; k < sharers[n]->Keys.size(); ++k)
      cell(col, TDebug_Sharing_Cells::Key_Row + static_cast<int>(k)) = Sharer_Key_Text(room, sharers[n]->Keys[k]);
  }
  return grid;
}

TRoom* Sharing_Room_To_Refresh(int32_t shown_aa, int32_t room_aa) {
  TRoom* room = Get_Room_By_AA(room_aa);
  if (!room) return nullptr;
  if (room_aa == shown_aa) return room;
  if (room->Twin && room->Twin->AA == shown_aa) return room->Twin;
  return nullptr;
}

}  // namespace zento::ws

#pragma once
// What the sharing debug window (form_debug_sharing.h) shows for one room: its
// caption and the texts of its grid (the room's sharers with their keys, the keys of its
// slots and the share lists of those slots), and which room a message 1631 refreshes.
// Over the workstation's model; main thread only.

#include <QString>

#include <cstdint>
#include <vector>

#include "workstation/ws_room.h"

namespace zento::ws {

// A share list's text for a slot 1..7: empty without a list or with an empty one;
// otherwise "E" when the room owns the slot, then the number texts of the list's rooms
// joined by ",", the room itself as "[" + number text + "]".
QString Slot_Share_Text(const TRoom* room, int slot);

// "Sharing Debug of room No: " + number text + ", pSharing<>nil" (or "=nil") +
// ", Family_List=" + its text (or "=nil") + ", Parent_Room=" + the parent's number text
// when it has one.
QString Debug_Sharing_Caption(const TRoom& room);

// The grid's texts, column by column.
struct TDebug_Sharing_Cells {
  static constexpr int First_Cols = 7;
  static constexpr int First_Rows = 12;
  static constexpr int Key_Row = 5;  // slot 1's row; the sharers' keys start here too
  int Cols = First_Cols;
  int Rows = First_Rows;
  std::vector<std::vector<QString>> Cells;  // [col][row]
  QString Cell(int col, int row) const;
};
// cols: the columns the grid has now (it grows, never shrinks, while the window lives).
TDebug_Sharing_Cells Debug_Sharing_Cells(const TRoom& room, int cols = TDebug_Sharing_Cells::First_Cols);

// Message 1631 for the room of an AA: the room to show again, when it is the room shown,
// or a room whose twin is the room shown (then that twin); else none. The room is looked
// up by its AA, never taken from the message.
TRoom* Sharing_Room_To_Refresh(int32_t shown_aa, int32_t room_aa);

}  // namespace zento::ws

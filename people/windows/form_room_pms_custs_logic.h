#pragma once
// What the room PMS customers window and the sharing debug window decide: the texts in the
// language, the guests' rows with the mask of their keys in the room's slots, the debug
// line of the slots, what a workstation's change notice (1644) does to the rows, and the
// sharing debug window's caption and grid cells. The windows are form_room_pms_custs.h and
// form_debug_sharing.h.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/date_time.h"

namespace zento {

struct TRoom;

struct TRoom_Pms_Custs_Texts {
  QString Caption;     // with the room number
  QString Arrival, Departure, Customer, Code;
  QString Remove, Move;
  QString Remove_Question;
};
TRoom_Pms_Custs_Texts Room_Pms_Custs_Texts(int language, const QString& room_number);

// The mask of a guest's keys in the room's slots: for each of his key ids the first slot
// 1..7 whose key id it is sets bit slot-1, or whose waiting package carries it (slot key
// id differing) sets bit slot+6. package_ids: the key id inside each slot's package, 0 for
// none.
int32_t Guest_Keys_Mask(const std::array<int32_t, 7>& slot_ids, const std::array<uint32_t, 7>& package_ids,
                        const QList<int32_t>& guest_keys);
// The picture a slot shows in the keys column: 5 the package, 0 the key, -1 none.
int Guest_Key_Picture(int32_t mask, int slot);

struct TPms_Cust_Row {
  int32_t PMS_AA = 0;
  QString Name;
  TDateTime Arrive = 0;
  TDateTime Leave = 0;
  int32_t Keys = 0;
};
// The rows of the room's PMS guests, in their order; the row of one guest (false: he is
// not among them).
std::vector<TPms_Cust_Row> Pms_Cust_Rows(const TRoom* room);
bool Pms_Cust_Row_Of(const TRoom* room, int32_t pms_aa, TPms_Cust_Row& row);
// The slots as the debug line shows them: the key id, "p" + the package's key id, or
// "p_cls" for a cleared package, joined by ",".
QString Pms_Custs_Debug_Line(const TRoom* room);

// What a change notice does to the window of room this_aa (twin_aa its twin, 0 none):
// kind 1 added, 2 moved, 3 removed; left_aa the room he left, came_aa the room he came to.
struct TPms_Cust_Notice_Step {
  bool Close_Move_Window = false;
  bool Delete_Row = false;   // his row goes
  bool Refresh_Row = false;  // his row is updated or added, or deleted when he is not a guest
};
TPms_Cust_Notice_Step Pms_Cust_Notice_Step(uint8_t kind, int32_t left_aa, int32_t came_aa, int32_t this_aa,
                                           int32_t twin_aa);

// The sharing debug window's caption.
QString Sharing_Debug_Caption(const TRoom* room);
// Its grid: columns of rows, as the cells read.
struct TSharing_Debug_Grid {
  int Cols = 7;
  int Rows = 12;
  std::vector<std::vector<QString>> Cells;  // [col][row]
  QString Cell(int col, int row) const;
};
TSharing_Debug_Grid Sharing_Debug_Grid(const TRoom* room);
// A 1634 notice: the room to show again, or none when the notice is for another room.
TRoom* Sharing_Debug_Room(int32_t shown_aa, uintptr_t wParam, intptr_t lParam);

}  // namespace zento

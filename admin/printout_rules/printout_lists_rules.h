#pragma once
// The printouts' list radios and the room lists (rooms by cleaning, letting or
// out-of-order state), built over plain rows in the order the caller gives them.

#include <QString>

#include <vector>

#include "admin/printout_rules/printout_table.h"

namespace zento {

// The list radios' tags.
enum TPrintout_Tag : int {
  Printout_Dirty = 1,
  Printout_Service = 2,
  Printout_Staff = 3,
  Printout_Rented = 5,
  Printout_Free = 6,
  Printout_Wakeup = 7,
  Printout_Devices = 8,
  Printout_Out_Of_Order = 9,
  Printout_Clean = 10,
  Printout_Free_Clean = 11,
};

// The caption of a list radio (empty for an unknown tag).
QString Printout_Radio_Caption(int tag, int language);
// The six room lists.
bool Is_Room_List_Tag(int tag);

// A room or device as the lists read it.
struct TPrintout_Room {
  QString text;          // the room's number text
  int kind = 0;          // device kind; 0 a room
  bool is_virtual = false;
  bool need_clean = false;
  bool is_rented = false;
  bool out_of_order = false;
};

// Whether a room counts in a room list: a room (kind 0), not virtual, meeting the list's
// condition.
bool Printout_Room_Selected(int tag, const TPrintout_Room& room);

// The room list of `tag`: 10 columns of ceil(n / 10) rows filled column by column, then
// cut to the columns used (one empty cell when nothing is selected).
TPrintout_Table Build_Room_List(int tag, const std::vector<TPrintout_Room>& rooms, int language,
                                TPrintout_Program program);

// The repairs room box's order: the decimal text of the room number, its first half when
// longer than 4 characters, left-padded with "0" to 4, compared without regard to case; on
// a tie the longer number text first.
QString Room_Order_Key(int room_name);
bool Room_Order_Less(int room_name_a, int room_name_b);

}  // namespace zento

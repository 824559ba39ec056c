#pragma once
// What the workstation's main window decides about its two live grids, over the model's
// lists: which cells a change of a room repaints (message 1615), the rows that follow the
// lists, the sort and the floor filter of the room grid, the search by customer or room
// number, the data of the staff and sharers hints, and what a press and release of a
// clickable cell reports (the area kinds 1..9 of the alarm and status cells, 10..18 of the
// output columns). What a released area sends is the requests' (main_requests_logic.h).
//
// Main thread; every walk takes the list's lock and releases it before it returns.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "mainwindow/views/grid_layout_logic.h"
#include "workstation/ws_room.h"

namespace zento::ws {

using zento::TRow_Repaint;

// The grids by number, as the handlers name them.
enum : int { ROOM_GRID = 0, SPECIAL_GRID = 1 };

// --- message 1615
struct TPresency_Repaint {
  int Grid = ROOM_GRID;
  int Row = -1;  // -1: nothing to repaint
  TRow_Repaint Cells;
  bool Nothing() const { return Row < 0 || Cells.Nothing(); }
};
// The cells of the room's row that the column bits repaint: a room of kind 0 in
// Grid_Rooms_List, a device in Devices_List (row = index + 1); nothing for zero bits, a
// room of kind -1 or a room in neither list.
TPresency_Repaint Room_Presency_Repaint(int32_t room_aa, uint32_t bits, const TGrid_Layout& layout);

// --- rows
// The row count of a grid for a list of `entries`: never below 2 (the title and one row).
int Grid_Row_Count(int entries);
// The room or device of a grid row (1..), null for the title row or a row past the list.
TRoom* Grid_Row_Room(int grid, int row);
int Grid_Entries(int grid);

// --- sorting: 0 by room, 1 by customer, 2 by customer descending (BTN_ASC's image)
// Takes the sort; from_menu and the same sort as before: false and nothing changes.
// Otherwise sorts Grid_Rooms_List (when it holds more than one room) and gives true.
bool Set_Grid_Sort(int mode, bool from_menu);

// --- the floor filter
// The filter of Orofos_Edit's text: its number, -1 when it is none.
int16_t Floor_Filter_Of_Text(const QString& text);
// A new filter rebuilds Grid_Rooms_List from Rooms_List with the rooms of the floor
// (every room of kind 0 for -1), sorted by the current sort; true when it changed.
bool Apply_Floor_Filter(int16_t filter);

// --- search: mode 0 by customer, 1 by room number
// Label_Search's caption for the mode in the language.
QString Search_Caption(int mode, int language);
// What Search_Edit accepts in the mode: digits only by room, anything by customer.
bool Search_Accepts(int mode, const QString& text);
// The grid row (1..) of the room the text finds, -1 none.
int Search_Grid_Row(int mode, const QString& text);

// --- clickable areas
// The area kind of a column (0: not clickable): in the room grid's normal layout 1
// clean/dirty (column 1), 9 make-my-room (2), 2 A/C switch (5), 3 out of order (6), 8
// need-service (7), 4 bath (9), 5 break-in (11), 6 fire (12); in its output monitor 3 (1);
// in the special grid 2 (5), 4 (6), 5 (8), 6 (9); output column k (1..9) 9 + k.
int Room_Area_Kind(const TGrid_Layout& layout, int col);
int Special_Area_Kind(const TGrid_Layout& layout, int col);

// --- hints (columns 3 and 4 of a room row)
struct TStaff_Hint_Data {
  QString Caption;  // "Στοιχεία υπαλλήλου"
  QString Surname;
  QString Name;
  double Created = 0;
};
struct TSharer_Hint_Data {
  QString Name;
  double Arrival = 0;
  double Departure = 0;
  int32_t PMS_AA = 0;
  // Key slots 1..7: the slot's key belongs to this sharer.
  std::array<bool, Key_Slots> Own_Slots{};
};
// The staff hint of column 3: the internal reader holds a staff member's key (a staff
// kind with a staff AA that the staff list knows).
std::optional<TStaff_Hint_Data> Staff_Hint_Of(const TRoom& room, int col);
// The sharers hint of column 3 or 4: the sharer the reader read (by its PMS_AA), else
// the room's first sharer; none for a room without sharers.
std::optional<TSharer_Hint_Data> Sharer_Hint_Of(const TRoom& room, int col);

}  // namespace zento::ws

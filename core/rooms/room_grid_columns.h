#pragma once
// Where the outputs sit in the two room grids of the main window (the room grid and
// the special-devices grid), from the settings TEMP_SHOW, NORMAL_IO and MON_IO. Main
// thread.

#include <cstdint>

namespace zento {

struct TRoom_Grid_Columns {
  // Output columns of the room grid: ROOM_FIRST_IO_COL .. + 8 (15 with the temperature
  // column, else 14); shown with NORMAL_IO.
  int ROOM_FIRST_IO_COL = 15;
  // Output columns of the special-devices grid: SPECIAL_FIRST_IO_COL .. + 8 (12 or 11).
  int SPECIAL_FIRST_IO_COL = 12;
  // The clickable columns (bit c for column c) of the room grid, of the room grid with
  // column 0, and of the special-devices grid; with NORMAL_IO the output columns too.
  uint32_t ROOM_CLICK_COLS = 0x1AE6;
  uint32_t ROOM_CLICK_COLS0 = 0x1AE7;
  uint32_t SPECIAL_CLICK_COLS = 0x360;
};

extern TRoom_Grid_Columns Room_Grid_Columns;

// Computes Room_Grid_Columns from the settings; at start and whenever TEMP_SHOW or
// NORMAL_IO change.
void Init_Room_Grid_Columns();

// Column counts of the two grids: 11 and 10 with MON_IO; else with NORMAL_IO the first
// output column + 9; else 15 and 12 with TEMP_SHOW, otherwise 14 and 11.
int Room_Grid_Col_Count();
int Special_Grid_Col_Count();

// The output shown in output column 1..9: column 1 shows output 3, column 2 output 1,
// column 3 output 2, the others their own number.
int IO_Index_Of_Column(int column);

}  // namespace zento

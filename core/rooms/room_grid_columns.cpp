/*
 * Derives the column layout of two grids from the settings. Init_Room_Grid_Columns stores it in
 * the shared Room_Grid_Columns; the column counts read the settings afresh but take the first
 * output column from there, so Init must run first after a change.
 */
#include "core/rooms/room_grid_columns.h"

#include "core/rooms/room.h"
#include "core/settings.h"

namespace zento {

TRoom_Grid_Columns Room_Grid_Columns;

namespace {

constexpr uint32_t Room_Click_Cols = 0x1AE6;     // columns 1, 2, 5, 6, 7, 9, 11, 12
constexpr uint32_t Special_Click_Cols = 0x360;   // columns 5, 6, 8, 9

// The set with the nine output columns from `first` that a 32-bit set can hold.
uint32_t With_Output_Columns(uint32_t set, int first) {
  // The range check keeps the shift below 32, beyond which it would be undefined.
  for (int column = first; column < first + IO_Count; ++column)
    if (column >= 0 && column <= 31) set |= 1u << column;
  return set;
}

}  // namespace

void Init_Room_Grid_Columns() {
  TRoom_Grid_Columns& columns = Room_Grid_Columns;
  columns.ROOM_FIRST_IO_COL = Settings.TEMP_SHOW ? 15 : 14;
  columns.SPECIAL_FIRST_IO_COL = Settings.TEMP_SHOW ? 12 : 11;
  columns.ROOM_CLICK_COLS = Room_Click_Cols;
  columns.SPECIAL_CLICK_COLS = Special_Click_Cols;
  if (Settings.NORMAL_IO) {
    // With TEMP_SHOW the outputs take columns 15 to 23, making the room set 0xFF9AE6.
    columns.ROOM_CLICK_COLS = With_Output_Columns(columns.ROOM_CLICK_COLS, columns.ROOM_FIRST_IO_COL);
    columns.SPECIAL_CLICK_COLS =
        With_Output_Columns(columns.SPECIAL_CLICK_COLS, columns.SPECIAL_FIRST_IO_COL);
  }
  // Taken last, so that it includes any output columns added above.
  columns.ROOM_CLICK_COLS0 = columns.ROOM_CLICK_COLS | 1u;
}

int Room_Grid_Col_Count() {
  // MON_IO takes precedence over NORMAL_IO, so no output columns are counted.
  if (Settings.MON_IO) return 11;
  if (Settings.NORMAL_IO) return Room_Grid_Columns.ROOM_FIRST_IO_COL + IO_Count;
  return Settings.TEMP_SHOW ? 15 : 14;
}

int Special_Grid_Col_Count() {
  if (Settings.MON_IO) return 10;
  if (Settings.NORMAL_IO) return Room_Grid_Columns.SPECIAL_FIRST_IO_COL + IO_Count;
  return Settings.TEMP_SHOW ? 12 : 11;
}

int IO_Index_Of_Column(int column) {
  switch (column) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return column;
  }
}

}  // namespace zento

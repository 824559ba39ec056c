/*
 * Tracks one button press from mouse down to release. Crossing a cell clears only the coordinates:
 * the press stays on, but Mouse_Up then finds row_ at -1 and returns no row.
 */
#include "mainwindow/views/grid_press_logic.h"

namespace zento {

bool TGrid_Press::Mouse_Down(bool left_button, int col, int row, TColumn_Set clickable) {
  if (left_button && row > 0 && Has_Column(clickable, col)) {
    pressed_ = true;
    col_ = col;
    row_ = row;
    return true;
  }
  pressed_ = false;
  action_ = 0;
  return false;
}

bool TGrid_Press::Cell_Crossed(int col, int row) {
  col_ = -1;
  row_ = -1;
  return pressed_ && col != -99 && row != -99;
}

std::optional<int> TGrid_Press::Mouse_Up(int col) {
  std::optional<int> row;
  if (pressed_ && row_ > 0 && col == col_) row = row_;
  pressed_ = false;
  action_ = 0;
  return row;
}

}  // namespace zento

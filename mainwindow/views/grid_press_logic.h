#pragma once
// The press of a button cell in the live grids: the left button goes down on a clickable
// column of a row, the pressed cell draws its button sunken while the mouse stays inside
// it, and the release over the same column runs the button's action. Leaving or entering
// a cell forgets the pressed cell (the press then does nothing), and every release ends
// the press. Each grid has its own.

#include <optional>

#include "mainwindow/views/grid_layout_logic.h"

namespace zento {

class TGrid_Press {
 public:
  // A button went down on (col, row): a press starts for the left button on a row below
  // the header and a clickable column; anything else ends one. True when one started.
  bool Mouse_Down(bool left_button, int col, int row, TColumn_Set clickable);
  // The press names that cell (drawn pressed while the mouse is inside its button).
  bool Press_Here(int col, int row) const { return pressed_ && col == col_ && row == row_; }
  // The mouse entered or left a cell (-99: no cell): the pressed cell is forgotten. True
  // when that cell is to be repainted (a press is on).
  bool Cell_Crossed(int col, int row);
  // The button came up over column col: the pressed row when the release counts (same
  // column, a row below the header); the press ends in every case.
  std::optional<int> Mouse_Up(int col);

  bool Pressed() const { return pressed_; }
  int Col() const { return col_; }
  int Row() const { return row_; }
  // The action of the pressed button, as its last drawing found it.
  int Action() const { return action_; }
  void Set_Action(int action) { action_ = action; }

 private:
  bool pressed_ = false;
  int col_ = -1;
  int row_ = -1;
  int action_ = 0;
};

}  // namespace zento

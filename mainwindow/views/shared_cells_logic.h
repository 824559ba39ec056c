#pragma once
// What the cells of the live grids look like alike in both programs, whatever model they
// are drawn from: the draw state of a cell (TCell_Context), the action codes of the grids'
// buttons, the colours of the room cell, the blink colours of an alarm button, the
// background of a row's cells, the blink fill, a button's rectangle, an alarm button and
// the key in a card reader. Each program's cell rules (the station's room_cells_logic.h,
// the workstation's ws_grid_cells_logic.h) build on them.

#include <QPoint>
#include <QSize>

#include <optional>

#include "mainwindow/views/grid_cell_logic.h"
#include "mainwindow/views/grid_layout_logic.h"

namespace zento {

// Action codes of the grids' buttons (the clickable areas).
enum : int {
  ACTION_NONE = 0,
  ACTION_DIRTY = 1,
  ACTION_BALCONY = 2,
  ACTION_OUT_OF_ORDER = 3,
  ACTION_BATH = 4,
  ACTION_RADAR = 5,
  ACTION_FIRE = 6,
  ACTION_WHEELCHAIR = 7,
  ACTION_SERVICE = 8,
  ACTION_MAKE_MY_ROOM = 9,
  ACTION_OUTPUT_1 = 10,  // manual output in output column 1; 18 for column 9
  ACTION_OUTPUT_9 = 18,
};

// How the cell is to be drawn.
struct TCell_Context {
  TGrid_Layout Layout;
  QSize Size;
  int Blink_Phase = 0;
  bool Selected = false;
  TColor Grid_Colour = clWhite;
  TColor Selected_Colour = 0xBFC8C8;
  TColor Fixed_Colour = 0xA3A3A3;
  // The press state names this cell; the mouse position in the cell (none: outside).
  bool Press_Here = false;
  std::optional<QPoint> Mouse;
  // The operator's rights to set rooms clean or dirty, and to set them out of order and
  // switch manual outputs (the view-right flags).
  bool Clean_Right = true;
  bool Out_Of_Order_Right = true;
  bool Debug_Panel_Shown = false;
  // The mouse is over this row's room cell (the guest line shown on hover).
  bool Mouse_Over_Cell = false;
  int Language = 1;
};

// The colours of the room cell's background ($BBGGRR): vacant (12581536), rented with a
// staff member's key (10934235); a vacant room's guest line (32769).
constexpr TColor Vacant_Room_Colour = 0xBFFAA0;
constexpr TColor Staff_Room_Colour = 0xA6D7DB;
constexpr TColor Vacant_Guest_Line_Colour = 0x008001;

// The blink colours of an unacknowledged alarm button in a phase (the fire alarm takes
// the other phase's).
TColor Alarm_Blink_Colour(int phase, bool fire);
// The background of a cell of a row: the grid colour, or the selected colour for a
// selected cell of a column above 0.
TColor Row_Cell_Background(int col, const TCell_Context& context);
// The blink fill of the temperature and mini-bar cells in the context's phase.
void Add_Blink_Fill(TCell_Look& look, const TCell_Context& context);
// The inside of a button of a column: 6 px in at the sides and 2 px at the top and bottom.
QRect Button_Rect(const QSize& size);
// An alarm button (blinking while not acknowledged) or, acknowledged, its picture alone.
void Add_Alarm(TCell_Look& look, int index, bool acknowledged, bool fire, int action, const TCell_Context& context);
// The reader cell: the key in the reader by its state (1 guest .. 5 staff member) and slot;
// a guest key's slot digit centred at the bottom, or with its left edge digit_dx right of
// the centre.
void Add_Reader_Key(TCell_Look& look, int state, int slot, const TCell_Context& context, int digit_dx = 0);

}  // namespace zento

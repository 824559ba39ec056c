#pragma once
// The cells of the room grid (Grid1): what each cell of a room row shows in every layout,
// which button it is and the action its press starts, the header cells, and the look of
// the room cell (column 0) with its title, guest line, facility icons, connection icon
// and key slots. The special-devices grid's cells (special_cells_logic.h) share the
// pieces declared here.
//
// Main thread: the room's main-thread fields are read directly, its live fields from a
// snapshot taken once for the row (TRoom_Row_Facts).

#include <QPoint>
#include <QSize>

#include <optional>

#include "core/keys/fac_flags.h"
#include "core/rooms/room.h"
#include "mainwindow/views/grid_cell_logic.h"
#include "mainwindow/grid_layout_logic.h"

namespace zento {

class TGpio_Sender;

// Action codes of the grids' buttons.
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

// The key flag of FAC1 of a room with the wheelchair alarm.
constexpr int Wheelchair_Key_Flag = Wheelchair_Flag;

// What a row shows of its room or device, read once.
struct TRoom_Row_Facts {
  const TRoom* Room = nullptr;
  TRoomLive Live;
  bool Connected = false;     // a connection thread is linked
  bool No_Data = false;       // connected, but nothing received yet (or silent)
  bool Upgrading = false;     // a firmware upgrade runs
  bool Gpio_Backoff = false;  // the module's output exchange backs off
  // The alarm inputs of the connection's last status report (none before the first).
  std::optional<uint8_t> Last_Z3;
};

// gpio: the module link whose output exchange is asked (null: none).
TRoom_Row_Facts Room_Row_Facts(const TRoom* room, TGpio_Sender* gpio);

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
  // Rights 34 (clean/dirty) and 35 (out of order, manual outputs) of the operator.
  bool Clean_Right = true;
  bool Out_Of_Order_Right = true;
  bool Debug_Panel_Shown = false;
  // The mouse is over this row's room cell (the guest line shown on hover).
  bool Mouse_Over_Cell = false;
  int Language = 1;
};

// The colours of the room cell's background ($BBGGRR).
constexpr TColor Vacant_Room_Colour = 0xBFFAA0;
constexpr TColor Staff_Room_Colour = 0xA6D7DB;
constexpr TColor Vacant_Guest_Line_Colour = 0x008001;

// The blink colours of an unacknowledged alarm button in a phase (the fire alarm takes
// the other phase's).
TColor Alarm_Blink_Colour(int phase, bool fire);

// A header cell of the room grid.
TCell_Look Room_Header_Look(int col, const TCell_Context& context);
// A cell of a room row (col 0 the room cell).
TCell_Look Room_Cell_Look(const TRoom_Row_Facts& facts, int col, const TCell_Context& context);

// The cells of a visible row that the main timer repaints for the new blink phase: the
// alarm cells that blink (not in the output monitor) and the room cell when its departure
// is due or its connection shows a blinking state.
TColumn_Set Room_Blink_Cols(const TRoom_Row_Facts& facts, const TGrid_Layout& layout);
TColumn_Set Special_Blink_Cols(const TRoom_Row_Facts& facts, const TGrid_Layout& layout);

// --- pieces both grids use
// The background of a cell of a row (step 2.1): the grid colour, or the selected colour
// for a selected cell of a column above 0.
TColor Row_Cell_Background(int col, const TCell_Context& context);
// The blink fill of the temperature and mini-bar cells in the context's phase.
void Add_Blink_Fill(TCell_Look& look, const TCell_Context& context);
// The temperature text ("NC": the no-sensor picture), with the blink fill for a high
// temperature when ZESTO_SHOW is on.
void Add_Temperature(TCell_Look& look, const TRoom_Row_Facts& facts, const TCell_Context& context);
// The inside of a button of a column: 6 px in at the sides and 2 px at the top and bottom.
QRect Button_Rect(const QSize& size);
// An alarm button (blinking while not acknowledged) or, acknowledged, its picture alone.
void Add_Alarm(TCell_Look& look, int index, bool acknowledged, bool fire, int action, const TCell_Context& context);
// The reader cell: the key in the reader by its state (1 guest .. 5 staff member) and slot;
// a guest key's slot digit centred at the bottom, or with its left edge digit_dx right of
// the centre.
void Add_Reader_Key(TCell_Look& look, int state, int slot, const TCell_Context& context, int digit_dx = 0);
// An output cell: output n (1..9) of the record, for output column k (1..9).
void Add_Output_Cell(TCell_Look& look, const TRoom_Row_Facts& facts, int n, int k, const TCell_Context& context);
// The connection icon at the right end of the top band (20 px) of a room or device cell.
void Add_Connection_Icon(TCell_Look& look, const TRoom_Row_Facts& facts, const TCell_Context& context,
                         bool blink_when_no_data);

}  // namespace zento

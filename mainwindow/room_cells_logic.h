#pragma once
// The cells of the room grid (Grid1): what each cell of a room row shows in every layout,
// which button it is and the action its press starts, the header cells, and the look of
// the room cell (column 0) with its title, guest line, facility icons, connection icon
// and key slots. The special-devices grid's cells (special_cells_logic.h) share the
// looks declared here.
//
// Main thread: the room's main-thread fields are read directly, its live fields from a
// snapshot taken once for the row (TRoom_Row_Facts).

#include <optional>

#include "core/keys/fac_flags.h"
#include "core/rooms/room.h"
#include "mainwindow/views/shared_cells_logic.h"

namespace zento {

class TGpio_Sender;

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

// The grids' layout of the station's settings (MON_IO, NORMAL_IO, TEMP_SHOW).
TGrid_Layout Station_Grid_Layout();

// A header cell of the room grid.
TCell_Look Room_Header_Look(int col, const TCell_Context& context);
// A cell of a room row (col 0 the room cell).
TCell_Look Room_Cell_Look(const TRoom_Row_Facts& facts, int col, const TCell_Context& context);

// The cells of a visible row that the main timer repaints for the new blink phase: the
// alarm cells that blink (not in the output monitor) and the room cell when its departure
// is due or its connection shows a blinking state.
TColumn_Set Room_Blink_Cols(const TRoom_Row_Facts& facts, const TGrid_Layout& layout);
TColumn_Set Special_Blink_Cols(const TRoom_Row_Facts& facts, const TGrid_Layout& layout);

// --- looks both grids of the station use (with those of shared_cells_logic.h)
// The temperature text ("NC": the no-sensor picture), with the blink fill for a high
// temperature when ZESTO_SHOW is on.
void Add_Temperature(TCell_Look& look, const TRoom_Row_Facts& facts, const TCell_Context& context);
// An output cell: output n (1..9) of the record, for output column k (1..9).
void Add_Output_Cell(TCell_Look& look, const TRoom_Row_Facts& facts, int n, int k, const TCell_Context& context);
// The connection icon at the right end of the top band (20 px) of a room or device cell.
void Add_Connection_Icon(TCell_Look& look, const TRoom_Row_Facts& facts, const TCell_Context& context,
                         bool blink_when_no_data);

}  // namespace zento

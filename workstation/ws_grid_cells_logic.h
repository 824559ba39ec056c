#pragma once
// The cells of the workstation's two live grids, the room grid (Grid1) and the
// special-devices grid (Special_Grid), drawn from the room state the main station pushes
// (a TRoom's decoded status bytes, its readers, outputs and links): what every cell shows
// in each layout, which button it is and the area kind its press starts, the header cells,
// the room and device cells, and which cells blink. The looks both programs share (alarm
// buttons and their phase, fills, button rectangles, reader keys) come from
// mainwindow/views/shared_cells_logic.h; the layout from grid_layout_logic.h.
//
// Main thread; the callers hold the lock of the list the room is read from.

#include <QString>

#include "mainwindow/views/shared_cells_logic.h"
#include "workstation/ws_room.h"

namespace zento::ws {

using zento::TCell_Context;
using zento::TCell_Look;
using zento::TColumn_Set;
using zento::TGrid_Layout;

// The layout of the station's options (the temperature column of record 3) and the IO
// mode of the settings file.
TGrid_Layout Ws_Grid_Layout();

// --- columns of the room grid: counts and output columns as the shared layout; widths,
// titles and the clickable columns here.
int Ws_Room_Col_Width(const TGrid_Layout& layout, int col);
// Titles in the language (0 English, 1 Greek, 2 German); output columns by the output
// names (Output_Names, in the order 3, 1, 2, 4..9).
QString Ws_Room_Header_Text(const TGrid_Layout& layout, int col, int language);
// Normal layout {1, 2, 5, 6, 7, 9, 11, 12} and the output columns with NORMAL_IO; the
// output monitor {1..10}.
TColumn_Set Ws_Room_Click_Cols(const TGrid_Layout& layout);

int Ws_Special_Col_Width(const TGrid_Layout& layout, int col);
QString Ws_Special_Header_Text(const TGrid_Layout& layout, int col, int language);
TColumn_Set Ws_Special_Click_Cols(const TGrid_Layout& layout);

// The outputs a room or device has: 3 for a network module unless MOD_KIND is 1, else 9.
int Ws_Output_Count(const TRoom& room);
// The STATUS column's first picture (IMG_26x15) for the first status value 0..17.
int Ws_Status_Image(int value);
// The DIRTY column's mark (IMG_6x6) for a cleaning state, -1 none (P_MASC_YEL, P_NETC_GRE
// and P_INS_BLUE choose other colours for states 0, 4 and 6).
int Ws_Clean_Status_Image(int state);

TCell_Look Ws_Room_Header_Look(int col, const TCell_Context& context);
// A cell of a room row (col 0 the room cell).
TCell_Look Ws_Room_Cell_Look(const TRoom& room, int col, const TCell_Context& context);
TCell_Look Ws_Special_Header_Look(int col, const TCell_Context& context);
// A cell of a device row. empty_colour: the grid's colour beyond its cells, drawn over the
// cells of a network card encoder's row.
TCell_Look Ws_Special_Cell_Look(const TRoom& room, int col, const TCell_Context& context, TColor empty_colour);

// The cells of a visible row that blink with the phase at `now` (date-time): the
// unacknowledged alarms and the temperature alert of the normal layout, and column 0 of a
// silent controller or a room whose departure is due (Departure_Due marks the room).
TColumn_Set Ws_Room_Blink_Cols(TRoom& room, const TGrid_Layout& layout, double now);
TColumn_Set Ws_Special_Blink_Cols(const TRoom& room, const TGrid_Layout& layout);

}  // namespace zento::ws

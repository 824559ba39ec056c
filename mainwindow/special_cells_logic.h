#pragma once
// The cells of the special-devices grid (Special_Grid): the device cell, the readers, the
// door and window states of parking and hotel doors, the alarm buttons of the other
// devices under the captions an automation controller's columns carry, the relays and
// outputs. A network card encoder's row shows its device cell alone.
//
// Main thread, as the room grid's cells (room_cells_logic.h).

#include "mainwindow/room_cells_logic.h"

namespace zento {

TCell_Look Special_Header_Look(int col, const TCell_Context& context);
// A cell of a device row (col 0 the device cell). empty_colour: the grid's colour beyond
// its cells, which paints over the cells of a network encoder's row.
TCell_Look Special_Cell_Look(const TRoom_Row_Facts& facts, int col, const TCell_Context& context,
                             TColor empty_colour);

}  // namespace zento

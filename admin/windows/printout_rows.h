#pragma once
// The main station's live model as the printout list builders' plain rows, and a built
// list copied into a string grid.

#include <vector>

#include "admin/printout_rules/printout_devices_rules.h"
#include "admin/printout_rules/printout_lists_rules.h"
#include "admin/printout_rules/printout_people_rules.h"

namespace zento {

class TMyStringGrid;
struct TRoom;

// The room records of the source: with the floor filter respected the room grid's list,
// else every room of the main list (kind 0) sorted by title.
std::vector<const TRoom*> Station_Printout_Source(bool respect_filter);
std::vector<TPrintout_Room> Station_Room_Rows(const std::vector<const TRoom*>& source);
// The source sorted by IP (or by title) as technical-data rows; devices likewise from
// the device list.
std::vector<TPrintout_Device> Station_Device_Rows(std::vector<const TRoom*> records, bool by_ip);
std::vector<const TRoom*> Station_Device_Records();
// The staff (read under the staff list's lock) and the wake-up calls.
std::vector<TPrintout_Staff> Station_Staff_Rows();
std::vector<TPrintout_Wake_Up> Station_Wake_Up_Rows();

// Empties the grid (its cell objects freed) and fills it with the list.
void Fill_Printout_Grid(TMyStringGrid& grid, const TPrintout_Table& table);

}  // namespace zento

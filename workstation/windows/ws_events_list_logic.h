#pragma once
// TWs_Events_List: the workstation's events list (`GS_Grid` on the main window's
// right-hand Panel1), the shared list of mainwindow/views/events_list_logic.h with the
// workstation's limits: 100 lines, the newest in row 0, and back to row 0 after 16 idle
// seconds while the grids panel shows. Its lines are the station's record 0; which codes
// are shown the dispatcher decides (the model's event images), and the line's sound is
// the dispatcher's too (message 1635), shown or not. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/events/gs_object.h"
#include "mainwindow/views/events_list_logic.h"
#include "wsserver/wire/srv_room.h"

namespace zento::ws {

constexpr int Events_Max_Lines = 100;
// SecTimer ticks (seconds) away from the first row: the 16th brings the list back.
constexpr int Events_Return_Seconds = 16;

// The list's line of a record 0: every field as the station sent it.
std::unique_ptr<TGS_Object> Event_Line_Object(const TSrv_Event_Line& line);

class TWs_Events_List : public TEvents_List {
 public:
  TWs_Events_List();

  // Record 0 whose code is shown: the line on top.
  void Add_Event_Line(const TSrv_Event_Line& line);
  // SecTimer, each second: the idle count runs only while the grids panel shows.
  void Sec_Timer_Tick(bool grids_panel_visible);

  // A left click on a line whose room Grid1 lists: the grid's data row of that room
  // (the model's room-to-row finder). Set by the room grid.
  std::function<void(int row)> Select_Grid_Row;
};

}  // namespace zento::ws

#pragma once
// The room window that the main window opens once the room's data is complete (1616).
// Until it exists the neutral answer opens nothing.

#include "core/services/service_slot.h"
#include "workstation/services/ws_grid_cell.h"
#include "workstation/ws_room.h"

namespace zento::ws {

class TWs_Room_Window_Service {
 public:
  virtual ~TWs_Room_Window_Service() = default;
  // On the data of cur_room_data, next to the cell; clicked_column is the grid column the
  // right click was on (the window starts on its page).
  virtual void Open_Room_Window(TRoom* room, TGrid_Cell at, int clicked_column) = 0;
};

class TNo_Ws_Room_Window final : public TWs_Room_Window_Service {
 public:
  void Open_Room_Window(TRoom*, TGrid_Cell, int) override {}
};

inline TWs_Room_Window_Service& Ws_Room_Window() { return Installed_Or<TWs_Room_Window_Service, TNo_Ws_Room_Window>(); }

}  // namespace zento::ws

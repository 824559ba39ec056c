#pragma once
// The windows the main window opens for one room or device of its grids: the room window,
// the automation-settings and device windows, the PMS customers of a room, the
// move-customer window and the sharers debug view. Each opens next to a grid cell (the
// adapter turns the cell into a place on the screen). Until those windows exist the
// neutral answer opens nothing.

#include "core/services/service_slot.h"
#include "workstation/ws_room.h"

namespace zento::ws {

// A cell of the room grid (grid 0) or of the special-devices grid (grid 1).
struct TGrid_Cell {
  int Grid = 0;
  int Column = 0;
  int Row = 0;
  bool operator==(const TGrid_Cell&) const = default;
};

class TWs_Room_Windows_Service {
 public:
  virtual ~TWs_Room_Windows_Service() = default;
  // The room window on the data of cur_room_data; clicked_column names the grid column
  // the right click was on (the window starts on its page).
  virtual void Open_Room_Window(TRoom* room, TGrid_Cell at, int clicked_column) = 0;
  virtual void Open_Automation_Window(TRoom* device, TGrid_Cell at) = 0;
  virtual void Open_Device_Window(TRoom* device, TGrid_Cell at) = 0;
  virtual void Open_Room_PMS_Customers(TRoom* room, TGrid_Cell at) = 0;
  virtual void Open_Move_Customer(TRoom* room, TGrid_Cell at) = 0;
  virtual void Show_Room_Sharing_Debug(TRoom* room) = 0;
};

class TNo_Ws_Room_Windows final : public TWs_Room_Windows_Service {
 public:
  void Open_Room_Window(TRoom*, TGrid_Cell, int) override {}
  void Open_Automation_Window(TRoom*, TGrid_Cell) override {}
  void Open_Device_Window(TRoom*, TGrid_Cell) override {}
  void Open_Room_PMS_Customers(TRoom*, TGrid_Cell) override {}
  void Open_Move_Customer(TRoom*, TGrid_Cell) override {}
  void Show_Room_Sharing_Debug(TRoom*) override {}
};

inline TWs_Room_Windows_Service& Ws_Room_Windows() {
  return Installed_Or<TWs_Room_Windows_Service, TNo_Ws_Room_Windows>();
}

}  // namespace zento::ws

#pragma once
// The windows that move a room's customer: the move-customer window, and for a PMS room
// the window of its PMS customers. Until they exist the neutral answer opens nothing.

#include "core/services/service_slot.h"
#include "workstation/services/ws_grid_cell.h"
#include "workstation/ws_room.h"

namespace zento::ws {

class TWs_Move_Windows_Service {
 public:
  virtual ~TWs_Move_Windows_Service() = default;
  virtual void Open_Move_Customer(TRoom* room, TGrid_Cell at) = 0;
  virtual void Open_Room_PMS_Customers(TRoom* room, TGrid_Cell at) = 0;
};

class TNo_Ws_Move_Windows final : public TWs_Move_Windows_Service {
 public:
  void Open_Move_Customer(TRoom*, TGrid_Cell) override {}
  void Open_Room_PMS_Customers(TRoom*, TGrid_Cell) override {}
};

inline TWs_Move_Windows_Service& Ws_Move_Windows() {
  return Installed_Or<TWs_Move_Windows_Service, TNo_Ws_Move_Windows>();
}

}  // namespace zento::ws

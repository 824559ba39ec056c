#pragma once
// The automation-settings window and the device window that the main window opens once
// a special device's data is complete (1630). Until they exist the neutral answer opens
// nothing.

#include "core/services/service_slot.h"
#include "workstation/services/ws_grid_cell.h"
#include "workstation/ws_room.h"

namespace zento::ws {

class TWs_Device_Windows_Service {
 public:
  virtual ~TWs_Device_Windows_Service() = default;
  virtual void Open_Automation_Window(TRoom* device, TGrid_Cell at) = 0;
  virtual void Open_Device_Window(TRoom* device, TGrid_Cell at) = 0;
};

class TNo_Ws_Device_Windows final : public TWs_Device_Windows_Service {
 public:
  void Open_Automation_Window(TRoom*, TGrid_Cell) override {}
  void Open_Device_Window(TRoom*, TGrid_Cell) override {}
};

inline TWs_Device_Windows_Service& Ws_Device_Windows() {
  return Installed_Or<TWs_Device_Windows_Service, TNo_Ws_Device_Windows>();
}

}  // namespace zento::ws

#pragma once
// The windows the workstation's main window opens for a room or a device (the room
// window, the automation and device windows, the move and PMS-customer windows, the
// sharers debug view), for tests: one fake installed for all of them, every opening
// recorded with the room and the grid cell it opens next to.

#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"
#include "workstation/services/ws_device_windows.h"
#include "workstation/services/ws_move_windows.h"
#include "workstation/services/ws_room_window.h"
#include "workstation/services/ws_sharing_debug.h"

namespace zento::testkit {

class FakeWsRoomWindows : public ws::TWs_Room_Window_Service,
                          public ws::TWs_Device_Windows_Service,
                          public ws::TWs_Move_Windows_Service,
                          public ws::TWs_Sharing_Debug_Service,
                          public CallRecorder {
 public:
  void Open_Room_Window(ws::TRoom* room, ws::TGrid_Cell at, int clicked_column) override {
    record(__func__, room, at.Grid, at.Column, at.Row, clicked_column);
  }
  void Open_Automation_Window(ws::TRoom* device, ws::TGrid_Cell at) override {
    record(__func__, device, at.Grid, at.Column, at.Row);
  }
  void Open_Device_Window(ws::TRoom* device, ws::TGrid_Cell at) override {
    record(__func__, device, at.Grid, at.Column, at.Row);
  }
  void Open_Move_Customer(ws::TRoom* room, ws::TGrid_Cell at) override {
    record(__func__, room, at.Grid, at.Column, at.Row);
  }
  void Open_Room_PMS_Customers(ws::TRoom* room, ws::TGrid_Cell at) override {
    record(__func__, room, at.Grid, at.Column, at.Row);
  }
  void Show_Room_Sharing_Debug(ws::TRoom* room) override { record(__func__, room); }
};

using ScopedFakeWsRoomWindows =
    ScopedFake<FakeWsRoomWindows, ws::TWs_Room_Window_Service, ws::TWs_Device_Windows_Service,
               ws::TWs_Move_Windows_Service, ws::TWs_Sharing_Debug_Service>;

}  // namespace zento::testkit

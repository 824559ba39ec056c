#pragma once
// The main window as the core model sees it, for tests: requests are recorded (a room
// shows by its AA); the wake-up removal also clears the room's call.

#include "core/rooms/room.h"
#include "core/services/main_window.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeMainWindow : public TMainWindowService, public CallRecorder {
 public:
  int floor_filter = -1;

  void Remove_Wakeup(TRoom* room) override {
    record(__func__, room);
    if (room) {
      room->WAKE_UP = nullptr;
      room->WAKE_STATE = 0;
    }
  }
  void Show_Debug_Info(const QString& text) override { record(__func__, text); }
  int Floor_Filter() const override { return floor_filter; }
  void Rebuild_Room_Grid() override { record(__func__); }
  void Refresh_New_Devices_Button() override { record(__func__); }
  int Delete_Room(TRoom* room) override {
    record(__func__, room);
    return delete_room_result;
  }
  bool Delete_Special_Device(TRoom* device) override {
    record(__func__, device);
    return delete_device_result;
  }
  void Send_Dirty_To_Rooms(uint8_t parameter, int group) override { record(__func__, int(parameter), group); }
  void Handle_Out_Of_Order(TRoom* room) override { record(__func__, room); }
  void Stop_Need_Service(TRoom* room) override { record(__func__, room); }
  void Handle_Clean_With_OnHold(TRoom* room, int dirty) override { record(__func__, room, dirty); }
  void Send_Make_My_Room_If_Set(TRoom* room) override { record(__func__, room); }

  // What the deletions answer.
  int delete_room_result = 0;
  bool delete_device_result = true;
};

using ScopedFakeMainWindow = ScopedFake<FakeMainWindow, TMainWindowService>;

}  // namespace zento::testkit

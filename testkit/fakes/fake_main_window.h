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
};

using ScopedFakeMainWindow = ScopedFake<FakeMainWindow, TMainWindowService>;

}  // namespace zento::testkit

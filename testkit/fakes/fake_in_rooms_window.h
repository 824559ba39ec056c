#pragma once
// The "In rooms" window, for tests: its list's changes are recorded (a room shows by
// its AA); every room is added anew and was listed.

#include "core/rooms/room.h"
#include "devicelink/services/in_rooms_window.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeInRoomsWindow : public TInRoomsWindowService, public CallRecorder {
 public:
  int In_Rooms_Add(TRoom* room) override {
    record(__func__, room);
    return 1;
  }
  bool In_Rooms_Remove(TRoom* room) override {
    record(__func__, room);
    return true;
  }
};

using ScopedFakeInRoomsWindow = ScopedFake<FakeInRoomsWindow, TInRoomsWindowService>;

}  // namespace zento::testkit

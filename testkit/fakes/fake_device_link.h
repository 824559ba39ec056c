#pragma once
// The room controller network as the core model sees it, for tests: the commands queued
// are recorded (a room shows by its AA). A connected room needs a THREAD; Fake_Thread()
// gives a value for it that is never dereferenced.

#include <QSet>

#include "core/rooms/room.h"
#include "core/services/device_link.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeDeviceLink : public TDeviceLinkService, public CallRecorder {
 public:
  // AAs of connected rooms whose controller has stopped answering.
  QSet<int32_t> silent;
  // AAs of rooms whose last status packet shows the forced door.
  QSet<int32_t> door_forced;

  void Send_Dirty(TRoom* room, uint8_t dirty, uint8_t requester, uint8_t flag) override {
    record(__func__, room, dirty, requester, flag);
  }
  bool Controller_Answers(const TRoom* room) const override {
    return room && room->THREAD && !silent.contains(room->AA);
  }
  bool Last_Status_Shows_Door_Forced(const TRoom* room) const override {
    return room && room->THREAD && door_forced.contains(room->AA);
  }
  // Shows whether a thread was given.
  void End_Connection(TClientThread* thread) override { record(__func__, thread != nullptr); }

  static TClientThread* Fake_Thread() {
    static char marker;
    return reinterpret_cast<TClientThread*>(&marker);
  }
};

using ScopedFakeDeviceLink = ScopedFake<FakeDeviceLink, TDeviceLinkService>;

}  // namespace zento::testkit

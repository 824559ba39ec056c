#pragma once
// The room controller network as the core model sees it, for tests: the commands queued
// are recorded (a room shows by its AA). A connected room needs a THREAD; Fake_Thread()
// gives a value for it that is never dereferenced. An ended connection keeps what is to
// run once its threads have let go of the record: the test runs it (Release_Rooms), as
// the end of the threads would.

#include <QSet>

#include <functional>
#include <utility>
#include <vector>

#include "core/rooms/room.h"
#include "core/services/device_link.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeDeviceLink : public TDeviceLinkService, public CallRecorder {
 public:
  // The threads of a test end with it.
  ~FakeDeviceLink() override { Release_Rooms(); }

  // AAs of connected rooms whose controller has stopped answering.
  QSet<int32_t> silent;
  // AAs of rooms whose last status packet shows the forced door.
  QSet<int32_t> door_forced;

  void Send_Dirty(TRoom* room, uint8_t dirty, uint8_t requester, uint8_t flag) override {
    record(__func__, room, dirty, requester, flag);
  }
  void Send_Command(TRoom* room, uint8_t command, uint8_t parameter) override {
    record(__func__, room, command, parameter);
  }
  void Send_Stop_Need_Service(TRoom* room) override { record(__func__, room); }
  bool Controller_Answers(const TRoom* room) const override {
    return room && room->THREAD && !silent.contains(room->AA);
  }
  bool Last_Status_Shows_Door_Forced(const TRoom* room) const override {
    return room && room->THREAD && door_forced.contains(room->AA);
  }
  // Detaches the room as the link does; `after` waits for Release_Rooms.
  void End_Room_Connection(TRoom* room, std::function<void()> after) override {
    record(__func__, room);
    if (room) room->THREAD = nullptr;
    if (after) waiting_.push_back(std::move(after));
  }
  // The ended connections' threads have finished: what waited for them runs. The number
  // of jobs that ran.
  int Release_Rooms() {
    std::vector<std::function<void()>> jobs = std::exchange(waiting_, {});
    for (const auto& job : jobs) job();
    return static_cast<int>(jobs.size());
  }

  static TClientThread* Fake_Thread() {
    static char marker;
    return reinterpret_cast<TClientThread*>(&marker);
  }

 private:
  std::vector<std::function<void()>> waiting_;
};

using ScopedFakeDeviceLink = ScopedFake<FakeDeviceLink, TDeviceLinkService>;

}  // namespace zento::testkit

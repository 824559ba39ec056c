#pragma once
// A room controller network that records the commands the core model queues, for tests.
// A connected room needs a THREAD; Fake_Thread() gives a value for it that is never
// dereferenced.

#include <QSet>
#include <QStringList>

#include "core/rooms/room.h"
#include "core/services/device_link.h"

namespace zento::testkit {

class FakeDeviceLink : public TDeviceLinkService {
 public:
  // One line per command, "Name(room AA, arg...)", in call order.
  QStringList calls;
  // AAs of connected rooms whose controller has stopped answering.
  QSet<int32_t> silent;
  // AAs of rooms whose last status packet shows the forced door.
  QSet<int32_t> door_forced;

  void Send_Dirty(TRoom* room, uint8_t dirty, uint8_t requester, uint8_t flag) override {
    calls << QStringLiteral("Send_Dirty(%1, %2, %3, %4)")
                 .arg(room ? room->AA : 0)
                 .arg(dirty)
                 .arg(requester)
                 .arg(flag);
  }
  bool Controller_Answers(const TRoom* room) const override {
    return room && room->THREAD && !silent.contains(room->AA);
  }
  bool Last_Status_Shows_Door_Forced(const TRoom* room) const override {
    return room && room->THREAD && door_forced.contains(room->AA);
  }
  void End_Connection(TClientThread* thread) override {
    calls << QStringLiteral("End_Connection(%1)").arg(thread ? 1 : 0);
  }

  static TClientThread* Fake_Thread() {
    static char marker;
    return reinterpret_cast<TClientThread*>(&marker);
  }
};

// Installs a FakeDeviceLink for the lifetime of the object.
class ScopedFakeDeviceLink {
 public:
  ScopedFakeDeviceLink() { Set_Device_Link(&fake); }
  ~ScopedFakeDeviceLink() { Set_Device_Link(nullptr); }
  FakeDeviceLink fake;
};

}  // namespace zento::testkit

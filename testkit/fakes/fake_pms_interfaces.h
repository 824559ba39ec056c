#pragma once
// The PMS interfaces, for tests: requests are recorded (a room shows by its AA, a guest
// by his PMS_AA, 0 for none); whether the link is ready is the test's.

#include <atomic>

#include "core/guests/pms_guests.h"
#include "core/rooms/room.h"
#include "core/services/pms_interfaces.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakePmsInterfaces : public TPmsInterfacesService, public CallRecorder {
 public:
  std::atomic<bool> ready{false};

  void FC_Send_Guest_Move(TRoom* previous_room, TRoom* new_room, const TPMS_Guest* guest) override {
    record(__func__, previous_room, new_room, guest ? guest->PMS_AA : 0);
  }
  void Log_FIAS_PMS(const QString& text) override { record(__func__, text); }
  bool Pms_Link_Ready() const override { return ready; }
  void Send_RE_RS(int32_t room_name, int status) override { record(__func__, room_name, status); }
  void Send_RE_DN(int32_t room_name, bool dnd) override { record(__func__, room_name, dnd); }
};

using ScopedFakePmsInterfaces = ScopedFake<FakePmsInterfaces, TPmsInterfacesService>;

}  // namespace zento::testkit

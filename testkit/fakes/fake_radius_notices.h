#pragma once
// The notices to the RADIUS service, for tests: every notice is recorded; an account
// notice shows "add" or "remove", the room's AA and its user name.

#include "core/rooms/room.h"
#include "database/services/radius_notices.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeRadiusNotices : public TRadiusNoticesService, public CallRecorder {
 public:
  void Send_Radius_Notice() override { record(__func__); }
  void Send_Radius_Account_Notice(TRoom* room, bool remove) override {
    record(__func__, remove ? "remove" : "add", room, room ? room->NET_USERNAME : QString());
  }
};

using ScopedFakeRadiusNotices = ScopedFake<FakeRadiusNotices, TRadiusNoticesService>;

}  // namespace zento::testkit

#pragma once
// The workstation's staff picker, for tests: answers the member the test chose (0: the
// operator cancels) and records each opening with its staff kind.

#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"
#include "workstation/services/ws_staff_picker.h"

namespace zento::testkit {

class FakeWsStaffPicker : public ws::TWs_Staff_Picker_Service, public CallRecorder {
 public:
  int32_t pick_id = 0;

  int32_t Pick_Staff(const QRect&, int staff_kind) override {
    record(__func__, staff_kind);
    return pick_id;
  }
};

using ScopedFakeWsStaffPicker = ScopedFake<FakeWsStaffPicker, ws::TWs_Staff_Picker_Service>;

}  // namespace zento::testkit

#pragma once
// The staff picker, for tests: answers the member the test chose and records the filter.

#include "keycards/services/staff_picker.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeStaffPicker : public TStaffPickerService, public CallRecorder {
 public:
  // 0: the operator cancels the picker.
  int32_t pick_id = 0;

  bool Show_All_Staff_Form(QWidget*, const QRect&, int32_t& staff_id, int filter) override {
    record(__func__, staff_id, filter);
    if (pick_id == 0) return false;
    staff_id = pick_id;
    return true;
  }
};

using ScopedFakeStaffPicker = ScopedFake<FakeStaffPicker, TStaffPickerService>;

}  // namespace zento::testkit

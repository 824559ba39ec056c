#pragma once
// The room window or device editor, for tests: the room it edits is the test's.

#include <atomic>

#include "devicelink/services/device_editor_window.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeDeviceEditorWindow : public TDeviceEditorWindowService {
 public:
  std::atomic<int32_t> room_aa{-1};

  int32_t Device_Editor_Room_AA() const override { return room_aa; }
};

using ScopedFakeDeviceEditorWindow = ScopedFake<FakeDeviceEditorWindow, TDeviceEditorWindowService>;

}  // namespace zento::testkit

#pragma once
// What the room controller network asks of the open room window or device editor: which
// room or device it edits. Its handle is in window_handles.h. The window installs the
// real one while it is open; tests install testkit/fakes/fake_device_editor_window.h.
// Without one nothing is edited.

#include <cstdint>

#include "core/services/service_slot.h"
#include "devicelink/services/window_handles.h"

namespace zento {

class TDeviceEditorWindowService {
 public:
  virtual ~TDeviceEditorWindowService() = default;

  // AA of the room or device the window edits (-1 none). Any thread.
  virtual int32_t Device_Editor_Room_AA() const = 0;
};

// While no room window or device editor is there.
class TNo_Device_Editor_Window final : public TDeviceEditorWindowService {
 public:
  int32_t Device_Editor_Room_AA() const override { return -1; }
};

inline const TDeviceEditorWindowService& Device_Editor_Form() {
  return Installed_Or<TDeviceEditorWindowService, TNo_Device_Editor_Window>();
}

// A room window or device editor is open on the room or device of this AA.
inline bool Device_Editor_Shows(int32_t aa) {
  return Window_Handles().Device_Editor_Window() != No_Window && Device_Editor_Form().Device_Editor_Room_AA() == aa;
}

}  // namespace zento

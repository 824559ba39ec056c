#pragma once
// The handles of the windows that take the room controller network's messages (window
// handles of platform/messages.h), read from any thread. The main window installs the
// real one; tests install testkit/fakes/fake_window_handles.h. A window that is closed,
// or not there at all, answers No_Window, and a message to it goes nowhere.

#include "core/services/service_slot.h"
#include "platform/messages.h"

namespace zento {

class TWindowHandlesService {
 public:
  virtual ~TWindowHandlesService() = default;

  // The settings window (controller answers, firmware upgrade progress).
  virtual WindowHandle Settings_Window() const = 0;
  // The packet debug window (frames, times, the alarm sounds of its room).
  virtual WindowHandle Packet_Debug_Window() const = 0;
  // An open room window or device editor (messages 1646 and 1606).
  virtual WindowHandle Device_Editor_Window() const = 0;
  // The window that reads a card on a network card encoder.
  virtual WindowHandle Key_Read_Window() const = 0;
  // The "In rooms" window (who is in which room).
  virtual WindowHandle In_Rooms_Window() const = 0;
  // A room's open PLC window (message 1648).
  virtual WindowHandle Plc_Window() const = 0;
};

// While no window is there.
class TNo_Window_Handles final : public TWindowHandlesService {
 public:
  WindowHandle Settings_Window() const override { return No_Window; }
  WindowHandle Packet_Debug_Window() const override { return No_Window; }
  WindowHandle Device_Editor_Window() const override { return No_Window; }
  WindowHandle Key_Read_Window() const override { return No_Window; }
  WindowHandle In_Rooms_Window() const override { return No_Window; }
  WindowHandle Plc_Window() const override { return No_Window; }
};

inline const TWindowHandlesService& Window_Handles() {
  return Installed_Or<TWindowHandlesService, TNo_Window_Handles>();
}

}  // namespace zento

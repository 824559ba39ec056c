#pragma once
// The handles of the windows that take the room controller network's messages, for
// tests: plain fields the test sets before the threads read them (No_Window: closed).

#include "devicelink/services/window_handles.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeWindowHandles : public TWindowHandlesService {
 public:
  WindowHandle settings_window = No_Window;
  WindowHandle packet_debug_window = No_Window;
  WindowHandle device_editor_window = No_Window;
  WindowHandle key_read_window = No_Window;
  WindowHandle in_rooms_window = No_Window;
  WindowHandle plc_window = No_Window;

  WindowHandle Settings_Window() const override { return settings_window; }
  WindowHandle Packet_Debug_Window() const override { return packet_debug_window; }
  WindowHandle Device_Editor_Window() const override { return device_editor_window; }
  WindowHandle Key_Read_Window() const override { return key_read_window; }
  WindowHandle In_Rooms_Window() const override { return in_rooms_window; }
  WindowHandle Plc_Window() const override { return plc_window; }
};

using ScopedFakeWindowHandles = ScopedFake<FakeWindowHandles, TWindowHandlesService>;

}  // namespace zento::testkit

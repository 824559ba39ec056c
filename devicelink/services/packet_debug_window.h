#pragma once
// What the room controller network asks of the packet debug window: which room or
// device it shows. Its handle is in window_handles.h. The room windows install the real
// one (station/adapters/station_packet_debug.h), answering -1 while the window is closed;
// tests install testkit/fakes/fake_packet_debug_window.h. Without one
// it shows nothing.

#include <cstdint>

#include "core/services/service_slot.h"
#include "devicelink/services/window_handles.h"

namespace zento {

class TPacketDebugWindowService {
 public:
  virtual ~TPacketDebugWindowService() = default;

  // AA of the room or device the window shows (-1 none). Any thread.
  virtual int32_t Packet_Debug_Room_AA() const = 0;
  // The window's display is paused. Any thread.
  virtual bool Packet_Debug_Paused() const = 0;
};

// While the packet debug window is not there.
class TNo_Packet_Debug_Window final : public TPacketDebugWindowService {
 public:
  int32_t Packet_Debug_Room_AA() const override { return -1; }
  bool Packet_Debug_Paused() const override { return false; }
};

inline const TPacketDebugWindowService& Packet_Debug_Form() {
  return Installed_Or<TPacketDebugWindowService, TNo_Packet_Debug_Window>();
}

// The packet debug window is open and shows the room or device of this AA.
inline bool Debug_Window_Shows(int32_t aa) {
  return Window_Handles().Packet_Debug_Window() != No_Window && Packet_Debug_Form().Packet_Debug_Room_AA() == aa;
}

}  // namespace zento

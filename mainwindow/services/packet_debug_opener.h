#pragma once
// Opens the packet debug window on one room or device (Show_Debug_Pkt), as the debug
// panel does when its room filter picks one. The room windows install the real one
// (station/adapters/station_packet_debug.h);
// tests install testkit/fakes/fake_packet_debug_opener.h. Without one nothing opens.

#include <cstdint>

#include "core/services/service_slot.h"

namespace zento {

class TPacketDebugOpenerService {
 public:
  virtual ~TPacketDebugOpenerService() = default;
  // Main thread.
  virtual void Show_Debug_Pkt(int32_t room_aa) = 0;
};

class TNo_Packet_Debug_Opener final : public TPacketDebugOpenerService {
 public:
  void Show_Debug_Pkt(int32_t) override {}
};

inline TPacketDebugOpenerService& Packet_Debug_Opener() {
  return Installed_Or<TPacketDebugOpenerService, TNo_Packet_Debug_Opener>();
}

}  // namespace zento

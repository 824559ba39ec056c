#pragma once
// The packet debug window, for tests: the room it shows is the test's.

#include <atomic>

#include "devicelink/services/packet_debug_window.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakePacketDebugWindow : public TPacketDebugWindowService {
 public:
  std::atomic<int32_t> room_aa{-1};
  std::atomic<bool> paused{false};

  int32_t Packet_Debug_Room_AA() const override { return room_aa; }
  bool Packet_Debug_Paused() const override { return paused; }
};

using ScopedFakePacketDebugWindow = ScopedFake<FakePacketDebugWindow, TPacketDebugWindowService>;

}  // namespace zento::testkit

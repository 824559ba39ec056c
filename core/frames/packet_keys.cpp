/*
 * Keeps the program-wide look-ups in one atomic pointer.
 */
#include "core/frames/packet_keys.h"

#include <atomic>

namespace zento {

namespace {

constinit std::atomic<const TPacket_Keys*> Program_Keys{nullptr};

}  // namespace

// The release store pairs with the acquire load below, so readers see a fully built object.
void Use_Program_Packet_Keys(const TPacket_Keys* keys) { Program_Keys.store(keys, std::memory_order_release); }

const TPacket_Keys& Program_Packet_Keys() {
  static const TNo_Packet_Keys none;
  const TPacket_Keys* keys = Program_Keys.load(std::memory_order_acquire);
  return keys ? *keys : none;
}

}  // namespace zento

#include "core/rooms/room.h"

namespace zento {

namespace {
std::atomic<uint64_t> Address_Changes{0};
}  // namespace

TRoom::TRoom() = default;
TRoom::~TRoom() = default;

// The new value is stored before the count moves on, so an index that read the count
// before the change is found stale, and one that read it after sees the new value.
void TRoom::Set_IP(uint32_t ip) {
  if (IP_.exchange(ip, std::memory_order_relaxed) != ip)
    Address_Changes.fetch_add(1, std::memory_order_release);
}

void TRoom::Set_MAC(uint32_t mac_low, uint32_t mac_high) {
  const uint64_t mac = (static_cast<uint64_t>(mac_high) << 32) | mac_low;
  if (MAC_.exchange(mac, std::memory_order_relaxed) != mac)
    Address_Changes.fetch_add(1, std::memory_order_release);
}

uint64_t Room_Address_Changes() { return Address_Changes.load(std::memory_order_acquire); }

}  // namespace zento

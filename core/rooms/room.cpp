#include "core/rooms/room.h"

namespace zento {

namespace {

std::atomic<uint64_t> Address_Changes{0};

// The records of the latest address changes, change n at n % Changed_Kept: the address
// indexes bring themselves up to date from it instead of building again.
constexpr uint64_t Changed_Kept = 1024;
std::mutex Changed_Lock;
const TRoom* Changed_Rooms[Changed_Kept] = {};

void Count_Address_Change(const TRoom* room) {
  std::lock_guard guard(Changed_Lock);
  const uint64_t n = Address_Changes.load(std::memory_order_relaxed);
  Changed_Rooms[n % Changed_Kept] = room;
  Address_Changes.store(n + 1, std::memory_order_release);
}

}  // namespace

TRoom::TRoom() = default;
TRoom::~TRoom() = default;

// The new value is stored before the count moves on, so an index that read the count
// before the change is found stale, and one that read it after sees the new value.
void TRoom::Set_IP(uint32_t ip) {
  if (IP_.exchange(ip, std::memory_order_relaxed) != ip) Count_Address_Change(this);
}

void TRoom::Set_MAC(uint32_t mac_low, uint32_t mac_high) {
  const uint64_t mac = (static_cast<uint64_t>(mac_high) << 32) | mac_low;
  if (MAC_.exchange(mac, std::memory_order_relaxed) != mac) Count_Address_Change(this);
}

uint64_t Room_Address_Changes() { return Address_Changes.load(std::memory_order_acquire); }

bool Rooms_With_Address_Changes(uint64_t since, uint64_t until, std::vector<const TRoom*>& changed) {
  std::lock_guard guard(Changed_Lock);
  const uint64_t now = Address_Changes.load(std::memory_order_relaxed);
  if (until > now || since > until || now - since > Changed_Kept) return false;
  for (uint64_t n = since; n < until; ++n) changed.push_back(Changed_Rooms[n % Changed_Kept]);
  return true;
}

}  // namespace zento

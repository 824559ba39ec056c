#include "wsserver/address_guard.h"

namespace zento {

bool TAddress_Guard::Note_Failure(uint32_t address, int64_t now_ms) {
  QList<int64_t>& times = failures_[address];
  times.removeIf([now_ms](int64_t at) { return now_ms - at >= Window_Ms; });
  times.append(now_ms);
  if (times.size() < Max_Failures) return false;
  times.clear();
  blocked_until_[address] = now_ms + Window_Ms;
  return true;
}

bool TAddress_Guard::Is_Blocked(uint32_t address, int64_t now_ms) {
  const auto it = blocked_until_.find(address);
  if (it == blocked_until_.end()) return false;
  if (now_ms < it.value()) return true;
  blocked_until_.erase(it);
  return false;
}

}  // namespace zento

#include "wsserver/address_guard.h"

#include <QSet>

#include <algorithm>

namespace zento {

bool TAddress_Guard::Note_Failure(uint32_t address, int64_t now_ms) {
  Prune(now_ms);
  QList<int64_t>& times = failures_[address];
  times.removeIf([now_ms](int64_t at) { return now_ms - at >= Window_Ms; });
  times.append(now_ms);
  if (times.size() < Max_Failures) return false;
  failures_.remove(address);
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

int TAddress_Guard::Addresses() const {
  QSet<uint32_t> all;
  for (auto it = failures_.cbegin(); it != failures_.cend(); ++it) all.insert(it.key());
  for (auto it = blocked_until_.cbegin(); it != blocked_until_.cend(); ++it) all.insert(it.key());
  return static_cast<int>(all.size());
}

void TAddress_Guard::Prune(int64_t now_ms) {
  if (failures_.size() + blocked_until_.size() < prune_above_) return;
  // The refusals of an address are in time order: the last tells whether any is left.
  failures_.removeIf([now_ms](const auto& entry) { return now_ms - entry.value().last() >= Window_Ms; });
  blocked_until_.removeIf([now_ms](const auto& entry) { return now_ms >= entry.value(); });
  // Amortised: the next walk waits until the tables have doubled again.
  prune_above_ = std::max<qsizetype>(1024, 2 * (failures_.size() + blocked_until_.size()));
}

}  // namespace zento

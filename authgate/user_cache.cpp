#include "authgate/user_cache.h"

namespace zento::radius {

bool UserCache::add(const QString& user_name, int32_t aa, const QString& password) {
  const QString key = keyOf(user_name);
  if (entries_.contains(key)) return false;
  entries_.insert(key, Tcache_data_type{aa, password.left(Max_Cached_Password)});
  return true;
}

bool UserCache::remove(const QString& user_name) { return entries_.remove(keyOf(user_name)) > 0; }

std::optional<Tcache_data_type> UserCache::find(const QString& user_name) const {
  const auto it = entries_.constFind(keyOf(user_name));
  if (it == entries_.constEnd()) return std::nullopt;
  return *it;
}

}  // namespace zento::radius

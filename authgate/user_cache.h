#pragma once
// The Internet accounts of the rooms as authgate holds them in memory: user name ->
// (record id, password), found by user name without regard to letter case. Filled from
// AUTH_NET at every load and changed by the control datagrams in between.

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

namespace zento::radius {

// Characters of a cached password (AUTH_NET.PSWD); longer ones are cut.
constexpr int Max_Cached_Password = 10;

struct Tcache_data_type {
  int32_t AA = 0;    // AUTH_NET.AA, the room's record id
  QString password;  // at most 10 characters
};

class UserCache {
 public:
  // False, and the cache unchanged, when the name is there already (in any letter case).
  bool add(const QString& user_name, int32_t aa, const QString& password);
  bool remove(const QString& user_name);
  std::optional<Tcache_data_type> find(const QString& user_name) const;
  void clear() { entries_.clear(); }
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  static QString keyOf(const QString& user_name) { return user_name.toCaseFolded(); }

  QHash<QString, Tcache_data_type> entries_;
};

}  // namespace zento::radius

#pragma once
// Refusals by address: a host that is refused ten times (logins, hellos, failed TLS
// handshakes) within ten minutes is refused at accept for the next ten minutes.
//
// Hosts feed the tables at will, one entry per address: an address whose refusals and
// block have all run out is forgotten, so the tables hold the addresses of the last ten
// minutes only.

#include <QHash>
#include <QList>

#include <cstdint>

namespace zento {

class TAddress_Guard {
 public:
  static constexpr int Max_Failures = 10;
  static constexpr int64_t Window_Ms = 10 * 60 * 1000;

  // A refusal of the address at time now (ms of a steady clock); true when it is the one
  // that blocks the address.
  bool Note_Failure(uint32_t address, int64_t now_ms);
  bool Is_Blocked(uint32_t address, int64_t now_ms);
  void Clear() { failures_.clear(), blocked_until_.clear(); }
  // The addresses the tables hold.
  int Addresses() const;

 private:
  // Forgets what has run out, once the tables have grown by as much as they held.
  void Prune(int64_t now_ms);

  QHash<uint32_t, QList<int64_t>> failures_;
  QHash<uint32_t, int64_t> blocked_until_;
  qsizetype prune_above_ = 1024;
};

}  // namespace zento

#pragma once
// A query and its own transaction on the data module's main connection, kept together
// for a window that runs its statements apart from the shared ones.

#include "database/db_query.h"
#include "database/fb/fb_transaction.h"

#include <memory>

namespace zento {

class TQ_T_rec {
 public:
  // Made through dm1's New_Query_And_Trans; nothing when that fails (no data module, no
  // connection).
  explicit TQ_T_rec(bool auto_commit);
  // Releases.
  ~TQ_T_rec();
  TQ_T_rec(const TQ_T_rec&) = delete;
  TQ_T_rec& operator=(const TQ_T_rec&) = delete;

  // Both query and transaction exist.
  bool Is_Ready() const { return query && transaction; }
  // Closes the query, commits the transaction when active, frees and forgets both.
  void Release();

  std::unique_ptr<TDbQuery> query;
  std::unique_ptr<FbTransaction> transaction;
};

}  // namespace zento

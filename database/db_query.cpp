#include "database/db_query.h"

#include "database/fb/fb_transaction.h"

namespace zento {

TDbQuery::TDbQuery(FbAttachment& attachment, FbTransaction& transaction, bool auto_commit,
                   const QString& object_name)
    : transaction_(transaction), statement_(attachment, object_name), auto_commit_(auto_commit) {}

bool TDbQuery::Exec(const QString& sql, const FbParams& params) {
  last_error_.clear();
  if (!transaction_.isActive() && !transaction_.start()) {
    last_error_ = transaction_.lastError();
    return false;
  }
  if (!statement_.prepare(transaction_, sql) || !statement_.execute(transaction_, params)) {
    last_error_ = statement_.lastError();
    if (auto_commit_) transaction_.rollback();
    return false;
  }
  if (auto_commit_ && !transaction_.commit()) {
    last_error_ = transaction_.lastError();
    return false;
  }
  return true;
}

}  // namespace zento

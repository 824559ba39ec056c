/*
 * Gives each queued item its own savepoint inside one transaction that stays open across the
 * batch, and ends that transaction with a single commit.
 */
#include "database/batch_queue.h"

#include "database/fb/fb_error.h"
#include "database/fb/fb_transaction.h"

namespace zento {

namespace {
// One name serves every item: an item's savepoint is released or rolled back before the
// next one is made.
const QByteArray Item_Savepoint = QByteArrayLiteral("BATCH_ITEM");
}  // namespace

TSavepoint_Result Run_In_Savepoint(FbTransaction& transaction, const std::function<bool(FbError& error)>& execute,
                                   FbError& error) {
  error.clear();
  if (!transaction.isActive() && !transaction.start()) {
    error = transaction.lastError();
    return TSavepoint_Result::Broken;
  }
  if (!transaction.savepoint(Item_Savepoint)) {
    error = transaction.lastError();
    return TSavepoint_Result::Broken;
  }
  if (execute(error)) {
    if (transaction.releaseSavepoint(Item_Savepoint)) return TSavepoint_Result::Done;
    error = transaction.lastError();
    return TSavepoint_Result::Broken;
  }
  // The reason left by execute wins; the transaction's own is read here, before the rollback below
  // can replace it.
  if (!error.isSet()) error = transaction.lastError();
  if (error.isLostConnection() || !transaction.rollbackToSavepoint(Item_Savepoint)) return TSavepoint_Result::Broken;
  return TSavepoint_Result::Undone;
}

bool Commit_Batch(FbTransaction& transaction, FbError& error) {
  error.clear();
  if (!transaction.isActive() || transaction.commit()) return true;
  error = transaction.lastError();
  // A transaction left active after the failed commit would be picked up by the next
  // Run_In_Savepoint, which starts a new one only when none is active.
  if (transaction.isActive()) transaction.rollback();
  return false;
}

}  // namespace zento

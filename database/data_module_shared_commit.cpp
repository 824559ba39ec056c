// Tdm1: the statements of a slice of PMS records share one commit of the module's
// statement transaction.

#include "database/data_module.h"

#include <QThread>

namespace zento {

bool Tdm1::Shares_Commit() const {
  const QThread* const sharing = shared_commit_thread_.load();
  return sharing != nullptr && sharing == QThread::currentThread();
}

void Tdm1::Begin_Shared_Commit() {
  if (shared_commit_thread_.load()) return;
  shared_commit_thread_ = QThread::currentThread();
  // Another transaction of the connection starting on this thread (a series in
  // Exec_Trans, a dataset) reads what was written so far and meets none of its locks.
  database1_.setBeforeTransactionStart([this](const FbTransaction& starting) {
    if (&starting != &pFIBTransaction1_ && Shares_Commit()) Commit_Shared_Work();
  });
}

bool Tdm1::Commit_Shared_Work() {
  if (!Shares_Commit() || !pFIBTransaction1_.isActive()) return true;
  if (pFIBTransaction1_.commit()) return true;
  // Reported to the error log by the transaction; nothing of it stays open.
  last_sql_error_ = pFIBTransaction1_.lastError();
  if (pFIBTransaction1_.isActive()) pFIBTransaction1_.rollback();
  return false;
}

bool Tdm1::End_Shared_Commit() {
  if (!Shares_Commit()) return true;
  const bool committed = Commit_Shared_Work();
  shared_commit_thread_ = nullptr;
  database1_.setBeforeTransactionStart({});
  return committed;
}

}  // namespace zento

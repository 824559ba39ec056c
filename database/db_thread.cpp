#include "database/db_thread.h"

#include "core/routines/date_routines.h"
#include "core/routines/text_routines.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/date_time.h"
#include "platform/thread_handover.h"

#include <QDebug>

#include <chrono>

namespace zento {

namespace {

// Pause before try `attempt` (2, 3, ...) of a statement that met a locked row: 20 ms,
// doubling each time (620 ms in all over six tries).
std::chrono::milliseconds lockConflictPause(int attempt) {
  return std::chrono::milliseconds(20 << (attempt - 2));
}

}  // namespace

TDB_Thread::TDB_Thread(Connection_Factory new_connection, Connected_Flag db_init, QObject* parent)
    : QThread(parent), new_connection_(std::move(new_connection)), db_init_(std::move(db_init)) {
  setObjectName(QStringLiteral("DB_Thread"));
}

TDB_Thread::~TDB_Thread() {
  Stop();
  Wait_For_Thread(this);
  const size_t lost = queue_.Clear();
  if (lost > 0) {
    const QString text =
        QStringLiteral("DB_Thread: %1 statements not written, the database is not connected").arg(lost);
    qWarning().noquote() << text;
    Log(text);
  }
}

void TDB_Thread::Add_SQL(const QString& sql, FbParams params) {
  queue_.Add(TSQL_Command{sql, std::move(params), 0});
}

void TDB_Thread::Stop() {
  queue_.Update([this] { stop_ = true; });
}

void TDB_Thread::wake() {
  queue_.Update([this] { wake_ = true; });
}

void TDB_Thread::run() {
  const Thread_End_Hand_Over hand_over(this);
  try {
    Execute();
  } catch (const std::exception& e) {
    qWarning() << "DB_Thread ended by an exception:" << e.what();
  } catch (...) {
    qWarning() << "DB_Thread ended by an exception";
  }
  // The thread's objects belong to it: they go with it, whatever happened.
  Close_Connection();
}

void TDB_Thread::Execute() {
  while (!stop_) {
    const bool connected = db_init_();
    if (connected && connectionComplete() && queue_.Count() > 0) {
      Run_Batch(false);
      waitForWork(Busy_Wait_Ms, connectionComplete());
    } else {
      if (connected && !database_) {
        Open_Connection();
        // A half-made connection is never kept.
        if (!connectionComplete()) Close_Connection();
      } else if (!connected && database_) {
        Close_Connection();
      }
      waitForWork(Idle_Wait_Ms, connected && connectionComplete());
    }
    queue_.Update([this] { wake_ = false; });
  }
  finish();
}

// After Stop: everything queued runs, batch after batch until the queue is empty. A
// connection lost on the way is made again a few times at most.
void TDB_Thread::finish() {
  int connects = 0;
  while (queue_.Count() > 0 && db_init_()) {
    if (!connectionComplete()) {
      if (connects++ >= Lost_Connection_Runs) break;
      Close_Connection();
      Open_Connection();
      if (!connectionComplete()) break;
    }
    Run_Batch(true);
  }
  Close_Connection();
}

bool TDB_Thread::connectionComplete() const { return database_ && transaction_; }

void TDB_Thread::Open_Connection() {
  Close_Connection();
  std::unique_ptr<FbAttachment> database = new_connection_ ? new_connection_() : nullptr;
  if (!database || !database->isAttached()) return;
  database_ = std::move(database);
  transaction_ = std::make_unique<FbTransaction>(*database_, FbTransactionOptions::writeNoWait(),
                                                 QStringLiteral("DB_Thread"));
}

void TDB_Thread::Close_Connection() {
  // Statements and the transaction hold on to the connection: they go first.
  statement_index_.clear();
  statements_.clear();
  // A transaction still active belongs to a batch that did not commit and was put back:
  // none of it may be stored now.
  if (transaction_ && transaction_->isActive()) transaction_->rollback();
  transaction_.reset();
  if (database_) {
    if (!database_->detach() && !db_init_())
      Log(QStringLiteral("DB_Thread.Execute (not DB_INIT): ") + database_->lastError().message());
    database_.reset();
  }
}

void TDB_Thread::waitForWork(int ms, bool can_run) {
  queue_.Wait_For(ms, [&](bool has_items) { return stop_ || wake_ || (can_run && has_items); });
}

bool TDB_Thread::Run_Batch(bool all) {
  uint32_t batch_started = Get_Tick_Count();
  int64_t committed = 0;
  int64_t batches = 0;
  const TBatch_End end = queue_.Run_Commit_Group(
      all ? TBatchQueue<TSQL_Command>::All : static_cast<size_t>(Commit_Group_Batches),
      [this](TSQL_Command& command) { return runCommand(command); },
      [&](size_t) {
        ++batches;
        if (!stop_)
          Log(QStringLiteral("SQL execute: ") + Font_Color_Tag(QStringLiteral("clBlue")) +
              QString::number(Ticks_Since(batch_started)) + QStringLiteral(" ms"));
        batch_started = Get_Tick_Count();
      },
      [&](const std::vector<TSQL_Command*>& done) {
        FbError error;
        if (!Commit_Batch(*transaction_, error)) {
          // Nothing of the group is stored: all of it runs again on the next connection.
          Log(QStringLiteral("DB_Thread.Execute: ") + error.message());
          return false;
        }
        committed = static_cast<int64_t>(done.size());
        return true;
      },
      [] { return false; });
  switch (end) {
    case TBatch_End::Empty:
      return true;
    case TBatch_End::Connection_Lost:
      Close_Connection();
      return false;
    default:
      break;
  }
  finished_count_ += committed;
  committed_batches_ += batches;
  return true;
}

TBatch_Step TDB_Thread::runCommand(TSQL_Command& command) {
  if (!stop_) Log(QStringLiteral("SQL command: ") + Font_Color_Tag(QStringLiteral("clRed")) + command.sql);
  FbError error;
  switch (runStatement(command, error)) {
    case Outcome::Done:
      return TBatch_Step::Done;
    case Outcome::Failed:
      // Undone alone and dropped; the batch goes on with the next statement.
      Log(QStringLiteral("DB_Thread.Execute: ") + error.message());
      ++finished_count_;
      return TBatch_Step::Dropped;
    case Outcome::Lost_Connection:
      // Nothing of the batch is committed: it waits for the next connection, unless this
      // statement keeps breaking connections.
      Log(QStringLiteral("DB_Thread.Execute: ") + error.message());
      if (++command.lost_connection_runs >= Lost_Connection_Runs) {
        ++finished_count_;
        return TBatch_Step::Connection_Lost_Dropped;
      }
      return TBatch_Step::Connection_Lost;
  }
  return TBatch_Step::Dropped;
}

TDB_Thread::Outcome TDB_Thread::runStatement(const TSQL_Command& command, FbError& error) {
  auto execute = [&](FbError& failure) {
    FbStatement* statement = preparedStatement(command.sql, failure);
    if (!statement) return false;
    if (statement->execute(*transaction_, command.params)) return true;
    failure = statement->lastError();
    return false;
  };
  for (int attempt = 1;; ++attempt) {
    switch (Run_In_Savepoint(*transaction_, execute, error)) {
      case TSavepoint_Result::Done:
        return Outcome::Done;
      case TSavepoint_Result::Broken:
        return Outcome::Lost_Connection;
      case TSavepoint_Result::Undone:
        break;
    }
    if (!error.isLockConflict() || attempt >= Lock_Conflict_Tries) return Outcome::Failed;
    Log(QStringLiteral("DB_Thread.Execute: lock conflict, try %1 of %2").arg(attempt + 1).arg(Lock_Conflict_Tries));
    QThread::msleep(static_cast<unsigned long>(lockConflictPause(attempt + 1).count()));
    error.clear();
  }
}

FbStatement* TDB_Thread::preparedStatement(const QString& sql, FbError& error) {
  const auto found = statement_index_.find(sql);
  if (found != statement_index_.end()) {
    statements_.splice(statements_.begin(), statements_, found.value());
    return statements_.front().second.get();
  }
  auto statement = std::make_unique<FbStatement>(*database_, QStringLiteral("DB_Thread"));
  if (!statement->prepare(*transaction_, sql)) {
    error = statement->lastError();
    return nullptr;
  }
  if (statements_.size() >= Statement_Cache_Size) {
    statement_index_.remove(statements_.back().first);
    statements_.pop_back();
  }
  statements_.emplace_front(sql, std::move(statement));
  statement_index_.insert(sql, statements_.begin());
  return statements_.front().second.get();
}

void TDB_Thread::Log(const QString& text) {
  if (text.isEmpty()) return;
  emit debugLine(text, -1, 1);
}

}  // namespace zento

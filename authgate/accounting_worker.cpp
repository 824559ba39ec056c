#include "authgate/accounting_worker.h"

#include "authgate/radius_database.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/cp1253.h"

#include <QCryptographicHash>
#include <QMetaObject>

#include <chrono>
#include <limits>

namespace zento::radius {

namespace {

// Bytes of an over-long session id kept before the digest.
constexpr int Session_Prefix_Length = Acct_Session_Column_Length / 2;

// The procedure takes signed 64-bit counters.
FbValue counter(uint64_t octets) {
  constexpr uint64_t most = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  return FbValue::int64(static_cast<int64_t>(octets > most ? most : octets));
}

QString shown(const QByteArray& sessionId) { return Cp1253_Decode(sessionId); }

}  // namespace

uint64_t acctOctets(uint32_t octets, uint32_t gigawords) {
  return (static_cast<uint64_t>(gigawords) << 32) | octets;
}

QByteArray acctSessionKey(const QByteArray& sessionId) {
  if (sessionId.size() <= Acct_Session_Column_Length) return sessionId;
  const QByteArray digest = QCryptographicHash::hash(sessionId, QCryptographicHash::Sha256);
  return sessionId.left(Session_Prefix_Length) +
         digest.left((Acct_Session_Column_Length - Session_Prefix_Length) / 2).toHex().toUpper();
}

TDB_Thread::TDB_Thread(const FbConnectParams& params, bool paused, QObject* parent)
    : TDB_Thread(params, paused, Timing(), parent) {}

TDB_Thread::TDB_Thread(const FbConnectParams& params, bool paused, Timing timing, QObject* parent)
    : QThread(parent), params_(params), timing_(timing), paused_(paused) {
  setObjectName(QStringLiteral("Acct_Thread"));
  start();
}

TDB_Thread::~TDB_Thread() {
  {
    std::lock_guard guard(lock_);
    terminate_ = true;
  }
  changed_.notify_all();
  wait();
  size_t left = 0;
  {
    std::lock_guard guard(lock_);
    left = queue_.size();
    queue_.clear();
    queued_count_ = 0;
  }
  if (left > 0)
    Report_Acct(QStringLiteral("Thread ended with %1 accounting records not stored").arg(left));
}

void TDB_Thread::Queue_Acct(AcctRecord record, QObject* context, Done_Callback done) {
  {
    std::lock_guard guard(lock_);
    queue_.push_back(Entry{std::move(record), QPointer<QObject>(context), std::move(done), 0});
    queued_count_ = static_cast<int>(queue_.size());
  }
  changed_.notify_all();
}

bool TDB_Thread::Pause_Acct() {
  bool was_paused = false;
  {
    std::lock_guard guard(lock_);
    was_paused = paused_.exchange(true);
  }
  if (!was_paused) Report_Acct(QStringLiteral("Thread paused"));
  changed_.notify_all();
  std::unique_lock guard(lock_);
  return changed_.wait_for(guard, std::chrono::milliseconds(timing_.pauseTimeoutMs),
                           [&] { return held_ || terminate_ || isFinished(); });
}

void TDB_Thread::Unpause_Acct() {
  bool was_paused = false;
  {
    std::lock_guard guard(lock_);
    was_paused = paused_.exchange(false);
  }
  changed_.notify_all();
  if (was_paused) Report_Acct(QStringLiteral("Thread unpaused"));
}

void TDB_Thread::run() {
  try {
    Execute();
  } catch (const std::exception& e) {
    Report_Acct(QStringLiteral("Thread ended by an error: ") + QString::fromLocal8Bit(e.what()));
  } catch (...) {
    Report_Acct(QStringLiteral("Thread ended by an error"));
  }
  closeConnection();
  // A Pause_Acct waiting for this thread learns that it is gone.
  std::lock_guard guard(lock_);
  held_ = true;
  changed_.notify_all();
}

bool TDB_Thread::ending() const {
  std::lock_guard guard(lock_);
  return terminate_;
}

void TDB_Thread::Execute() {
  while (!ending()) {
    if (paused_) {
      holdWhilePaused();
      continue;
    }
    if (!database_ && (mode_ >= 2 || queued_count_ > 0)) {
      QString error;
      if (!openConnection(error)) {
        // Reported once per outage, not at every try.
        if (!connectFailedReported_) Report_Acct(QStringLiteral("Connect failed: ") + error);
        connectFailedReported_ = true;
        waitFor(timing_.failurePauseMs, false);
        continue;
      }
      if (connectFailedReported_) Report_Acct(QStringLiteral("Connected to the database again"));
      connectFailedReported_ = false;
    }
    if (queued_count_ < 1) {
      waitFor(timing_.idleWaitMs, true);
      continue;
    }
    const bool clean = runBatch();
    if (mode_ < 2) closeConnection();
    waitFor(timing_.batchPauseMs + (clean ? 0 : timing_.failurePauseMs), false);
  }
}

void TDB_Thread::holdWhilePaused() {
  closeConnection();
  std::unique_lock guard(lock_);
  if (!paused_ || terminate_) return;
  held_ = true;
  changed_.notify_all();
  changed_.wait(guard, [&] { return terminate_ || !paused_; });
  held_ = false;
}

void TDB_Thread::waitFor(int ms, bool wakeOnRecord) {
  std::unique_lock guard(lock_);
  changed_.wait_for(guard, std::chrono::milliseconds(ms),
                    [&] { return terminate_ || paused_ || (wakeOnRecord && !queue_.empty()); });
}

std::vector<TDB_Thread::Entry> TDB_Thread::Take_Acct_Batch() {
  std::vector<Entry> batch;
  std::lock_guard guard(lock_);
  const size_t count = std::min<size_t>(queue_.size(), Batch_Size);
  batch.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    batch.push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
  queued_count_ = static_cast<int>(queue_.size());
  return batch;
}

void TDB_Thread::putBack(std::vector<Entry>& batch, size_t from) {
  if (from >= batch.size()) return;
  std::lock_guard guard(lock_);
  queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin() + static_cast<ptrdiff_t>(from)),
                std::make_move_iterator(batch.end()));
  queued_count_ = static_cast<int>(queue_.size());
}

bool TDB_Thread::runBatch() {
  std::vector<Entry> batch = Take_Acct_Batch();
  for (size_t i = 0; i < batch.size(); ++i) {
    // A pause or the end lets the statement in progress finish and starts no other.
    if (ending() || paused_) {
      putBack(batch, i);
      return true;
    }
    Entry& entry = batch[i];
    QString error;
    switch (store(entry.record, error)) {
      case Result::Stored:
        finishEntry(entry, AcctOutcome::Stored);
        break;
      case Result::Database_Away:
        // Kept, with everything behind it, for the next connection.
        Report_Acct(QStringLiteral("Database connection lost: ") + error);
        putBack(batch, i);
        closeConnection();
        return false;
      case Result::Refused:
        if (++entry.refusals >= Refusal_Tries) {
          Report_Acct(QStringLiteral("Accounting record of session \"%1\" (user \"%2\") dropped after %3 tries: %4")
                          .arg(shown(entry.record.sessionId), entry.record.userName)
                          .arg(Refusal_Tries)
                          .arg(error));
          finishEntry(entry, AcctOutcome::Refused);
          break;
        }
        Report_Acct(error);
        putBack(batch, i);
        return false;
    }
  }
  return true;
}

TDB_Thread::Result TDB_Thread::store(const AcctRecord& record, QString& error) {
  const QByteArray key = acctSessionKey(record.sessionId);
  if (key.size() != record.sessionId.size())
    Report_Acct(QStringLiteral("Acct-Session-Id \"%1\" is longer than %2 characters: stored as \"%3\"")
                    .arg(shown(record.sessionId))
                    .arg(Acct_Session_Column_Length)
                    .arg(shown(key)));
  const FbParams params{FbValue::text(Cp1253_Decode(key)),
                        record.roomAa ? FbValue::int32(*record.roomAa) : FbValue::null(),
                        counter(record.inputOctets), counter(record.outputOctets)};
  FbError failure;
  if (!transaction_->start()) {
    failure = transaction_->lastError();
  } else if (!statement_->isPrepared() && !statement_->prepare(*transaction_, Accounting_Record_Sql())) {
    failure = statement_->lastError();
  } else if (!statement_->execute(*transaction_, params)) {
    failure = statement_->lastError();
  } else if (!transaction_->commit()) {
    failure = transaction_->lastError();
  } else {
    return Result::Stored;
  }
  if (transaction_->isActive()) transaction_->rollback();
  error = failure.message();
  // A refusal comes over a sound connection; anything else means the database is away.
  if (failure.isLostConnection() || !database_->ping()) return Result::Database_Away;
  return Result::Refused;
}

bool TDB_Thread::openConnection(QString& error) {
  closeConnection();
  auto database = std::make_unique<FbAttachment>(QStringLiteral("Acct_DB"));
  if (!database->attach(params_)) {
    error = database->lastError().message();
    return false;
  }
  database_ = std::move(database);
  transaction_ = std::make_unique<FbTransaction>(*database_, FbTransactionOptions::writeNoWait(),
                                                 QStringLiteral("Acct_Tr"));
  statement_ = std::make_unique<FbStatement>(*database_, QStringLiteral("Acct_Q"));
  connected_ = true;
  return true;
}

void TDB_Thread::closeConnection() {
  // The statement and the transaction hold on to the connection: they go first.
  statement_.reset();
  if (transaction_ && transaction_->isActive()) transaction_->rollback();
  transaction_.reset();
  if (database_) {
    database_->detach();
    database_.reset();
  }
  connected_ = false;
}

void TDB_Thread::finishEntry(Entry& entry, AcctOutcome outcome) {
  if (!entry.done || !entry.context) return;
  QMetaObject::invokeMethod(
      entry.context.data(), [done = std::move(entry.done), outcome] { done(outcome); }, Qt::QueuedConnection);
}

void TDB_Thread::Report_Acct(const QString& text) {
  if (!text.isEmpty()) emit report(text);
}

}  // namespace zento::radius

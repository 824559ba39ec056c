#include "authgate/accounting_worker.h"

#include "authgate/radius_database.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/cp1253.h"
#include "platform/thread_handover.h"

#include <QCryptographicHash>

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

TAccountingWorker::TAccountingWorker(const FbConnectParams& params, bool paused, QObject* parent)
    : TAccountingWorker(params, paused, Timing(), parent) {}

TAccountingWorker::TAccountingWorker(const FbConnectParams& params, bool paused, Timing timing, QObject* parent)
    : QThread(parent), params_(params), timing_(timing), paused_(paused) {
  setObjectName(QStringLiteral("Acct_Thread"));
  start();
}

TAccountingWorker::~TAccountingWorker() {
  queue_.Update([this] { terminate_ = true; });
  Wait_For_Thread(this);
  const size_t left = queue_.Clear();
  if (left > 0)
    Report_Acct(LogLevel::Warning, QStringLiteral("Thread ended with %1 accounting records not stored").arg(left));
}

void TAccountingWorker::Queue_Acct(AcctRecord record, QObject* context, Done_Callback done) {
  queue_.Add(Entry{std::move(record), QPointer<QObject>(context), std::move(done), 0});
}

bool TAccountingWorker::Pause_Acct() {
  bool was_paused = false;
  queue_.Update([&] { was_paused = paused_.exchange(true); });
  if (!was_paused) Report_Acct(LogLevel::Info, QStringLiteral("Thread paused"));
  return queue_.Wait_For(timing_.pauseTimeoutMs, [&](bool) { return held_ || terminate_ || isFinished(); });
}

void TAccountingWorker::Unpause_Acct() {
  bool was_paused = false;
  queue_.Update([&] { was_paused = paused_.exchange(false); });
  if (was_paused) Report_Acct(LogLevel::Info, QStringLiteral("Thread unpaused"));
}

void TAccountingWorker::run() {
  const Thread_End_Hand_Over hand_over(this);
  try {
    Execute();
  } catch (const std::exception& e) {
    Report_Acct(LogLevel::Error, QStringLiteral("Thread ended by an error: ") + QString::fromLocal8Bit(e.what()));
  } catch (...) {
    Report_Acct(LogLevel::Error, QStringLiteral("Thread ended by an error"));
  }
  closeConnection();
  // A Pause_Acct waiting for this thread learns that it is gone.
  queue_.Update([this] { held_ = true; });
}

bool TAccountingWorker::ending() const {
  return queue_.With_Lock([this] { return terminate_; });
}

void TAccountingWorker::Execute() {
  while (!ending()) {
    if (paused_) {
      holdWhilePaused();
      continue;
    }
    if (!database_ && (mode_ >= 2 || queue_.Count() > 0)) {
      QString error;
      if (!openConnection(error)) {
        // Reported once per outage, not at every try.
        if (!connectFailedReported_) Report_Acct(LogLevel::Error, QStringLiteral("Connect failed: ") + error);
        connectFailedReported_ = true;
        waitFor(timing_.failurePauseMs, 0);
        continue;
      }
      if (connectFailedReported_) Report_Acct(LogLevel::Info, QStringLiteral("Connected to the database again"));
      connectFailedReported_ = false;
    }
    if (queue_.Count() < 1) {
      waitFor(timing_.idleWaitMs, 1);
      continue;
    }
    const bool clean = runBatch();
    if (mode_ < 2) closeConnection();
    // A backlog is worked off batch after batch: every record waits for its batch's
    // commit before the gateway hears of it, so a pause here would hold every answer.
    // The gateways answered send their next records at once: the pause ends as soon as
    // a whole batch is waiting again.
    if (clean && queue_.Count() > 0) continue;
    if (clean)
      waitFor(timing_.batchPauseMs, Batch_Size);
    else
      waitFor(timing_.batchPauseMs + timing_.failurePauseMs, 0);
  }
}

void TAccountingWorker::holdWhilePaused() {
  closeConnection();
  bool hold = false;
  queue_.Update([&] {
    hold = paused_ && !terminate_;
    if (hold) held_ = true;
  });
  if (!hold) return;
  queue_.Wait([&](bool) { return terminate_ || !paused_; });
  queue_.Update([this] { held_ = false; });
}

void TAccountingWorker::waitFor(int ms, size_t wakeAtRecords) {
  queue_.Wait_For(ms, [&](bool) {
    return terminate_ || paused_ || (wakeAtRecords > 0 && static_cast<size_t>(queue_.Count()) >= wakeAtRecords);
  });
}

bool TAccountingWorker::runBatch() {
  // A pause or the end lets the statement in progress finish and starts no other; what
  // was stored before it commits.
  const TBatch_End end = queue_.Run_Commit_Group(
      Commit_Group_Batches, [this](Entry& entry) { return storeEntry(entry); }, [](size_t) {},
      [this](const std::vector<Entry*>& stored) {
        FbError error;
        if (!Commit_Batch(*transaction_, error)) {
          Report_Acct(LogLevel::Error, QStringLiteral("Accounting batch not stored: ") + error.message());
          return false;
        }
        // Only now may the gateway be answered for these records (all of the group's).
        for (Entry* entry : stored) finishEntry(*entry, AcctOutcome::Stored);
        return true;
      },
      [this] { return ending() || paused_; });
  switch (end) {
    case TBatch_End::Connection_Lost:
      closeConnection();
      return false;
    case TBatch_End::Try_Again:
      return false;
    default:
      return true;
  }
}

TBatch_Step TAccountingWorker::storeEntry(Entry& entry) {
  QString error;
  switch (store(entry.record, error)) {
    case Result::Stored:
      // Reported once its batch has committed.
      return TBatch_Step::Done;
    case Result::Database_Away:
      // Kept, with its whole batch, for the next connection.
      Report_Acct(LogLevel::Error, QStringLiteral("Database connection lost: ") + error);
      return TBatch_Step::Connection_Lost;
    case Result::Refused:
      break;
  }
  if (++entry.refusals >= Refusal_Tries) {
    Report_Acct(LogLevel::Error,
                QStringLiteral("Accounting record of session \"%1\" (user \"%2\") dropped after %3 tries: %4")
                    .arg(shown(entry.record.sessionId), entry.record.userName)
                    .arg(Refusal_Tries)
                    .arg(error));
    finishEntry(entry, AcctOutcome::Refused);
    return TBatch_Step::Dropped;
  }
  Report_Acct(LogLevel::Warning, error);
  return TBatch_Step::Try_Again;
}

TAccountingWorker::Result TAccountingWorker::store(const AcctRecord& record, QString& error) {
  const QByteArray key = acctSessionKey(record.sessionId);
  if (key.size() != record.sessionId.size())
    // One line for each record: a debug line, as the packet dumps are.
    Report_Acct(LogLevel::Debug, QStringLiteral("Acct-Session-Id \"%1\" is longer than %2 characters: stored as \"%3\"")
                    .arg(shown(record.sessionId))
                    .arg(Acct_Session_Column_Length)
                    .arg(shown(key)));
  const FbParams params{FbValue::text(Cp1253_Decode(key)),
                        record.roomAa ? FbValue::int32(*record.roomAa) : FbValue::null(),
                        counter(record.inputOctets), counter(record.outputOctets)};
  FbError failure;
  const TSavepoint_Result result = Run_In_Savepoint(
      *transaction_,
      [&](FbError& why) {
        if (!statement_->isPrepared() && !statement_->prepare(*transaction_, Accounting_Record_Sql())) {
          why = statement_->lastError();
          return false;
        }
        if (statement_->execute(*transaction_, params)) return true;
        why = statement_->lastError();
        return false;
      },
      failure);
  if (result == TSavepoint_Result::Done) return Result::Stored;
  error = failure.message();
  // A refusal comes over a sound connection; anything else means the database is away.
  if (result == TSavepoint_Result::Broken || !database_->ping()) return Result::Database_Away;
  return Result::Refused;
}

bool TAccountingWorker::openConnection(QString& error) {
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

void TAccountingWorker::closeConnection() {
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

void TAccountingWorker::finishEntry(Entry& entry, AcctOutcome outcome) {
  if (!entry.done || !entry.context) return;
  Queue_Call(entry.context.data(), [done = std::move(entry.done), outcome] { done(outcome); });
}

void TAccountingWorker::Report_Acct(LogLevel level, const QString& text) {
  if (!text.isEmpty()) emit report(level, text);
}

}  // namespace zento::radius

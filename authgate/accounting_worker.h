#pragma once
// The accounting worker: writes the gateway's accounting records to ACCT_NET through the
// procedure ACCT_UPD_INS on a database connection of its own, away from the thread that
// answers the gateway.
//
// The daemon queues one record for every Accounting-Request it records and answers the
// gateway only from the record's "done" callback, which reaches the daemon's thread after
// the transaction of the record's batch has committed (RFC 2866: no Accounting-Response
// for a request that is not recorded). Records are stored through the database's batch
// queue (oldest first, in batches of at most 11, each record under a savepoint of its
// own, a batch, or under a backlog a commit group of batches, in one transaction). While the database is away (no connection, or the
// connection is lost) records stay queued in arrival order and are stored once it
// returns; none is reported stored before it is. A record that the database refuses
// while the connection is sound is undone alone, the records before it in its batch
// commit, and it is tried a few times more and then reported refused and dropped, so it
// never holds up the records behind it.
//
// Log lines go out through the `report` signal. They name sessions and users but carry no
// password: a record holds none.

#include "authgate/radius_log.h"
#include "database/batch_queue.h"
#include "database/fb/fb_connect_params.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zento {
class FbAttachment;
class FbStatement;
class FbTransaction;
}  // namespace zento

namespace zento::radius {

// Characters of ACCT_NET.SESSION and of the procedure's session parameter.
constexpr int Acct_Session_Column_Length = 16;

// A byte counter of an Accounting-Request: Acct-Input-Octets (or Output) with the
// matching Acct-Input-Gigawords (or Output) counted in as multiples of 2^32.
uint64_t acctOctets(uint32_t octets, uint32_t gigawords);

// The session key stored for an Acct-Session-Id. An id that fits the column is kept as
// it is. A longer one is cut to its first 8 bytes followed by 8 upper-case hex digits of
// a digest of the whole id: always the same key for the same id (so interim updates and
// the stop reach the start's row), and different keys for long ids that share their
// beginning (a plain cut would merge two sessions of one gateway into one row).
QByteArray acctSessionKey(const QByteArray& sessionId);

// One Accounting-Request as the daemon recorded it.
struct AcctRecord {
  QByteArray sessionId;          // Acct-Session-Id as received (8-bit text)
  QString userName;              // User-Name
  std::optional<int32_t> roomAa; // AUTH_NET.AA of the user; none when the user is unknown
  uint32_t statusType = 0;       // Acct-Status-Type: 1 Start, 2 Stop, 3 Interim-Update...
  uint64_t inputOctets = 0;      // with the gigawords counted in (acctOctets)
  uint64_t outputOctets = 0;
  uint32_t inputPackets = 0;
  uint32_t outputPackets = 0;
  uint32_t sessionTime = 0;      // Acct-Session-Time, seconds
  QByteArray nasAddress;         // NAS-IP-Address, 4 bytes in wire order (empty when absent)
  QByteArray framedAddress;      // Framed-IP-Address, likewise
};

enum class AcctOutcome {
  Stored,   // committed: the gateway may be answered
  Refused,  // the database refused it on every try; it was logged and dropped
};

class TAccountingWorker : public QThread {
  Q_OBJECT

 public:
  // Called on the thread of the context object given with the record.
  using Done_Callback = std::function<void(AcctOutcome)>;

  // Tries of a record that the database refuses while the connection is sound.
  static constexpr int Refusal_Tries = 3;

  // Waits of the thread's cycle, in milliseconds. Tests shorten them.
  struct Timing {
    int batchPauseMs = 1000;    // after a batch that left nothing queued
    int idleWaitMs = 2000;      // at most, while nothing is queued (a new record wakes it)
    int failurePauseMs = 2000;  // after a failed connect or statement, on top of the above
    int pauseTimeoutMs = 10000; // longest wait of Pause_Acct for a statement to finish
  };

  // Starts the thread at once; a worker made paused holds no connection until its first
  // Unpause_Acct. `params` name the shared database and its login (never logged).
  TAccountingWorker(const FbConnectParams& params, bool paused, QObject* parent = nullptr);
  TAccountingWorker(const FbConnectParams& params, bool paused, Timing timing, QObject* parent = nullptr);
  // Ends the thread, paused or not, after the statement in progress, and waits for it.
  // Records still queued then are not stored and their callbacks never run (the gateway,
  // never answered for them, sends them again); their number is logged.
  ~TAccountingWorker() override;

  // Queues a record at the back. Any thread may call it. `done` runs once, on the thread
  // of `context`, after the record was stored or refused; it is dropped silently when the
  // context is gone by then.
  void Queue_Acct(AcctRecord record, QObject* context, Done_Callback done);

  // Holds the worker between two statements and closes its connection, so that the
  // database file is free for a maintenance tool. Returns once the connection is closed
  // (true), or false when a statement did not finish within Timing::pauseTimeoutMs (the
  // worker then holds as soon as it has). The queue keeps its records.
  bool Pause_Acct();
  // Lets a paused worker run again: it reconnects and works through the queue.
  void Unpause_Acct();
  bool isPaused() const { return paused_.load(); }

  // The daemon's Internet mode: below 2 the worker lets go of its connection after each
  // batch.
  void setMode(int mode) { mode_.store(mode); }

  // Records waiting (a batch in progress not counted).
  int queuedCount() const { return queue_.Count(); }
  // Whether the thread holds an open connection now.
  bool isConnected() const { return connected_.load(); }

 signals:
  // A log line ("Thread paused", "Connect failed: ...", a refused record...); emitted on
  // the worker's thread or the caller's, to be connected queued to the daemon's log.
  void report(zento::radius::LogLevel level, const QString& text);

 protected:
  void run() override;

 private:
  struct Entry {
    AcctRecord record;
    QPointer<QObject> context;
    Done_Callback done;
    int refusals = 0;
  };
  enum class Result { Stored, Refused, Database_Away };

  void Execute();
  // Runs one batch; false when it stopped early on a failure (database away or a refusal
  // that is tried again).
  bool runBatch();
  TBatch_Step storeEntry(Entry& entry);
  Result store(const AcctRecord& record, QString& error);
  bool openConnection(QString& error);
  void closeConnection();
  void finishEntry(Entry& entry, AcctOutcome outcome);
  // Holds while paused; returns when running again or asked to end.
  void holdWhilePaused();
  // Waits up to `ms`, ended early by termination, pausing or (with `wakeOnRecord`) a new
  // record.
  // Waits at most `ms`, or until the end, a pause, or (unless 0) `wakeAtRecords` records
  // are queued.
  void waitFor(int ms, size_t wakeAtRecords);
  bool ending() const;
  void Report_Acct(LogLevel level, const QString& text);

  const FbConnectParams params_;
  const Timing timing_;

  // The queue; its lock guards terminate_ and held_ too, and every change of paused_.
  TBatchQueue<Entry> queue_;
  bool terminate_ = false;
  bool held_ = false;  // paused and between statements with the connection closed

  std::atomic<bool> paused_;
  std::atomic<int> mode_{2};
  std::atomic<bool> connected_{false};

  // The worker thread's own.
  std::unique_ptr<FbAttachment> database_;
  std::unique_ptr<FbTransaction> transaction_;
  std::unique_ptr<FbStatement> statement_;
  bool connectFailedReported_ = false;
};

}  // namespace zento::radius

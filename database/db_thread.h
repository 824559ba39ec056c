#pragma once
// The SQL thread: runs the room and event writes in the background on a database
// connection of its own, so that neither the main thread nor the room connection threads
// wait for the database. Any thread queues a statement with its parameter values
// (Add_SQL); the thread runs the queue oldest first in batches of at most 11, each
// statement under a savepoint of its own, so a failing statement is undone alone and
// logged and the others still run. A batch commits once; under a backlog the batches
// waiting (up to Commit_Group_Batches of them) run back to back and share one commit, so
// that with forced writes the log keeps up with the disk rather than with its flushes. A
// connection lost in the middle of a batch commits nothing of it (nor of its commit
// group); all of it runs again on the next connection. While the database is not connected (DB_INIT false) nothing runs and the
// queue is kept; once it is connected again the thread reconnects and works the backlog
// off. Stop lets everything queued before it run, then the thread ends.
//
// Log lines (the statements run, the time of each batch, failures) go out through
// debugLine, meant for the main window's debug log (room -1, category 1). They never carry
// parameter values: a statement is shown with its '?' placeholders only, so passwords,
// key contents and guest names stay out of the log.

#include "database/batch_queue.h"
#include "database/fb/fb_error.h"
#include "database/fb/fb_value.h"

#include <QHash>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

namespace zento {

class FbAttachment;
class FbStatement;
class FbTransaction;

// One statement waiting in the queue: its text with '?' placeholders and the values bound
// to them.
struct TSQL_Command {
  QString sql;
  FbParams params;
  // Times it was interrupted by a lost connection (it is then run again on a new one).
  int lost_connection_runs = 0;
};

class TDB_Thread : public QThread {
  Q_OBJECT

 public:
  // Opens the thread's own connection (the data module's New_Connection): an attached
  // connection, or null when it cannot be made (the factory logs why). Called on the SQL
  // thread.
  using Connection_Factory = std::function<std::unique_ptr<FbAttachment>()>;
  // Whether the database is connected (DB_INIT); read on the SQL thread.
  using Connected_Flag = std::function<bool()>;

  static constexpr int Batch_Size = static_cast<int>(zento::Batch_Size);
  static constexpr int Commit_Group_Batches = static_cast<int>(zento::Commit_Group_Batches);
  static constexpr int Busy_Wait_Ms = 100;
  static constexpr int Idle_Wait_Ms = 2000;
  // A statement that meets a row locked by another transaction is tried this many times
  // in all, with a short pause before each new try.
  static constexpr int Lock_Conflict_Tries = 6;
  // A statement interrupted by a lost connection this many times is given up.
  static constexpr int Lost_Connection_Runs = 3;

  TDB_Thread(Connection_Factory new_connection, Connected_Flag db_init, QObject* parent = nullptr);
  // Stops the thread and waits for it. Statements still queued then (the database was not
  // connected) are lost; their number is logged.
  ~TDB_Thread() override;

  // Queues one statement. Callable from any thread, also before start().
  void Add_SQL(const QString& sql, FbParams params = {});
  // Asks the thread to end once everything queued so far has run; does not wait.
  void Stop();
  // Cuts an idle wait short, for example once the database is connected again.
  void wake();
  // Statements waiting in the queue (read without the lock).
  int queueCount() const { return queue_.Count(); }
  bool stopRequested() const { return stop_.load(); }
  // Statements finished so far: failed and given up, or committed (a statement counts
  // once its batch has committed). A statement counted as
  // committed is on the disk as far as the database's forced writes promise.
  int64_t finishedCount() const { return finished_count_.load(); }
  // Batches that ended with their commit (the batches of one commit group count each).
  int64_t committedBatches() const { return committed_batches_.load(); }

 signals:
  // A log line for the debug log; emitted on the SQL thread (connect queued to reach
  // the main thread in order).
  void debugLine(const QString& text, int room, int category);

 protected:
  void run() override;

 private:
  enum class Outcome { Done, Failed, Lost_Connection };

  void Execute();
  void Open_Connection();
  void Close_Connection();
  bool connectionComplete() const;
  // Runs one commit group of the batches waiting or (with `all`) the whole queue;
  // statements a lost connection interrupted go back to the front of the queue in their
  // order. False when the connection was lost.
  bool Run_Batch(bool all);
  TBatch_Step runCommand(TSQL_Command& command);
  Outcome runStatement(const TSQL_Command& command, FbError& error);
  FbStatement* preparedStatement(const QString& sql, FbError& error);
  // Waits at most `ms` for work (when the connection can run it), wake() or Stop().
  void waitForWork(int ms, bool can_run);
  void Log(const QString& text);
  void finish();

  Connection_Factory new_connection_;
  Connected_Flag db_init_;

  // Owned and used by the SQL thread only.
  std::unique_ptr<FbAttachment> database_;
  std::unique_ptr<FbTransaction> transaction_;
  // Prepared statements by text, most recently used first; the room and event writes
  // repeat a small set of texts.
  static constexpr size_t Statement_Cache_Size = 64;
  using Statement_Entry = std::pair<QString, std::unique_ptr<FbStatement>>;
  std::list<Statement_Entry> statements_;
  QHash<QString, std::list<Statement_Entry>::iterator> statement_index_;

  // The queue; its lock guards wake_ too.
  TBatchQueue<TSQL_Command> queue_;
  bool wake_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<int64_t> finished_count_{0};
  std::atomic<int64_t> committed_batches_{0};
};

// The running SQL thread, or null. The main window sets it once it has started the thread
// and clears it before it stops and frees it; writers go through Tdm1::Queue_SQL.
extern std::atomic<TDB_Thread*> DB_Thread;

class Tdm1;
// The SQL thread of the data module: its connections come from dm.New_Connection, it
// follows DB_INIT, and its log lines go to the main window's debug log. Not started yet.
std::unique_ptr<TDB_Thread> Make_DB_Thread(Tdm1& dm);

}  // namespace zento

// Events written into the event log table on an embedded database: through the SQL
// thread (each insert queued with its values; the thread runs batches of 11, each insert
// under a savepoint, and a backlog's batches share one commit), and, as the ceiling,
// through one prepared insert in one transaction, with and without a savepoint each. Each with forced writes
// on (every commit reaches the disk) and off. Events per second are the items per second.
//
//   new_log_bench [--benchmark_filter=...]
// The databases live in a temporary folder under TMPDIR (or /tmp).

#include "bench/bench_database.h"

#include "database/db_thread.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

#include <QThread>

#include <memory>

namespace zento {
namespace {

constexpr int Events_Per_Iteration = 1000;

const char* const Schema[] = {
    "create generator NEW_LOG_AA_GEN",
    "create table NEW_LOG (AA integer not null primary key, ROOM_AA integer, "
    "HMERA_ORA timestamp default 'NOW', GEGONOS smallint, DATA0 varchar(100), DATA1 varchar(100), "
    "STAFF_ID integer default 0)",
    "create trigger AI_NEW_LOG_AA for NEW_LOG active before insert position 0 as "
    "begin if (new.AA is null) then new.AA = gen_id(NEW_LOG_AA_GEN, 1); end",
    "create index IDX_NEW_LOG_GEGONOS on NEW_LOG (GEGONOS, AA)",
    "create index IDX_NEW_LOG_ROOM on NEW_LOG (ROOM_AA, AA)",
    "create index IDX_NEW_LOG_HMERAS_ASC on NEW_LOG (HMERA_ORA, AA)",
    "create descending index IDX_NEW_AA_DESC on NEW_LOG (AA)",
    "create index IDX_NEW_STAFF on NEW_LOG (STAFF_ID, AA)",
};

const char* const Insert_Event =
    "insert into NEW_LOG (ROOM_AA, GEGONOS, DATA0, DATA1, STAFF_ID) values (?, ?, ?, ?, ?)";

FbParams eventValues(int n) {
  return {n % 500 + 1, n % 69 + 1, QStringLiteral("Room %1: door open").arg(n % 500 + 1),
          QStringLiteral("Δωμάτιο %1: πόρτα ανοιχτή").arg(n % 500 + 1), 0};
}

QStringList schema() {
  QStringList script;
  for (const char* sql : Schema) script << QString::fromUtf8(sql);
  return script;
}

void BM_NewLog_SqlThread(benchmark::State& state) {
  bench::BenchDatabase db(state.range(0) != 0, schema());
  if (!db.ok()) {
    state.SkipWithError(db.error().toStdString().c_str());
    return;
  }
  TDB_Thread thread(
      [&]() -> std::unique_ptr<FbAttachment> {
        auto connection = std::make_unique<FbAttachment>();
        if (!connection->attach(db.params())) return nullptr;
        return connection;
      },
      [] { return true; });
  thread.start();
  int64_t queued = 0;
  for (auto _ : state) {
    for (int i = 0; i < Events_Per_Iteration; ++i) thread.Add_SQL(QString::fromLatin1(Insert_Event), eventValues(i));
    queued += Events_Per_Iteration;
    while (thread.finishedCount() < queued) QThread::usleep(200);
  }
  state.SetItemsProcessed(queued);
  thread.Stop();
  thread.wait();
}

// One prepared insert in one transaction, each insert under a savepoint of its own as the
// SQL thread runs it when `savepoints` is set.
void Run_One_Transaction(benchmark::State& state, bool savepoints) {
  bench::BenchDatabase db(state.range(0) != 0, schema());
  FbAttachment attachment;
  if (!db.ok() || !attachment.attach(db.params())) {
    state.SkipWithError("no database");
    return;
  }
  FbTransaction transaction(attachment);
  FbStatement insert(attachment);
  if (!transaction.start() || !insert.prepare(transaction, QString::fromLatin1(Insert_Event))) {
    state.SkipWithError(insert.lastError().message().toStdString().c_str());
    return;
  }
  int64_t written = 0;
  for (auto _ : state) {
    for (int i = 0; i < Events_Per_Iteration; ++i) {
      FbError error;
      const auto execute = [&](FbError& failure) {
        if (insert.execute(transaction, eventValues(i))) return true;
        failure = insert.lastError();
        return false;
      };
      const bool stored = savepoints ? Run_In_Savepoint(transaction, execute, error) == TSavepoint_Result::Done
                                     : execute(error);
      if (!stored) {
        state.SkipWithError(error.message().toStdString().c_str());
        return;
      }
    }
    written += Events_Per_Iteration;
  }
  transaction.commit();
  state.SetItemsProcessed(written);
}

void BM_NewLog_OneTransaction(benchmark::State& state) { Run_One_Transaction(state, false); }

// What the savepoints cost.
void BM_NewLog_OneTransactionSavepoints(benchmark::State& state) { Run_One_Transaction(state, true); }

BENCHMARK(BM_NewLog_SqlThread)->ArgName("forced_writes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NewLog_OneTransaction)->ArgName("forced_writes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NewLog_OneTransactionSavepoints)
    ->ArgName("forced_writes")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::bench::Run_Database_Benchmarks(argc, argv); }

// Events written into the event log table on an embedded database: through the SQL
// thread (each insert queued with its values and run in a transaction of its own), and,
// as the ceiling, through one prepared insert in one transaction. Each with forced writes
// on (every commit reaches the disk) and off. Events per second are the items per second.
//
//   new_log_bench [--benchmark_filter=...]
// The databases live in a temporary folder under TMPDIR (or /tmp).

#include <benchmark/benchmark.h>

#include "database/db_thread.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <filesystem>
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

// A new database with the event log table, forced writes as asked.
class BenchDatabase {
 public:
  explicit BenchDatabase(bool forced_writes) {
    params_.database = dir_.filePath(QStringLiteral("data.fdb"));
    params_.forcedWrites = forced_writes;
    FbAttachment attachment;
    ok_ = dir_.isValid() && attachment.create(params_);
    FbTransaction transaction(attachment);
    for (const char* sql : Schema) {
      if (!ok_) break;
      ok_ = transaction.start() && attachment.executeImmediate(transaction, QString::fromUtf8(sql)) &&
            transaction.commit();
    }
    if (!ok_) error_ = attachment.lastError().message() + transaction.lastError().message();
  }
  bool ok() const { return ok_; }
  const QString& error() const { return error_; }
  const FbConnectParams& params() const { return params_; }

 private:
  QTemporaryDir dir_;
  FbConnectParams params_;
  bool ok_ = false;
  QString error_;
};

void BM_NewLog_SqlThread(benchmark::State& state) {
  BenchDatabase db(state.range(0) != 0);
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

void BM_NewLog_OneTransaction(benchmark::State& state) {
  BenchDatabase db(state.range(0) != 0);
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
      if (!insert.execute(transaction, eventValues(i))) {
        state.SkipWithError(insert.lastError().message().toStdString().c_str());
        return;
      }
    }
    written += Events_Per_Iteration;
  }
  transaction.commit();
  state.SetItemsProcessed(written);
}

BENCHMARK(BM_NewLog_SqlThread)->ArgName("forced_writes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NewLog_OneTransaction)->ArgName("forced_writes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zento

int main(int argc, char** argv) {
  // The embedded engine's root folder beside the program, before the first database call.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  zento::FbClient::useRootFolder(QString::fromStdString((program.parent_path() / "firebird").string()));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

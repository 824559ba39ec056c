// A query dataset paged through an event log of 1,000,000 rows on an embedded database
// (made once per run, forced writes off): opening it up to the rows of a first screen,
// and moving a screen of rows down at a time, as a grid's Page Down does. The counters
// show the rows the dataset holds and the process's resident memory at the end: rows
// are fetched as they are needed, never all at open.
//
//   query_data_set_bench [--benchmark_filter=...]
// The database lives in a temporary folder under TMPDIR (or /tmp).

#include "bench/bench_database.h"

#include "database/fb/fb_statement.h"
#include "database/query_data_set.h"

#include <QFile>

namespace zento {
namespace {

constexpr int Log_Rows = 1000000;
constexpr int Screen_Rows = 40;  // the rows of a 1280 x 800 grid

const char* const Schema[] = {
    "create generator NEW_LOG_AA_GEN",
    "create table NEW_LOG (AA integer not null primary key, ROOM_AA integer, "
    "HMERA_ORA timestamp default 'NOW', GEGONOS smallint, DATA0 varchar(100), DATA1 varchar(100), "
    "STAFF_ID integer default 0)",
    "create descending index IDX_NEW_AA_DESC on NEW_LOG (AA)",
};

const char* const Select_Log =
    "select AA, ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1, STAFF_ID from NEW_LOG order by AA desc";

// The event log, made at the first use and kept for the whole run.
const bench::BenchDatabase& logDatabase() {
  static const auto* db = [] {
    QStringList script;
    for (const char* sql : Schema) script << QString::fromUtf8(sql);
    script << QStringLiteral(
        "execute block as declare i integer = 1; begin "
        "while (i <= %1) do begin "
        "insert into NEW_LOG (AA, ROOM_AA, GEGONOS, DATA0, DATA1) values "
        "(:i, mod(:i, 500) + 1, mod(:i, 69) + 1, 'Room ' || (mod(:i, 500) + 1) || ': door open', "
        "'Δωμάτιο ' || (mod(:i, 500) + 1) || ': πόρτα ανοιχτή'); "
        "i = i + 1; end end")
                  .arg(Log_Rows);
    return new bench::BenchDatabase(false, script);
  }();
  return *db;
}

double residentMegabytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// Attaches to the event log; false (the benchmark skipped with the reason) when it fails.
bool attachLog(benchmark::State& state, FbAttachment& attachment) {
  const bench::BenchDatabase& db = logDatabase();
  if (!db.ok()) {
    state.SkipWithError(db.error().toStdString().c_str());
    return false;
  }
  if (!attachment.attach(db.params())) {
    state.SkipWithError(attachment.lastError().message().toStdString().c_str());
    return false;
  }
  return true;
}

void BM_QueryDataSet_FirstScreen(benchmark::State& state) {
  FbAttachment attachment;
  if (!attachLog(state, attachment)) return;
  for (auto _ : state) {
    FbTransaction read(attachment, FbTransactionOptions::readOnlyCommitted());
    TQueryDataSet log(attachment, read);
    log.SelectSQL = QString::fromUtf8(Select_Log);
    log.KeyField = QStringLiteral("AA");
    if (!log.Open() || !log.Fetch_To(Screen_Rows - 1)) {
      state.SkipWithError(log.Last_Error_Text().toStdString().c_str());
      return;
    }
    QString shown;
    for (int row = 0; row < Screen_Rows; ++row) {
      TDataSet::TRowReader reader(log, row);
      for (int f = 0; f < log.FieldCount(); ++f) shown = log.Fields(f)->DisplayText();
    }
    benchmark::DoNotOptimize(shown);
    log.Close();
    read.commit();
  }
}

void BM_QueryDataSet_PageDown(benchmark::State& state) {
  FbAttachment attachment;
  if (!attachLog(state, attachment)) return;
  FbTransaction read(attachment, FbTransactionOptions::readOnlyCommitted());
  TQueryDataSet log(attachment, read);
  log.SelectSQL = QString::fromUtf8(Select_Log);
  log.KeyField = QStringLiteral("AA");
  if (!log.Open()) {
    state.SkipWithError(log.Last_Error_Text().toStdString().c_str());
    return;
  }
  QString shown;
  for (auto _ : state) {
    log.MoveBy(Screen_Rows);
    // The rows of the new screen are painted.
    const int top = log.Record_Index();
    for (int row = top; row < top + Screen_Rows; ++row) {
      TDataSet::TRowReader reader(log, row);
      shown = log.Fields(4)->DisplayText();
    }
    benchmark::DoNotOptimize(shown);
    if (log.Eof()) {
      state.PauseTiming();
      log.First();
      state.ResumeTiming();
    }
  }
  state.counters["loaded_rows"] = log.Loaded_Record_Count();
  state.counters["resident_mb"] = residentMegabytes();
  log.Close();
  read.commit();
}

BENCHMARK(BM_QueryDataSet_FirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryDataSet_PageDown)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::bench::Run_Database_Benchmarks(argc, argv); }

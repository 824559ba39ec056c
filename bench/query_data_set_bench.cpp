// A query dataset paged through an event log of 1,000,000 rows on an embedded database
// (made once per run, forced writes off): opening it up to the rows of a first screen,
// and moving a screen of rows down at a time, as a grid's Page Down does; then the same
// under a 1280 x 800 form grid on the screen (offscreen without a display): opening up to
// the first painted screen, and 1,000 Page Downs, each painted. The counters show the
// rows the dataset holds and the process's resident memory at the end: rows are fetched
// as they are needed, never all at open; grown_mb is what the open dataset and its grid
// added to the process. Targets in the optimised build: the grid's first screen under
// 500 ms, a painted Page Down under 5 ms at the median, the dataset's memory under 64 MB
// at the end.
//
//   query_data_set_bench [--benchmark_filter=...]
// The database lives in a temporary folder under TMPDIR (or /tmp).

#include "bench/bench_database.h"

#include "components/data_source_logic.h"
#include "components/rx_db_grid.h"
#include "database/fb/fb_statement.h"
#include "database/query_data_set.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>

#include <algorithm>
#include <memory>
#include <vector>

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

// The log under a form grid of 1280 x 800 in a window of its own.
struct TLogWindow {
  explicit TLogWindow(FbAttachment& attachment)
      : read(attachment, FbTransactionOptions::readOnlyCommitted()), log(attachment, read) {
    log.SelectSQL = QString::fromUtf8(Select_Log);
    log.KeyField = QStringLiteral("AA");
    source.SetDataSet(&log);
    grid = std::make_unique<TRxDBGrid>();
    grid->setObjectName(QStringLiteral("LogGrid"));
    grid->resize(1280, 800);
    grid->SetDataSource(&source);
    grid->Finish_Loading();
    grid->show();
  }
  ~TLogWindow() {
    grid.reset();
    log.Close();
    if (read.isActive()) read.commit();
  }
  // Paints the grid's client area now.
  void Paint() { grid->viewport()->repaint(); }

  FbTransaction read;
  TQueryDataSet log;
  TDataSource source;
  std::unique_ptr<TRxDBGrid> grid;
};

void BM_RxDBGrid_FirstScreen(benchmark::State& state) {
  FbAttachment attachment;
  if (!attachLog(state, attachment)) return;
  std::unique_ptr<TLogWindow> window;
  for (auto _ : state) {
    state.PauseTiming();
    window.reset();  // the last window goes untimed
    state.ResumeTiming();
    window = std::make_unique<TLogWindow>(attachment);
    if (!window->log.Open()) {
      state.SkipWithError(window->log.Last_Error_Text().toStdString().c_str());
      return;
    }
    QApplication::processEvents();
    window->Paint();
  }
  window.reset();
}

void BM_RxDBGrid_PageDown(benchmark::State& state) {
  FbAttachment attachment;
  if (!attachLog(state, attachment)) return;
  TLogWindow window(attachment);
  const double before_open = residentMegabytes();
  if (!window.log.Open()) {
    state.SkipWithError(window.log.Last_Error_Text().toStdString().c_str());
    return;
  }
  QApplication::processEvents();
  window.Paint();
  window.grid->setFocus();
  std::vector<double> times;
  times.reserve(static_cast<size_t>(state.max_iterations));
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    QKeyEvent page_down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(window.grid.get(), &page_down);
    window.Paint();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    if (window.log.Eof()) {
      state.PauseTiming();
      window.log.First();
      state.ResumeTiming();
    }
  }
  std::sort(times.begin(), times.end());
  if (!times.empty()) {
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p90_ms"] = times[times.size() * 9 / 10];
  }
  state.counters["loaded_rows"] = window.log.Loaded_Record_Count();
  state.counters["resident_mb"] = residentMegabytes();
  // What the open dataset and its grid added to the process.
  state.counters["grown_mb"] = residentMegabytes() - before_open;
}

BENCHMARK(BM_QueryDataSet_FirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryDataSet_PageDown)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RxDBGrid_FirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RxDBGrid_PageDown)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zento::bench::Use_Program_Firebird_Root();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The event log viewer over 1,000,000 NEW_LOG rows with the project's indexes (made once a
// run, forced writes off), read on an attachment of its own as the viewer's worker reads
// it: the first screen with every category; a filter change (one category, one room, an
// employee, one day); Page Down through the window of rows (p50 and p99 as counters, the
// rows held and the memory grown after 1,000 of them); Ctrl+End and Ctrl+Home; and the
// export of every row into an archive with its phases, then the first Show after it.
// Targets in the optimised build: first screen under 500 ms, a filter change under
// 300 ms, Page Down p50 under 5 ms and p99 under 30 ms, Ctrl+End under 500 ms, at most
// 500 rows held and under 64 MB grown, the export under 150 s, the next Show under 1 s.
//
//   event_log_bench [--benchmark_filter=...]

#include "bench/bench_database.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <optional>
#include <vector>

#include "admin/log_row_window.h"
#include "database/event_export.h"
#include "database/event_log_reader.h"
#include "database/log_categories.h"
#include "platform/date_time.h"

namespace zento {
namespace {

constexpr int Log_Rows = 1000000;
constexpr int Rooms = 400;
constexpr int Page_Downs = 1000;

QStringList Log_Script() {
  return {
      QStringLiteral("create table NEW_LOG (AA integer not null primary key, ROOM_AA integer, HMERA_ORA timestamp, "
                     "GEGONOS integer, DATA0 varchar(100), DATA1 varchar(100), STAFF_ID integer default 0)"),
      QStringLiteral("create descending index IDX_NEW_AA_DESC on NEW_LOG (AA)"),
      QStringLiteral("create index IDX_NEW_LOG_GEGONOS on NEW_LOG (GEGONOS, AA)"),
      QStringLiteral("create index IDX_NEW_LOG_ROOM on NEW_LOG (ROOM_AA, AA)"),
      QStringLiteral("create index IDX_NEW_LOG_HMERAS_ASC on NEW_LOG (HMERA_ORA, AA)"),
      QStringLiteral("create index IDX_NEW_STAFF on NEW_LOG (STAFF_ID, AA)"),
      QStringLiteral("create view LOG_VIEW (AA, ROOM_AA, HMERA_ORA, D, T, GEGONOS, DATA0, DATA1, STAFF_ID) as "
                     "select AA, ROOM_AA, HMERA_ORA, cast(HMERA_ORA as date), cast(HMERA_ORA as time), GEGONOS, "
                     "DATA0, DATA1, STAFF_ID from NEW_LOG"),
      // A million events over two years, a minute apart, codes 1..69, staff 1..40 on a tenth.
      QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                     "insert into NEW_LOG (AA, ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1, STAFF_ID) values "
                     "(:i, mod(:i, %2) + 1, dateadd(:i minute to timestamp '2025-01-01 00:00:00'), mod(:i, 69) + 1, "
                     "'Room ' || (mod(:i, %2) + 1), 'Δωμάτιο ' || (mod(:i, %2) + 1), "
                     "iif(mod(:i, 10) = 0, mod(:i, 40) + 1, 0)); i = i + 1; end end")
          .arg(Log_Rows)
          .arg(Rooms),
  };
}

const bench::BenchDatabase& Log_Database() {
  static const auto* db = new bench::BenchDatabase(false, Log_Script());
  return *db;
}

TLog_Filter Filter_Of(uint32_t mask, int32_t staff, int32_t room, std::optional<TDateTime> from,
                      std::optional<TDateTime> until) {
  return Build_Log_Filter(Log_Filter_Value(mask, staff, room, from, until, false, false));
}

TLog_Filter All_Categories() { return Filter_Of(Log_All_Events_Mask(0, true) | (1u << Log_Category_Program), Log_Staff_None, 0, {}, {}); }

TLog_Row_Window Window_Over(TEvent_Log_Reader& reader, const TLog_Filter& filter) {
  return TLog_Row_Window([&reader, filter](int32_t aa, int limit) { return reader.Older(filter, 0, aa, limit); },
                         [&reader, filter](int32_t aa, int limit) { return reader.Newer(filter, 0, aa, limit); });
}

int64_t Resident_Kb() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * 4 : 0;
}

bool Ready(benchmark::State& state, TEvent_Log_Reader& reader) {
  if (!Log_Database().ok()) {
    state.SkipWithError(Log_Database().error().toStdString().c_str());
    return false;
  }
  if (!reader.Is_Open() && !reader.Open(Log_Database().params())) {
    state.SkipWithError(reader.Last_Error().toStdString().c_str());
    return false;
  }
  return true;
}

void BM_Log_FirstScreen_AllCategories(benchmark::State& state) {
  TEvent_Log_Reader reader;
  if (!Ready(state, reader)) return;
  const TLog_Filter filter = All_Categories();
  for (auto _ : state) {
    TLog_Row_Window window = Window_Over(reader, filter);
    window.Open();
    benchmark::DoNotOptimize(window.Rows().size());
  }
}
BENCHMARK(BM_Log_FirstScreen_AllCategories)->Unit(benchmark::kMillisecond)->UseRealTime();

// 0 one category, 1 one room, 2 an employee, 3 one day.
void BM_Log_FilterChange(benchmark::State& state) {
  TEvent_Log_Reader reader;
  if (!Ready(state, reader)) return;
  const uint32_t all = Log_All_Events_Mask(0, true);
  const TLog_Filter filters[] = {
      Filter_Of(1u << 1, Log_Staff_None, 0, {}, {}),
      Filter_Of(all, Log_Staff_None, 17, {}, {}),
      Filter_Of(all, 21, 0, {}, {}),  // a tenth of the events carry a staff member, 21 among them
      Filter_Of(all, Log_Staff_None, 0, Encode_Date(2025, 6, 1), Encode_Date(2025, 6, 1)),
  };
  const TLog_Filter& filter = filters[state.range(0)];
  for (auto _ : state) {
    TLog_Row_Window window = Window_Over(reader, filter);
    window.Open();
    benchmark::DoNotOptimize(window.Rows().size());
  }
}
BENCHMARK(BM_Log_FilterChange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Log_PageDown(benchmark::State& state) {
  TEvent_Log_Reader reader;
  if (!Ready(state, reader)) return;
  const TLog_Filter filter = All_Categories();
  for (auto _ : state) {
    const int64_t before_kb = Resident_Kb();
    TLog_Row_Window window = Window_Over(reader, filter);
    window.Open();
    std::vector<double> ms;
    ms.reserve(Page_Downs);
    int most_rows = 0;
    for (int i = 0; i < Page_Downs; ++i) {
      QElapsedTimer timer;
      timer.start();
      window.Extend_Older();
      ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
      most_rows = std::max(most_rows, static_cast<int>(window.Rows().size()));
    }
    QElapsedTimer jump;
    jump.start();
    window.Jump_Oldest();
    const double end_ms = static_cast<double>(jump.nsecsElapsed()) / 1e6;
    jump.restart();
    window.Open();
    const double home_ms = static_cast<double>(jump.nsecsElapsed()) / 1e6;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["ctrl_end_ms"] = end_ms;
    state.counters["ctrl_home_ms"] = home_ms;
    state.counters["rows_held_max"] = most_rows;
    state.counters["grown_mb"] = static_cast<double>(Resident_Kb() - before_kb) / 1024.0;
  }
}
BENCHMARK(BM_Log_PageDown)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Last: the export empties the log.
void BM_Log_Export_All(benchmark::State& state) {
  TEvent_Log_Reader reader;
  if (!Ready(state, reader)) return;
  reader.Close();
  QTemporaryDir out;
  for (auto _ : state) {
    TEvent_Export exporter;
    exporter.Event_Text = [](int code) { return QStringLiteral("Event %1").arg(code); };
    exporter.Room_Text = [](int32_t aa) { return QString::number(100 + aa); };
    const FbConnectParams main = Log_Database().params();
    const TEvent_Export_Result result =
        exporter.Run(main, Event_Archive_Params(main, out.filePath(QStringLiteral("all.fdb"))), Build_Log_Period({}, {}));
    if (!result.Ok) {
      state.SkipWithError(result.Error.toStdString().c_str());
      return;
    }
    state.counters["copied"] = static_cast<double>(result.Copied);
    state.counters["copy_s"] = static_cast<double>(result.Copy_Ms) / 1000.0;
    state.counters["index_s"] = static_cast<double>(result.Index_Ms) / 1000.0;
    state.counters["delete_s"] = static_cast<double>(result.Delete_Ms) / 1000.0;
    state.counters["clean_s"] = static_cast<double>(result.Clean_Ms) / 1000.0;
    TEvent_Log_Reader after;
    after.Open(main);
    QElapsedTimer show;
    show.start();
    TLog_Row_Window window = Window_Over(after, All_Categories());
    window.Open();
    state.counters["next_show_ms"] = static_cast<double>(show.nsecsElapsed()) / 1e6;
  }
}
BENCHMARK(BM_Log_Export_All)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::bench::Run_Database_Benchmarks(argc, argv); }

// The room load of the main station's second start-up stage (Tdm1::Load_Rooms) on a
// database of 10,000 rooms with all the rows that complete a record (bench/bench_hotel.h).
// The database is made once with the program's own schema; each iteration empties the
// live lists and loads them again.
//
//   load_rooms_bench [--benchmark_filter=...]
// The database lives in a temporary folder under TMPDIR (or /tmp).

#include "bench/bench_database.h"
#include "bench/bench_hotel.h"

#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "database/data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_radius_notices.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace zento {
namespace {

constexpr int Room_Count = 10000;

void BM_Load_Rooms(benchmark::State& state) {
  testkit::ScopedFakeMessageBox boxes;
  testkit::ScopedFakeDebugLog debug_log;
  testkit::ScopedFakeMainWindowFlags flags;
  testkit::ScopedFakeRadiusNotices radius;
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("program"));
  QDir(dir.path()).mkpath(QStringLiteral("data"));
  Tdm1::TSetup setup = Tdm1::Default_Setup();
  setup.Program_Folder = dir.filePath(QStringLiteral("program")) + QLatin1Char('/');
  setup.Data_Folder = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
  setup.Embedded = true;
  setup.Forced_Writes = false;
  // Made new and upgraded first; the load then sees the schema's current version at its
  // start, as on a running installation.
  { Tdm1 maker(setup); }
  FbConnectParams params;
  params.database = setup.Data_Folder + QStringLiteral("data.fdb");
  QString error;
  if (!bench::Fill_Hotel_Rooms(params, Room_Count, error)) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  Tdm1 dm(setup);
  if (!DB_INIT) {
    state.SkipWithError("no database");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Reset_Global_Lists();
    state.ResumeTiming();
    if (!dm.Load_Rooms()) {
      state.SkipWithError("the load failed");
      return;
    }
  }
  state.counters["rooms"] = static_cast<double>(Rooms_List.Count());
  Reset_Global_Lists();
}

BENCHMARK(BM_Load_Rooms)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::bench::Run_Database_Benchmarks(argc, argv); }

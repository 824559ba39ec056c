// The room load of the main station's second start-up stage (Tdm1::Load_Rooms) on a
// database of 10,000 rooms with all the rows that complete a record: nine outputs each,
// two keys each, a PMS guest with two keys in every other room, families and shared
// keys. The database is made once with the program's own schema; each iteration empties
// the live lists and loads them again.
//
//   load_rooms_bench [--benchmark_filter=...]
// The database lives in a temporary folder under TMPDIR (or /tmp).

#include "bench/bench_database.h"

#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "database/data_module.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_radius_notices.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace zento {
namespace {

constexpr int Room_Count = 10000;

struct Fill_Step {
  const char* sql;
  int rows;
  std::function<FbParams(int)> values;
};

bool fillDatabase(const FbConnectParams& params, QString& error) {
  FbAttachment attachment;
  if (!attachment.attach(params)) {
    error = attachment.lastError().message();
    return false;
  }
  FbTransaction transaction(attachment);
  if (!transaction.start()) return false;
  const Fill_Step steps[] = {
      {"insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE, OROFOS, IS_RENTED, CUSTOMER_NAME, KEY1, KEY2, FAC1) "
       "values (?, ?, 0, ?, ?, ?, ?, ?, 0)",
       Room_Count,
       [](int i) -> FbParams {
         const int aa = i + 1;
         // The room after every tenth holds the tenth's first key in its second slot.
         const int second_key = aa % 10 == 1 && aa > 1 ? 100000 + aa - 1 : 300000 + aa;
         return {aa, 100 + aa, aa / 100, aa % 2, QStringLiteral("Guest %1").arg(aa), 100000 + aa, second_key};
       }},
      {"insert into IOS_SLAVE (ROOM_DB_AA, IO_IDX, IO_KIND) values (?, ?, 1)", Room_Count * 9,
       [](int i) -> FbParams { return {i / 9 + 1, i % 9 + 1}; }},
      {"insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA) values (?, ?, ?)", Room_Count / 2,
       [](int i) -> FbParams {
         const int aa = 2 * i + 1;  // the let rooms
         return {aa, QStringLiteral("Guest %1").arg(aa), aa};
       }},
      {"insert into PMS_KEYS (PMS_AA, KEY1, FAC) values (?, ?, 0)", Room_Count,
       [](int i) -> FbParams { return {2 * (i / 2) + 1, 100000 + 2 * (i / 2) + 1 + (i % 2) * 500000}; }},
      {"insert into FAMROOMS (PARENT_AA, ROOM_AA) values (?, ?)", Room_Count / 100 * 2,
       [](int i) -> FbParams { return {(i / 2) * 100 + 50, (i / 2) * 100 + 51 + i % 2}; }},
      {"insert into EXTRA_KEYS (MAGIC_AA, ROOM_DB_AA, MASTER_DB_AA) values (?, ?, ?)", Room_Count / 10,
       [](int i) -> FbParams {
         const int owner = (i + 1) * 10;
         return {100000 + owner, owner + 1, owner};
       }},
  };
  for (const Fill_Step& step : steps) {
    FbStatement insert(attachment);
    if (!insert.prepare(transaction, QString::fromLatin1(step.sql))) {
      error = insert.lastError().message();
      return false;
    }
    for (int i = 0; i < step.rows; ++i) {
      if (!insert.execute(transaction, step.values(i))) {
        error = QString::fromLatin1(step.sql) + QStringLiteral(": ") + insert.lastError().message();
        return false;
      }
    }
  }
  return transaction.commit();
}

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
  if (!fillDatabase(params, error)) {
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

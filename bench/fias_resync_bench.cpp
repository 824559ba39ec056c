// A PMS resync as some PMSs send it: 2,000 check-ins (GI) streamed at once over the FIAS
// link into a station with 2,000 PMS-controlled vacant rooms on an embedded database of
// its own (with its SQL thread). Reported: records applied per second, from the first
// byte sent to the last record applied, the longest time one record held the main
// thread and the longest the event loop waited meanwhile (targets: at least 1,000 records
// a second, no record above 20 ms, no wait of the loop above 50 ms). Then a burst of
// 1,000 guest changes (GC) of those guests, with the same figures.
//
//   fias_resync_bench [--benchmark_filter=...]
// The database lives in a temporary folder under TMPDIR (or /tmp); the PMS listens on
// loopback on a port of the system's choice.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/bench_station.h"
#include "core/core_start.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/fb/fb_client.h"
#include "mainwindow/station_database.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "pms/pms_link.h"
#include "testkit/sim_pms.h"

namespace zento {
namespace {

constexpr int Rooms = 2000;
constexpr int First_Room = 1001;
constexpr int Ready_Limit_Ms = 30000;
constexpr int Apply_Limit_Ms = 120000;

// The main window's part: each record the link posts goes to the link, which applies
// it (in slices) and times it.
class Main_Window_Receiver : public QObject, public MessageReceiver {
 public:
  explicit Main_Window_Receiver(TPms_Link& pms) : MessageReceiver(this), pms_(pms) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_FIAS_RECORD) pms_.On_FIAS_Record(wParam, lParam);
    else if (msg == WM_FIAS_STATE) pms_.On_FIAS_Socket_State(int(wParam), int(lParam));
    return 0;
  }

 private:
  TPms_Link& pms_;
};

// How long the event loop waited at most: a timer due every millisecond notes the
// longest gap between its runs.
class Loop_Wait_Probe {
 public:
  Loop_Wait_Probe() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (since_.isValid()) longest_ns_ = std::max(longest_ns_, since_.nsecsElapsed());
      since_.start();
    });
  }
  void Start() {
    longest_ns_ = 0;
    since_.invalidate();
    timer_.start(1);
  }
  double Stop_Ms() {
    timer_.stop();
    return static_cast<double>(longest_ns_) / 1e6;
  }

 private:
  QTimer timer_;
  QElapsedTimer since_;
  qint64 longest_ns_ = 0;
};

struct Station {
  QTemporaryDir dir;
  std::unique_ptr<StationDatabase> database;
  TPms_Link pms_link;
  Main_Window_Receiver receiver{pms_link};
  testkit::SimPms pms;
  QTimer tick;
  QString error;

  bool Fail(const QString& text) {
    error = text;
    return false;
  }

  bool Start() {
    if (!bench::Start_Station_Database(dir, database, error)) return false;
    Tdm1& dm = *database->Data_Module();
    for (int i = 0; i < Rooms; ++i) {
      TRoom* room = New_Room_Rec();
      room->ROOM_NAME = First_Room + i;
      room->PMS_ENABLED = true;
      room->CLEAN_ROOM_STATUS = 6;
      if (dm.Save_Room(room) <= 0) {
        delete room;
        return Fail(QStringLiteral("room %1 was not saved").arg(First_Room + i));
      }
      Rooms_List.Add(room);
      Grid_Rooms_List.Add(room);
    }
    Settings.PROT_SYNC = true;
    Settings.FIAS_DATE = From_QDate(QDate::currentDate());
    if (!pms.listen()) return Fail(QStringLiteral("the PMS does not listen"));
    Settings.FIAS_PORT = pms.port();
    setMainWindowHandle(receiver.handle());
    pms_link.Create_FIAS_Client();
    QObject::connect(&tick, &QTimer::timeout, [this] { pms_link.FIAS_Tick(); });
    tick.start(1000);
    QElapsedTimer waiting;
    waiting.start();
    while (!pms_link.Pms_Link_Ready()) {
      if (waiting.elapsed() > Ready_Limit_Ms) return Fail(QStringLiteral("the link did not become ready"));
      bench::Run_Events_For(50);
    }
    return true;
  }

  void Stop() {
    tick.stop();
    pms_link.Free_FIAS_Client();
    setMainWindowHandle(No_Window);
    if (database) database->Stop();
  }
};

// Streams the records at once and runs the event loop until the link applied them all.
void Stream_Records(benchmark::State& state, Station& station, const QStringList& records, const char* what) {
  TPms_Link& link = station.pms_link;
  Loop_Wait_Probe probe;
  link.Reset_Apply_Stats();
  probe.Start();
  QElapsedTimer elapsed;
  elapsed.start();
  for (const QString& record : records) station.pms.sendRecord(record);
  const int wanted = static_cast<int>(records.size());
  while (link.Apply_Stats().Applied < wanted && elapsed.elapsed() < Apply_Limit_Ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  const double seconds = static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
  const double loop_wait_ms = probe.Stop_Ms();
  const int applied = link.Apply_Stats().Applied;
  const double longest_ms = static_cast<double>(link.Apply_Stats().Longest_Record_Ns) / 1e6;
  state.SetIterationTime(seconds);
  state.counters["applied"] = applied;
  state.counters["records_per_s"] = applied / seconds;
  state.counters["longest_record_ms"] = longest_ms;
  state.counters["longest_loop_wait_ms"] = loop_wait_ms;
  std::printf("%d of %d %s applied in %.2f s (%.0f records/s, target: 1,000); longest record on the main "
              "thread %.2f ms (target: 20 ms); longest wait of the event loop %.2f ms (target: 50 ms)\n",
              applied, wanted, what, seconds, applied / seconds, longest_ms, loop_wait_ms);
}

// station: none when it did not start.
void BM_Resync_Check_Ins(benchmark::State& state, Station* station) {
  if (!station) {
    state.SkipWithError("the station did not start");
    return;
  }
  const QDate today = QDate::currentDate();
  const QString stay = QStringLiteral("|GA") + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral("|GD") +
                       today.addDays(1).toString(QStringLiteral("yyMMdd")) + QStringLiteral("|GSN|");
  QStringList records;
  for (int i = 0; i < Rooms; ++i)
    records << QStringLiteral("GI|RN%1|G#%2|GNGuest|GF%2").arg(First_Room + i).arg(i + 1) + stay;
  for (auto _ : state) {
    Stream_Records(state, *station, records, "check-ins");
    int rented = 0;
    for (const TRoom* room : Rooms_List.RawList()) rented += room->IS_RENTED ? 1 : 0;
    state.counters["rented"] = rented;
  }
}

// After the check-ins: a burst of changes of 1,000 of those guests (a new name each).
void BM_Guest_Change_Burst(benchmark::State& state, Station* station) {
  if (!station) {
    state.SkipWithError("the station did not start");
    return;
  }
  constexpr int Changes = 1000;
  QStringList records;
  for (int i = 0; i < Changes; ++i)
    records << QStringLiteral("GC|RN%1|G#%2|GNChanged%2|GFNew|").arg(First_Room + i).arg(i + 1);
  for (auto _ : state) Stream_Records(state, *station, records, "guest changes");
}

}  // namespace
}  // namespace zento

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zento::FbClient::useRootFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"));
  zento::Core_Start(QCoreApplication::applicationFilePath());

  auto station = std::make_unique<zento::Station>();
  const bool started = station->Start();
  if (!started) std::fprintf(stderr, "the station did not start: %s\n", qPrintable(station->error));
  // One stream: the rooms are let once it is applied.
  benchmark::RegisterBenchmark("Fias/2000Rooms/ResyncCheckIns", zento::BM_Resync_Check_Ins,
                               started ? station.get() : nullptr)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Fias/2000Rooms/GuestChangeBurst", zento::BM_Guest_Change_Burst,
                               started ? station.get() : nullptr)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  station->Stop();
  station.reset();
  zento::Core_End();
  zento::FbClient::shutdown();
  return 0;
}

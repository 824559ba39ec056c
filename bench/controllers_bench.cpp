// 10,000 room controllers held at once by one station (ZENTO_BENCH_CONTROLLERS sets
// another count), each sending a status report every second, for a minute: the time from
// the start of the link (its discovery broadcast) until every controller is bound, the
// frames the connection threads handle per second against those sent, the time from a
// report's send to its room-changed message (1595) at the main window's receiver, and the
// peak resident memory of the process (the station and, in the same process, the
// simulated controllers).
//
// The station is the program's own link to the controllers (mainwindow/station_link.h:
// the controller server on TCP 1200, the module link on UDP 30718 and 30704, one
// connection thread per controller) with the SQL thread on a database of its own. The
// controllers are the simulated hotel (testkit/sim_hotel.h): each from its own loopback
// address, with its module answering the MAC query on the same address. Each report
// carries another temperature than the one before, so that each one changes the room and
// reaches the main window; the reports of the rooms are spread evenly over the second.
//
// The modules answer the station's broadcast MAC query and the station opens the fixed
// module ports: run it inside a network namespace of its own (scripts/netns, which
// scripts/bench does).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_station.h"
#include "core/core_start.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/fb/fb_client.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/network/station_sockets.h"
#include "mainwindow/station_database.h"
#include "mainwindow/station_link.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "platform/open_file_limit.h"
#include "testkit/sim_hotel.h"
#include "testkit/sim_hotel_rooms.h"

namespace zento {
namespace {

using Clock = std::chrono::steady_clock;

int Controllers_From_Environment() {
  bool ok = false;
  const int count = qEnvironmentVariableIntValue("ZENTO_BENCH_CONTROLLERS", &ok);
  return ok && count > 0 ? count : 10000;
}
const int Controllers = Controllers_From_Environment();
constexpr int Sim_Threads = 4;
constexpr int Report_Ms = 1000;
constexpr int Warm_Up_Ms = 3000;
constexpr int Window_Ms = 10000;
constexpr int Iterations = 6;  // a minute held
constexpr int Connect_Limit_Ms = 120000;
// Two raw temperatures a report alternates between (21.0 and 23.5 degrees).
constexpr uint16_t Temperature_A = 145;
constexpr uint16_t Temperature_B = 150;

int64_t Now_Ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// When each room's last report left its controller (ns), set on the controllers' threads.
std::vector<std::atomic<int64_t>>& Sent_At() {
  static std::vector<std::atomic<int64_t>> sent(static_cast<size_t>(Controllers));
  return sent;
}

// The main window's receiver: the time from each room's report to its 1595.
class Main_Window_Receiver : public QObject, public MessageReceiver {
 public:
  Main_Window_Receiver() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg != WM_ROOM_CHANGED || !(static_cast<uint32_t>(lParam) & CHANGED_TEMPER)) return 0;
    const auto* room = reinterpret_cast<const TRoom*>(wParam);
    const int index = room ? room->AA - 1 : -1;
    if (index < 0 || index >= Controllers) return 0;
    const int64_t sent = Sent_At()[static_cast<size_t>(index)].load(std::memory_order_relaxed);
    if (recording && sent > 0) latencies_us.push_back((Now_Ns() - sent) / 1000);
    ++changed;
    return 0;
  }
  bool recording = false;
  int64_t changed = 0;
  std::vector<int64_t> latencies_us;
};

double Percentile_Ms(std::vector<int64_t> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
  return static_cast<double>(values[at]) / 1000.0;
}

struct Station {
  QTemporaryDir dir;
  std::unique_ptr<StationDatabase> database;
  std::unique_ptr<TStation_Link> link;
  std::unique_ptr<testkit::SimHotel> hotel;
  Main_Window_Receiver receiver;
  QString error;
  std::vector<int64_t> all_latencies_us;
  double frames_per_second = 0;
  double bound_seconds = 0;
  int held = 0;

  int Bound_Rooms() const {
    int bound = 0;
    for (const TRoom* room : Rooms_List.RawList())
      if (room->THREAD) ++bound;
    return bound;
  }

  bool Start() {
    Refresh_Local_Addresses();
    // A first start: the database is made at the current version.
    if (!bench::Start_Station_Database(dir, database, error)) return false;
    Settings.TCP_PORT.Port = 1200;
    Settings.TCP_PORT.Bind_Address = QStringLiteral("127.0.0.1");
    Settings.UDP_PORT.Reuse_Addr = true;  // the simulated modules share the module ports
    Settings.GPI_PORT.Reuse_Addr = true;
    Settings.TEMP_SHOW = true;
    testkit::addSimHotelRooms(Controllers);
    setMainWindowHandle(receiver.handle());

    testkit::SimHotelOptions options;
    options.rooms = Controllers;
    options.threads = Sim_Threads;
    options.port = Settings.TCP_PORT.Port;
    options.status_interval_ms = Report_Ms;  // the same report until every controller is held
    options.reconnect_ms = 1000;
    options.with_modules = true;
    options.modules_hear_broadcast = true;
    hotel = std::make_unique<testkit::SimHotel>(options);
    if (!hotel->start(&error)) return false;

    link = std::make_unique<TStation_Link>(nullptr);
    link->Start();
    QElapsedTimer connecting;
    connecting.start();
    while (Bound_Rooms() < Controllers || hotel->connected() < Controllers) {
      if (connecting.elapsed() > Connect_Limit_Ms)
        return Fail(QStringLiteral("%1 of %2 controllers held").arg(Bound_Rooms()).arg(Controllers));
      bench::Run_Events_For(1000);
    }
    bound_seconds = static_cast<double>(connecting.elapsed()) / 1000;
    std::printf("%d controllers held %.1f s after the link's start\n", Controllers, bound_seconds);

    // Every controller reports once a second, each report another temperature, the rooms
    // spread over the second.
    for (int i = 0; i < Controllers; ++i) {
      const bool ran = hotel->withRoom(i, [i](testkit::SimRoomController& controller, testkit::SimModuleUdp*) {
        controller.stopStatus();
        controller.setRecording(false);
        auto* timer = new QTimer(&controller);
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(Report_Ms);
        QObject::connect(timer, &QTimer::timeout, &controller, [i, &controller] {
          controller.status().setTemperatureRaw(
              controller.status().t2 == (Temperature_A & 0xFF) ? Temperature_B : Temperature_A);
          Sent_At()[static_cast<size_t>(i)].store(Now_Ns(), std::memory_order_relaxed);
          controller.sendStatus();
        });
        QTimer::singleShot(i * Report_Ms / Controllers, timer, [timer] { timer->start(); });
      });
      if (!ran) return Fail(QStringLiteral("controller %1 did not answer").arg(i));
    }
    bench::Run_Events_For(Warm_Up_Ms);
    return true;
  }

  // One measured window; false when a controller was lost meanwhile.
  bool Measure(int ms, double& seconds, int64_t& frames, std::vector<int64_t>& latencies) {
    receiver.latencies_us.clear();
    receiver.recording = true;
    const int64_t handled_before = TClientThread::Frames_Handled();
    QElapsedTimer window;
    window.start();
    bench::Run_Events_For(ms);
    seconds = static_cast<double>(window.nsecsElapsed()) / 1e9;
    frames = TClientThread::Frames_Handled() - handled_before;
    receiver.recording = false;
    latencies = receiver.latencies_us;
    all_latencies_us.insert(all_latencies_us.end(), latencies.begin(), latencies.end());
    held = Bound_Rooms();
    return held == Controllers && hotel->connected() == Controllers;
  }

  void Stop() {
    if (hotel) hotel->stop();
    if (link) {
      if (!link->Stop()) std::fprintf(stderr, "connection threads still running at the end\n");
      link.reset();
    }
    if (database) database->Stop();
    database.reset();
    hotel.reset();
    setMainWindowHandle(No_Window);
    Reset_Global_Lists();
  }

  bool Fail(const QString& text) {
    error = text;
    return false;
  }
};

Station*& The_Station() {
  static Station* station = nullptr;
  return station;
}

void BM_ControllerReports(benchmark::State& state) {
  Station* station = The_Station();
  if (!station) {
    state.SkipWithError("the station did not start");
    return;
  }
  for (auto _ : state) {
    double seconds = 0;
    int64_t frames = 0;
    std::vector<int64_t> latencies;
    const bool held = station->Measure(Window_Ms, seconds, frames, latencies);
    state.SetIterationTime(seconds);
    state.counters["held"] = station->held;
    state.counters["frames/s"] = static_cast<double>(frames) / seconds;
    state.counters["1595/s"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["p50_ms"] = Percentile_Ms(latencies, 0.50);
    state.counters["p99_ms"] = Percentile_Ms(latencies, 0.99);
    state.counters["max_ms"] = Percentile_Ms(latencies, 1.0);
    station->frames_per_second = static_cast<double>(frames) / seconds;
    if (!held) {
      state.SkipWithError("a controller was lost");
      return;
    }
  }
}

// Room for the connections on both ends and the simulated modules' sockets, all in this
// process.
void Raise_File_Limit() { raiseOpenFileLimit(static_cast<uint64_t>(Controllers) * 8 + 1024); }

}  // namespace
}  // namespace zento

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1")) {
    std::fprintf(stderr, "controllers_bench opens the fixed module ports and broadcasts: run it as "
                         "scripts/netns %s\n", argv[0]);
    return 1;
  }
  zento::Raise_File_Limit();
  zento::FbClient::useRootFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"));
  zento::Core_Start(QCoreApplication::applicationFilePath());

  auto station = std::make_unique<zento::Station>();
  if (station->Start())
    zento::The_Station() = station.get();
  else
    std::fprintf(stderr, "the station did not start: %s\n", qPrintable(station->error));
  const std::string name =
      QStringLiteral("Station/%1Controllers/ReportEverySecond").arg(zento::Controllers).toStdString();
  benchmark::RegisterBenchmark(name.c_str(), zento::BM_ControllerReports)
      ->Iterations(zento::Iterations)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  if (zento::The_Station()) {
    const auto& all = station->all_latencies_us;
    std::printf("\n%d controllers held, one report a second each:\n", station->held);
    std::printf("  bound            %8.1f s after the link's start (its discovery broadcast)\n", station->bound_seconds);
    std::printf("  frames handled   %8.0f /s (last window; %d sent)\n", station->frames_per_second, zento::Controllers);
    std::printf("  report to 1595   p50 %.2f ms   p99 %.2f ms   max %.2f ms   (%zu reports)\n",
                zento::Percentile_Ms(all, 0.50), zento::Percentile_Ms(all, 0.99), zento::Percentile_Ms(all, 1.0),
                all.size());
  }
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0)
    std::printf("  peak resident    %8.0f MB (station and simulated controllers)\n",
                static_cast<double>(usage.ru_maxrss) / 1024.0);
  zento::The_Station() = nullptr;
  station->Stop();
  station.reset();
  zento::Core_End();
  zento::FbClient::shutdown();
  return 0;
}

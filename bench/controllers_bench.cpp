// 10,000 room controllers held at once by one station (ZENTO_BENCH_CONTROLLERS sets
// another count), each sending a status report every second, for a minute: the time from
// the start of the link (its discovery broadcast) until every controller is bound, the
// frames the connection threads handle per second against those sent, the time from a
// report's send to its room-changed message (1595) at the main window's receiver, and the
// peak resident memory of the station. The windows run first on a quiet computer, then
// beside a background load that keeps all but two of the cores the process may use busy
// (threads spinning at the normal priority), in the same run.
//
// The station is the program's own link to the controllers (mainwindow/station_link.h:
// the controller server on TCP 1200, the module link on UDP 30718 and 30704, one
// connection thread per controller) with the SQL thread on a database of its own. The
// controllers are the simulated hotel (testkit/sim_hotel.h): each from its own loopback
// address, with its module answering the MAC query on the same address. Each report
// carries another temperature than the one before, so that each one changes the room and
// reaches the main window; the reports of the rooms are spread evenly over the second.
//
// The simulated hotel runs in processes of its own, a few thousand controllers each
// (forked before anything else starts): a controller holds three descriptors (its
// connection and its module's two sockets), and one process may not hold the station's
// ten thousand and the hotel's thirty thousand at once. The processes share a memory
// block with the station: when each report was sent, how many controllers are connected,
// and the word to stop. The clock is the system's monotonic one, the same in every
// process.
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
#include <QThread>
#include <QTimer>

#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_station.h"
#include "core/core_start.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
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
constexpr int Controllers_Per_Process = 2500;
constexpr int Sim_Threads = 4;  // in each process of the simulated hotel
constexpr int Report_Ms = 1000;
constexpr int Warm_Up_Ms = 3000;
constexpr int Window_Ms = 10000;
constexpr int Iterations = 3;  // half a minute quiet, half a minute beside the load
constexpr int Connect_Limit_Ms = 120000;
constexpr int Sim_Start_Limit_Ms = 120000;
// Two raw temperatures a report alternates between (21.0 and 23.5 degrees).
constexpr uint16_t Temperature_A = 145;
constexpr uint16_t Temperature_B = 150;

int64_t Now_Ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

int Sim_Processes() { return (Controllers + Controllers_Per_Process - 1) / Controllers_Per_Process; }

// The memory the station shares with the processes of the simulated hotel (mapped before
// they are forked). Each process writes its own fields; the station reads them.
struct Shared_Block {
  std::atomic<bool> stop{false};
  std::atomic<int> ready{0};                  // processes whose modules listen
  std::atomic<int> failed{0};                 // processes that could not start
  std::atomic<int> connected[64];             // controllers connected, by process
  std::atomic<int64_t>* sent_at = nullptr;    // when each room's last report left (ns)
};

Shared_Block* Shared() {
  static Shared_Block* const block = []() -> Shared_Block* {
    const size_t times = sizeof(std::atomic<int64_t>) * static_cast<size_t>(Controllers);
    void* memory = mmap(nullptr, sizeof(Shared_Block), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    void* sent = mmap(nullptr, times, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED || sent == MAP_FAILED || Sim_Processes() > 64) return nullptr;
    auto* shared = new (memory) Shared_Block;
    shared->sent_at = new (sent) std::atomic<int64_t>[static_cast<size_t>(Controllers)];
    return shared;
  }();
  return block;
}

int Hotel_Connected() {
  int connected = 0;
  for (int k = 0; k < Sim_Processes(); ++k) connected += Shared()->connected[k].load();
  return connected;
}

// One process of the simulated hotel: controllers first .. first + count - 1, each
// reporting once a second with the temperature changed, until the station says stop.
int Run_Sim_Process(int argc, char** argv, int process, int first, int count) {
  QCoreApplication app(argc, argv);
  raiseOpenFileLimit(static_cast<uint64_t>(count) * 4 + 1024);
  Shared_Block* shared = Shared();
  testkit::SimHotelOptions options;
  options.rooms = count;
  options.first_index = first;
  options.threads = Sim_Threads;
  options.port = 1200;
  options.status_interval_ms = 0;  // the reports below
  options.reconnect_ms = 1000;
  options.with_modules = true;
  options.modules_hear_broadcast = true;
  testkit::SimHotel hotel(options);
  QString error;
  if (!hotel.start(&error)) {
    std::fprintf(stderr, "simulated hotel %d: %s\n", process, qPrintable(error));
    ++shared->failed;
    return 1;
  }
  const bool ran = hotel.withEachRoom([first](int i, testkit::SimRoomController& controller, testkit::SimModuleUdp*) {
    const int room = first + i;
    controller.setRecording(false);
    auto* timer = new QTimer(&controller);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(Report_Ms);
    QObject::connect(timer, &QTimer::timeout, &controller, [room, &controller] {
      if (!controller.isConnected()) return;
      controller.status().setTemperatureRaw(
          controller.status().t2 == (Temperature_A & 0xFF) ? Temperature_B : Temperature_A);
      Shared()->sent_at[room].store(Now_Ns(), std::memory_order_relaxed);
      controller.sendStatus();
    });
    // The reports of the rooms spread evenly over the second.
    QTimer::singleShot(room * Report_Ms / Controllers, timer, [timer] { timer->start(); });
  });
  if (!ran) {
    std::fprintf(stderr, "simulated hotel %d: a thread did not answer\n", process);
    ++shared->failed;
    return 1;
  }
  ++shared->ready;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, &app, [&] {
    shared->connected[process] = hotel.connected();
    // The station is gone or done.
    if (shared->stop || getppid() == 1) app.quit();
  });
  watch.start(100);
  app.exec();
  hotel.stop();
  return 0;
}

// Forks the processes of the simulated hotel; their ids.
std::vector<pid_t> Start_Sim_Processes(int argc, char** argv) {
  std::vector<pid_t> children;
  for (int k = 0; k < Sim_Processes(); ++k) {
    const int first = k * Controllers_Per_Process;
    const int count = std::min(Controllers_Per_Process, Controllers - first);
    const pid_t child = fork();
    if (child == 0) _exit(Run_Sim_Process(argc, argv, k, first, count));
    if (child > 0) children.push_back(child);
  }
  return children;
}

void Stop_Sim_Processes(const std::vector<pid_t>& children) {
  Shared()->stop = true;
  for (const pid_t child : children) {
    int status = 0;
    for (int waited = 0; waited < 200 && waitpid(child, &status, WNOHANG) == 0; ++waited) QThread::msleep(50);
    if (waitpid(child, &status, WNOHANG) == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
  }
}

// The main window's receiver: the time from each room's report to its 1595.
class Main_Window_Receiver : public QObject, public MessageReceiver {
 public:
  Main_Window_Receiver() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg != WM_ROOM_CHANGED || !(static_cast<uint32_t>(lParam) & CHANGED_TEMPER)) return 0;
    const TRoom* room = Posted_Room(wParam);
    const int index = room ? room->AA - 1 : -1;
    if (index < 0 || index >= Controllers) return 0;
    const int64_t sent = Shared()->sent_at[index].load(std::memory_order_relaxed);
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

// Threads that keep all but two of the cores this process may use busy while it lives.
class Background_Load {
 public:
  Background_Load() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int cores = sched_getaffinity(0, sizeof(allowed), &allowed) == 0 ? CPU_COUNT(&allowed) : 2;
    for (int i = 0; i < cores - 2; ++i)
      spinners_.emplace_back([this] {
        uint64_t spins = 0;
        while (!stop_.load(std::memory_order_relaxed)) ++spins;
        sink_.fetch_add(spins, std::memory_order_relaxed);
      });
  }
  ~Background_Load() {
    stop_ = true;
    for (std::thread& spinner : spinners_) spinner.join();
  }
  Background_Load(const Background_Load&) = delete;
  Background_Load& operator=(const Background_Load&) = delete;
  int Threads() const { return static_cast<int>(spinners_.size()); }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> sink_{0};
  std::vector<std::thread> spinners_;
};

struct Station {
  QTemporaryDir dir;
  std::unique_ptr<StationDatabase> database;
  std::unique_ptr<TStation_Link> link;
  std::vector<pid_t> hotel;
  Main_Window_Receiver receiver;
  QString error;
  std::vector<int64_t> quiet_latencies_us;
  std::vector<int64_t> loaded_latencies_us;
  int load_threads = 0;
  double frames_per_second = 0;
  double bound_seconds = 0;
  int held = 0;

  int Bound_Rooms() const {
    int bound = 0;
    for (const TRoom* room : Rooms_List.RawList())
      if (room->THREAD) ++bound;
    return bound;
  }

  bool Start(std::vector<pid_t> sim_processes) {
    hotel = std::move(sim_processes);
    if (static_cast<int>(hotel.size()) != Sim_Processes()) return Fail(QStringLiteral("the simulated hotel did not start"));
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

    // The modules listen before the station's discovery broadcast goes out.
    QElapsedTimer starting;
    starting.start();
    while (Shared()->ready.load() < Sim_Processes()) {
      if (Shared()->failed.load() > 0 || starting.elapsed() > Sim_Start_Limit_Ms)
        return Fail(QStringLiteral("the simulated hotel did not start: %1 of %2 processes ready, %3 failed")
                        .arg(Shared()->ready.load())
                        .arg(Sim_Processes())
                        .arg(Shared()->failed.load()));
      QThread::msleep(20);
    }

    link = std::make_unique<TStation_Link>(nullptr);
    link->Start();
    QElapsedTimer connecting;
    connecting.start();
    while (Bound_Rooms() < Controllers || Hotel_Connected() < Controllers) {
      if (connecting.elapsed() > Connect_Limit_Ms)
        return Fail(QStringLiteral("%1 of %2 controllers held").arg(Bound_Rooms()).arg(Controllers));
      bench::Run_Events_For(100);
    }
    bound_seconds = static_cast<double>(connecting.elapsed()) / 1000;
    std::printf("%d controllers held %.1f s after the link's start\n", Controllers, bound_seconds);
    bench::Run_Events_For(Warm_Up_Ms);
    return true;
  }

  // One measured window; false when a controller was lost meanwhile.
  bool Measure(int ms, bool loaded, double& seconds, int64_t& frames, std::vector<int64_t>& latencies) {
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
    std::vector<int64_t>& all = loaded ? loaded_latencies_us : quiet_latencies_us;
    all.insert(all.end(), latencies.begin(), latencies.end());
    held = Bound_Rooms();
    return held == Controllers && Hotel_Connected() == Controllers;
  }

  void Stop() {
    Stop_Sim_Processes(hotel);
    hotel.clear();
    if (link) {
      if (!link->Stop()) std::fprintf(stderr, "connection threads still running at the end\n");
      link.reset();
    }
    if (database) database->Stop();
    database.reset();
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

void BM_ControllerReports(benchmark::State& state, bool loaded) {
  Station* station = The_Station();
  if (!station) {
    state.SkipWithError("the station did not start");
    return;
  }
  std::unique_ptr<Background_Load> load;
  if (loaded) {
    load = std::make_unique<Background_Load>();
    station->load_threads = load->Threads();
    bench::Run_Events_For(Warm_Up_Ms);
  }
  for (auto _ : state) {
    double seconds = 0;
    int64_t frames = 0;
    std::vector<int64_t> latencies;
    const bool held = station->Measure(Window_Ms, loaded, seconds, frames, latencies);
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


}  // namespace
}  // namespace zento

int main(int argc, char** argv) {
  if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1")) {
    std::fprintf(stderr, "controllers_bench opens the fixed module ports and broadcasts: run it as "
                         "scripts/netns %s\n", argv[0]);
    return 1;
  }
  if (!zento::Shared()) {
    std::fprintf(stderr, "controllers_bench: no shared memory for the simulated hotel\n");
    return 1;
  }
  // Forked first, while this process has no thread but its own.
  std::vector<pid_t> hotel = zento::Start_Sim_Processes(argc, argv);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    zento::Stop_Sim_Processes(hotel);
    return 1;
  }
  zento::FbClient::useRootFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"));
  zento::Core_Start(QCoreApplication::applicationFilePath());

  auto station = std::make_unique<zento::Station>();
  if (station->Start(std::move(hotel)))
    zento::The_Station() = station.get();
  else
    std::fprintf(stderr, "the station did not start: %s\n", qPrintable(station->error));
  for (const bool loaded : {false, true}) {
    const std::string name = QStringLiteral("Station/%1Controllers/ReportEverySecond/%2")
                                 .arg(zento::Controllers)
                                 .arg(loaded ? QStringLiteral("BesideLoad") : QStringLiteral("Quiet"))
                                 .toStdString();
    benchmark::RegisterBenchmark(name.c_str(), zento::BM_ControllerReports, loaded)
        ->Iterations(zento::Iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  if (zento::The_Station()) {
    std::printf("\n%d controllers held, one report a second each:\n", station->held);
    std::printf("  bound            %8.1f s after the link's start (its discovery broadcast)\n", station->bound_seconds);
    std::printf("  frames handled   %8.0f /s (last window; %d sent)\n", station->frames_per_second, zento::Controllers);
    for (const bool loaded : {false, true}) {
      const auto& all = loaded ? station->loaded_latencies_us : station->quiet_latencies_us;
      std::printf("  report to 1595   p50 %.2f ms   p99 %.2f ms   max %.2f ms   (%zu reports; %s)\n",
                  zento::Percentile_Ms(all, 0.50), zento::Percentile_Ms(all, 0.99), zento::Percentile_Ms(all, 1.0),
                  all.size(),
                  loaded ? qPrintable(QStringLiteral("beside %1 spinning threads").arg(station->load_threads))
                         : "quiet");
    }
  }
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0)
    std::printf("  peak resident    %8.0f MB (the station)\n",
                static_cast<double>(usage.ru_maxrss) / 1024.0);
  zento::The_Station() = nullptr;
  station->Stop();
  station.reset();
  zento::Core_End();
  zento::FbClient::shutdown();
  return 0;
}

// The workstation server with TLS on, in one process with its simulated workstations
// (testkit/sim_workstation.h) on 127.0.0.1:
//   * the INIT data of one workstation for 10,000 rooms, 200 staff and 100 groups (with
//     two customers each): from its hello to its last INIT record (target under 2 s);
//   * a room change (the push of message 1595) to 50 logged-in workstations: from the
//     push to record 1 at the last of them (target p99 under 50 ms);
//   * a burst of 1,000 room changes to 50 workstations on a thread of their own, so that
//     the main thread's processor time is the server's alone: changes a second from the
//     first push to the last record at the last workstation, and the main thread's share
//     of a core meanwhile.
// The workstations decode every record they receive on the same thread as the server, so
// the times are an upper bound of the server's own.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "bench/core_bench_main.h"
#include "core/guests/staff.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "platform/message_ids.h"
#include "bench/ws_bench_server.h"
#include "testkit/sim_workstation.h"

namespace zento {
namespace {

using Clock = std::chrono::steady_clock;
using testkit::SimWorkstation;

constexpr int Rooms = 10000;
constexpr int Staff = 200;
constexpr int Groups = 100;
constexpr int Workstations = 50;

class BenchStation : public TWs_Station {
 public:
  void Save_Terminal(const Who_Ref&, const QString&, const QString&, bool, const QString&) override {}
  TLogin Check_Login(const QString& name, const QString&) override {
    return {TLogin::Code::Accepted, 1, true, name, 0};
  }
  int Users_State() override { return 0; }
  std::vector<int32_t> Allowed_Commands(int32_t) override { return {}; }
  std::vector<TArrival_Group_Row> Arrival_Groups() override {
    std::vector<TArrival_Group_Row> groups(Groups);
    for (int i = 0; i < Groups; ++i) groups[i].AA = i + 1, groups[i].ONOMA = QStringLiteral("Group %1").arg(i);
    return groups;
  }
  std::vector<TArrival_Cust_Row> Arrival_Custs(int32_t group_aa) override {
    std::vector<TArrival_Cust_Row> custs(2);
    for (int i = 0; i < 2; ++i) custs[i].AA = group_aa * 10 + i, custs[i].GROUP_AA = group_aa;
    return custs;
  }
  void Request_INIT(const Who_Ref& who) override {
    if (server) server->SEND_ALL_ROOMS_TO_CLIENT(who);
  }
  void Rights_Changed(const Who_Ref&) override {}
  TWorkstation_Server* server = nullptr;
};

struct Hotel {
  Hotel() {
    Reset_Global_Lists();
    for (int i = 1; i <= Rooms; ++i) {
      TRoom* room = New_Room_Rec();
      room->AA = i;
      room->ROOM_NAME = 100 + i;
      room->CUSTOMER_NAME = QStringLiteral("Παπαδόπουλος");
      Rooms_List.Add(room);
    }
    for (int i = 1; i <= Staff; ++i) {
      TStaffRec* staff = New_Staff_Rec();
      staff->AA = i;
      staff->SURNAME = QStringLiteral("Staff %1").arg(i);
      Staff_List.Add(staff);
    }
    ws = std::make_unique<bench::TWs_Bench_Server>(station);
    server = ws->server.get();
    station.server = server;
  }
  ~Hotel() {
    ws.reset();
    Free_Global_Lists();
  }

  std::unique_ptr<SimWorkstation> Connect(bool init) { return ws->Connect(init); }

  BenchStation station;
  std::unique_ptr<bench::TWs_Bench_Server> ws;
  TWorkstation_Server* server = nullptr;
};

void BM_InitOfOneWorkstation(benchmark::State& state) {
  Hotel hotel;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto ws = hotel.Connect(true);
    // The counters record is the last one of an INIT without alarms.
    if (!ws || !ws->waitForRecord(40, 60000)) {
      state.SkipWithError("the INIT data did not arrive");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.counters["records"] = ws->records().size();
  }
}
BENCHMARK(BM_InitOfOneWorkstation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RoomChangeToFiftyWorkstations(benchmark::State& state) {
  Hotel hotel;
  std::vector<std::unique_ptr<SimWorkstation>> all;
  for (int i = 0; i < Workstations; ++i) {
    all.push_back(hotel.Connect(false));
    if (!all.back()) {
      state.SkipWithError("a workstation did not connect");
      return;
    }
  }
  all.back()->waitFor([] { return false; }, 200);
  std::vector<double> samples;
  TRoom* room = Get_Room_By_AA(Rooms / 2);
  for (auto _ : state) {
    for (auto& ws : all) ws->clearRecords();
    const TClient_Notice notice{Who_Ref{}, 2, 0x20};
    const auto start = Clock::now();
    hotel.server->Handle_Message(WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice),
                                 reinterpret_cast<intptr_t>(room));
    const bool all_got = all.front()->waitFor(
        [&] { return std::all_of(all.begin(), all.end(), [](const auto& ws) { return !ws->records().isEmpty(); }); },
        10000);
    if (!all_got) {
      state.SkipWithError("a workstation missed the room");
      break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    samples.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)] * 1000;
}
BENCHMARK(BM_RoomChangeToFiftyWorkstations)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// Runs the main thread's event loop until done() holds or timeout_ms passed; true when
// it holds. The loop sleeps between its checks, so that the wait itself costs no time.
bool Run_Main_Loop_Until(const std::function<bool()>& done, int timeout_ms) {
  const auto until = Clock::now() + std::chrono::milliseconds(timeout_ms);
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (done() || Clock::now() > until) loop.quit();
  });
  check.start(1);
  if (!done()) loop.exec();
  return done();
}

double Thread_Cpu_Seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Workstations connected and read on a thread of their own.
class TRemote_Workstations {
 public:
  TRemote_Workstations(bench::TWs_Bench_Server& ws, int count) {
    thread_.start();
    context_.moveToThread(&thread_);
    QMetaObject::invokeMethod(&context_, [this, &ws, count] {
      for (int i = 0; i < count && !failed_; ++i) {
        std::unique_ptr<SimWorkstation> one = ws.Connect(false);
        if (one) one->setKeepRecords(false);
        if (one) all_.push_back(std::move(one));
        else failed_ = true;
      }
      poll_ = new QTimer(&context_);
      QObject::connect(poll_, &QTimer::timeout, &context_, [this] { Count_Records(); });
      poll_->start(1);
      ready_ = true;
    }, Qt::QueuedConnection);
    Run_Main_Loop_Until([this] { return ready_.load(); }, 60000);
  }
  ~TRemote_Workstations() {
    std::atomic<bool> gone{false};
    QMetaObject::invokeMethod(&context_, [this, &gone] {
      delete poll_;
      all_.clear();
      context_.moveToThread(QCoreApplication::instance()->thread());
      gone = true;
    }, Qt::QueuedConnection);
    Run_Main_Loop_Until([&] { return gone.load(); }, 10000);
    thread_.quit();
    thread_.wait();
  }
  bool Ready() const { return ready_ && !failed_; }
  // Every workstation's records so far, all together.
  int Received() const { return received_; }
  void Clear() {
    std::atomic<bool> cleared{false};
    QMetaObject::invokeMethod(&context_, [this, &cleared] {
      base_ = 0;
      for (auto& ws : all_) base_ += ws->recordCount();
      received_ = 0;
      cleared = true;
    }, Qt::QueuedConnection);
    Run_Main_Loop_Until([&] { return cleared.load(); }, 10000);
  }

 private:
  void Count_Records() {
    int n = 0;
    for (auto& ws : all_) n += ws->recordCount();
    received_ = n - base_;
  }

  QThread thread_;
  QObject context_;
  QTimer* poll_ = nullptr;
  int base_ = 0;  // the records counted before the last Clear
  std::vector<std::unique_ptr<SimWorkstation>> all_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> failed_{false};
  std::atomic<int> received_{0};
};

void BM_RoomChangeBurstToFiftyWorkstations(benchmark::State& state) {
  constexpr int Burst = 1000;
  Hotel hotel;
  TRemote_Workstations remote(*hotel.ws, Workstations);
  if (!remote.Ready() ||
      !Run_Main_Loop_Until([&] { return hotel.server->Server()->Connected_Count() == Workstations; }, 20000)) {
    state.SkipWithError("a workstation did not connect");
    return;
  }
  Run_Main_Loop_Until([] { return false; }, 300);
  double main_share_sum = 0;
  double main_seconds_sum = 0;
  for (auto _ : state) {
    remote.Clear();
    const auto start = Clock::now();
    const double cpu_start = Thread_Cpu_Seconds();
    // As the room-changed messages come: one event each.
    for (int i = 0; i < Burst; ++i) {
      QMetaObject::invokeMethod(hotel.server, [&hotel, i] {
        const TClient_Notice notice{Who_Ref{}, 2, 0x20};
        hotel.server->Handle_Message(WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice),
                                     reinterpret_cast<intptr_t>(Get_Room_By_AA(1 + i % Rooms)));
      }, Qt::QueuedConnection);
    }
    if (!Run_Main_Loop_Until([&] { return remote.Received() >= Burst * Workstations; }, 60000)) {
      state.SkipWithError("a workstation missed changes");
      break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double main_seconds = Thread_Cpu_Seconds() - cpu_start;
    main_seconds_sum += main_seconds;
    main_share_sum += main_seconds / seconds;
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(state.iterations() * Burst);
  state.counters["main_thread_share"] = main_share_sum / static_cast<double>(state.iterations());
  // The main thread's processor time of one change to all of them: at 10,000 changes a
  // second it takes that many hundredths of a core.
  state.counters["main_us_per_change"] = main_seconds_sum / static_cast<double>(state.iterations() * Burst) * 1e6;
}
BENCHMARK(BM_RoomChangeBurstToFiftyWorkstations)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::Run_Core_Benchmarks(argc, argv); }

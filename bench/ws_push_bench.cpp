// The workstation server with TLS on, in one process with its simulated workstations
// (testkit/sim_workstation.h) on 127.0.0.1:
//   * the INIT data of one workstation for 10,000 rooms, 200 staff and 100 groups (with
//     two customers each): from its hello to its last INIT record (target under 2 s);
//   * a room change (the push of message 1595) to 50 logged-in workstations: from the
//     push to record 1 at the last of them (target p99 under 50 ms).
// The workstations decode every record they receive on the same thread as the server, so
// the times are an upper bound of the server's own.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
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

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::Run_Core_Benchmarks(argc, argv); }

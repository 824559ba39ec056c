// The broadcasts to the other FIAS interfaces for 2,000 rooms and four interfaces, two
// READY (simulated interface programs on 127.0.0.1) and two away (their records go to
// their queue tables in a fresh IFC_DB.fdb):
//   * one check-in broadcast, with its two queue inserts (target p99 under 5 ms);
//   * one room event broadcast (target p99 under 1 ms; the interfaces away drop it).
// The time is the main thread's own: from the call to its return.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/core_bench_main.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "pms/fc_list_handler.h"
#include "testkit/sim_fias_interface.h"
#include "testkit/sim_wait.h"

namespace zento {
namespace {

using Clock = std::chrono::steady_clock;
using testkit::SimFiasInterface;

constexpr int Rooms = 2000;
constexpr int Interfaces = 4;
constexpr int Ready_Interfaces = 2;

struct Hotel {
  Hotel() {
    Reset_Global_Lists();
    Settings.DO_FC = true;
    Settings.PROT_SYNC = true;
    Computer_Name = QStringLiteral("BENCH");
    Program_Folder = QDir(folder.path()).absolutePath() + '/';
    for (int i = 1; i <= Rooms; ++i) {
      TRoom* room = New_Room_Rec();
      room->AA = i;
      room->ROOM_NAME = 100 + i;
      room->IS_RENTED = true;
      room->CUSTOMER_NAME = QStringLiteral("Παπαδόπουλος");
      Rooms_List.Add(room);
    }
    Tifc_dm1::TSetup setup;
    setup.Database = QDir(folder.path()).filePath(QStringLiteral("IFC_DB.fdb"));
    setup.Forced_Writes = false;
    setup.Main_Connected = [] { return true; };
    Open_IFC_DB(setup);
    std::array<bool, 69> flags{};
    for (std::size_t i : {0u, 16u, 27u, 43u}) flags[i] = true;  // every kind active
    flags[43 + 6] = true;                                        // RE: DN
    for (int n = 1; n <= Interfaces; ++n) {
      fc_cl_data_rec row;
      row.AA = n;
      row.NAME = QStringLiteral("Interface %1").arg(n);
      row.IP = QStringLiteral("127.0.0.1");
      row.IS_ACTIVE = true;
      if (n <= Ready_Interfaces) {
        sims.push_back(std::make_unique<SimFiasInterface>());
        sims.back()->listen();
        row.PORT = sims.back()->port();
      } else {
        row.PORT = 1;  // nothing listens there: the interface is away
      }
      Ifc_Dm1()->Insert_FC_Client(row, n);
      Ifc_Dm1()->Create_Queue_Table(n);
      FC_Add_Client(row)->RI().Take_Over_LR(reinterpret_cast<const uint8_t*>(Lr_Bytes(flags).data()));
    }
    FC_Clients_Tick();
    for (auto& sim : sims) {
      sim->waitConnected(5000);
      sim->send(SimFiasInterface::la());
    }
    testkit::simWaitUntil([this] { return Ready(); }, 5000);
    FC_Clients_Tick();  // the empty queues of the ready ones
  }
  ~Hotel() {
    Close_IFC_DB();
    Free_Global_Lists();
  }
  static std::array<uint8_t, 69> Lr_Bytes(const std::array<bool, 69>& flags) {
    std::array<uint8_t, 69> bytes{};
    for (std::size_t i = 0; i < flags.size(); ++i) bytes[i] = flags[i];
    return bytes;
  }
  bool Ready() const {
    int ready = 0;
    for (const auto& link : *FC_Clients()) ready += link->State() == Tfc_srv_Client_obj::ZENTO_CLI_STATE_READY;
    return ready == Ready_Interfaces;
  }

  QTemporaryDir folder;
  std::vector<std::unique_ptr<SimFiasInterface>> sims;
};

double P99(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

template <class Call>
void Measure(benchmark::State& state, Call&& call) {
  Hotel hotel;
  if (!hotel.Ready()) {
    state.SkipWithError("the simulated interfaces did not get READY");
    return;
  }
  std::vector<double> samples;
  int i = 0;
  for (auto _ : state) {
    TRoom* room = Get_Room_By_AA(1 + (i++ % Rooms));
    const auto start = Clock::now();
    call(room);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    samples.push_back(seconds);
    state.SetIterationTime(seconds);
    QCoreApplication::processEvents();
  }
  if (!samples.empty()) state.counters["p99_ms"] = P99(samples) * 1000;
}

void BM_CheckInBroadcast(benchmark::State& state) {
  Measure(state, [](TRoom* room) { FC_Send_Check_In_Cust(room, nullptr, QString()); });
}
BENCHMARK(BM_CheckInBroadcast)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_RoomEventBroadcast(benchmark::State& state) {
  Measure(state, [](TRoom* room) { FC_Send_Room_Event(room, 1u << 12); });
}
BENCHMARK(BM_RoomEventBroadcast)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::Run_Core_Benchmarks(argc, argv); }

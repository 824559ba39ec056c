// The workstation server with its request handlers and TLS on, in one process with 50
// simulated workstations (testkit/sim_workstation.h) on 127.0.0.1, each logged in as an
// operator who may open rooms: every workstation asks for a random one of 2,000 rooms
// ten times a second (request 8 with its details, outputs and slots, purpose 1), for ten
// seconds. Measured: from a request to its last answer record (record 13) at its
// workstation (target p99 under 20 ms). The workstations decode every record on the
// same thread as the server, so the times are an upper bound of the server's own.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "bench/core_bench_main.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "bench/ws_bench_server.h"
#include "testkit/sim_workstation.h"

namespace zento {
namespace {

using Clock = std::chrono::steady_clock;
using testkit::SimRequest;
using testkit::SimWorkstation;

constexpr int Rooms = 2000;
constexpr int Workstations = 50;
constexpr auto Period = std::chrono::milliseconds(100);
constexpr auto Load_Time = std::chrono::seconds(10);
constexpr int Record_Slots = 13;  // the last answer of a query with bit 16

class BenchStation : public TWs_Station {
 public:
  void Save_Terminal(const Who_Ref&, const QString&, const QString&, bool, const QString&) override {}
  TLogin Check_Login(const QString& name, const QString&) override {
    return {TLogin::Code::Accepted, 7, false, name, 0};
  }
  int Users_State() override { return 2; }
  std::vector<int32_t> Allowed_Commands(int32_t) override { return {1}; }
  std::vector<TArrival_Group_Row> Arrival_Groups() override { return {}; }
  std::vector<TArrival_Cust_Row> Arrival_Custs(int32_t) override { return {}; }
  void Request_INIT(const Who_Ref&) override {}
  void Rights_Changed(const Who_Ref&) override {}
};

struct Hotel {
  Hotel() {
    Reset_Global_Lists();
    Reset_Settings();
    Settings.MULTI_USER = true;
    for (int i = 1; i <= Rooms; ++i) {
      TRoom* room = New_Room_Rec();
      room->AA = i;
      room->ROOM_NAME = 100 + i;
      room->TITLE = QString::number(room->ROOM_NAME);
      room->CUSTOMER_NAME = QStringLiteral("Παπαδόπουλος");
      room->IN_MSG = QStringLiteral("Welcome");
      room->IS_RENTED = i % 2 == 0;
      Rooms_List.Add(room);
    }
    ws = std::make_unique<bench::TWs_Bench_Server>(station);
  }
  ~Hotel() {
    ws.reset();
    Free_Global_Lists();
  }

  std::unique_ptr<SimWorkstation> Logged_In(int n) {
    auto desk = ws->Connect(false, QStringLiteral("desk%1").arg(n));
    if (!desk) return nullptr;
    desk->sendLogin(QStringLiteral("anna"), QStringLiteral("pw"));
    if (!desk->waitForRecord(17, 10000)) return nullptr;
    return desk;
  }

  BenchStation station;
  std::unique_ptr<bench::TWs_Bench_Server> ws;
};

struct Desk {
  std::unique_ptr<SimWorkstation> ws;
  Clock::time_point next;
  std::deque<Clock::time_point> waiting;  // the send times of the queries not answered yet
  int seen = 0;                           // records looked at
};

void BM_RoomQueriesFromFiftyWorkstations(benchmark::State& state) {
  Hotel hotel;
  std::vector<Desk> desks(Workstations);
  const auto start = Clock::now();
  for (int i = 0; i < Workstations; ++i) {
    desks[i].ws = hotel.Logged_In(i);
    if (!desks[i].ws) {
      state.SkipWithError("a workstation did not log in");
      return;
    }
    desks[i].next = start + Period * i / Workstations;
  }
  for (Desk& desk : desks) desk.seen = desk.ws->records().size();
  QRandomGenerator random(26);
  std::vector<double> samples;
  int unanswered = 0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    const auto end = begin + Load_Time;
    for (Desk& desk : desks) desk.next = begin + (desk.next - start);
    while (Clock::now() < end || std::any_of(desks.begin(), desks.end(), [](const Desk& d) { return !d.waiting.empty(); })) {
      const auto now = Clock::now();
      if (now > end + std::chrono::seconds(10)) break;
      for (Desk& desk : desks) {
        if (now < end && now >= desk.next) {
          const int32_t aa = static_cast<int32_t>(random.bounded(1, Rooms + 1));
          desk.waiting.push_back(Clock::now());
          desk.ws->sendRequest(SimRequest(8).i32(1, aa).u8(5, 1 | 2 | 16).u8(6, 1));
          desk.next += Period;
        }
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      const auto received = Clock::now();
      for (Desk& desk : desks) {
        const QList<testkit::SimRecord>& records = desk.ws->records();
        for (; desk.seen < records.size(); ++desk.seen) {
          if (records[desk.seen].type != Record_Slots || desk.waiting.empty()) continue;
          samples.push_back(std::chrono::duration<double>(received - desk.waiting.front()).count());
          desk.waiting.pop_front();
        }
        if (records.size() > 10000) {
          desk.ws->clearRecords();
          desk.seen = 0;
        }
      }
    }
    for (const Desk& desk : desks) unanswered += static_cast<int>(desk.waiting.size());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
  }
  if (samples.empty()) {
    state.SkipWithError("no query was answered");
    return;
  }
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) { return samples[std::min(samples.size() - 1, std::size_t(samples.size() * q))] * 1000; };
  state.counters["queries"] = static_cast<double>(samples.size());
  state.counters["unanswered"] = unanswered;
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = samples.back() * 1000;
}
BENCHMARK(BM_RoomQueriesFromFiftyWorkstations)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::Run_Core_Benchmarks(argc, argv); }

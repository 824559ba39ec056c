// One tick of the main station's main timer over a room list of 10,000 rooms, with
// DIV_VAL 1 (every room each tick) and 3 (a third of them): the tick's own walk and
// decisions, with the window's steps and the PMS link as the neutral services (nothing
// shown, no link). The rooms have no connection thread here: the output exchange and the
// identity save of a connected room are measured with real connections by
// controllers_bench. Reports the p50 and p99 of the tick time; the target is a p99 under
// 10 ms, so that a tick every second leaves the main thread free.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "mainwindow/main_timer.h"

namespace zento {
namespace {

constexpr int Rooms = 10000;

void Fill_Rooms() {
  Reset_Global_Lists();
  for (int i = 0; i < Rooms; ++i) {
    TRoom* room = New_Room_Rec();
    room->AA = i + 1;
    room->ROOM_NAME = 100 + i;
    room->TITLE = QString::number(100 + i);
    room->SAVED_ID = (i % 2) == 0;
    Rooms_List.Add(room);
  }
}

void BM_Main_Timer_Tick(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "main_timer_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  Fill_Rooms();
  Settings.DIV_VAL = static_cast<int32_t>(state.range(0));
  Settings.CONTR_YES = true;
  Settings.EMAIL_HAS = true;
  TMain_Timer timer([] { return nullptr; }, nullptr);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    timer.MainTimerTimer();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
  Reset_Global_Lists();
}
BENCHMARK(BM_Main_Timer_Tick)->Arg(1)->Arg(3)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zento

BENCHMARK_MAIN();

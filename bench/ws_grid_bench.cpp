// The workstation's room grid with 10,000 rooms pushed by the station, offscreen, 30 rows
// in view: message 1615 (a room's column bits) as the record dispatcher posts it, each
// passed to the grids as the main window does, the paints following on the event loop.
//  * stream: 1,000 messages a second for rooms anywhere in the list, spread over the
//    second; per message its repaint time (the handler and the paint it causes), p50 and
//    p99, and the main thread's CPU time over the wall time.
//  * one_message: one message for a room in view and its paint, p50 and p99.
// Target in the optimised build: a p99 under 1 ms a message.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "bench/widget_bench_main.h"
#include "core/frames/room_status_words.h"
#include "mainwindow/views/grid_layout_logic.h"
#include "workstation/room_records.h"
#include "workstation/windows/ws_grids.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {
namespace {

constexpr int Rooms = 10000;
constexpr int Messages_Per_Second = 1000;

double Thread_Cpu_Ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The column bits of the simulated changes, by how often they come: the temperature, the
// status column, a reader, the dirty column, an alarm, the outputs, the whole row.
uint32_t Change_Bits(std::mt19937& random) {
  const int pick = static_cast<int>(random() % 100);
  if (pick < 40) return zento::Room_Temperature_Bit;
  if (pick < 60) return 0x2000;
  if (pick < 75) return (1u << 3) | (1u << 4);
  if (pick < 85) return 1u << 1;
  if (pick < 92) return 1u << 12;
  if (pick < 97) return zento::Room_Output_Bit;
  return zento::Room_Row_Bits;
}

class THotel {
 public:
  THotel() {
    Model_Init();
    Reset_Server_Options();
    Server_Options.P_SHOW = true;
    Server_Options.CONTR_YES = true;
    Session_Ready = false;  // sorted once below, as record 31 does
    for (int i = 0; i < Rooms; ++i) {
      TSrv_Room image;
      image.AA = i + 1;
      image.ROOM_NAME = 100 + i;
      image.OROFOS = static_cast<int16_t>(1 + i / 100);
      image.Link = ROOM_LINK_CONNECTED;
      image.Temperature = QStringLiteral("21.5");
      uint32_t word1 = 0;
      if (i % 3 != 0) {
        word1 |= 1u << status_word::W1_IS_RENTED;
        image.CUSTOMER_NAME = QStringLiteral("Guest %1").arg(i);
      }
      if (i % 5 == 0) word1 |= 1u << status_word::W1_NEED_CLEAN;
      if (i % 97 == 0) word1 |= 1u << status_word::W1_FIRE_ALARM;
      image.Status_Word1 = word1;
      Apply_Room_Record(image);
    }
    Sort_Grid_Rooms();
    Session_Ready = true;
    grids = std::make_unique<TWs_Grids>();
    grids->resize(1300, zento::Room_Grid_Header_Height + 31 * (zento::Grid_Row_Height + 1));
    grids->Build_Columns();
    grids->show();
    QApplication::processEvents();
    grids->Grid1->viewport()->repaint();
  }
  std::unique_ptr<TWs_Grids> grids;
};

// Kept to the end of the program: its widgets must not outlive the application object.
THotel& Hotel() {
  static THotel* hotel = new THotel;
  return *hotel;
}

void Percentiles(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_Presency_Stream(benchmark::State& state) {
  THotel& hotel = Hotel();
  std::mt19937 random(22);
  std::vector<double> ms;
  for (auto _ : state) {
    const double cpu_start = Thread_Cpu_Ms();
    const auto start = std::chrono::steady_clock::now();
    int sent = 0;
    while (sent < Messages_Per_Second) {
      const double elapsed_ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      const int due = std::min(Messages_Per_Second, static_cast<int>(elapsed_ms * Messages_Per_Second / 1000.0) + 1);
      for (; sent < due; ++sent) {
        const auto one = std::chrono::steady_clock::now();
        hotel.grids->Room_Presency(static_cast<int32_t>(1 + random() % Rooms), Change_Bits(random));
        QApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - one).count());
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(wall_ms / 1000.0);
    state.counters["cpu_percent"] = 100.0 * (Thread_Cpu_Ms() - cpu_start) / wall_ms;
  }
  Percentiles(state, ms);
}
BENCHMARK(BM_Presency_Stream)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_One_Presency_In_View(benchmark::State& state) {
  THotel& hotel = Hotel();
  std::mt19937 random(7);
  std::vector<double> ms;
  for (auto _ : state) {
    const int row = 1 + static_cast<int>(random() % 30);
    const int32_t aa = Grid_Row_Room(ROOM_GRID, row)->AA;
    const auto start = std::chrono::steady_clock::now();
    hotel.grids->Room_Presency(aa, Change_Bits(random));
    QApplication::processEvents();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Percentiles(state, ms);
}
BENCHMARK(BM_One_Presency_In_View)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zento::ws

int main(int argc, char** argv) { return zento::Run_Widget_Benchmarks(argc, argv); }

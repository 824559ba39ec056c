// The main station's room grid with 10,000 rooms, offscreen, 30 rows in view: room
// changes as the controllers' reports give them (readers, do-not-disturb and relays,
// temperatures, dirty, alarms, outputs), each passed to the grid as the main window
// passes message 1595, the paints following on the event loop.
//  * stream: 10,000 changes a second, spread over the second; the counter cpu_percent is
//    the main thread's CPU time over the wall time. /0: every room reports alike (the
//    30 in view get their share, 0.3 %); /5: a stress run in which every fifth change is
//    for a room in view.
//  * one_change: one change of a room in view and its repaint, p50 and p99.
//  * full_repaint: every cell in view painted.
// Targets in the optimised build: under 20 % of one core for the stream of rooms that
// report alike, a p99 under 2 ms for one change, a full repaint under 20 ms.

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
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/room_grids.h"

namespace zento {
namespace {

constexpr int Rooms = 10000;
constexpr int Changes_Per_Second = 10000;

double Thread_Cpu_Ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The masks of the simulated reports, by how often they come: a temperature, the relays
// and do-not-disturb, a key in or out of a reader, the dirty state, an alarm, outputs.
uint32_t Report_Mask(std::mt19937& random) {
  const int pick = static_cast<int>(random() % 100);
  if (pick < 40) return 1u << 17;
  if (pick < 60) return 1u << 15;
  if (pick < 75) return CHANGED_NAMES | CHANGED_IN;
  if (pick < 85) return CHANGED_OUT;
  if (pick < 92) return CHANGED_DIRTY;
  if (pick < 97) return 1u << 12;
  return 1u << 16;
}

// The hotel and its grids, made once.
class THotel {
 public:
  THotel() {
    Reset_Global_Lists();
    Settings.CONTR_YES = true;
    Settings.P_SHOW = true;
    Settings.TEMP_SHOW = true;
    Allow_Clean_Edit = true;
    Allow_Out_Of_Order_Edit = true;
    Set_Language(LANG_ENGLISH);
    for (int i = 0; i < Rooms; ++i) {
      TRoom* room = New_Room_Rec();
      room->AA = i + 1;
      room->ROOM_NAME = 100 + i;
      room->TITLE = QString::number(100 + i);
      room->OROFOS = static_cast<int16_t>(1 + i / 100);
      room->IS_RENTED = i % 3 != 0;
      if (room->IS_RENTED) room->CUSTOMER_NAME = QStringLiteral("Guest %1").arg(i);
      room->NEED_CLEAN = i % 5 == 0;
      {
        auto live = room->Lock_Live();
        live->TEMPERATURE_TEXT = QStringLiteral("21.5");
        live->DND = i % 7 == 0;
        live->INSIDE_KIND = i % 4 == 0 ? 1 : 0;
        live->FIRE_ALARM = i % 97 == 0;
        live->LIGHTS_RELAY = room->IS_RENTED;
      }
      Rooms_List.Add(room);
      Grid_Rooms_List.Add(room);
      rooms_.push_back(room);
    }
    TRoom_Grids::TLinks links;
    links.Blink_Phase = [] { return 0; };
    grids = std::make_unique<TRoom_Grids>(std::move(links));
    // The header and 30 rows of the room grid in view.
    grids->resize(1300, Room_Grid_Header_Height + 30 * Grid_Row_Height);
    grids->Setup_Room_Grid(false);
    grids->show();
    QApplication::processEvents();
    // Each row and the header with its grid line below.
    const int missing = Room_Grid_Header_Height + 1 + 30 * (Grid_Row_Height + 1) - Grid1().viewport()->height();
    grids->resize(1300, grids->height() + missing);
    QApplication::processEvents();
    Grid1().viewport()->repaint();
  }
  TLive_Grid& Grid1() { return *grids->Grid1; }
  TRoom* Room(int index) { return rooms_[static_cast<size_t>(index)]; }
  int Visible_Rows() const { return grids->Grid1->VisibleRowCount(); }

  std::unique_ptr<TRoom_Grids> grids;

 private:
  std::vector<TRoom*> rooms_;
};

// Kept to the end of the program: its widgets must not outlive the application object.
THotel& Hotel() {
  static THotel* hotel = new THotel;
  return *hotel;
}

void BM_Room_Changes_Stream(benchmark::State& state) {
  THotel& hotel = Hotel();
  const int in_view_every = static_cast<int>(state.range(0));
  std::mt19937 random(22);
  for (auto _ : state) {
    const double cpu_start = Thread_Cpu_Ms();
    const auto start = std::chrono::steady_clock::now();
    int sent = 0;
    while (sent < Changes_Per_Second) {
      const double elapsed_ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      const int due = std::min(Changes_Per_Second, static_cast<int>(elapsed_ms * Changes_Per_Second / 1000.0) + 1);
      for (; sent < due; ++sent) {
        const bool in_view = in_view_every > 0 && sent % in_view_every == 0;
        const int index = static_cast<int>(in_view ? random() % 30 : random() % Rooms);
        hotel.grids->Repaint_Room_Cells(hotel.Room(index), Report_Mask(random));
      }
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    QApplication::processEvents();
    const double wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpu_ms = Thread_Cpu_Ms() - cpu_start;
    state.SetIterationTime(wall_ms / 1000.0);
    state.counters["cpu_percent"] = 100.0 * cpu_ms / wall_ms;
    state.counters["cpu_ms"] = cpu_ms;
  }
}
BENCHMARK(BM_Room_Changes_Stream)->Arg(0)->Arg(5)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_One_Room_Change(benchmark::State& state) {
  THotel& hotel = Hotel();
  std::mt19937 random(7);
  std::vector<double> ms;
  for (auto _ : state) {
    TRoom* room = hotel.Room(static_cast<int>(random() % 30));
    const auto start = std::chrono::steady_clock::now();
    hotel.grids->Repaint_Room_Cells(room, Report_Mask(random));
    QApplication::processEvents();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
}
BENCHMARK(BM_One_Room_Change)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_Full_Repaint(benchmark::State& state) {
  THotel& hotel = Hotel();
  for (auto _ : state) hotel.Grid1().viewport()->repaint();
  state.counters["visible_rows"] = hotel.Visible_Rows();
}
BENCHMARK(BM_Full_Repaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::Run_Widget_Benchmarks(argc, argv); }

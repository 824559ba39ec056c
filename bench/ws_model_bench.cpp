// The workstation's model as the station fills it: the initial list (10,000 record-1 "new"
// frames, every tenth pair twins, and record 31, which links twins and families) through
// the frame reader and the dispatcher (target: under 0.5 s), and record-1 updates of random
// rooms with the main window's presence message (1615) delivered (target: p99 under
// 0.1 ms each; the counter p99_ms).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "bench/core_bench_main.h"
#include "core/frames/room_status_words.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "workstation/record_dispatcher.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/srv_room.h"
#include "wsserver/wire/srv_types.h"

namespace zento::ws {
namespace {

constexpr int Rooms = 10000;

TSrv_Room Image(int32_t aa, uint8_t sub_code) {
  TSrv_Room room;
  room.Sub_Code = sub_code;
  room.AA = aa;
  room.ROOM_NAME = 100 + aa;
  room.OROFOS = static_cast<int16_t>(aa / 100);
  room.CUSTOMER_NAME = QStringLiteral("Guest %1").arg(aa);
  room.Link = ROOM_LINK_CONNECTED;
  if (aa % 10 == 1 || aa % 10 == 2) {  // rooms 1 and 2 of every ten are twins
    Set_Room_Flag(room.FAC[0], Twin_Flag, true);
    room.TWIN_AA = aa % 10 == 1 ? aa + 1 : aa - 1;
  }
  return room;
}

QByteArray Initial_List() {
  QByteArray stream;
  stream.reserve((Rooms + 1) * static_cast<int>(Srv_Frame_Size));
  for (int32_t aa = 1; aa <= Rooms; ++aa) stream += Encode_Srv_Room(Image(aa, ROOM_REC_NEW)).Frame();
  stream += TSrv_Rec(TSrv_Bytes{SRV_CLEAR_PMS_DATA, 1}).Frame();
  return stream;
}

void Fresh_Model() {
  Model_Done(true);
  Reset_Server_Options();
  Model_Init();
}

void BM_InitialList(benchmark::State& state) {
  const QByteArray stream = Initial_List();
  for (auto _ : state) {
    state.PauseTiming();
    Fresh_Model();
    TRecord_Dispatcher dispatcher;
    state.ResumeTiming();
    dispatcher.Dispatch_Bytes(stream);
    benchmark::DoNotOptimize(Get_Room_By_AA(Rooms));
  }
  state.SetItemsProcessed(state.iterations() * Rooms);
  Model_Done(true);
}
BENCHMARK(BM_InitialList)->Unit(benchmark::kMillisecond)->Iterations(5);

// The main window's slot: counts the presence messages it gets.
class Main_Window : public QObject, public MessageReceiver {
 public:
  Main_Window() : MessageReceiver(this) { Window_Handles[WIN_MAIN] = handle(); }
  ~Main_Window() override { Window_Handles[WIN_MAIN] = No_Window; }
  intptr_t handleMessage(unsigned msg, uintptr_t, intptr_t) override {
    if (msg == WM_ROOM_PRESENCY) ++presence;
    return 0;
  }
  int64_t presence = 0;
};

void BM_RoomUpdate(benchmark::State& state) {
  Fresh_Model();
  TRecord_Dispatcher dispatcher;
  dispatcher.Dispatch_Bytes(Initial_List());
  Main_Window main_window;
  std::mt19937 random(37);
  std::uniform_int_distribution<int32_t> pick(1, Rooms);
  std::vector<double> ms;
  ms.reserve(1 << 20);
  uint32_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TSrv_Room image = Image(pick(random), ROOM_REC_CHANGED);
    ++round;
    image.Link = (round & 1) ? ROOM_LINK_SILENT : ROOM_LINK_CONNECTED;  // an online change: 1615 bit 1
    image.Status_Word1 = round;
    image.Change_Mask = 1;
    const QByteArray frame = Encode_Srv_Room(image).Frame();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    dispatcher.Dispatch_Bytes(frame);
    QCoreApplication::processEvents();  // the posted 1615 reaches the main window
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p99_ms"] = ms.empty() ? 0.0 : ms[static_cast<std::size_t>(0.99 * static_cast<double>(ms.size() - 1))];
  state.counters["presence"] = static_cast<double>(main_window.presence);
  Model_Done(true);
}
BENCHMARK(BM_RoomUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zento::ws

int main(int argc, char** argv) { return zento::Run_Core_Benchmarks(argc, argv); }

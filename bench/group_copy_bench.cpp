// The room window's group copy with "To all" ticked: one room's output rules copied to
// every other room of a 2,000-room hotel on the embedded database (bench/bench_hotel.h),
// as the window does it on the main thread: for each target its nine outputs under the
// outputs lock, one ROOMS save, its nine IOS_SLAVE rows, and one I/O state datagram to its
// module (here a sink that counts them). The two saves are also timed alone, to show
// where a room's time goes.
//
//   group_copy_bench [--benchmark_filter=...]
// The database lives in a temporary folder under TMPDIR (or /tmp).

#include "bench/bench_database.h"
#include "bench/bench_hotel.h"

#include "core/edits/room_list_edits.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/services/service_slot.h"
#include "database/data_module.h"
#include "devicelink/outputs/io_outputs.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_radius_notices.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace zento {
namespace {

constexpr int Room_Count = 2000;

// The module sender's place: every datagram is counted and dropped.
class TSink_Sender final : public TGpio_Sender {
 public:
  bool Send_Gpio(TRoom*, const QByteArray& datagram) override {
    ++datagrams;
    bytes += datagram.size();
    return true;
  }
  TGpio_Exchange* Gpio_Exchange_Of(const TRoom*) override { return nullptr; }
  int64_t datagrams = 0;
  int64_t bytes = 0;
};

// The hotel on a database at the program's schema, loaded into the live lists, with the
// data module installed as the edits' writer.
class THotel {
 public:
  THotel() {
    QDir(dir_.path()).mkpath(QStringLiteral("program"));
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    Tdm1::TSetup setup = Tdm1::Default_Setup();
    setup.Program_Folder = dir_.filePath(QStringLiteral("program")) + QLatin1Char('/');
    setup.Data_Folder = dir_.filePath(QStringLiteral("data")) + QLatin1Char('/');
    setup.Embedded = true;
    setup.Forced_Writes = false;
    { Tdm1 maker(setup); }
    FbConnectParams params;
    params.database = setup.Data_Folder + QStringLiteral("data.fdb");
    if (!bench::Fill_Hotel_Rooms(params, Room_Count, error_)) return;
    module_ = std::make_unique<Tdm1>(setup);
    if (!DB_INIT || !module_->Load_Rooms()) {
      error_ = QStringLiteral("no database or the load failed");
      return;
    }
    Install<TDataModuleService>(module_.get());
    // Each room's module on an address of its own, the station on one of the hotel's
    // network (the sink takes every datagram).
    Local_IP_List = QStringList{QStringLiteral("10.0.255.1")};
    for (TRoom* room : Rooms_List.RawList()) {
      room->Set_IP(0x0A000000u | static_cast<uint32_t>(room->AA));
      if (room->AA != 1) targets_.push_back(room->AA);
    }
  }
  ~THotel() {
    Install<TDataModuleService>(nullptr);
    Reset_Global_Lists();
  }
  const QString& Error() const { return error_; }
  Tdm1& Module() { return *module_; }
  const std::vector<int32_t>& Targets() const { return targets_; }

 private:
  testkit::ScopedFakeMessageBox boxes_;
  testkit::ScopedFakeDebugLog debug_log_;
  testkit::ScopedFakeMainWindowFlags flags_;
  testkit::ScopedFakeRadiusNotices radius_;
  QTemporaryDir dir_;
  std::unique_ptr<Tdm1> module_;
  std::vector<int32_t> targets_;
  QString error_;
};

void BM_Group_Copy_To_All(benchmark::State& state) {
  THotel hotel;
  if (!hotel.Error().isEmpty()) {
    state.SkipWithError(hotel.Error().toStdString().c_str());
    return;
  }
  TRoom* source = Get_Room_By_AA(1);
  TSink_Sender sink;
  TEdit_Caller caller;
  caller.Send_IO_States = [&sink](TRoom* room, const TIO_States& states) {
    Send_IO_States(sink, room, states, true, true);
  };
  int round = 0;
  for (auto _ : state) {
    // Every round changes the kinds, so that each target restarts its countdowns.
    state.PauseTiming();
    for (int i = 0; i < IO_Count; ++i)
      source->IO[static_cast<std::size_t>(i)].IO_KIND = (round + i) % 2 ? IO_KIND_KEY : IO_KIND_THERMOSTAT;
    source->IO[2].IO_KIND = IO_KIND_UNUSED;  // one manual output: its state is sent
    ++round;
    state.ResumeTiming();
    const TEdit_Result result = Copy_Output_Rules(1, hotel.Targets(), caller);
    if (!result.Applied()) {
      state.SkipWithError("the copy changed nothing");
      return;
    }
  }
  const double rooms = static_cast<double>(hotel.Targets().size());
  state.counters["rooms"] = rooms;
  state.counters["datagrams_per_round"] = static_cast<double>(sink.datagrams) / static_cast<double>(state.iterations());
  // Shown with the unit "s": its number is the microseconds of one room.
  state.counters["us_per_room"] = benchmark::Counter(rooms * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
}

// One of the two saves of every target alone.
void Save_Each(benchmark::State& state, bool outputs) {
  THotel hotel;
  if (!hotel.Error().isEmpty()) {
    state.SkipWithError(hotel.Error().toStdString().c_str());
    return;
  }
  std::vector<TRoom*> rooms;
  for (int32_t aa : hotel.Targets()) rooms.push_back(Get_Room_By_AA(aa));
  for (auto _ : state)
    for (TRoom* room : rooms) {
      if (outputs) hotel.Module().Save_Room_IOs(room, 0);
      else hotel.Module().Save_Room(room);
    }
  state.counters["us_per_room"] = benchmark::Counter(static_cast<double>(rooms.size()) * 1e-6,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_Save_Room_Each(benchmark::State& state) { Save_Each(state, false); }
void BM_Save_Room_IOs_Each(benchmark::State& state) { Save_Each(state, true); }

BENCHMARK(BM_Group_Copy_To_All)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Save_Room_Each)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Save_Room_IOs_Each)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::bench::Run_Database_Benchmarks(argc, argv); }

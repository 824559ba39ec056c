// Look-ups of rooms among 5,000 records: by IP and by MAC (through the address index)
// and by AA (binary search), as the connection threads and the discovery make them.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"

namespace {

using namespace zento;

constexpr int Room_Count = 5000;

uint32_t Ip_Of(int i) { return 0x0A000000u + static_cast<uint32_t>(i) * 7; }
uint32_t Mac_Low_Of(int i) { return 0x5A000000u + static_cast<uint32_t>(i) * 13; }
constexpr uint32_t Mac_High = 0x0004;

void Fill_Rooms() {
  Reset_Global_Lists();
  for (int i = 0; i < Room_Count; ++i) {
    TRoom* room = New_Room_Rec();
    room->AA = 10 + 3 * i;
    room->ROOM_NAME = 100 + i;
    room->XPORT_TYPE = i % 50 == 0 ? XPORT_AUTOMATION : XPORT_ROOM;
    room->Set_IP(Ip_Of(i));
    room->Set_MAC(Mac_Low_Of(i), Mac_High);
    Rooms_List.Add(room);
  }
}

// Positions to ask for, spread over the list so that no look-up is favoured.
std::vector<int> Spread() {
  std::vector<int> order;
  for (int i = 0; i < Room_Count; ++i) order.push_back((i * 2654435761u) % Room_Count);
  return order;
}

void BM_Find_By_IP(benchmark::State& state) {
  Fill_Rooms();
  const auto order = Spread();
  size_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Rooms_List.Find_By_IP(Ip_Of(order[n++ % order.size()]), Any_Kind));
  }
  Free_Global_Lists();
}
BENCHMARK(BM_Find_By_IP);

void BM_Find_By_IP_Of_Kind_Missing(benchmark::State& state) {
  Fill_Rooms();
  const auto order = Spread();
  size_t n = 0;
  for (auto _ : state) {  // right address, other kind: nothing found
    benchmark::DoNotOptimize(Rooms_List.Find_By_IP(Ip_Of(order[n++ % order.size()]), XPORT_SHOP));
  }
  Free_Global_Lists();
}
BENCHMARK(BM_Find_By_IP_Of_Kind_Missing);

void BM_Find_By_MAC(benchmark::State& state) {
  Fill_Rooms();
  const auto order = Spread();
  size_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Rooms_List.Find_By_MAC(Mac_Low_Of(order[n++ % order.size()]), Mac_High, Any_Kind));
  }
  Free_Global_Lists();
}
BENCHMARK(BM_Find_By_MAC);

void BM_Get_Room_By_AA(benchmark::State& state) {
  Fill_Rooms();
  const auto order = Spread();
  size_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Get_Room_By_AA(10 + 3 * order[n++ % order.size()]));
  }
  Free_Global_Lists();
}
BENCHMARK(BM_Get_Room_By_AA);

// What one address change costs the next look-up: the index is built again.
void BM_Find_By_IP_After_Address_Change(benchmark::State& state) {
  Fill_Rooms();
  TRoom* moving = Rooms_List.RawList()[Room_Count / 2];
  uint32_t ip = 0x0B000000u;
  for (auto _ : state) {
    moving->Set_IP(++ip);
    benchmark::DoNotOptimize(Rooms_List.Find_By_IP(ip, Any_Kind));
  }
  Free_Global_Lists();
}
BENCHMARK(BM_Find_By_IP_After_Address_Change);

}  // namespace

BENCHMARK_MAIN();

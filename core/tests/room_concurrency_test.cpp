#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/rooms/room_list.h"
#include "core/tests/room_fixture.h"

namespace zento {
namespace {

using RoomConcurrency = RoomListsFixture;

constexpr uint32_t Worker_IP = 0x0A0000FE;
constexpr int32_t Worker_AA = 501;
constexpr int32_t Worker_Key = 9001;

// A connection thread's share of the work: it changes its own room's live fields (always
// leaving them in a consistent state) and looks rooms up, while the main thread reads
// snapshots of that room and adds, removes and readdresses other rooms.
TEST_F(RoomConcurrency, LiveFieldsAndLookUpsStayConsistentWhileTheListsChange) {
  for (int32_t aa = 1; aa < Worker_AA; aa += 2) Add_Room(aa, aa)->Set_IP(0x0B000000u + aa);
  TRoom* worker_room = Add_Room(Worker_AA, 999);
  worker_room->Set_IP(Worker_IP);
  worker_room->Set_MAC(0xABCDEF01, 0x0203);
  worker_room->Slot(2).KEY = Worker_Key;
  {
    auto live = worker_room->Lock_Live();  // the consistent state the worker keeps
    live->INSIDE_KEY = live->INSIDE_KIND;
    live->TEMPERATURE_TEXT = live->FIRMWARE;
  }

  std::atomic<bool> stop{false};
  std::atomic<int> worker_faults{0};
  std::atomic<int> worker_rounds{0};
  std::thread worker([&] {
    for (int i = 0; i < 200000 && !stop.load(); ++i) {
      {
        auto live = worker_room->Lock_Live();
        const uint8_t k = static_cast<uint8_t>(i % 6);
        live->INSIDE_KIND = k;
        live->INSIDE_KEY = k;
        live->FIRMWARE = QString::number(i);
        live->TEMPERATURE_TEXT = QString::number(i);
      }
      const TRoomList& rooms = Rooms_List;
      if (Get_Room_By_AA(Worker_AA) != worker_room) ++worker_faults;
      if (rooms.Find_By_IP(Worker_IP, Any_Kind) != worker_room) ++worker_faults;
      if (rooms.Find_By_MAC(0xABCDEF01, 0x0203, XPORT_ROOM) != worker_room) ++worker_faults;
      if (rooms.Find_By_Key(Worker_Key, XPORT_ROOM) != worker_room) ++worker_faults;
      // rooms that come and go: only asked for, never touched
      (void)Get_Room_By_AA(2 * (i % 300));
      (void)rooms.Find_By_IP(0x0C000000u + i % 300, Any_Kind);
      ++worker_rounds;
    }
  });

  int snapshot_faults = 0;
  QList<TRoom*> added;
  for (int round = 0; round < 3000; ++round) {
    const TRoomLive live = worker_room->Live_Snapshot();
    if (live.INSIDE_KIND != live.INSIDE_KEY || live.FIRMWARE != live.TEMPERATURE_TEXT)
      ++snapshot_faults;

    TRoom* room = New_Room_Rec();
    room->AA = 2 * (round % 300);
    room->Set_IP(0x0C000000u + round % 300);
    int index;
    if (Find_Room_Index_By_AA(room->AA, index)) {
      delete room;  // that AA is in the list: take it out instead
      TRoom* old = Rooms_List.removeAt(index);
      added.removeOne(old);
      delete old;
    } else {
      Rooms_List.Insert(index, room);
      added.append(room);
    }
    if (!added.isEmpty()) added[round % added.size()]->Set_IP(0x0D000000u + round);
  }
  stop = true;
  worker.join();

  EXPECT_EQ(snapshot_faults, 0);
  EXPECT_EQ(worker_faults.load(), 0);
  EXPECT_GT(worker_rounds.load(), 0);
  // the list kept its order throughout
  const QList<TRoom*>& rooms = Rooms_List.RawList();
  for (int i = 1; i < rooms.size(); ++i) EXPECT_LT(rooms[i - 1]->AA, rooms[i]->AA);
}

}  // namespace
}  // namespace zento

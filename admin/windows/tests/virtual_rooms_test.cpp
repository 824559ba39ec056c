// Creating virtual rooms: the MAC of each row's number, and a failed save that stops.

#include <gtest/gtest.h>

#include "admin/windows/virtual_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"

namespace zento {
namespace {

// Create_Virtual_Rooms puts its rooms into the global lists, so each test starts with them reset
// and frees them afterwards.
class VirtualRoomsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Global_Lists(); }
  void TearDown() override { Free_Global_Lists(); }
};

TEST_F(VirtualRoomsTest, EachRoomTakesTheMacOfItsNumber) {
  std::vector<uint32_t> saved_macs;
  int32_t next = 101;
  const TVirtual_Rooms_Result result = Create_Virtual_Rooms(
      3,
      [&](TRoom* room) {
        saved_macs.push_back(room->MAC_Low());
        EXPECT_EQ(room->MAC_High(), 0x1000u);
        // Stands in for the database: a room without a number gets the next one from 101 on, and
        // one that has a number keeps it. The MAC is noted at the moment of each save, which shows
        // the value before and after numbering.
        return room->AA > 0 ? room->AA : next++;
      },
      -1);
  EXPECT_EQ(result.Created, 3);
  EXPECT_EQ(result.Failed_At, 0);
  // First saved with the row's index, then again with the number it was given.
  EXPECT_EQ(saved_macs, (std::vector<uint32_t>{1, 101, 2, 102, 3, 103}));
  for (int32_t aa : {101, 102, 103}) {
    const TRoom* room = Get_Room_By_AA(aa);
    ASSERT_NE(room, nullptr) << aa;
    EXPECT_TRUE(room->IS_VIRTUAL);
    EXPECT_TRUE(room->Live_Snapshot().OUT_OF_ORDER);
    EXPECT_EQ(room->MAC_Low(), static_cast<uint32_t>(aa));
  }
  EXPECT_EQ(Virtual_Rooms_Message(3, result), QStringLiteral("Created 3 new Virtual rooms.\n(They need room name)"));
}

TEST_F(VirtualRoomsTest, AFailedSaveStopsAndKeepsTheRoomsBefore) {
  int calls = 0;
  const TVirtual_Rooms_Result result = Create_Virtual_Rooms(
      3,
      [&](TRoom* room) -> int32_t {
        ++calls;
        if (room->AA > 0) return room->AA;
        // Call 1 numbers the first room 201, call 2 is that room's second save, and call 3, the
        // second room's first save, fails. Hence one room created and a failure at 2.
        return calls == 1 ? 201 : -1;
      },
      -1);
  EXPECT_EQ(result.Created, 1);
  EXPECT_EQ(result.Failed_At, 2);
  EXPECT_NE(Get_Room_By_AA(201), nullptr);
  EXPECT_EQ(Virtual_Rooms_Message(3, result), QStringLiteral("Error while creating room #2"));
  EXPECT_EQ(Virtual_Rooms_Message(0, {}), QString());
}

}  // namespace
}  // namespace zento

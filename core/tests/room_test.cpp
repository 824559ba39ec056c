// The record's network address: the address indexes of the room lists rebuild when the
// count of address changes moves, so a change must move it and a repeat must not.

#include <gtest/gtest.h>

#include "core/rooms/room.h"

namespace zento {
namespace {

TEST(RoomRecord, AnAddressChangeIsCountedOnceAndARepeatNotAtAll) {
  TRoom room;
  const uint64_t start = Room_Address_Changes();

  room.Set_IP(0x0A000005);
  EXPECT_EQ(Room_Address_Changes(), start + 1);
  room.Set_IP(0x0A000005);
  EXPECT_EQ(Room_Address_Changes(), start + 1) << "the same address again";

  room.Set_MAC(0xABCDEF01, 0x0020);
  EXPECT_EQ(Room_Address_Changes(), start + 2);
  room.Set_MAC(0xABCDEF01, 0x0020);
  EXPECT_EQ(Room_Address_Changes(), start + 2) << "the same MAC again";
  room.Set_MAC(0xABCDEF01, 0x0021);
  EXPECT_EQ(Room_Address_Changes(), start + 3) << "only the high word differs";
}

TEST(RoomRecord, TheMacHalvesComeBackAsSet) {
  TRoom room;
  room.Set_MAC(0xFFFFFFFF, 0x0000FFFF);
  EXPECT_EQ(room.MAC_Low(), 0xFFFFFFFFu);
  EXPECT_EQ(room.MAC_High(), 0x0000FFFFu);
  room.Set_MAC(0x00000001, 0);
  EXPECT_EQ(room.MAC_Low(), 1u);
  EXPECT_EQ(room.MAC_High(), 0u) << "the old high word is gone";
  room.Set_IP(0xC0A80114);
  EXPECT_EQ(room.IP(), 0xC0A80114u);
}

}  // namespace
}  // namespace zento

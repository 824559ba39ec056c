#include <gtest/gtest.h>

#include "core/rooms/room.h"

namespace zento {
namespace {

TEST(RoomRecord, LiveSnapshotIsACopy) {
  TRoom room;
  room.Lock_Live()->INSIDE_KIND = 1;
  TRoomLive copy = room.Live_Snapshot();
  room.Lock_Live()->INSIDE_KIND = 2;
  EXPECT_EQ(copy.INSIDE_KIND, 1);
  EXPECT_EQ(room.Live_Snapshot().INSIDE_KIND, 2);
}

}  // namespace
}  // namespace zento

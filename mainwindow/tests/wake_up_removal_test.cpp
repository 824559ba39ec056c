// The main window's removal of a room's wake-up call from the live model.
#include <gtest/gtest.h>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/notices/wake_up.h"
#include "mainwindow/wake_up_removal.h"

#include <memory>

namespace zento {
namespace {

TEST(WakeUpRemovalTest, OnlyTheRoomsOwnCallLeavesTheListAndTheRoomForgetsItsRinging) {
  Reset_Global_Lists();
  std::unique_ptr<TRoom> ringing(New_Room_Rec()), other(New_Room_Rec()), without(New_Room_Rec());
  const auto add_call = [](TRoom* room, double day) {
    TWake_Up_Rec* call = New_Wake_Up_Rec();
    call->ROOM = room;
    call->HMERA_ORA = day;
    room->WAKE_UP = call;
    Wake_Up_List.append(call);
    return call;
  };
  add_call(ringing.get(), Now() + 1);
  TWake_Up_Rec* kept = add_call(other.get(), Now() + 2);
  ringing->WAKE_STATE = 2;

  EXPECT_FALSE(Remove_Room_Wake_Up(nullptr));
  EXPECT_FALSE(Remove_Room_Wake_Up(without.get()));
  EXPECT_EQ(Wake_Up_List.size(), 2);

  EXPECT_TRUE(Remove_Room_Wake_Up(ringing.get()));
  EXPECT_EQ(ringing->WAKE_UP, nullptr);
  EXPECT_EQ(ringing->WAKE_STATE, 0);
  EXPECT_EQ(Wake_Up_List, QList<TWake_Up_Rec*>{kept});
  EXPECT_EQ(other->WAKE_UP, kept);
  EXPECT_FALSE(Remove_Room_Wake_Up(ringing.get())) << "removed twice";

  EXPECT_TRUE(Remove_Room_Wake_Up(other.get()));
  EXPECT_TRUE(Wake_Up_List.isEmpty());
}

}  // namespace
}  // namespace zento

#pragma once
// A fixture for tests of the room lists: the global lists empty before and after each
// test, and a quick way to add rooms to Rooms_List.

#include <gtest/gtest.h>

#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"

namespace zento {

class RoomListsFixture : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Global_Lists(); }
  void TearDown() override { Free_Global_Lists(); }

  // A record appended to Rooms_List (kept in AA order by the caller).
  static TRoom* Add_Room(int32_t aa, int32_t number = 0, int16_t kind = XPORT_ROOM,
                         char letter = 0) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->XPORT_TYPE = kind;
    room->RLETTER = letter;
    room->TITLE = QString::number(number) + (letter ? QString(QChar(letter)) : QString());
    Rooms_List.Add(room);
    return room;
  }
};

}  // namespace zento

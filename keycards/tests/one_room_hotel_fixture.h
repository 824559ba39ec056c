#pragma once
// A hotel of one let room (AA 7, "101", guest Papadopoulos) with the hotel code 11 22 33
// and the key template built over it, for the tests of what a presented card shows.

#include <gtest/gtest.h>

#include "core/keys/key_template.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "keycards/key_bytes.h"

namespace zento::keycards {

class OneRoomHotelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Settings.HOTEL = {0x11, 0x22, 0x33};
    Build_Key_Template20();
    room = New_Room_Rec();
    room->AA = 7;
    room->ROOM_NAME = 101;
    room->TITLE = QStringLiteral("101");
    room->IS_RENTED = true;
    room->CUSTOMER_NAME = QStringLiteral("Papadopoulos");
    Rooms_List.Add(room);
  }
  void TearDown() override {
    Free_Global_Lists();
    Reset_Settings();
    Build_Key_Template20();
  }
  static TPacketo Card(const KeyContent20& bytes) {
    TPacketo packet;
    Put_Key_Bytes(packet, bytes);
    return packet;
  }
  // The same card of another hotel.
  static TPacketo Other_Hotel(TPacketo card) {
    card.Set_Byte(Pos_D1 + 1, 0x99);
    return card;
  }
  TRoom* room = nullptr;
};

}  // namespace zento::keycards

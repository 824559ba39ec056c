/*
 * Resets the shared option and model globals around each test, then lets a test build room records
 * in memory, feed them through Apply_Room_Record and look the rooms up by AA.
 */
#pragma once
// A fresh model for each test, and room images as record 1 carries them.

#include <gtest/gtest.h>

#include "workstation/room_records.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws::test {

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Server_Options();
    Session_Ready = false;
    Grid_Sort_Mode = 0;
    Floor_Filter = -1;
    Model_Done(true);
    Model_Init();
  }
  void TearDown() override { Model_Done(true); }

  static TSrv_Room Image(int32_t aa, int32_t number, uint8_t sub_code = ROOM_REC_NEW) {
    TSrv_Room room;
    room.Sub_Code = sub_code;
    room.AA = aa;
    room.ROOM_NAME = number;
    room.IO_Image_Mask = 0;
    return room;
  }
  // An image names the partner from its own side only, so describing both halves of a pair takes
  // two, such as (1, 101, 2) and (2, 102, 1).
  static TSrv_Room Twin_Image(int32_t aa, int32_t number, int32_t twin_aa, uint8_t sub_code = ROOM_REC_NEW) {
    TSrv_Room room = Image(aa, number, sub_code);
    Set_Room_Flag(room.FAC[0], Twin_Flag, true);
    room.TWIN_AA = twin_aa;
    return room;
  }
  static TRoom* Add(const TSrv_Room& image) { return Apply_Room_Record(image).Room; }
  static TRoom* Room(int32_t aa) { return Get_Room_By_AA(aa); }
};

}  // namespace zento::ws::test

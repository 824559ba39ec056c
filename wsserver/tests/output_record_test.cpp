// Record 12 as the station sends it, byte for byte: an output's settings from the room's
// output channel and, in the same record, the run state of its pre-run timers from the
// room's live state (the wait and execution time left, the tick they were armed at).

#include <gtest/gtest.h>

#include <QByteArray>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "wsserver/room_records.h"

using namespace zento;

namespace {

class OutputRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Global_Lists(); }
  void TearDown() override { Free_Global_Lists(); }
};

QByteArray Hex(const TSrv_Rec& rec) {
  return QByteArray(reinterpret_cast<const char*>(rec.Bytes().data()), static_cast<qsizetype>(rec.Bytes().size()))
      .toHex();
}

TEST_F(OutputRecordTest, SettingsAndRunStateOfAnOutputGoOutWhole) {
  TRoom* room = New_Room_Rec();
  room->AA = 17;
  TIO_Channel& io = room->IO[3];
  io.IO_KIND = 8;
  io.IO_TIMER_EFFECTIVE = 1;
  io.IO_THERMO_EFFECTIVE = 1;
  io.IO_OPEN_AT = 0.25;
  io.IO_CLOSE_AT = 0.75;
  io.IO_OPEN_MINUTES = 45;
  io.IO_THERMO_KIND = 1;
  io.IO_THERMO_LIMIT = 215;
  io.IO_STOP_BY_BALKON = true;
  io.IO_STOP_BY_DOOR = false;
  io.IO_MAG_KIND = 2;
  io.IO_PREPAY_ACTIVE = 0x10;
  io.IO_PRE_WAIT = 360;
  io.IO_PRE_EXEC = 30;
  io.PRE_EXEC_MS = 30000;
  io.IO_PRE_OPEN_AT = 0.5;
  io.IO_PRE_CLOSE_AT = 0.5625;
  io.IO_KEY_KIND = 1;
  io.IO_KEY_DELAY = 5;
  io.IO_AMEA_FLAG = 0x0A;
  io.IO_MULTI_FLAG = 0x21;
  io.IO_ASTERISK_FLAG = true;
  io.IO_THERMO_ONLY_RENTED = 1;
  io.IO_THERMO_OLD_STYLE = false;
  io.IO_THERMO_FOLLOWME_IO9 = true;
  io.IO_THERMO_LIMIT1 = 220;
  io.IO_THERMO_LIMIT2 = 180;
  io.IO_ON = true;  // not part of the record
  {
    auto live = room->Lock_Live();
    live->IO_RUN[3].PRE_WAIT_MS = 120000;
    live->IO_RUN[3].PRE_WAIT_TICK = 0x89ABCDEF;
    live->IO_RUN[3].RUN_TICK = 0x11111111;  // not part of the record
    live->IO_RUN[2].PRE_WAIT_MS = 999;      // another output's
  }
  Rooms_List.Add(room);

  // [0] type 12, [1] the output, the output record from [2], [146] the purpose.
  const QByteArray expected =
      "0c040801010000000000000000000000d03f000000000000e83f2d0000000000"
      "00000100d7000000000000000000000000000000000001000200100000006801"
      "00001e000000c0d401003075000000000000000000000000e03f000000000000"
      "e23fefcdab8901000500000a2100010001000100dc00b4000000000000000000"
      "0000000000000000000000000000000000000900000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000"
      "0000000000";
  EXPECT_EQ(Hex(Encode_Output_Settings(*room, 4, 9)), expected);
}

TEST_F(OutputRecordTest, AnOutputOutsideOneToNineSendsTheHeadOnly) {
  TRoom* room = New_Room_Rec();
  room->IO[0].IO_KIND = 5;
  Rooms_List.Add(room);
  for (const int output : {0, 10}) {
    const TSrv_Rec rec = Encode_Output_Settings(*room, output, 3);
    EXPECT_EQ(rec.Bytes()[1], output);
    EXPECT_EQ(rec.Bytes()[2], 0);
    EXPECT_EQ(rec.Bytes()[146], 3);
  }
}

}  // namespace

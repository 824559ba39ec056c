#include <gtest/gtest.h>

#include "core/keys/fac_flags.h"
#include "core/rooms/family_rooms.h"
#include "keycards/tests/key_writer_fixture.h"

namespace zento::keycards {
namespace {

using KeyWriterTest = KeyWriterFixture;

// A room key from the start to the stored slot: frame to the encoder, echo, confirmation,
// SAVE_ID and the key to the controller, its answer, the slot and the reports.
TEST_F(KeyWriterTest, RoomKeyEndToEnd) {
  Settings.LOG_KEYS = true;
  TRoom* room = Add_Room(7, 101);
  port.connected_rooms = {7};
  ASSERT_TRUE(Start_Wizard_Job(101, 0, 3));
  EXPECT_EQ(writer.Room_AA(), 7);
  To_Encoder();
  ASSERT_EQ(port.sent.size(), 1);
  const TPacketo& frame = port.sent.last();
  EXPECT_EQ(frame.Get_Byte(Pos_X), 'n');
  EXPECT_EQ(frame.Get_Magic_Number(), 0x00010005u);
  EXPECT_EQ(frame.Get_Byte(Pos_D1 + 17), 3 << 4);
  EXPECT_EQ(Packet_Access_Bits(frame), 0x0123);
  EXPECT_EQ(room->ATOMA, 3);
  EXPECT_EQ(writer.State(), STATE_SEND_CMD_TO_QUARLEN);
  EXPECT_TRUE(port.timer_on);
  EXPECT_EQ(port.interval, 100);

  Echo();
  EXPECT_EQ(writer.State(), STATE_ANAMENETAI);
  Confirm();
  EXPECT_EQ(writer.State(), STATE_SEND_CMD_TO_XPORT);
  EXPECT_EQ(port.calls(), (QStringList{"Show_Busy(1)", "Send_Save_Id(7)", "Send_Write_Key(7, 1, 2)"}));
  ASSERT_EQ(port.pushed.size(), 1);
  EXPECT_TRUE(port.pushed.last().Same_Key(frame));

  writer.On_Xport_Answer(1, 7);
  EXPECT_EQ(room->Slot(1).KEY, 0x00010005);
  EXPECT_FALSE(room->Slot(1).LOCAL);
  EXPECT_EQ(room->Slot(1).FAC, FAC_Flags_From_Bits(0x0123, 0));
  EXPECT_EQ(Codes(), (QList<int>{0, 13, 15, 14, 12}));
  EXPECT_FALSE(writer.Is_Busy());
  EXPECT_EQ(main_window.count(WM_ROOM_CHANGED), 1);
  EXPECT_EQ(data_module.fake.calls("Save_Gegonos"),
            (QStringList{"Save_Gegonos(7, 59, Key 1 created by QUARLEN, Δημιουργία κλειδιού 1 από QUARLEN, 0)"}));
}

// Two keys of one writer get consecutive serials; a write the encoder never confirmed is
// written again with the same key id; once a card was confirmed its id is never reused,
// even when its room did not answer.
TEST_F(KeyWriterTest, KeyIdsFollowTheConfirmedCards) {
  Add_Room(7, 101)->IS_VIRTUAL = true;
  auto write = [&](bool confirm, bool room_answers) {
    EXPECT_TRUE(Start_Wizard_Job(101, 1));
    To_Encoder();
    const uint32_t id = port.sent.last().Get_Magic_Number();
    Echo();
    if (!confirm) {
      Tick(101);
      return id;
    }
    Confirm();
    if (room_answers)
      writer.On_Xport_Answer(1, 7);
    else
      writer.On_Xport_Answer(0, 7);
    return id;
  };
  const uint32_t first = write(true, true);
  const uint32_t second = write(true, true);
  EXPECT_EQ(second, first + 1);
  const uint32_t unconfirmed = write(false, false);
  EXPECT_EQ(unconfirmed, second + 1);
  EXPECT_EQ(write(true, false), unconfirmed);
  EXPECT_EQ(write(true, true), unconfirmed + 1);
  EXPECT_EQ(Codes(), (QList<int>{0, 13, 15, 14, 12, 0, 13, 15, 14, 12, 0, 13, 8, 0, 13, 15, 6, 0, 13, 15, 14, 12}));
}

struct TimeoutCase {
  const char* name;
  int state;        // the state the ticks run in
  int interval;     // its timer
  int ticks;        // ticks until it ends
  int code;         // -1: the state moves on instead
};

// Each waiting state's timer: the tick that ends it, and what it reports.
TEST_F(KeyWriterTest, TimeoutsOfEveryWaitingState) {
  const TimeoutCase cases[] = {
      {"small delay", STATE_SMALL_DELAY, 500, 2, -1},
      {"frame sent", STATE_SEND_CMD_TO_QUARLEN, 100, 9, KR_No_Echo},
      {"card writing", STATE_ANAMENETAI, 100, 101, KR_No_Confirmation},
      {"room push", STATE_SEND_CMD_TO_XPORT, 100, 16, KR_Room_Timeout},
  };
  for (const TimeoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    Free_Global_Lists();
    Reset_Global_Lists();
    Add_Room(7, 101);
    port.connected_rooms = {7};
    ASSERT_TRUE(Start_Wizard_Job(101, 0));
    Reach_State(c.state);
    ASSERT_EQ(writer.State(), c.state);
    EXPECT_EQ(port.interval, c.interval);
    Codes();
    Tick(c.ticks - 1);
    EXPECT_EQ(writer.State(), c.state);
    EXPECT_TRUE(writer.Is_Busy());
    Tick(1);
    if (c.code < 0) {
      EXPECT_EQ(writer.State(), STATE_SEND_CMD_TO_QUARLEN);
      Codes();
    } else {
      EXPECT_EQ(Codes(), QList<int>{c.code});
      EXPECT_FALSE(writer.Is_Busy());
      EXPECT_FALSE(port.timer_on);
    }
  }
}

// The encoder unplugged while the writer waits on it ends the job at the next tick; the
// room push does not look at the encoder. Between the keys of a FIAS job the wait is
// six ticks of a second.
TEST_F(KeyWriterTest, EncoderLostInAWaitingState) {
  struct Case {
    int state;
    int code;  // -1: nothing
  };
  const Case cases[] = {{STATE_SMALL_DELAY, KR_Lost_Between_Keys},
                        {STATE_SEND_CMD_TO_QUARLEN, KR_No_Echo},
                        {STATE_ANAMENETAI, KR_No_Confirmation},
                        {STATE_SEND_CMD_TO_XPORT, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Free_Global_Lists();
    Reset_Global_Lists();
    Add_Room(7, 101)->IS_VIRTUAL = true;
    port.encoder_check = 0;
    ASSERT_TRUE(Start_Wizard_Job(101, 0));
    Reach_State(c.state);
    ASSERT_EQ(writer.State(), c.state);
    Codes();
    port.encoder_check = -2;
    Tick(1);
    if (c.code < 0) {
      EXPECT_TRUE(Codes().isEmpty());
      EXPECT_TRUE(writer.Is_Busy());
      writer.On_Xport_Answer(1, 7);
      EXPECT_EQ(Codes(), (QList<int>{14, 12}));
    } else {
      EXPECT_EQ(Codes(), QList<int>{c.code});
    }
  }
}

// Frames of the other encoder, frames after a time-out, and a repeated echo during the
// room push change nothing; another frame than the one sent, a confirmation with other
// key bytes and an 'r' with an error end the job.
TEST_F(KeyWriterTest, EncoderFramesThatDoNotMatch) {
  Add_Room(7, 101)->IS_VIRTUAL = true;
  ASSERT_TRUE(Start_Wizard_Job(101, 0));
  To_Encoder();
  TPacketo echo;
  echo.Assign(port.sent.last());
  writer.On_Quarlen_Answer(&echo, 5);  // a network encoder's
  EXPECT_EQ(writer.State(), STATE_SEND_CMD_TO_QUARLEN);
  Echo();
  Confirm();
  ASSERT_EQ(writer.State(), STATE_SEND_CMD_TO_XPORT);
  Echo();
  writer.On_Quarlen_Ok(&echo, 0);
  EXPECT_EQ(writer.State(), STATE_SEND_CMD_TO_XPORT);
  Tick(16);
  Codes();
  Echo();
  EXPECT_TRUE(Codes().isEmpty());

  struct Case {
    const char* name;
    bool at_echo;
    int byte;
    uint8_t value;
    int code;
  };
  const Case cases[] = {{"other frame echoed", true, Pos_D1 + 5, 0x77, KR_No_Echo},
                        {"other key confirmed", false, Pos_D1 + 5, 0x77, KR_Write_Failed},
                        {"encoder error", false, Pos_X, 'r', KR_Write_Failed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Start_Wizard_Job(101, 0));
    To_Encoder();
    TPacketo other;
    other.Assign(port.sent.last());
    other.Set_Byte(c.byte, c.value);
    if (c.byte == Pos_X) other.Set_Byte(Pos_Y, 1);
    Codes();
    if (c.at_echo) {
      writer.On_Quarlen_Answer(&other, 0);
    } else {
      Echo();
      writer.On_Quarlen_Ok(&other, 0);
    }
    EXPECT_EQ(Codes(), QList<int>{c.code});
    EXPECT_FALSE(writer.Is_Busy());
  }
  ASSERT_TRUE(Start_Wizard_Job(101, 0));
  To_Encoder();
  writer.On_Quarlen_Answer(nullptr, 0);
  EXPECT_EQ(Codes().last(), KR_No_Echo);
}

// The checks at the start: the encoder, the room, its twin and family online, a shared
// slot.
TEST_F(KeyWriterTest, StartRefusals) {
  TRoom* room = Add_Room(7, 101);
  TRoom* twin = Add_Room(8, 102);
  TRoom* shared = Add_Room(9, 103);
  shared->IS_VIRTUAL = true;
  shared->Slot(2).SHARE_LIST = std::make_shared<QList<int32_t>>(QList<int32_t>{9, 7});
  room->TWIN = twin;
  twin->TWIN = room;
  struct Case {
    const char* name;
    int encoder;
    int32_t number;
    QList<int32_t> connected;
    int kind;
    int code;
  };
  const Case cases[] = {
      {"no encoder", -1, 101, {7, 8}, 0, KR_No_Encoder},
      {"encoder offline", -2, 101, {7, 8}, 0, KR_Encoder_Offline},
      {"no usable encoder", -3, 101, {7, 8}, 0, KR_Not_Configured},
      {"no such room", 0, 555, {7, 8}, 0, KR_Wrong_Room},
      {"room offline", 0, 101, {8}, 0, KR_Room_Offline},
      {"twin offline", 0, 101, {7}, 0, KR_Room_Offline},
      {"shared slot", 0, 103, {}, 1, KR_Shared_Slot},
      {"other slot of the shared room", 0, 103, {}, 0, KR_Accepted},
      {"staff key needs no room", 0, 555, {}, Kind_Cleaner, KR_Accepted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.encoder_check = c.encoder;
    port.connected_rooms = c.connected;
    EXPECT_EQ(Start_Wizard_Job(c.number, c.kind), c.code == KR_Accepted);
    EXPECT_EQ(Codes(), QList<int>{c.code});
    EXPECT_EQ(writer.Is_Busy(), c.code == KR_Accepted);
    writer.Release_Write(caller.handle());
  }
}

// A rented family parent with a twin and two connected members: the key goes to all,
// the writer waits for every answer, and all hold the same slot, FAC word and key id.
TEST_F(KeyWriterTest, FamilyAndTwinWaitForEveryRoom) {
  TRoom* parent = Add_Room(10, 200);
  TRoom* twin = Add_Room(11, 201);
  TRoom* member1 = Add_Room(12, 202);
  TRoom* member2 = Add_Room(13, 203);
  TRoom* offline = Add_Room(14, 204);
  parent->IS_VIRTUAL = true;
  parent->IS_RENTED = true;
  auto members = std::make_unique<QList<TRoom*>>(QList<TRoom*>{member1, member2, offline});
  Set_Family_Rooms(parent, std::move(members));
  port.connected_rooms = {11, 12, 13};
  // A member offline: the job is refused at the start.
  EXPECT_FALSE(Start_Wizard_Job(200, 9));
  EXPECT_EQ(Codes(), QList<int>{KR_Room_Offline});
  port.connected_rooms << 14;
  parent->TWIN = twin;
  twin->TWIN = parent;

  for (bool one_times_out : {false, true}) {
    SCOPED_TRACE(one_times_out);
    ASSERT_TRUE(Start_Wizard_Job(200, 9));
    To_Encoder();
    Echo();
    Confirm();
    port.clear();
    EXPECT_EQ(writer.Targets().size(), 5);
    Codes();
    writer.On_Xport_Answer(1, 10);
    writer.On_Xport_Answer(1, 12);
    writer.On_Xport_Answer(1, 11);
    writer.On_Xport_Answer(one_times_out ? 0 : 1, 13);
    if (one_times_out) {
      EXPECT_EQ(Codes(), QList<int>{KR_Room_Timeout});
      continue;
    }
    EXPECT_TRUE(Codes().isEmpty());
    EXPECT_EQ(parent->Slot(4).KEY, 0);
    data_module.fake.clear();
    main_window.clear();
    writer.On_Xport_Answer(1, 14);
    EXPECT_EQ(Codes(), (QList<int>{14, 12}));
    for (TRoom* room : {parent, twin, member1, member2, offline}) {
      EXPECT_EQ(room->Slot(4).KEY, 0x00010005) << room->AA;
      EXPECT_EQ(room->Slot(4).FAC, FAC_Flags_From_Bits(0x0123, 0)) << room->AA;
    }
    EXPECT_EQ(data_module.fake.calls("Save_Room"),
              (QStringList{"Save_Room(11)", "Save_Room(12)", "Save_Room(13)", "Save_Room(14)"}));
    EXPECT_EQ(main_window.count(WM_ROOM_CHANGED), 5);
  }
}

// The extra rooms are asked for a write of the same key, each as a key command.
TEST_F(KeyWriterTest, VirtualRoomAndConnectedTwin) {
  TRoom* room = Add_Room(7, 101);
  TRoom* twin = Add_Room(8, 102);
  room->IS_VIRTUAL = true;
  room->TWIN = twin;
  twin->TWIN = room;
  port.connected_rooms = {8};
  ASSERT_TRUE(Start_Wizard_Job(101, 2));
  To_Encoder();
  Echo();
  Confirm();
  EXPECT_EQ(port.calls(), (QStringList{"Show_Busy(1)", "Write_To_Dummy(7, 1, 0)", "Send_Write_Key(8, 1, 0)"}));
  ASSERT_EQ(port.pushed.size(), 2);
  EXPECT_TRUE(port.pushed[1].Same_Key(port.sent.last()));
}

// Every target answered but the room is gone from the list: the job ends, the writer is free.
TEST_F(KeyWriterTest, RoomGoneWhenAllAnswered) {
  TRoom* room = Add_Room(7, 101);
  room->IS_VIRTUAL = true;
  ASSERT_TRUE(Start_Wizard_Job(101, 0));
  To_Encoder();
  Echo();
  Confirm();
  Rooms_List.Remove(room);
  delete room;
  Codes();
  writer.On_Xport_Answer(1, 7);
  EXPECT_EQ(Codes(), QList<int>{KR_Wrong_Room});
  EXPECT_FALSE(writer.Is_Busy());
}

// Keys that end at the card: staff keys stored through the workstation server, the
// programming master with its event, a copy with the copied id and no serial.
TEST_F(KeyWriterTest, KeysWithoutRooms) {
  Settings.LOG_KEYS = true;
  TStaffRec* staff = Add_Staff(457, QStringLiteral("Papadaki"));
  staff->PROSBASI = 0;
  auto run = [&](int kind, int32_t staff_aa, bool copy = false) {
    EXPECT_TRUE(writer.Start(caller.handle(), Caller_Write_Wizard, 0, 0, staff_aa, kind, 0x0123, 2, copy, 0x00ABCDEF,
                             false, 0));
    To_Encoder();
    Echo();
    Confirm();
  };
  run(Kind_Network, 457);
  EXPECT_EQ(Codes(), (QList<int>{0, 13, 15, 14, 12}));
  EXPECT_EQ(writer.Last_Key_Id(), 0x00010005u);
  EXPECT_EQ(writer.Written_Access(), 0x0123);
  EXPECT_EQ(port.calls("Save_Written_Staff_Key"),
            (QStringList{QStringLiteral("Save_Written_Staff_Key(457, 8, 20, %1, %2)")
                             .arg(0x00010005)
                             .arg(FAC_Flags_From_Bits(0x0123, 0))}));
  run(Kind_Programming, 0);
  EXPECT_EQ(Codes(), (QList<int>{0, 13, 15, 14, 12}));
  Add_Room(7, 101)->IS_VIRTUAL = true;
  EXPECT_TRUE(writer.Start(caller.handle(), Caller_Write_Wizard, 101, 0, 0, 0, 0x0123, 2, true, 0x00ABCDEF, false, 0));
  To_Encoder();
  EXPECT_EQ(port.sent.last().Get_Magic_Number(), 0x00ABCDEFu);
  Echo();
  Confirm();
  EXPECT_EQ(Codes(), (QList<int>{0, 13, 15, 14, 12}));
  EXPECT_EQ(Get_Room_By_AA(7)->Slot(1).KEY, 0);
  EXPECT_EQ(port.next_serial, 0x00010006u);
  EXPECT_EQ(data_module.fake.calls("Save_Gegonos"),
            (QStringList{"Save_Gegonos(0, 59, Net Key Papadaki created by QUARLEN, Δημιουργία κλειδιού πρόσβασης "
                         "μέσω δικτύου Papadaki από QUARLEN, 0)",
                         "Save_Gegonos(0, 59, Master Key created by QUARLEN, Δημιουργία κλειδιού Master από QUARLEN, 0)",
                         "Save_Gegonos(7, 59, replica key 1 created by QUARLEN, Αντίγραφο κλειδιού 1 από QUARLEN, 0)"}));

  // A staff member unknown when composing: 10; gone by the confirmation: 11.
  EXPECT_TRUE(writer.Start(caller.handle(), Caller_Write_Wizard, 0, 0, 999, Kind_Cleaner, 0, 2, false, 0, false, 0));
  To_Encoder();
  EXPECT_EQ(Codes(), (QList<int>{0, KR_Write_Failed}));
  run(Kind_Maintainer, 457);
  Codes();
  Staff_List.Remove(staff);
  delete staff;
  run(Kind_Maintainer, 457);
  EXPECT_EQ(Codes(), (QList<int>{0, KR_Write_Failed}));
  port.next_serial = 0;
  EXPECT_TRUE(Start_Wizard_Job(101, 0));
  To_Encoder();
  EXPECT_EQ(Codes(), (QList<int>{0, KR_Write_Failed}));
}

// A FIAS job of three keys for a guest in a virtual room: a card popup for each key,
// the next key after six seconds and two half seconds, and one KA after the third
// (with PMSKAEACH, one for each key).
TEST_F(KeyWriterTest, FiasJobOfThreeKeys) {
  for (bool each : {false, true}) {
    SCOPED_TRACE(each);
    Free_Global_Lists();
    Reset_Global_Lists();
    port.clear();
    port.fias_ka.clear();
    port.fias_codes.clear();
    Settings.PMSKAEACH = each;
    TRoom* room = Add_Room(7, 101);
    room->IS_VIRTUAL = true;
    FIAS_Rec request{};
    Fias_Set_Int32(request, fias_offset::G_Number, 4711);
    ASSERT_TRUE(writer.Reserve_For_Fias(request));
    writer.Set_Fias_Job({0, 7, 101, 0, false, 0, 3}, 0x0123);
    writer.Begin_Next_Key();
    QList<uint32_t> ids;
    for (int key = 1; key <= 3; ++key) {
      Tick(2);
      ASSERT_EQ(writer.State(), STATE_SEND_CMD_TO_QUARLEN) << key;
      ids << port.sent.last().Get_Magic_Number();
      Echo();
      Confirm();
      writer.On_Xport_Answer(1, 7);
      if (key < 3) {
        EXPECT_EQ(writer.State(), STATE_WAIT_NEXT_KEY);
        EXPECT_EQ(port.interval, 1000);
        Tick(5);
        EXPECT_EQ(writer.State(), STATE_WAIT_NEXT_KEY);
        Tick(1);
        EXPECT_EQ(writer.State(), STATE_SMALL_DELAY);
      }
    }
    EXPECT_EQ(ids, (QList<uint32_t>{ids[0], ids[0] + 1, ids[0] + 2}));
    EXPECT_EQ(room->Slot(1).KEY, int32_t(ids[0]));
    EXPECT_EQ(room->Slot(2).KEY, int32_t(ids[1]));
    EXPECT_EQ(room->Slot(3).KEY, int32_t(ids[2]));
    EXPECT_EQ(port.fias_ka, each ? ids : QList<uint32_t>{ids[2]});
    EXPECT_EQ(port.fias_codes.last(), KR_All_Written);
    EXPECT_EQ(port.calls("Show_Key_Card"),
              (QStringList{"Show_Key_Card(2, 3)", "Show_Key_Card(3, 3)", "Show_Key_Card(0, 0)"}));
    EXPECT_EQ(port.calls("Save_Pms_Key_Row"),
              (QStringList{QStringLiteral("Save_Pms_Key_Row(4711, %1, 291)").arg(ids[0]),
                           QStringLiteral("Save_Pms_Key_Row(4711, %1, 291)").arg(ids[1]),
                           QStringLiteral("Save_Pms_Key_Row(4711, %1, 291)").arg(ids[2])}));
    EXPECT_FALSE(writer.Is_Busy());
  }
}

// A further key with no free slot left: one KA for the key just written, the job ends.
TEST_F(KeyWriterTest, FiasJobRunsOutOfSlots) {
  Settings.PMSKAEACH = true;
  TRoom* room = Add_Room(7, 101);
  room->IS_VIRTUAL = true;
  for (int slot = 2; slot <= 7; ++slot) room->Slot(slot).KEY = 100 + slot;
  FIAS_Rec request{};
  Fias_Set_Int32(request, fias_offset::G_Number, 4711);
  ASSERT_TRUE(writer.Reserve_For_Fias(request));
  writer.Set_Fias_Job({0, 7, 101, 0, false, 0, 2}, 0x0123);
  writer.Begin_Next_Key();
  Tick(2);
  Echo();
  Confirm();
  writer.On_Xport_Answer(1, 7);
  EXPECT_EQ(port.fias_ka.size(), 1);
  EXPECT_EQ(port.fias_codes.last(), KR_All_Written);
  EXPECT_FALSE(writer.Is_Busy());
  EXPECT_FALSE(port.timer_on);
  // A busy writer answers 28 and its job goes on.
  ASSERT_TRUE(writer.Reserve_For_Fias(request));
  EXPECT_FALSE(writer.Reserve_For_Fias(request));
  EXPECT_EQ(port.fias_codes.last(), KR_Busy);
  EXPECT_TRUE(writer.Is_Busy());
}

}  // namespace
}  // namespace zento::keycards

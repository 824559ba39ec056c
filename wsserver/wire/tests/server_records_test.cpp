// Every server record against bytes written by hand at the offsets the workstation reads:
// the encoder writes exactly those bytes, and what the decoder reads of them encodes to
// them again. Where a record leaves fields out (a deletion, a refusal, a change), the test
// shows that nothing else goes out.

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <vector>

#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_people.h"
#include "wsserver/wire/srv_room.h"
#include "wsserver/wire/srv_settings.h"
#include "wsserver/wire/tests/wire_bytes.h"

using namespace zento;

namespace {

using TSrv = wire_test::TBytes<Srv_Rec_Size>;
// Sets the record type only. Byte 1 is a sub-code, a flag or the start of a wider field, depending
// on the record, so each test sets it itself.
TSrv Srv(uint8_t type) { return TSrv{}.U8(0, type); }

// The golden bytes are the one reference for both directions. The decoded value is not compared
// itself, so the record types need no equality operator.
template <class Value, class Decode, class Encode>
void Expect_Record(const TSrv_Bytes& golden, const Value& value, Decode decode, Encode encode) {
  EXPECT_EQ(encode(value).Bytes(), golden) << "encoded";
  // A field the decoder misses keeps its default, and encoding it again then gives bytes that
  // differ from the golden ones wherever the test value is not that default.
  EXPECT_EQ(encode(decode(TSrv_Rec(golden))).Bytes(), golden) << "decoded and encoded again";
}

TEST(ServerRecordsTest, EventLineAndRoom) {
  {
    SCOPED_TRACE("0 event line");
    TSrv_Event_Line line;
    // A negative kind shows that the 16-bit field at [1] carries a sign.
    line.Device_Kind = -1;
    line.Room_Label = QStringLiteral("204B");
    line.Date = QStringLiteral("01/02/2026");
    line.Time = QStringLiteral("10:11:12");
    line.Image = 7;
    line.Event_Name = QStringLiteral("Fire");
    line.Extra_Text = QStringLiteral("x");
    line.Code = 13;
    line.Room_AA = 17;
    line.Play = true;
    line.Sound = 3;
    // The fields are packed without alignment: int32 values stand at odd offsets such as [93]. A
    // struct with natural alignment could not be laid over this record.
    Expect_Record(Srv(SRV_EVENT_LINE)
                      .I16(1, -1)
                      .Str(3, "204B")
                      .Str(34, "01/02/2026")
                      .Str(45, "10:11:12")
                      .I32(54, 7)
                      .Str(58, "Fire")
                      .Str(79, "x")
                      .U8(92, 13)
                      .I32(93, 17)
                      .U8(97, 1)
                      .I32(98, 3),
                  line, Decode_Srv_Event_Line, Encode_Srv_Event_Line);
  }
  // The three blocks below share this room and change its sub-code in turn, so their order matters
  // and each starts from what the one before left.
  TSrv_Room room;
  room.Sub_Code = ROOM_REC_CHANGED;
  // The value sets the lowest 18 bits of the mask. It stays in the room for the later blocks,
  // where the encoder must leave it out by itself.
  room.Change_Mask = 0x3FFFF;
  room.AA = 17;
  room.TWIN_AA = 18;
  room.XPORT_TYPE = 0;
  room.ROOM_NAME = 204;
  room.RLETTER = 'B';
  // The address is split into its low four bytes at [21] and its high two at [25].
  room.MAC_Low = 0x11223344;
  room.MAC_High = 0x5566;
  room.IP = 0x0A000105;
  room.OROFOS = 2;
  room.CUSTOMER_NAME = QStringLiteral("Smith");
  room.ATOMA = 3;
  // The first and last of seven keys fix the array: 67 + 4 * 6 = 91. The first FAC value follows
  // directly at [95].
  room.KEY[0] = 1001;
  room.KEY[6] = 1007;
  room.FAC[0] = 0x0103;
  room.HMERA_TO_FREE = 46003.5;
  room.HMERA_RENTED = 46000.5;
  room.Link = ROOM_LINK_CONNECTED;
  // The value needs more than 32 bits, so a mask cut to an int32 on its way would lose its upper
  // part.
  room.IO_Image_Mask = 0x0123456789ULL;
  // Bits 0 and 8 are set, one in each byte of the 16-bit field at [148].
  room.IO_On_Mask = 0x101;
  room.Inside_Kind = 1;
  room.Inside_Key = 2;
  room.Outside_Kind = 3;
  room.Outside_Key = 4;
  room.Temperature = QStringLiteral("21.5");
  // The two bits together make the 5 expected at [161], so they must stay separate bits of one
  // byte.
  room.Minibar = MINIBAR_ALARM_BIT | MINIBAR_INPUT_BIT;
  // The top bit is set, to show that the word passes through the int32 field without losing it.
  room.Status_Word1 = 0x80000001u;
  room.Status_Word2 = 2;
  room.Inside_Staff_AA = 5;
  room.Outside_Staff_AA = -1;
  room.Inside_Guest_AA = 700;
  room.Outside_Guest_AA = -1;
  room.CLEAN_ROOM_STATUS = 2;
  room.IS_XPORT = true;
  room.Family_Parent_AA = 50;
  // Nine kinds take one byte each, from [192] to [200], and the key ids start right behind them at
  // [201].
  room.IO_KIND[0] = 5;
  room.IO_KIND[8] = 3;
  room.Key_Id[0] = 0x00ABCDEF;
  // The sub-code, the mask and the AA are left out here because they differ between the three
  // cases. Each case copies this record before adding them, as the setters change the record they
  // are called on.
  const TSrv whole = Srv(SRV_ROOM)
                         .I32(10, 18)
                         .I16(14, 0)
                         .I32(16, 204)
                         .U8(20, 'B')
                         .I32(21, 0x11223344)
                         .I16(25, 0x5566)
                         .I32(29, 0x0A000105)
                         .I16(33, 2)
                         .Str(35, "Smith")
                         .U8(66, 3)
                         .I32(67, 1001)
                         .I32(91, 1007)
                         .I32(95, 0x0103)
                         .F64(123, 46003.5)
                         .F64(131, 46000.5)
                         .U8(139, 2)
                         .I64(140, 0x0123456789ULL)
                         .I16(148, 0x101)
                         .U8(150, 1)
                         .U8(151, 2)
                         .U8(152, 3)
                         .U8(153, 4)
                         .Str(154, "21.5")
                         .U8(161, 5)
                         .I32(162, 0x80000001u)
                         .I32(166, 2)
                         .I32(170, 5)
                         .I32(174, -1)
                         .I32(178, 700)
                         .I32(182, -1)
                         .U8(186, 2)
                         .U8(187, 1)
                         .I32(188, 50)
                         .U8(192, 5)
                         .U8(200, 3)
                         .I32(201, 0x00ABCDEF);
  {
    SCOPED_TRACE("1 changed: with the mask");
    Expect_Record(TSrv(whole).U8(1, 2).I32(2, 0x3FFFF).I32(6, 17), room, Decode_Srv_Room, Encode_Srv_Room);
  }
  {
    SCOPED_TRACE("1 new: no mask");
    room.Sub_Code = ROOM_REC_NEW;
    // The room still holds its change mask, but bytes 2 to 5 must stay blank. The comparison with
    // the whole record shows that the rest of the room is sent.
    EXPECT_EQ(Encode_Srv_Room(room).Bytes(), TSrv(whole).U8(1, 1).I32(6, 17).Bytes);
  }
  {
    SCOPED_TRACE("1 deleted: the AA only");
    room.Sub_Code = ROOM_REC_DELETED;
    EXPECT_EQ(Encode_Srv_Room(room).Bytes(), Srv(SRV_ROOM).U8(1, 4).I32(6, 17).Bytes);
    // The bytes still hold 204 at [16], yet the decoder must give 0: for a deletion it reads
    // nothing behind the AA, whatever the record contains.
    EXPECT_EQ(Decode_Srv_Room(TSrv_Rec(TSrv(whole).U8(1, 4).I32(6, 17).Bytes)).ROOM_NAME, 0);
  }
}

// The output's number stands before the embedded record and the purpose behind it, at [146], so
// the record takes bytes 2 to 145. Counted from its own start, its fields lie at multiples of
// their size: the double at [10] is at 8 and the int32 at [62] is at 60. The bytes between fields
// stay blank.
TEST(ServerRecordsTest, TheOutputRecordCarriesTheSettingsAndTheRunState) {
  TSrv_Output_Settings settings;
  settings.Output = 9;
  settings.Purpose = 7;
  // This is a reference, so the assignments below fill the settings that are encoded later. A copy
  // would leave them at their defaults.
  TSrv_Output& o = settings.Record;
  o.IO_KIND = 8;
  o.IO_TIMER_EFFECTIVE = 1;
  o.IO_THERMO_EFFECTIVE = 2;
  o.IO_OPEN_AT = 0.25;
  o.IO_CLOSE_AT = 0.75;
  o.IO_OPEN_MINUTES = 30;
  o.IO_THERMO_KIND = 1;
  // The limit is a signed 16-bit number, and a negative one must keep its sign at [36].
  o.IO_THERMO_LIMIT = -15;
  o.IO_STOP_BY_BALKON = true;
  o.IO_STOP_BY_DOOR = true;
  o.IO_MAG_KIND = 3;
  o.IO_PREPAY_ACTIVE = 0x31;
  o.IO_PRE_WAIT = 360;
  o.IO_PRE_EXEC = 30;
  // The run-time values have their own int32 fields at [70] and [74] behind the settings at [62]
  // and [66]. The numbers differ, so a mix-up of the two pairs shows.
  o.PRE_WAIT_MS = 359000;
  o.PRE_EXEC_MS = 30000;
  o.IO_PRE_OPEN_AT = 0.5;
  o.IO_PRE_CLOSE_AT = 0.625;
  o.PRE_WAIT_TICK = 0xFFFFFFF0u;  // a tick near the wrap keeps its bits
  o.IO_KEY_KIND = 2;
  o.IO_KEY_DELAY = 10;
  o.IO_AMEA_FLAG = 0x0F;
  o.IO_MULTI_FLAG = 0x21;
  o.IO_ASTERISK_FLAG = true;
  o.IO_THERMO_ONLY_RENTED = 2;
  o.IO_THERMO_OLD_STYLE = true;
  o.IO_THERMO_FOLLOWME_IO9 = true;
  o.IO_THERMO_LIMIT1 = 215;
  o.IO_THERMO_LIMIT2 = 190;
  // The output record starts at [2].
  Expect_Record(Srv(SRV_OUTPUT_SETTINGS)
                    .U8(1, 9)
                    .U8(2, 8)
                    .U8(3, 1)
                    .U8(4, 2)
                    .F64(10, 0.25)
                    .F64(18, 0.75)
                    .I16(26, 30)
                    .U8(34, 1)
                    .I16(36, -15)
                    .U8(54, 1)
                    .U8(55, 1)
                    .U8(56, 3)
                    .I16(58, 0x31)
                    .I32(62, 360)
                    .I32(66, 30)
                    .I32(70, 359000)
                    .I32(74, 30000)
                    .F64(82, 0.5)
                    .F64(90, 0.625)
                    .I32(98, 0xFFFFFFF0u)
                    .U8(102, 2)
                    .I16(104, 10)
                    .U8(107, 0x0F)
                    .I16(108, 0x21)
                    .U8(110, 1)
                    .U8(112, 2)
                    .U8(113, 1)
                    .U8(114, 1)
                    .I16(116, 215)
                    .I16(118, 190)
                    .U8(146, 7),
                settings, Decode_Srv_Output_Settings, Encode_Srv_Output_Settings);
  // The byte comparison proves the encoder's bits; this one checks that the decoded member is also
  // read as the large unsigned number.
  EXPECT_EQ(Decode_Srv_Output_Settings(Encode_Srv_Output_Settings(settings)).Record.PRE_WAIT_TICK, 0xFFFFFFF0u);
}

TEST(ServerRecordsTest, SmallRoomRecords) {
  {
    SCOPED_TRACE("14 IO states");
    TSrv_IO_States states{33, {}};
    // Output 0 is at [5] and output 8 at [13], one byte for each of nine outputs.
    states.IO_ON[0] = states.IO_ON[8] = true;
    Expect_Record(Srv(SRV_IO_STATES).I32(1, 33).U8(5, 1).U8(13, 1), states, Decode_Srv_IO_States,
                  Encode_Srv_IO_States);
  }
  {
    SCOPED_TRACE("37 family");
    // The value's members follow the offsets 1, 2, 6, 7, 11, 15 and 16. The flag at [15] is false
    // and so is not listed, while its neighbour at [16] is set, which tells the two apart.
    Expect_Record(Srv(SRV_FAMILY_ROOM).U8(1, 0).I32(2, 50).U8(6, 1).I32(7, 51).I32(11, 52).U8(16, 1),
                  TSrv_Family_Room{false, 50, true, 51, 52, false, true}, Decode_Srv_Family_Room,
                  Encode_Srv_Family_Room);
  }
  {
    SCOPED_TRACE("39 alarm sound");
    // The play flag is byte 1 and the reset flag byte 2. Here a stop with a reset leaves byte 1 at
    // 0.
    Expect_Record(Srv(SRV_ALARM_SOUND).U8(2, 1).I32(3, 6), TSrv_Alarm_Sound{false, true, 6}, Decode_Srv_Alarm_Sound,
                  Encode_Srv_Alarm_Sound);
    // Playing never resets the count.
    EXPECT_EQ(Encode_Srv_Alarm_Sound(TSrv_Alarm_Sound{true, true, 2}).Bytes(),
              Srv(SRV_ALARM_SOUND).U8(1, 1).I32(3, 2).Bytes);
  }
  {
    SCOPED_TRACE("40 counters");
    Expect_Record(Srv(SRV_ROOM_COUNTERS).I32(1, 5).I32(5, 120), TSrv_Room_Counters{5, 120}, Decode_Srv_Room_Counters,
                  Encode_Srv_Room_Counters);
  }
}

TEST(ServerRecordsTest, HotelKeysAndNamedSettings) {
  TSrv_Hotel_Keys k;
  // The three bytes go to [1] to [3] and the eight of MASTER to [4] to [11]. Within each group the
  // values differ, so a changed order shows.
  k.HOTEL = {0x5A, 0x43, 0x53};
  k.MASTER = {1, 2, 3, 4, 5, 6, 7, 8};
  k.INTER_TYPE = 2;
  k.INTER_VUN = 1;
  k.INTER_TUN = 1;
  k.INTER_POSO = 0.5;
  k.INTER_SESS = 3600;
  k.INTER_IDLE = 300;
  k.ZESTO_SHOW = true;
  k.ZESTO_ORIO = 40.5;
  k.L_TIME = 0.5;
  k.R_TIME = 0.25;
  // These six flags are the run of ones at [53] to [58] that the first loop over offsets writes.
  k.PROT_SYNC = k.PROT_LOCK = k.MULTI_USER = k.P_SHOW = k.P_M_OVER = k.PU_GSSHOW = true;
  k.GS_SHOW = 0x00CF9F00;
  // The slot is given a value of its own to show that the byte at [63] is carried in both
  // directions and not blanked.
  k.Reserved_Slot = 7;
  k.FIAS_CKEYS = k.CLONE_ENAB = k.DELKEYENAB = true;
  k.DATA0_LANG = 1;
  k.DATA1_LANG = 2;
  k.FIAS_DATE = 46000;
  k.AUTO_MOVE = true;
  k.MOD_KIND = 2;
  k.MINIMA_SHO = k.P_INS_BLUE = k.P_MASC_YEL = k.P_NETC_GRE = true;
  k.DEF_PROSBA = 0x0FFF;
  // Seven flags, one byte each, fill [88] to [94], between the int32 at [84] and the pattern at
  // [95].
  k.Temperature_Column = k.CONTR_YES = k.LOCK_RN = k.DISFIRE = k.DISBATH = k.DISRADAR = k.DISBALKO = true;
  k.MKEY_PATT = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};
  TSrv bytes = Srv(SRV_HOTEL_KEYS).U8(1, 0x5A).U8(2, 0x43).U8(3, 0x53);
  for (unsigned i = 0; i < 8; ++i) bytes.U8(4 + i, 1 + i);
  // INTER_TYPE is the 2 at [13]. The 1 at [12] has no assignment above, so it must come from a
  // default or from the encoder itself. From here on the offsets are packed, with doubles at odd
  // places such as [29] and [37].
  bytes.U8(12, 1).U8(13, 2).U8(14, 1).U8(15, 1).F64(16, 0.5).I16(24, 3600).I16(26, 300).U8(28, 1).F64(29, 40.5);
  bytes.F64(37, 0.5).F64(45, 0.25);
  for (std::size_t at = 53; at <= 58; ++at) bytes.U8(at, 1);
  bytes.I32(59, 0x00CF9F00).U8(63, 7).U8(64, 1).U8(65, 1).U8(66, 1).U8(67, 1).U8(68, 2).F64(69, 46000).U8(77, 1);
  bytes.I16(78, 2).U8(80, 1).U8(81, 1).U8(82, 1).U8(83, 1).I32(84, 0x0FFF);
  for (std::size_t at = 88; at <= 94; ++at) bytes.U8(at, 1);
  for (unsigned i = 0; i < 8; ++i) bytes.U8(95 + i, 0xA1 + i);  // the programming-card pattern
  Expect_Record(bytes, k, Decode_Srv_Hotel_Keys, Encode_Srv_Hotel_Keys);

  // An entry takes 63 bytes: its first byte, a text one byte in and a second text twelve bytes in.
  // The second entry therefore starts at 1 + 63 = 64, with its texts at [65] and [76]. Entries
  // left unset stay blank in the record.
  TSrv_Named_Settings named;
  named.Settings[0] = TNamed_Setting{1, QStringLiteral("PHOTA_L"), QStringLiteral("Lights")};
  named.Settings[1] = TNamed_Setting{1, QStringLiteral("TV_L"), QStringLiteral("TV")};
  Expect_Record(
      Srv(SRV_NAMED_SETTINGS).U8(1, 1).Str(2, "PHOTA_L").Str(13, "Lights").U8(64, 1).Str(65, "TV_L").Str(76, "TV"),
      named, Decode_Srv_Named_Settings, Encode_Srv_Named_Settings);
}

TEST(ServerRecordsTest, StaffGroupsAndCustomers) {
  TSrv_Staff staff;
  // This sub-code is 2 on the wire, as the expected byte 1 shows.
  staff.Sub_Code = PEOPLE_CHANGED;
  staff.AA = 5;
  staff.SURNAME = QStringLiteral("Papadaki");
  staff.NAME = QStringLiteral("Eleni");
  staff.HMERA_CREATED = 45000;
  staff.PROSBASI = 0x0103;
  staff.KIND = 1;
  staff.KEY1 = 990;
  staff.ACCESS_APO = 46000;
  staff.ACCESS_MEXRI = 46001;
  staff.ACCESS_VALID_TILL = 46100;
  staff.ROOM_DB_AA = 101;
  staff.ROOM_DB_AA2 = 102;
  staff.IS_SUPERVISOR = 1;
  // The two texts are bounded by their neighbours: the surname has at most 36 bytes from [6] and
  // the name at most 26 from [42].
  Expect_Record(Srv(SRV_STAFF)
                    .U8(1, 2)
                    .I32(2, 5)
                    .Str(6, "Papadaki")
                    .Str(42, "Eleni")
                    .F64(68, 45000)
                    .I32(76, 0x0103)
                    .U8(80, 1)
                    .I32(81, 990)
                    .F64(85, 46000)
                    .F64(93, 46001)
                    .F64(101, 46100)
                    .I32(109, 101)
                    .I32(113, 102)
                    .U8(117, 1),
                staff, Decode_Srv_Staff, Encode_Srv_Staff);
  staff.Sub_Code = STAFF_DELETED;
  // The staff value still holds its names and dates, so this shows that the encoder drops them for
  // a deletion and sends the AA alone.
  EXPECT_EQ(Encode_Srv_Staff(staff).Bytes(), Srv(SRV_STAFF).U8(1, 4).I32(2, 5).Bytes);

  TSrv_Arrival_Group group{PEOPLE_ADDED, 8, 46000, 46003, QStringLiteral("Tour"), 0.5, 0.25, true};
  Expect_Record(Srv(SRV_ARRIVAL_GROUP).U8(1, 1).I32(2, 8).F64(6, 46000).F64(14, 46003).Str(22, "Tour").F64(58, 0.5)
                    .F64(66, 0.25).U8(74, 1),
                group, Decode_Srv_Arrival_Group, Encode_Srv_Arrival_Group);
  group.Status = GROUP_DELETED;
  // A deleted group is status 3, while a deleted staff member is sub-code 4 and a deleted room
  // also 4. The codes cannot be shared between the record types.
  EXPECT_EQ(Encode_Srv_Arrival_Group(group).Bytes(), Srv(SRV_ARRIVAL_GROUP).U8(1, 3).I32(2, 8).Bytes);

  TSrv_Arrival_Cust cust;
  // The status goes into byte 1 as a plain number and does not hold back any of the fields set
  // below.
  cust.Status = 12;
  cust.AA = 31;
  cust.GROUP_AA = 8;
  cust.HMERA_IN = 46000;
  cust.HMERA_OUT = 46003;
  cust.ONOMA = QStringLiteral("Smith");
  cust.ATOMA = 2;
  cust.ROOM_AA = 101;
  // The room number is a text of at most six bytes at [65] here, separate from the int32 ROOM_AA
  // at [61], because it may end in a letter.
  cust.Room_Number = QStringLiteral("204B");
  cust.Rented = true;
  // Seven int32 keys run from [72] to [96] and seven 16-bit codes from [104] to [116]. The first
  // and last entries prove the two different steps: 72 + 4 * 6 and 104 + 2 * 6.
  cust.KEYS[0] = 5001;
  cust.KEYS[6] = 5007;
  cust.PMS_AA = 700;
  cust.Key_Codes[0] = 0x0ABC;
  cust.Key_Codes[6] = 0x0123;
  cust.IS_SHARE = true;
  cust.ON_HOLD = true;
  cust.Show_Notice = true;
  Expect_Record(Srv(SRV_ARRIVAL_CUST)
                    .U8(1, 12)
                    .I32(2, 31)
                    .I32(6, 8)
                    .F64(10, 46000)
                    .F64(18, 46003)
                    .Str(26, "Smith")
                    .I32(57, 2)
                    .I32(61, 101)
                    .Str(65, "204B")
                    .U8(71, 1)
                    .I32(72, 5001)
                    .I32(96, 5007)
                    .I32(100, 700)
                    .I16(104, 0x0ABC)
                    .I16(116, 0x0123)
                    .U8(118, 1)
                    .U8(119, 1)
                    .U8(120, 1),
                cust, Decode_Srv_Arrival_Cust, Encode_Srv_Arrival_Cust);
}

// An echo copies the raw bytes of the request behind the AA into the answer instead of decoding
// and encoding them, so it relies on both records sharing their offsets.
TEST(ServerRecordsTest, AnswersCarryTheRequestsGroupOrCustomerBack) {
  TReq_Bytes request{};
  // Each byte holds the low eight bits of its own offset, so a byte copied from the wrong place
  // shows at once.
  for (std::size_t i = 0; i < request.size(); ++i) request[i] = static_cast<uint8_t>(i);
  const TSrv_Rec group = Echo_Arrival_Group(request, 11, 900);
  TSrv expected = Srv(SRV_ARRIVAL_GROUP);
  // The copy runs from [6] to the group's last field at [74]. Bytes of the request beyond that
  // must not reach the answer.
  for (std::size_t i = 6; i <= 74; ++i) expected.U8(i, static_cast<unsigned>(i));
  // The status and the AA come from the arguments, not from the request: bytes 1 to 5 of the
  // request are replaced. The answer can thus name a record number other than the one asked for.
  expected.U8(1, 11).I32(2, 900);
  EXPECT_EQ(group.Bytes(), expected.Bytes);

  const TSrv_Rec cust = Echo_Arrival_Cust(request, 32, -1);
  expected = Srv(SRV_ARRIVAL_CUST);
  // The customer's copy reaches [120] and so includes the key and room number bytes, which the
  // request layout has no fields for.
  for (std::size_t i = 6; i <= 120; ++i) expected.U8(i, static_cast<unsigned>(i));
  expected.U8(1, 32).I32(2, -1);
  EXPECT_EQ(cust.Bytes(), expected.Bytes);
}

TEST(ServerRecordsTest, PmsGuestsTheirKeysAndExtraKeys) {
  TSrv_PMS_Guests guests;
  guests.Guests[0] = TSrv_PMS_Guest{true, QStringLiteral("Smith"), 46000, 46003, 700, 101};
  // A guest entry takes 56 bytes, so the entry at index 3 starts at 1 + 3 * 56 = 169. The two
  // entries between stay blank: a guest keeps its place and the list is not closed up.
  guests.Guests[3] = TSrv_PMS_Guest{true, QStringLiteral("Doe"), 46001, 46002, 701, 101};
  // The command, 2 on the wire, stands at [225], right behind four entries of 56 bytes, and the
  // mode follows it.
  guests.Command = PMS_GUESTS_UPDATE;
  guests.Mode = 3;
  Expect_Record(Srv(SRV_PMS_GUESTS)
                    .U8(1, 1)
                    .Str(2, "Smith")
                    .F64(33, 46000)
                    .F64(41, 46003)
                    .I32(49, 700)
                    .I32(53, 101)
                    .U8(169, 1)
                    .Str(170, "Doe")
                    .F64(201, 46001)
                    .F64(209, 46002)
                    .I32(217, 701)
                    .I32(221, 101)
                    .U8(225, 2)
                    .U8(226, 3),
                guests, Decode_Srv_PMS_Guests, Encode_Srv_PMS_Guests);

  TSrv_PMS_Guest_Keys keys;
  keys.Guests[0] = TSrv_PMS_Guest_Key_Entry{700, 101, {5001, 5002, 0, 0, 0, 0, 0, 0}};
  // An entry is two int32 values and eight keys, 40 bytes. Index 4 starts at 1 + 4 * 40 = 161 and
  // its last key is at 161 + 8 + 4 * 7 = 197. The mode at [201] follows the fifth entry.
  keys.Guests[4] = TSrv_PMS_Guest_Key_Entry{701, 102, {0, 0, 0, 0, 0, 0, 0, 6008}};
  keys.Mode = 1;
  Expect_Record(Srv(SRV_PMS_GUEST_KEYS).I32(1, 700).I32(5, 101).I32(9, 5001).I32(13, 5002).I32(161, 701).I32(165, 102)
                    .I32(197, 6008).U8(201, 1),
                keys, Decode_Srv_PMS_Guest_Keys, Encode_Srv_PMS_Guest_Keys);
  // The value has nothing to set, but the record is not blank behind its type: the encoder writes
  // 1 at [1].
  EXPECT_EQ(Encode_Srv_Clear_PMS_Data(TSrv_Clear_PMS_Data{}).Bytes(), Srv(SRV_CLEAR_PMS_DATA).U8(1, 1).Bytes);

  // A change is the first entry; a list ends at its first empty entry.
  Expect_Record(Srv(SRV_EXTRA_KEYS).U8(1, 21).I32(2, 900).I32(6, 101).U8(10, 1).I32(11, 102).U8(15, 2),
                TSrv_Extra_Keys{EXTRA_KEY_OWNER_CHANGED, {TExtra_Key_Entry{900, 101, 1, 102, 2}}},
                Decode_Srv_Extra_Keys, Encode_Srv_Extra_Keys);
  // Entries take 14 bytes and start at [2], [16], [30] and [44]. Nothing is set at [30], so the
  // reading ends there, and the 902 at [44] is never reached.
  const TSrv list = Srv(SRV_EXTRA_KEYS).U8(1, 5).I32(2, 900).I32(6, 101).U8(10, 1).I32(16, 901).I32(20, 103)
                        .I32(44, 902);  // the fourth entry follows an empty third
  const TSrv_Extra_Keys read = Decode_Srv_Extra_Keys(TSrv_Rec(list));
  // An ASSERT ends the test here if the size is wrong, because the next lines index the second
  // entry and would read past a shorter list.
  ASSERT_EQ(read.Entries.size(), 2u);
  EXPECT_EQ(read.Entries[1].Key_Id, 901);
  EXPECT_EQ(read.Entries[1].Room_AA, 103);
  // The vector holds twenty entries, more than one record takes. The encoder must cut them to
  // fourteen, which fill 2 + 14 * 14 = 198 bytes, instead of writing on past its limit.
  const TSrv_Extra_Keys fourteen{EXTRA_KEYS_LIST, std::vector<TExtra_Key_Entry>(20, TExtra_Key_Entry{1, 2, 3, 4, 5})};
  EXPECT_EQ(Decode_Srv_Extra_Keys(Encode_Srv_Extra_Keys(fourteen)).Entries.size(), 14u);
}

TEST(ServerRecordsTest, LoginsCommandsAndOperators) {
  // Result 0 is a login that succeeded, and it is the case in which the operator's number, name
  // and colour-like int32 at [18] go out. Byte 1 stays 0.
  Expect_Record(Srv(SRV_LOGIN_RESULT).I32(2, 4).U8(6, 1).Str(7, "maria").I32(18, 0x00CF9F00),
                TSrv_Login_Result{0, 4, true, QStringLiteral("maria"), 0x00CF9F00}, Decode_Srv_Login_Result,
                Encode_Srv_Login_Result);
  // A refusal tells nothing of the operator.
  EXPECT_EQ(Encode_Srv_Login_Result(TSrv_Login_Result{2, 4, true, QStringLiteral("maria"), 1}).Bytes(),
            Srv(SRV_LOGIN_RESULT).U8(1, 2).Bytes);

  // The -1 at [14] directly follows the second command and ends the list. There is no count byte.
  Expect_Record(Srv(SRV_ALLOWED_COMMANDS).I32(1, 4).U8(5, 1).I32(6, 11).I32(10, 12).I32(14, -1),
                TSrv_Allowed_Commands{4, true, {11, 12}}, Decode_Srv_Allowed_Commands, Encode_Srv_Allowed_Commands);
  // The list has exactly as many commands as a record holds, so no -1 is expected behind it and
  // the decoder has to stop at the limit.
  std::vector<int32_t> full(Allowed_Commands_Per_Record);
  TSrv full_bytes = Srv(SRV_ALLOWED_COMMANDS).I32(1, 4);
  for (std::size_t i = 0; i < full.size(); ++i) {
    full[i] = 100 + static_cast<int32_t>(i);
    full_bytes.I32(6 + 4 * i, full[i]);
  }
  Expect_Record(full_bytes, TSrv_Allowed_Commands{4, false, full}, Decode_Srv_Allowed_Commands,
                Encode_Srv_Allowed_Commands);

  // A list: entries of 32 bytes from [3], GS_SHOW in each, the password empty.
  TSrv_Operators list;
  list.Sub_Code = OPERATORS_LAST;
  // The count is a field of its own at [2] and is not derived from the entries; a state record
  // further down has a count of 2 and no entries.
  list.Count = 2;
  list.Entries = {TOperator_Entry{4, QStringLiteral("maria"), true, false, 0x11},
                  TOperator_Entry{5, QStringLiteral("nikos"), false, true, 0x22}};
  // Within an entry the name is 4 bytes in, the two flags 26 and 27, and GS_SHOW 28. The second
  // entry at [35] therefore has them at [39], [61], [62] and [63]. The operators have opposite
  // flags, so swapped flags show.
  Expect_Record(Srv(SRV_OPERATORS).U8(1, 2).U8(2, 2).I32(3, 4).Str(7, "maria").U8(29, 1).I32(31, 0x11).I32(35, 5)
                    .Str(39, "nikos").U8(62, 1).I32(63, 0x22),
                list, Decode_Srv_Operators, Encode_Srv_Operators);

  // A change: entry 1 and the int32 at [129]; GS_SHOW only with sub-codes 7, 8 and 77.
  struct TCase {
    uint8_t sub_code;
    bool gs_show;
  };
  for (const TCase c : {TCase{OPERATOR_ADDED, false}, TCase{OPERATOR_ADDED_FOR_ASKER, false},
                        TCase{OPERATOR_CHANGED, true}, TCase{OPERATOR_ERASED, true},
                        TCase{OPERATOR_CHANGED_FOR_ASKER, true}, TCase{OPERATOR_REFUSED, false}}) {
    SCOPED_TRACE(static_cast<int>(c.sub_code));
    TSrv_Operators change;
    change.Sub_Code = c.sub_code;
    change.Count = 1;
    // The entry has a GS_SHOW value in every case, so the encoder must decide by the sub-code
    // alone whether to send it.
    change.Entries = {TOperator_Entry{4, QStringLiteral("maria"), false, true, 0x33}};
    change.Extra = 77;
    TSrv bytes = Srv(SRV_OPERATORS).U8(1, c.sub_code).U8(2, 1).I32(3, 4).Str(7, "maria").U8(30, 1).I32(129, 77);
    // Without this value bytes 31 to 34 are expected blank, which proves that the other sub-codes
    // hold it back.
    if (c.gs_show) bytes.I32(31, 0x33);
    EXPECT_EQ(Encode_Srv_Operators(change).Bytes(), bytes.Bytes);
  }
  TSrv_Operators state;
  state.Sub_Code = OPERATORS_STATE;
  // A state record carries a count without entries, and the decoder must keep the 2 rather than
  // replace it by the size of the empty list.
  state.Count = 2;
  Expect_Record(Srv(SRV_OPERATORS).U8(1, 5).U8(2, 2), state, Decode_Srv_Operators, Encode_Srv_Operators);
}

TEST(ServerRecordsTest, AnswersOfOneRequest) {
  Expect_Record(Srv(SRV_TERMINAL_MAC).I32(1, 0x11223344).I16(5, 0x5566), TSrv_Terminal_MAC{0x11223344, 0x5566},
                Decode_Srv_Terminal_MAC, Encode_Srv_Terminal_MAC);
  // The serial has its top bit set, so it must be treated as unsigned on both sides.
  Expect_Record(Srv(SRV_CARD_SERIAL).I32(1, 0xDEADBEEFu), TSrv_Card_Serial{0xDEADBEEFu}, Decode_Srv_Card_Serial,
                Encode_Srv_Card_Serial);
  // KEY_DATA_STORED is 2 on the wire, as the byte at [5] shows.
  Expect_Record(Srv(SRV_KEY_WRITE_RESULT).I32(1, 17).U8(5, 2), TSrv_Key_Write_Result{17, KEY_DATA_STORED},
                Decode_Srv_Key_Write_Result, Encode_Srv_Key_Write_Result);
  Expect_Record(Srv(SRV_CUST_CHECK_IN).U8(1, 3).I32(2, 31).I32(6, 8), TSrv_Cust_Check_In{3, 31, 8},
                Decode_Srv_Cust_Check_In, Encode_Srv_Cust_Check_In);
  // The values are given in the order of their offsets. The two flags at [60] and [61] put the
  // double behind them at [62], so it is not aligned to eight bytes.
  Expect_Record(Srv(SRV_ROOM_DETAILS)
                    .Str(1, "2.14")
                    .F64(8, 46000)
                    .F64(16, 46001)
                    .Str(24, "room204")
                    .Str(41, "pw")
                    .F64(52, -1.5)
                    .U8(60, 1)
                    .U8(61, 1)
                    .F64(62, 46002.25)
                    .Str(70, "Good morning")
                    .U8(96, 9),
                TRoom_Details{QStringLiteral("2.14"), 46000, 46001, QStringLiteral("room204"), QStringLiteral("pw"),
                              -1.5, true, true, 46002.25, QStringLiteral("Good morning"), 9},
                Decode_Srv_Room_Details, Encode_Srv_Room_Details);
  Expect_Record(Srv(SRV_ROOM_MESSAGE).Str(1, "Call home").U8(102, 1), TSrv_Room_Message{QStringLiteral("Call home"), 1},
                Decode_Srv_Room_Message, Encode_Srv_Room_Message);

  // The flags of seven slots are at [1] to [7], and each further array has a step of its own:
  // names 31 bytes from [8], kinds one byte from [225] and staff numbers four bytes from [232].
  // For slot 6 this gives [194], [231] and [256].
  TSrv_Slot_Owners owners;
  owners.Owned[0] = owners.Owned[6] = true;
  owners.Name[0] = QStringLiteral("Papadaki Eleni");
  owners.KIND[0] = 1;
  owners.Staff_AA[0] = 5;
  owners.Name[6] = QStringLiteral("Doe John");
  owners.KIND[6] = 2;
  owners.Staff_AA[6] = 6;
  owners.Name[3] = QStringLiteral("not sent");  // the slot has no owner
  owners.Staff_AA[3] = 9;
  owners.Purpose = 4;
  // Only the encoder is checked here, because the value holds data for slot 3 that is not meant to
  // go out. Its places at [101] and [244] must be blank.
  EXPECT_EQ(Encode_Srv_Slot_Owners(owners).Bytes(), Srv(SRV_SLOT_OWNERS)
                                                        .U8(1, 1)
                                                        .U8(7, 1)
                                                        .Str(8, "Papadaki Eleni")
                                                        .Str(194, "Doe John")
                                                        .U8(225, 1)
                                                        .U8(231, 2)
                                                        .I32(232, 5)
                                                        .I32(256, 6)
                                                        .U8(260, 4)
                                                        .Bytes);

  // The text at [7] may take at most 51 bytes before the int32 at [58]. The last flag stands alone
  // at [70].
  Expect_Record(
      Srv(SRV_RIGHTS_ROW).I32(1, 4).U8(5, 1).U8(6, 1).Str(7, "Rooms").I32(58, 2).I32(62, 3).I32(66, 44).U8(70, 1),
      TRights_Row{4, true, 1, QStringLiteral("Rooms"), 2, 3, 44, true}, Decode_Srv_Rights_Row, Encode_Srv_Rights_Row);
  // The first int32 is a signed result, here -8. The text starts at [17], behind four int32
  // values.
  Expect_Record(Srv(SRV_MOVE_RESULT).I32(1, -8).I32(5, 700).I32(9, 3).I32(13, 4).Str(17, "not moved"),
                TSrv_Move_Result{-8, 700, 3, 4, QStringLiteral("not moved")}, Decode_Srv_Move_Result,
                Encode_Srv_Move_Result);
  Expect_Record(Srv(SRV_DELETE_RESULT).I32(1, -1).Str(5, "not found"),
                TSrv_Delete_Result{-1, QStringLiteral("not found")}, Decode_Srv_Delete_Result,
                Encode_Srv_Delete_Result);
  // The four version parts are 16-bit numbers two bytes apart from [42]. A part of 0 is an
  // ordinary value and does not end the version.
  Expect_Record(Srv(SRV_NEW_VERSION).Str(1, "RerezaDE_zentonet.exe").I16(42, 7).I16(44, 1).I16(46, 0).I16(48, 2),
                TSrv_New_Version{QStringLiteral("RerezaDE_zentonet.exe"), {7, 1, 0, 2}}, Decode_Srv_New_Version,
                Encode_Srv_New_Version);
  Expect_Record(Srv(SRV_STAFF_SAVE_RESULT).U8(1, 7).I32(2, 0).I32(6, 5), TSrv_Staff_Save_Result{7, 0, 5},
                Decode_Srv_Staff_Save_Result, Encode_Srv_Staff_Save_Result);
  Expect_Record(Srv(SRV_STAFF_ACTION_RESULT).I32(1, 13).I32(5, 5), TSrv_Staff_Action_Result{13, 5},
                Decode_Srv_Staff_Action_Result, Encode_Srv_Staff_Action_Result);
  // The failure flag is byte 1 and stays 0 here, so the expected record does not set it. The staff
  // number follows at [2] and the text at [6].
  Expect_Record(Srv(SRV_STAFF_KEY_RESULT).I32(2, 5).Str(6, "Error"),
                TSrv_Staff_Key_Result{false, 5, QStringLiteral("Error")}, Decode_Srv_Staff_Key_Result,
                Encode_Srv_Staff_Key_Result);
  TSrv_Key_Job job;
  TSrv job_bytes = Srv(SRV_KEY_JOB);
  for (std::size_t i = 0; i < Key_Job_Size; ++i) {
    // The bytes count down from 255 here, while the job of the request test steps by 7. Job byte i
    // again stands at 1 + i.
    job.Job[i] = static_cast<uint8_t>(255 - i);
    job_bytes.U8(1 + i, static_cast<unsigned>(255 - i));
  }
  Expect_Record(job_bytes, job, Decode_Srv_Key_Job, Encode_Srv_Key_Job);
  Expect_Record(Srv(SRV_DEVICE_ANSWER_END).I32(1, 70).U8(5, 9), TSrv_Device_Answer_End{70, 9},
                Decode_Srv_Device_Answer_End, Encode_Srv_Device_Answer_End);
  // A default value is enough: the encoder sets byte 1 to 1 itself, and nothing else may follow.
  EXPECT_EQ(Encode_Srv_Hello_Refused(TSrv_Hello_Refused{}).Bytes(), Srv(SRV_HELLO_REFUSED).U8(1, 1).Bytes);
  Expect_Record(Srv(SRV_MESSAGE_BOX).Str(1, "Check the encoder"), TSrv_Message_Box{QStringLiteral("Check the encoder")},
                Decode_Srv_Message_Box, Encode_Srv_Message_Box);
}

TEST(ServerRecordsTest, ListsOfRoomsAndOutputNames) {
  // 27: -1 after a short list; a full one has none.
  Expect_Record(Srv(SRV_STAFF_NET_KEY_ROOMS).U8(1, 1).U8(2, 1).I32(3, 101).I32(7, -1),
                TSrv_Staff_Net_Key_Rooms{true, true, {101}}, Decode_Srv_Staff_Net_Key_Rooms,
                Encode_Srv_Staff_Net_Key_Rooms);
  // With no rooms the end mark is the first int32 of the list, so an empty list can be told from a
  // list that begins with room 0.
  EXPECT_EQ(Encode_Srv_Staff_Net_Key_Rooms(TSrv_Staff_Net_Key_Rooms{false, true, {}}).Bytes(),
            Srv(SRV_STAFF_NET_KEY_ROOMS).U8(2, 1).I32(3, -1).Bytes);
  TSrv_Staff_Net_Key_Rooms full{true, false, std::vector<int32_t>(Net_Key_Rooms_Per_Record, 9)};
  // The byte right behind the thirtieth room, [123], would be 0xFF if the encoder had added a -1
  // there.
  EXPECT_EQ(Encode_Srv_Staff_Net_Key_Rooms(full).Bytes()[3 + 4 * Net_Key_Rooms_Per_Record], 0);
  // With no mark to stop it, the decoder must end at thirty rooms and not read the blank rest of
  // the record as rooms 0.
  EXPECT_EQ(Decode_Srv_Staff_Net_Key_Rooms(Encode_Srv_Staff_Net_Key_Rooms(full)).Room_AAs.size(), 30u);

  // 36: no end mark.
  Expect_Record(Srv(SRV_LINKED_ROOMS).U8(1, 1).I32(2, 70).I32(6, 3).I32(10, 101).I32(14, 102),
                TSrv_Linked_Rooms{true, 70, 3, {101, 102}}, Decode_Srv_Linked_Rooms, Encode_Srv_Linked_Rooms);

  // 34: an output without a name goes out with its flag 0 and no name.
  TSrv_Output_Names names;
  names.Device_AA = 70;
  names.Names[0] = TOutput_Name_Entry{3, true, QStringLiteral("VALVES")};
  // The flag is false although a name is present, so the encoder must go by the flag and not by
  // whether the text is empty.
  names.Names[1] = TOutput_Name_Entry{1, false, QStringLiteral("stale")};
  names.Names[2] = TOutput_Name_Entry{2, true, QStringLiteral("FAN")};
  // An entry takes 33 bytes: the kind, the flag and the name two bytes in. The entries thus start
  // at [5], [38] and [71], and for the second one just the kind at [38] is expected.
  EXPECT_EQ(Encode_Srv_Output_Names(names).Bytes(), Srv(SRV_OUTPUT_NAMES)
                                                        .I32(1, 70)
                                                        .U8(5, 3)
                                                        .U8(6, 1)
                                                        .Str(7, "VALVES")
                                                        .U8(38, 1)
                                                        .U8(71, 2)
                                                        .U8(72, 1)
                                                        .Str(73, "FAN")
                                                        .Bytes);
  // The decoder keeps the same rule. The flag at [39] is 0, so the text at [40] must be ignored
  // even when the record contains one.
  const TSrv stale = Srv(SRV_OUTPUT_NAMES).U8(38, 1).Str(40, "stale");
  EXPECT_TRUE(Decode_Srv_Output_Names(TSrv_Rec(stale)).Names[1].Name.isEmpty());
}

}  // namespace

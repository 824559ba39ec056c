// Every request against bytes written by hand at the offsets the workstation uses: the
// decoder reads them into the expected value, and the encoder writes that value back to
// the same bytes (nothing more, nothing less).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/tests/wire_bytes.h"
#include "wsserver/wire/upload_parts.h"

using namespace zento;

namespace {

using TReq = wire_test::TBytes<Req_Rec_Size>;

// Sets the request code in byte 0 and the sub-code in byte 1. Requests without a sub-code start
// their first field at byte 1, so the field set next in the chain overwrites the default 0 there.
TReq Req(uint8_t code, uint8_t sub_code = 0) { return TReq{}.U8(0, code).U8(1, sub_code); }

// The request both ways.
template <class Value, class Decode, class Encode>
void Expect_Request(const TReq_Bytes& bytes, const Value& expected, Decode decode, Encode encode) {
  // The two values are compared inside EXPECT_TRUE, so a failure does not print them. The
  // SCOPED_TRACE of the calling block tells which request it was.
  EXPECT_TRUE(decode(bytes) == expected) << "decoded value differs";
  // The whole record is compared, not just the fields listed by the caller, so a byte the encoder
  // writes into a gap between fields fails here.
  EXPECT_EQ(encode(expected), bytes);
}

// Each request has its own braces because a SCOPED_TRACE lasts until the end of its block. Without
// them a failure would also show the traces of the requests before it.
TEST(RequestLayoutsTest, SessionAndKeyRequests) {
  {
    SCOPED_TRACE("0 hello");
    // The values follow the order of the offsets below. The second text starts at 32, which leaves
    // the first one bytes 1 to 31 at most.
    const THello_Req hello{"Reception", "7.1.0.2", true, "1234", "00-11-22-33-44-55", true, "DESK-1"};
    Expect_Request(Req(REQ_HELLO)
                       .Str(1, "Reception")
                       .Str(32, "7.1.0.2")
                       .U8(63, 1)
                       .Str(64, "1234")
                       .Str(69, "00-11-22-33-44-55")
                       .U8(90, 1)
                       .Str(91, "DESK-1"),
                   hello, Decode_Hello, Encode_Hello);
  }
  {
    SCOPED_TRACE("10 login");
    // The name takes byte 1 as its first byte, and the second text at 12 leaves it 11 bytes at
    // most.
    Expect_Request(Req(REQ_LOGIN).Str(1, "maria").Str(12, "secret"), TLogin_Req{"maria", "secret"}, Decode_Login,
                   Encode_Login);
  }
  {
    SCOPED_TRACE("2 write a key");
    // The four bytes of 0x01020304 all differ, so a swapped byte order or a field shifted by one
    // byte cannot pass unseen.
    TWrite_Key_Req key{0x01020304, 3, 2, {}};
    TReq bytes = Req(REQ_WRITE_KEY).I32(1, 0x01020304).U8(5, 3).U8(6, 2);
    for (int i = 0; i < Key_Packet_Bytes; ++i) {
      // Packet byte i belongs at record byte 7 + i: 0xA0 at [7], 0xA1 at [8] and so on. Neighbours
      // differ, so a packet copied one byte off does not match.
      key.Packet[i] = static_cast<uint8_t>(0xA0 + i);
      bytes.U8(7 + static_cast<std::size_t>(i), 0xA0 + static_cast<unsigned>(i));
    }
    Expect_Request(bytes, key, Decode_Write_Key, Encode_Write_Key);
    // The room can also be read from the raw record without decoding the packet, and this short
    // way must agree with the full decoder.
    EXPECT_EQ(Decode_Write_Key_Room(bytes), 0x01020304);
  }
  {
    SCOPED_TRACE("3 key report");
    Expect_Request(Req(REQ_KEY_REPORT).I32(1, 77).U8(5, 45).U8(6, 2).U8(7, 4), TKey_Report_Req{77, 45, 2, 4},
                   Decode_Key_Report, Encode_Key_Report);
  }
  {
    SCOPED_TRACE("5 key data");
    // The negative value at [10] shows that this int32 is read as signed. The text starts at [18],
    // right after the third int32 in a row.
    Expect_Request(Req(REQ_KEY_DATA).I32(1, 12).U8(5, 7).I32(6, 0x0FFF).I32(10, -9).I32(14, 5001).Str(18, "101,102"),
                   TKey_Data_Req{12, 7, 0x0FFF, -9, 5001, "101,102"}, Decode_Key_Data, Encode_Key_Data);
  }
  {
    SCOPED_TRACE("6 check-in");
    Expect_Request(Req(REQ_ARRIVAL_CHECK_IN).I32(1, 31).U8(5, 1), TArrival_Check_In_Req{31, true},
                   Decode_Arrival_Check_In, Encode_Arrival_Check_In);
  }
  {
    SCOPED_TRACE("7 arrival key");
    // The five words differ in each of their bytes, so the id and key byte checks below can tell
    // exactly which byte of which word was taken.
    const TArrival_Key_Req key{40, 3, {0x11121314, 0x21222324, 0x31323334, 0x41424344, 0x51525354}, 12, "A2"};
    const TReq bytes = Req(REQ_ARRIVAL_KEY)
                           .I32(1, 40)
                           .U8(5, 3)
                           .I32(6, 0x11121314)
                           .I32(10, 0x21222324)
                           .I32(14, 0x31323334)
                           .I32(18, 0x41424344)
                           .I32(22, 0x51525354)
                           .I32(26, 12)
                           .Str(30, "A2");
    Expect_Request(bytes, key, Decode_Arrival_Key, Encode_Arrival_Key);
    // Bytes [12], [16], [15], [14] high to low.
    EXPECT_EQ(static_cast<uint32_t>(Arrival_Key_Id(bytes)), 0x22323334u);
    // The id can be taken from the raw record or from the decoded value, and both ways must agree.
    // It joins the second byte of word two, 0x22, with the low three bytes of word three,
    // 0x323334, giving 0x22323334.
    EXPECT_EQ(Arrival_Key_Id(key), Arrival_Key_Id(bytes));
    EXPECT_EQ(Arrival_Key_Bytes(key)[0], 0x11);  // a word's first key byte is its high byte
    // Five words of four bytes make twenty key bytes, so index 19 is the low byte of the last word
    // 0x51525354, which is 0x54.
    EXPECT_EQ(Arrival_Key_Bytes(key)[19], 0x54);
  }
  {
    SCOPED_TRACE("21 key job");
    TKey_Job_Req job;
    TReq bytes = Req(REQ_KEY_JOB);
    for (std::size_t i = 0; i < Key_Job_Size; ++i) {
      // Both sides keep the low eight bits of i * 7, so an index of 37 gives 259 and stores 3. The
      // job starts at record byte 1, hence the 1 + i below.
      job.Job[i] = static_cast<uint8_t>(i * 7);
      bytes.U8(1 + i, static_cast<unsigned>(i * 7) & 0xFF);
    }
    Expect_Request(bytes, job, Decode_Key_Job, Encode_Key_Job);
  }
  {
    SCOPED_TRACE("25 erase extra keys");
    // Byte 2 belongs to no field here: the first int32 starts at [3]. The encoder must leave that
    // byte alone.
    Expect_Request(Req(REQ_ERASE_EXTRA_KEYS, ERASE_ONE_EXTRA_KEY).I32(3, 14).U8(7, 2).I32(8, 15),
                   TErase_Extra_Keys_Req{ERASE_ONE_EXTRA_KEY, 14, 2, 15}, Decode_Erase_Extra_Keys,
                   Encode_Erase_Extra_Keys);
  }
}

TEST(RequestLayoutsTest, RoomRequests) {
  {
    SCOPED_TRACE("8 query");
    Expect_Request(Req(REQ_QUERY).I32(1, 204).U8(5, 247).U8(6, 9), TQuery_Req{204, 247, 9}, Decode_Query,
                   Encode_Query);
  }
  {
    SCOPED_TRACE("9/6 set outputs");
    // Nine flags lie at [6] to [14] and nine int32 states follow from [15]. Setting the first and
    // the last of each pins down both the start and the step of the arrays: state 8 is at 15 + 4 *
    // 8 = 47.
    TSet_Outputs_Req set{5, {true, false, false, false, false, false, false, false, true}, {}};
    set.States[0] = 1;
    set.States[8] = -1;
    Expect_Request(Req(REQ_ROOM_UPLOAD, ROOM_SET_OUTPUTS).I32(2, 5).U8(6, 1).U8(14, 1).I32(15, 1).I32(47, -1), set,
                   Decode_Set_Outputs, Encode_Set_Outputs);
  }
  {
    SCOPED_TRACE("9/8 room command");
    // The encoder needs the sub-code as an argument, but Expect_Request passes it the value alone,
    // so the lambda supplies it.
    const auto encode = [](const TRoom_Command_Req& r) { return Encode_Room_Command(ROOM_COMMAND, r); };
    // The byte arguments stand at [7] and [11], four bytes apart, where the int32 arguments of the
    // wider form begin. That lets one record be read in both ways.
    Expect_Request(Req(REQ_ROOM_UPLOAD, ROOM_COMMAND).I32(2, 8).U8(6, 107).U8(7, 1).U8(11, 2),
                   TRoom_Command_Req{8, 107, 1, 2}, Decode_Room_Command, encode);
  }
  {
    SCOPED_TRACE("9/8 room command with two int32 arguments (the bulk dirty order)");
    // With the low byte first, 0x01020303 puts 3 at [11] and 128 puts 128 at [7]. The byte reading
    // below therefore gives 128 and 3 and drops the upper bytes of both arguments.
    const TReq bytes = Req(REQ_ROOM_UPLOAD, ROOM_COMMAND).I32(2, 0).U8(6, 107).I32(7, 128).I32(11, 0x01020303);
    Expect_Request(bytes, TRoom_Command_Ex_Req{0, 107, 128, 0x01020303}, Decode_Room_Command_Ex,
                   Encode_Room_Command_Ex);
    // the station's byte reading sees the low bytes
    EXPECT_TRUE((Decode_Room_Command(bytes) == TRoom_Command_Req{0, 107, 128, 3}));
  }
  {
    SCOPED_TRACE("15 move");
    Expect_Request(Req(REQ_MOVE_CUSTOMER).I32(1, 3).I32(5, -1).I32(9, 700), TMove_Req{3, -1, 700}, Decode_Move,
                   Encode_Move);
  }
  {
    SCOPED_TRACE("16 delete");
    // The second field is a signed 16-bit number: read as unsigned it would come back as 65535
    // instead of -1.
    Expect_Request(Req(REQ_DELETE_ROOM).I32(1, 66).I16(5, -1), TDelete_Room_Req{66, -1}, Decode_Delete_Room,
                   Encode_Delete_Room);
  }
  {
    SCOPED_TRACE("23 service done");
    Expect_Request(Req(REQ_SERVICE).I32(1, 66), TService_Req{66}, Decode_Service, Encode_Service);
  }
  {
    SCOPED_TRACE("29 Internet credentials: the name's 30 characters end at 36");
    // A name of the full width shows that neither side cuts the last character, which a short name
    // would not.
    const std::string name(30, 'N');
    Expect_Request(Req(REQ_NET_CREDENTIALS, NET_CREDENTIALS_NEW).I32(2, 101).Str(6, name),
                   TNet_Credentials_Req{NET_CREDENTIALS_NEW, 101, name}, Decode_Net_Credentials,
                   Encode_Net_Credentials);
    // A deletion carries no name, so the decoder must give an empty text, and the encoder must
    // leave the name's bytes blank.
    Expect_Request(Req(REQ_NET_CREDENTIALS, NET_CREDENTIALS_DELETE).I32(2, -7),
                   TNet_Credentials_Req{NET_CREDENTIALS_DELETE, -7, ""}, Decode_Net_Credentials,
                   Encode_Net_Credentials);
  }
}

// One decoder serves six sub-codes whose layouts differ in where the count byte stands, where the
// ids begin and which member of the value takes the leading field.
TEST(RequestLayoutsTest, RoomListsOfEverySubCode) {
  struct TCase {
    uint8_t sub_code;
    TReq bytes;
    TRoom_List_Req expected;
  };
  // The count byte ends these lists, so 0 and -3 are ordinary entries. A decoder that stopped at
  // an empty or negative id would lose rooms here.
  const std::vector<int32_t> rooms{101, 0, -3};
  // Sub-codes 4, 5 and 9 count at [6] and list from [7]. Sub-code 10 has a one-byte value and
  // counts at [3], 11 has a double and counts at [10], and 12 has an int32 and a byte and counts
  // at [7]. Members of the value that a sub-code does not carry are 0.
  const TCase cases[] = {
      {ROOMS_COPY_OUTPUTS, Req(REQ_ROOM_UPLOAD, 4).I32(2, 9).U8(6, 3).I32(7, 101).I32(11, 0).I32(15, -3),
       {9, 0, 0, rooms}},
      {ROOMS_KEY_OPTIONS, Req(REQ_ROOM_UPLOAD, 5).I32(2, 0x0F0F).U8(6, 3).I32(7, 101).I32(11, 0).I32(15, -3),
       {0, 0x0F0F, 0, rooms}},
      {ROOMS_FLOOR, Req(REQ_ROOM_UPLOAD, 9).I32(2, -2).U8(6, 3).I32(7, 101).I32(11, 0).I32(15, -3),
       {0, -2, 0, rooms}},
      {ROOMS_PMS_ENABLED, Req(REQ_ROOM_UPLOAD, 10).U8(2, 1).U8(3, 3).I32(4, 101).I32(8, 0).I32(12, -3),
       {0, 1, 0, rooms}},
      {ROOMS_TEMP_OFFSET, Req(REQ_ROOM_UPLOAD, 11).F64(2, -1.5).U8(10, 3).I32(11, 101).I32(15, 0).I32(19, -3),
       {0, 0, -1.5, rooms}},
      {ROOM_SHARE_KEY, Req(REQ_ROOM_UPLOAD, 12).I32(2, 9).U8(6, 4).U8(7, 3).I32(8, 101).I32(12, 0).I32(16, -3),
       {9, 4, 0, rooms}},
  };
  for (const TCase& c : cases) {
    // The cast makes the trace print a number; a uint8_t would be printed as a character.
    SCOPED_TRACE(static_cast<int>(c.sub_code));
    // The decoded value does not hold its sub-code, so the encoder has to be told which layout to
    // write.
    Expect_Request(c.bytes, c.expected, Decode_Room_List,
                   [&c](const TRoom_List_Req& r) { return Encode_Room_List(c.sub_code, r); });
  }

  // A count byte larger than the record holds reads the whole ids there are; an encoder
  // never counts more rooms than it writes.
  struct TFit {
    uint8_t sub_code;
    std::size_t count_at, first;
  };
  for (const TFit f : {TFit{ROOMS_FLOOR, 6, 7}, TFit{ROOMS_PMS_ENABLED, 3, 4}, TFit{ROOMS_TEMP_OFFSET, 10, 11},
                       TFit{ROOM_SHARE_KEY, 7, 8}}) {
    SCOPED_TRACE(static_cast<int>(f.sub_code));
    // Integer division drops an incomplete last id: 10 bytes left after the count would hold 2
    // ids, and the odd 2 bytes are not read.
    const std::size_t fit = (Req_Rec_Size - f.first) / 4;
    TReq bytes = Req(REQ_ROOM_UPLOAD, f.sub_code).U8(f.count_at, 255);
    EXPECT_EQ(Decode_Room_List(bytes).Rooms.size(), fit);
    // The list must be longer than what fits, or the count written would be 100 and the comparison
    // with fit would fail.
    const TRoom_List_Req many{0, 0, 0, std::vector<int32_t>(100, 7)};
    const TReq_Bytes encoded = Encode_Room_List(f.sub_code, many);
    EXPECT_EQ(encoded[f.count_at], fit);
    // The ids that fit must survive the cut unchanged, so both the count and the contents are
    // checked.
    EXPECT_EQ(Decode_Room_List(encoded).Rooms, std::vector<int32_t>(fit, 7));
  }
  // A room command shares the request code but is no list. Its bytes at [6] and [7] would pass for
  // a count of 5 and a first id of 1, yet the decoder must return no rooms.
  EXPECT_TRUE(Decode_Room_List(Req(REQ_ROOM_UPLOAD, ROOM_COMMAND).U8(6, 5).I32(7, 1)).Rooms.empty());
}

TEST(RequestLayoutsTest, StopSoundOnlyWithAZeroMarkerAndResetOnlyWithOne) {
  struct TCase {
    unsigned marker, reset;
    bool valid, reset_count;
  };
  // The two bytes are decoded independently: a marker of 1 makes the request invalid, but the
  // reset flag and the sound are still read. A reset byte of 2 counts as no reset, so the test is
  // for exactly 1 and not for nonzero.
  for (const TCase c : {TCase{0, 1, true, true}, TCase{0, 2, true, false}, TCase{1, 1, false, true},
                        TCase{0, 0, true, false}}) {
    const TStop_Sound_Req r = Decode_Stop_Sound(Req(REQ_STOP_SOUND).U8(1, c.marker).U8(2, c.reset).I32(3, 4));
    EXPECT_EQ(r.Valid, c.valid);
    EXPECT_EQ(r.Reset_Count, c.reset_count);
    EXPECT_EQ(r.Sound, 4);
  }
  // A valid request has marker 0, so byte 1 is not set in the expected record. The next line has
  // the opposite case: not valid writes marker 1, and no reset leaves [2] at 0.
  EXPECT_EQ(Encode_Stop_Sound(TStop_Sound_Req{true, true, 6}), Req(REQ_STOP_SOUND).U8(2, 1).I32(3, 6).Bytes);
  EXPECT_EQ(Encode_Stop_Sound(TStop_Sound_Req{false, false, 6}), Req(REQ_STOP_SOUND).U8(1, 1).I32(3, 6).Bytes);
}

TEST(RequestLayoutsTest, OperatorRightsAndStaffRequests) {
  {
    SCOPED_TRACE("11/7 operator");
    // TOperator_Req does not keep the sub-code, so the lambda fixes it for the encoder.
    const auto encode = [](const TOperator_Req& r) { return Encode_Operator(OPERATOR_CHANGE, r); };
    Expect_Request(Req(REQ_OPERATORS, OPERATOR_CHANGE)
                       .I32(2, 4)
                       .Str(6, "maria")
                       .Str(17, "pw")
                       .U8(28, 1)
                       .U8(29, 0)
                       .I32(30, 0x00CF9F00),
                   TOperator_Req{4, "maria", "pw", true, false, 0x00CF9F00}, Decode_Operator, encode);
  }
  {
    SCOPED_TRACE("12 rights");
    Expect_Request(Req(REQ_RIGHTS).I32(1, 4).U8(5, 1).U8(6, 1), TRights_Req{4, true, true}, Decode_Rights,
                   Encode_Rights);
    // Only language 1 is Greek.
    EXPECT_FALSE(Decode_Rights(Req(REQ_RIGHTS).U8(5, 2)).Greek);
  }
  {
    SCOPED_TRACE("13 save rights, ended by -1");
    // An entry is an int32 id and a flag byte, five bytes in all: the first is at [6] to [10] and
    // the second at [11] to [15], so the end mark falls at [16].
    Expect_Request(Req(REQ_SAVE_RIGHTS).I32(1, 4).U8(5, 1).I32(6, 30).U8(10, 1).I32(11, 31).U8(15, 0).I32(16, -1),
                   TSave_Rights_Req{4, true, {{30, true}, {31, false}}}, Decode_Save_Rights, Encode_Save_Rights);
    // Nineteen entries fill the record's list: no end mark, all of them read.
    TSave_Rights_Req full{4, false, {}};
    TReq bytes = Req(REQ_SAVE_RIGHTS).I32(1, 4);
    for (int i = 0; i < Max_Rights_Entries; ++i) {
      full.Entries.emplace_back(100 + i, i % 2 == 0);
      // Entry i starts at 6 + 5 * i with its flag four bytes later; the nineteenth has its id at
      // [96] and its flag at [100]. The flags alternate, so a flag read from the neighbouring
      // entry shows.
      bytes.I32(6 + 5 * static_cast<std::size_t>(i), 100 + i).U8(10 + 5 * static_cast<std::size_t>(i), i % 2 == 0);
    }
    Expect_Request(bytes, full, Decode_Save_Rights, Encode_Save_Rights);
  }
  {
    SCOPED_TRACE("17 staff member");
    // The sub-code is part of this value, unlike the operator's, so the encoder needs no extra
    // argument.
    Expect_Request(Req(REQ_STAFF_MEMBER, STAFF_CHANGE)
                       .I32(2, 5)
                       .I32(6, 6)
                       .Str(10, "Papadaki")
                       .Str(46, "Eleni")
                       .U8(72, 1)
                       .U8(73, 1),
                   TStaff_Member_Req{STAFF_CHANGE, 5, 6, "Papadaki", "Eleni", 1, 1}, Decode_Staff_Member,
                   Encode_Staff_Member);
  }
  {
    SCOPED_TRACE("18 staff action");
    Expect_Request(Req(REQ_STAFF_ACTION, 4).I32(2, 5).I32(6, 101).I32(10, 102), TStaff_Action_Req{4, 5, 101, 102},
                   Decode_Staff_Action, Encode_Staff_Action);
  }
  {
    SCOPED_TRACE("19 access start");
    TStaff_Access_Req start;
    // Kind is the sub-code and chooses between two layouts over the same bytes: an int32 and three
    // doubles for 1, two flags and a room list for 2.
    start.Kind = 1;
    start.Staff_AA = 5;
    start.Access_Apo = 46000;
    // The half shows that the fraction of the double is carried, not just its whole part.
    start.Access_Mexri = 46001.5;
    start.Access_Valid_Till = 46100;
    Expect_Request(Req(REQ_STAFF_ACCESS, 1).I32(2, 5).F64(6, 46000).F64(14, 46001.5).F64(22, 46100), start,
                   Decode_Staff_Access, Encode_Staff_Access);
  }
  {
    SCOPED_TRACE("19 access part");
    TStaff_Access_Req part;
    part.Kind = 2;
    part.New_List = true;
    // The 0 in the middle is kept as an entry. This list ends at -1, unlike the linked rooms,
    // which end at 0.
    part.Rooms = {101, 0, 102};
    Expect_Request(Req(REQ_STAFF_ACCESS, 2).U8(2, 1).I32(4, 101).I32(8, 0).I32(12, 102).I32(16, -1), part,
                   Decode_Staff_Access, Encode_Staff_Access);
    // A full part of 24 rooms has no end mark.
    TReq full = Req(REQ_STAFF_ACCESS, 2).U8(3, 1);
    // Thirty ids are written, six more than a part may hold. Those at [100] to [123] must be
    // ignored, so the limit ends the reading and not a mark.
    for (std::size_t i = 0; i < 30; ++i) full.I32(4 + 4 * i, 200 + static_cast<int>(i));
    EXPECT_EQ(Decode_Staff_Access(full).Rooms.size(), static_cast<std::size_t>(Max_Access_Part_Rooms));
    EXPECT_TRUE(Decode_Staff_Access(full).Last_Part);
  }
  {
    SCOPED_TRACE("20 staff key");
    Expect_Request(Req(REQ_STAFF_KEY).I32(1, 2).I32(5, 5).I32(9, 0x0103).I32(13, 990).Str(17, "MASTER"),
                   TStaff_Key_Req{2, 5, 0x0103, 990, "MASTER"}, Decode_Staff_Key, Encode_Staff_Key);
  }
}

TEST(RequestLayoutsTest, ArrivingGroupsAndCustomers) {
  {
    SCOPED_TRACE("26 group");
    // Bytes 6 to 74 have the same layout as in the server's group record, which is what lets
    // Echo_Arrival_Group send them back unchanged.
    Expect_Request(Req(REQ_ARRIVAL_GROUP, PEOPLE_ACTION_CHANGE)
                       .I32(2, 8)
                       .F64(6, 46000)
                       .F64(14, 46003)
                       .Str(22, "Tour 12")
                       .F64(58, 0.5)
                       .F64(66, 0.25)
                       .U8(74, 1),
                   TArrival_Group_Req{PEOPLE_ACTION_CHANGE, 8, 46000, 46003, "Tour 12", 0.5, 0.25, true},
                   Decode_Arrival_Group, Encode_Arrival_Group);
  }
  {
    SCOPED_TRACE("27 customer");
    // The jump from [61] to [100] leaves room for fields that the server's customer record has
    // there, such as the room number and the keys. The shared offsets let Echo_Arrival_Cust copy
    // the bytes straight back.
    Expect_Request(Req(REQ_ARRIVAL_CUST, PEOPLE_ACTION_ADD)
                       .I32(2, 0)
                       .I32(6, 8)
                       .F64(10, 46000)
                       .F64(18, 46003)
                       .Str(26, "Smith")
                       .I32(57, 2)
                       .I32(61, 101)
                       .I32(100, 0)
                       .U8(118, 1),
                   TArrival_Cust_Req{PEOPLE_ACTION_ADD, 0, 8, 46000, 46003, "Smith", 2, 101, 0, true},
                   Decode_Arrival_Cust, Encode_Arrival_Cust);
  }
}

TEST(RequestLayoutsTest, LinkedRoomsPartsEndAtTheirFirstEmptyRoom) {
  // There is neither a count nor a -1: the blank int32 at [19] ends the list. Room 0 can therefore
  // never be sent in a part.
  Expect_Request(Req(REQ_DEVICE_UPLOAD, DEVICE_PART_LINKED_ROOMS).U8(2, 1).I32(3, 70).I32(7, 2).I32(11, 5).I32(15, 6),
                 TLinked_Rooms_Part{true, 70, 2, {5, 6}}, Decode_Linked_Rooms_Part, Encode_Linked_Rooms_Part);
  TReq full = Req(REQ_DEVICE_UPLOAD, DEVICE_PART_LINKED_ROOMS).I32(7, 1);
  // The ids start at 1 so that none is an end mark; the limit per part alone stops the decoder.
  for (std::size_t i = 0; i < 50; ++i) full.I32(11 + 4 * i, 1 + static_cast<int>(i));
  EXPECT_EQ(Decode_Linked_Rooms_Part(full).Rooms.size(), static_cast<std::size_t>(Linked_Rooms_Per_Part));
}

}  // namespace

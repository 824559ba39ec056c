/*
 * Lays out the workstation's requests as compile-time field tables and converts between records
 * and structs with them. Byte 0 holds the request code, which the encoders write and the decoders
 * do not check, so a caller chooses the decoder by that code first. Plain requests pass one table
 * through Req_Decode and Req_Encode; room lists, rights, staff access and stop sound add steps for
 * counts, end markers or bytes whose meaning varies. The static assertions stop the build when a
 * table's fields overlap or leave their space.
 */
#include "wsserver/wire/request_decoders.h"

#include <algorithm>
#include <span>

#include "wsserver/wire/people_layouts.h"
#include "wsserver/wire/req_codec.h"
#include "wsserver/wire/wire_fields.h"
#include "wsserver/wire/wire_lists.h"

namespace zento {

namespace {

// --- 0, 10
constexpr auto Hello_Req_Fields = Wire_Table(
    Text_Field("description", 1, 30, &THello_Req::Description),
    Text_Field("version", 32, 30, &THello_Req::Version),
    Flag_Field("PIN check", 63, &THello_Req::PIN_Check),
    Text_Field("PIN", 64, 4, &THello_Req::PIN),
    Text_Field("MAC", 69, 20, &THello_Req::MAC),
    Flag_Field("no INIT", 90, &THello_Req::No_INIT),
    Text_Field("computer name", 91, 16, &THello_Req::Computer_Name));
// A text takes one byte more than its stated width: the description of 30 at [1] is followed by
// the version at [32], not [31]. A field added after a text has to allow for that byte.
static_assert(Req_Layout_Sound(Hello_Req_Fields));

constexpr auto Login_Req_Fields = Wire_Table(
    Text_Field("user name", 1, 10, &TLogin_Req::User_Name),
    Text_Field("password", 12, 10, &TLogin_Req::Password));
static_assert(Req_Layout_Sound(Login_Req_Fields));

// --- keys and rooms
constexpr auto Write_Key_Req_Fields = Wire_Table(
    Int32_Field("room AA", 1, &TWrite_Key_Req::Room_AA),
    Byte_Field("key type", 5, &TWrite_Key_Req::Key_Type),
    Byte_Field("position", 6, &TWrite_Key_Req::Position),
    Raw_Field("packet", 7, &TWrite_Key_Req::Packet));
static_assert(Req_Layout_Sound(Write_Key_Req_Fields));

constexpr auto Key_Report_Req_Fields = Wire_Table(
    Int32_Field("AA", 1, &TKey_Report_Req::AA),
    Byte_Field("event code", 5, &TKey_Report_Req::Event_Code),
    Byte_Field("kind", 6, &TKey_Report_Req::Kind),
    Byte_Field("type or copy", 7, &TKey_Report_Req::Type_Or_Copy));
static_assert(Req_Layout_Sound(Key_Report_Req_Fields));

constexpr auto Key_Data_Req_Fields = Wire_Table(
    Int32_Field("room AA", 1, &TKey_Data_Req::Room_AA),
    Byte_Field("key type", 5, &TKey_Data_Req::Key_Type),
    Int32_Field("access bits", 6, &TKey_Data_Req::Access_Bits),
    Int32_Field("key id", 10, &TKey_Data_Req::Key_Id),
    Int32_Field("PMS_AA", 14, &TKey_Data_Req::PMS_AA),
    Text_Field("share text", 18, 40, &TKey_Data_Req::Share_Text));
static_assert(Req_Layout_Sound(Key_Data_Req_Fields));

constexpr auto Check_In_Req_Fields = Wire_Table(
    Int32_Field("customer AA", 1, &TArrival_Check_In_Req::Cust_AA),
    Flag_Field("force", 5, &TArrival_Check_In_Req::Force));
static_assert(Req_Layout_Sound(Check_In_Req_Fields));

constexpr auto Arrival_Key_Req_Fields = Wire_Table(
    Int32_Field("customer AA", 1, &TArrival_Key_Req::Cust_AA),
    Byte_Field("key number", 5, &TArrival_Key_Req::Key_Number),
    Int32_Field("key words", 6, &TArrival_Key_Req::Words),
    Int32_Field("room AA", 26, &TArrival_Key_Req::Room_AA),
    Text_Field("share text", 30, 40, &TArrival_Key_Req::Share_Text));
// The key words are five 32-bit values filling [6..25], which is why the room AA starts at 26.
// Arrival_Key_Bytes and Arrival_Key_Id both rely on that count and order.
static_assert(Req_Layout_Sound(Arrival_Key_Req_Fields));

constexpr auto Query_Req_Fields = Wire_Table(
    Int32_Field("room AA", 1, &TQuery_Req::Room_AA),
    Byte_Field("what", 5, &TQuery_Req::What),
    Byte_Field("purpose", 6, &TQuery_Req::Purpose));
static_assert(Req_Layout_Sound(Query_Req_Fields));

// Byte 1 is left out of this table and the next two, because it holds the sub-code of the room
// upload, which the encoders store themselves.
constexpr auto Set_Outputs_Req_Fields = Wire_Table(
    Int32_Field("room AA", 2, &TSet_Outputs_Req::Room_AA),
    Flag_Field("flags", 6, &TSet_Outputs_Req::Flags),
    Int32_Field("states", 15, &TSet_Outputs_Req::States));
static_assert(Req_Layout_Sound(Set_Outputs_Req_Fields));

constexpr auto Room_Command_Req_Fields = Wire_Table(
    Int32_Field("room AA", 2, &TRoom_Command_Req::Room_AA),
    Byte_Field("command", 6, &TRoom_Command_Req::Command),
    Byte_Field("parameter", 7, &TRoom_Command_Req::Parameter),
    Byte_Field("parameter 2", 11, &TRoom_Command_Req::Parameter2));
static_assert(Req_Layout_Sound(Room_Command_Req_Fields));

// The same offsets as the table above, with both parameters widened to 32 bits. As the words are
// little-endian, an argument 1 of 5 puts 5 at [7], where the short form reads its parameter; an
// argument of 300 would read there as 44.
constexpr auto Room_Command_Ex_Req_Fields = Wire_Table(
    Int32_Field("room AA", 2, &TRoom_Command_Ex_Req::Room_AA),
    Byte_Field("command", 6, &TRoom_Command_Ex_Req::Command),
    Int32_Field("argument 1", 7, &TRoom_Command_Ex_Req::Argument1),
    Int32_Field("argument 2", 11, &TRoom_Command_Ex_Req::Argument2));
static_assert(Req_Layout_Sound(Room_Command_Ex_Req_Fields));

constexpr auto Move_Req_Fields = Wire_Table(
    Int32_Field("source AA", 1, &TMove_Req::Source_AA),
    Int32_Field("destination AA", 5, &TMove_Req::Destination_AA),
    Int32_Field("PMS_AA", 9, &TMove_Req::PMS_AA));
static_assert(Req_Layout_Sound(Move_Req_Fields));

constexpr auto Delete_Room_Req_Fields = Wire_Table(
    Int32_Field("room AA", 1, &TDelete_Room_Req::Room_AA),
    Int16_Field("kind", 5, &TDelete_Room_Req::Kind));
static_assert(Req_Layout_Sound(Delete_Room_Req_Fields));

constexpr auto Key_Job_Req_Fields = Wire_Table(Raw_Field("job", 1, &TKey_Job_Req::Job));
// The job is carried as raw bytes with no width given, so its extent comes from the type of the
// Job member and this assertion limits how large that type may grow.
static_assert(Req_Layout_Sound(Key_Job_Req_Fields));

constexpr auto Service_Req_Fields = Wire_Table(Int32_Field("room AA", 1, &TService_Req::Room_AA));
static_assert(Req_Layout_Sound(Service_Req_Fields));

// [1] is 0 for a stop; the workstation sends nothing else.
constexpr auto Net_Credentials_Req_Fields = Wire_Table(
    Byte_Field("action", 1, &TNet_Credentials_Req::Action),
    Int32_Field("room AA", 2, &TNet_Credentials_Req::Room_AA),
    Text_Field("customer", 6, 30, &TNet_Credentials_Req::Customer));
static_assert(Req_Layout_Sound(Net_Credentials_Req_Fields));

// The marker is kept out of the table because its sense is reversed: 0 on the wire means a valid
// request.
constexpr std::size_t Stop_Sound_Marker_At = 1;
constexpr auto Stop_Sound_Req_Fields = Wire_Table(
    Flag_One_Field("reset count", 2, &TStop_Sound_Req::Reset_Count),
    Int32_Field("sound", 3, &TStop_Sound_Req::Sound));
// The second condition covers what the table check cannot see: the marker has to lie before the
// first table field, at [2].
static_assert(Req_Layout_Sound(Stop_Sound_Req_Fields) && Stop_Sound_Marker_At < 2);

constexpr auto Erase_Extra_Keys_Req_Fields = Wire_Table(
    Byte_Field("sub-code", 1, &TErase_Extra_Keys_Req::Sub_Code),
    Int32_Field("owner AA", 3, &TErase_Extra_Keys_Req::Owner_AA),
    Byte_Field("slot", 7, &TErase_Extra_Keys_Req::Slot),
    Int32_Field("extra AA", 8, &TErase_Extra_Keys_Req::Extra_AA));
static_assert(Req_Layout_Sound(Erase_Extra_Keys_Req_Fields));

// --- lists of rooms: the head of each sub-code, and where its rooms start
struct TRoom_List_Head {
  // One head serves all the list layouts. Each layout fills only the members it names and the
  // others keep their zeroes; Value holds the value, the flag or the slot, depending on the
  // sub-code.
  int32_t Room_AA = 0;
  int32_t Value = 0;
  double Real = 0;
  uint8_t Count = 0;
};
constexpr auto Rooms_Copy_Outputs_Fields = Wire_Table(
    Int32_Field("source room AA", 2, &TRoom_List_Head::Room_AA),
    Byte_Field("count", 6, &TRoom_List_Head::Count));
constexpr auto Rooms_Value_Fields = Wire_Table(
    Int32_Field("value", 2, &TRoom_List_Head::Value),
    Byte_Field("count", 6, &TRoom_List_Head::Count));
// The flag here and the slot in Room_Share_Key_Fields have a single byte on the wire although
// Value is 32 bits wide, so only 0 to 255 survives a round trip.
constexpr auto Rooms_Flag_Fields = Wire_Table(
    Byte_Field("flag", 2, &TRoom_List_Head::Value),
    Byte_Field("count", 3, &TRoom_List_Head::Count));
constexpr auto Rooms_Real_Fields = Wire_Table(
    Double_Field("temperature offset", 2, &TRoom_List_Head::Real),
    Byte_Field("count", 10, &TRoom_List_Head::Count));
constexpr auto Room_Share_Key_Fields = Wire_Table(
    Int32_Field("room AA", 2, &TRoom_List_Head::Room_AA),
    Byte_Field("slot", 6, &TRoom_List_Head::Value),
    Byte_Field("count", 7, &TRoom_List_Head::Count));
static_assert(Req_Layout_Sound(Rooms_Copy_Outputs_Fields) && Req_Layout_Sound(Rooms_Value_Fields) &&
              Req_Layout_Sound(Rooms_Flag_Fields) && Req_Layout_Sound(Rooms_Real_Fields) &&
              Req_Layout_Sound(Room_Share_Key_Fields));

// Calls visit(table, first room offset) with the layout of the sub-code; false when it has
// no list.
template <class Visit>
bool With_Room_List_Layout(uint8_t sub_code, Visit&& visit) {
  // The visitor is called with the table, rather than the table being returned, because each table
  // has a type of its own. The rooms start one byte after the count: a count at [6] gives 7, at
  // [3] gives 4, at [10] gives 11 and at [7] gives 8. A head and its offset have to change
  // together.
  switch (sub_code) {
    case ROOMS_COPY_OUTPUTS: visit(Rooms_Copy_Outputs_Fields, std::size_t{7}); return true;
    case ROOMS_KEY_OPTIONS:
    case ROOMS_FLOOR: visit(Rooms_Value_Fields, std::size_t{7}); return true;
    case ROOMS_PMS_ENABLED: visit(Rooms_Flag_Fields, std::size_t{4}); return true;
    case ROOMS_TEMP_OFFSET: visit(Rooms_Real_Fields, std::size_t{11}); return true;
    case ROOM_SHARE_KEY: visit(Room_Share_Key_Fields, std::size_t{8}); return true;
    // The visitor is not called here, so whatever the caller prepared beforehand stays as it was.
    default: return false;
  }
}

// --- operators, rights, staff, groups
constexpr auto Operator_Req_Fields =
    Operator_Entry_Layout(&TOperator_Req::AA, &TOperator_Req::User_Name, &TOperator_Req::Password,
                          &TOperator_Req::Is_Admin, &TOperator_Req::Is_Erased, &TOperator_Req::GS_SHOW);
// The offsets in the operator table count from the start of the entry, so reading and writing both
// need this base: the user name at 4 in the entry lies at [6] of the record.
constexpr std::size_t Operator_Req_At = 2;
// The fields are checked against the 32-byte entry and the entry against the record, since
// checking the table alone from 0 would ignore the base.
static_assert(Fields_Fit(Operator_Req_Fields, Operator_Entry_Size) && Fields_Apart(Operator_Req_Fields) &&
              Operator_Req_At + Operator_Entry_Size <= Req_Rec_Size);

constexpr auto Rights_Req_Fields = Wire_Table(
    Int32_Field("user AA", 1, &TRights_Req::User_AA),
    Flag_One_Field("Greek", 5, &TRights_Req::Greek),
    Flag_Field("with windows", 6, &TRights_Req::With_Windows));
static_assert(Req_Layout_Sound(Rights_Req_Fields));

constexpr auto Save_Rights_Req_Fields = Wire_Table(
    Int32_Field("user AA", 1, &TSave_Rights_Req::User_AA),
    Flag_Field("resend", 5, &TSave_Rights_Req::Resend));
struct TRights_Entry {
  int32_t AA = 0;
  bool Allowed = false;
};
constexpr auto Rights_Entry_Fields = Wire_Table(
    Int32_Field("ENERGEIA_AA", 0, &TRights_Entry::AA),
    Flag_Field("allowed", 4, &TRights_Entry::Allowed));
// Entries follow each other without gaps, a 4-byte AA and a flag byte each, so entry 3 starts at 6
// + 5 * 3 = 21.
constexpr std::size_t Rights_Entries_At = 6;
constexpr std::size_t Rights_Entry_Size = 5;
// An entry with this AA ends the list, so -1 cannot be the AA of a right that is sent.
constexpr int32_t Rights_End = -1;
constexpr std::size_t Rights_Capacity = Max_Rights_Entries;
// The bound covers the entries alone: a full list carries no end marker, and none has to fit
// behind it.
static_assert(Req_Layout_Sound(Save_Rights_Req_Fields) && Fields_Fit(Rights_Entry_Fields, Rights_Entry_Size) &&
              Rights_Entries_At + Rights_Entry_Size * Rights_Capacity <= Req_Rec_Size);

// Byte 1 is an ordinary field here, unlike in the room uploads, so the action travels in the
// struct and needs no separate argument when encoding.
constexpr auto Staff_Member_Req_Fields = Wire_Table(
    Byte_Field("action", 1, &TStaff_Member_Req::Action),
    Int32_Field("AA", 2, &TStaff_Member_Req::AA),
    Int32_Field("new AA", 6, &TStaff_Member_Req::New_AA),
    Text_Field("surname", 10, 35, &TStaff_Member_Req::Surname),
    Text_Field("name", 46, 25, &TStaff_Member_Req::Name),
    Byte_Field("kind", 72, &TStaff_Member_Req::Kind),
    Byte_Field("supervisor", 73, &TStaff_Member_Req::Supervisor));
static_assert(Req_Layout_Sound(Staff_Member_Req_Fields));

constexpr auto Staff_Action_Req_Fields = Wire_Table(
    Byte_Field("action", 1, &TStaff_Action_Req::Action),
    Int32_Field("staff AA", 2, &TStaff_Action_Req::Staff_AA),
    Int32_Field("room AA", 6, &TStaff_Action_Req::Room_AA),
    Int32_Field("previous room AA", 10, &TStaff_Action_Req::Previous_Room_AA));
static_assert(Req_Layout_Sound(Staff_Action_Req_Fields));

// The kind in byte 1 decides how the bytes from [2] are read: a start has the staff AA in [2..5],
// while a part has two flags at [2] and [3] and its rooms from [4].
constexpr uint8_t Access_Start = 1;
constexpr uint8_t Access_Part = 2;
constexpr auto Access_Kind_Fields = Wire_Table(Byte_Field("kind", 1, &TStaff_Access_Req::Kind));
constexpr auto Access_Start_Fields = Wire_Table(
    Int32_Field("staff AA", 2, &TStaff_Access_Req::Staff_AA),
    Double_Field("ACCESS_APO", 6, &TStaff_Access_Req::Access_Apo),
    Double_Field("ACCESS_MEXRI", 14, &TStaff_Access_Req::Access_Mexri),
    Double_Field("ACCESS_VALID_TILL", 22, &TStaff_Access_Req::Access_Valid_Till));
constexpr auto Access_Part_Fields = Wire_Table(
    Flag_Field("new list", 2, &TStaff_Access_Req::New_List),
    Flag_Field("last part", 3, &TStaff_Access_Req::Last_Part));
constexpr std::size_t Access_Rooms_At = 4;
// The start and part tables overlap by design, so each is checked together with the kind but never
// with the other. The last condition makes a full part of 4-byte room AAs fit in the record.
static_assert(Req_Layout_Sound(std::tuple_cat(Access_Kind_Fields, Access_Start_Fields)) &&
              Req_Layout_Sound(std::tuple_cat(Access_Kind_Fields, Access_Part_Fields)) &&
              Access_Rooms_At + 4 * Max_Access_Part_Rooms <= Req_Rec_Size);

constexpr auto Staff_Key_Req_Fields = Wire_Table(
    Int32_Field("key kind", 1, &TStaff_Key_Req::Key_Kind),
    Int32_Field("staff AA", 5, &TStaff_Key_Req::Staff_AA),
    Int32_Field("PROSBASI", 9, &TStaff_Key_Req::Prosbasi),
    Int32_Field("key id", 13, &TStaff_Key_Req::Key_Id),
    Text_Field("key text", 17, 20, &TStaff_Key_Req::Key_Text));
static_assert(Req_Layout_Sound(Staff_Key_Req_Fields));

// The shared table starts at [2], leaving byte 1 for the action. The assertion runs on the joined
// table, so a change to the shared layout that reached byte 1 would stop the build.
constexpr auto Arrival_Group_Req_Fields = std::tuple_cat(
    Wire_Table(Byte_Field("action", 1, &TArrival_Group_Req::Action)), Arrival_Group_Fields<TArrival_Group_Req>);
static_assert(Req_Layout_Sound(Arrival_Group_Req_Fields));

// The shared table names only what a workstation fills in, so the gaps between its fields, such as
// [65..99], go out as zeroes.
constexpr auto Arrival_Cust_Req_Fields = std::tuple_cat(
    Wire_Table(Byte_Field("action", 1, &TArrival_Cust_Req::Action)), Arrival_Cust_Fields<TArrival_Cust_Req>);
static_assert(Req_Layout_Sound(Arrival_Cust_Req_Fields));

}  // namespace

// Reads by a bare offset, without a table, as Req_Str does for a text. No static assertion covers
// such an offset, so the caller has to choose one whose whole value lies inside the record.
int32_t Req_Int32(const TReq_Bytes& rec, std::size_t offset) {
  return wire_detail::Get_Value<int32_t>(rec, static_cast<std::ptrdiff_t>(offset), TWire_Kind::Int32);
}

std::string Req_Str(const TReq_Bytes& rec, std::size_t offset, std::size_t width) {
  return wire_detail::Get_Text<std::string>(rec, static_cast<std::ptrdiff_t>(offset), width);
}

THello_Req Decode_Hello(const TReq_Bytes& rec) { return Req_Decode<THello_Req>(rec, Hello_Req_Fields); }
TReq_Bytes Encode_Hello(const THello_Req& request) { return Req_Encode(REQ_HELLO, Hello_Req_Fields, request); }

TLogin_Req Decode_Login(const TReq_Bytes& rec) { return Req_Decode<TLogin_Req>(rec, Login_Req_Fields); }
TReq_Bytes Encode_Login(const TLogin_Req& request) { return Req_Encode(REQ_LOGIN, Login_Req_Fields, request); }

// Goes through the full decode, so the room's offset is stated only in the table.
int32_t Decode_Write_Key_Room(const TReq_Bytes& rec) { return Decode_Write_Key(rec).Room_AA; }

TWrite_Key_Req Decode_Write_Key(const TReq_Bytes& rec) {
  return Req_Decode<TWrite_Key_Req>(rec, Write_Key_Req_Fields);
}
TReq_Bytes Encode_Write_Key(const TWrite_Key_Req& request) {
  return Req_Encode(REQ_WRITE_KEY, Write_Key_Req_Fields, request);
}

TKey_Report_Req Decode_Key_Report(const TReq_Bytes& rec) {
  return Req_Decode<TKey_Report_Req>(rec, Key_Report_Req_Fields);
}
TReq_Bytes Encode_Key_Report(const TKey_Report_Req& request) {
  return Req_Encode(REQ_KEY_REPORT, Key_Report_Req_Fields, request);
}

TKey_Data_Req Decode_Key_Data(const TReq_Bytes& rec) { return Req_Decode<TKey_Data_Req>(rec, Key_Data_Req_Fields); }
TReq_Bytes Encode_Key_Data(const TKey_Data_Req& request) {
  return Req_Encode(REQ_KEY_DATA, Key_Data_Req_Fields, request);
}

TArrival_Check_In_Req Decode_Arrival_Check_In(const TReq_Bytes& rec) {
  return Req_Decode<TArrival_Check_In_Req>(rec, Check_In_Req_Fields);
}
TReq_Bytes Encode_Arrival_Check_In(const TArrival_Check_In_Req& request) {
  return Req_Encode(REQ_ARRIVAL_CHECK_IN, Check_In_Req_Fields, request);
}

TArrival_Key_Req Decode_Arrival_Key(const TReq_Bytes& rec) {
  return Req_Decode<TArrival_Key_Req>(rec, Arrival_Key_Req_Fields);
}
TReq_Bytes Encode_Arrival_Key(const TArrival_Key_Req& request) {
  return Req_Encode(REQ_ARRIVAL_KEY, Arrival_Key_Req_Fields, request);
}

// Writes each word with its most significant byte first, the reverse of its order on the wire: a
// first word of 0x01020304 lies in the request as 04 03 02 01 and gives 01 02 03 04 here.
std::array<uint8_t, 20> Arrival_Key_Bytes(const TArrival_Key_Req& request) {
  std::array<uint8_t, 20> bytes{};
  for (int w = 0; w < 5; ++w) {
    // The unsigned form keeps the sign of a word with its top bit set out of the shifts.
    const auto word = static_cast<uint32_t>(request.Words[w]);
    for (int b = 0; b < 4; ++b) bytes[4 * w + b] = static_cast<uint8_t>(word >> (24 - 8 * b));
  }
  return bytes;
}

// Builds the id from one byte of word 1 and the three low bytes of word 2, counting words from 0.
// With word 1 = 0x00AB0000 and word 2 = 0x00123456 the id is 0xAB123456; the top byte of word 2
// and the rest of word 1 play no part.
int32_t Arrival_Key_Id(const TArrival_Key_Req& request) {
  // Word 2's third byte as it lies in the request is bits 16..23 of the little-endian word.
  const auto byte_of = [&request](int word, int byte) {
    // Byte 0 is the least significant one, which is also the first on the wire.
    return (static_cast<uint32_t>(request.Words[word]) >> (8 * byte)) & 0xFF;
  };
  // The parts are unsigned until joined, so a high byte of 0x80 or more does not overflow the
  // shift; the id then comes out negative.
  return static_cast<int32_t>((byte_of(1, 2) << 24) | (byte_of(2, 2) << 16) | (byte_of(2, 1) << 8) | byte_of(2, 0));
}

int32_t Arrival_Key_Id(const TReq_Bytes& rec) { return Arrival_Key_Id(Decode_Arrival_Key(rec)); }

TQuery_Req Decode_Query(const TReq_Bytes& rec) { return Req_Decode<TQuery_Req>(rec, Query_Req_Fields); }
TReq_Bytes Encode_Query(const TQuery_Req& request) { return Req_Encode(REQ_QUERY, Query_Req_Fields, request); }

TSet_Outputs_Req Decode_Set_Outputs(const TReq_Bytes& rec) {
  return Req_Decode<TSet_Outputs_Req>(rec, Set_Outputs_Req_Fields);
}
TReq_Bytes Encode_Set_Outputs(const TSet_Outputs_Req& request) {
  TReq_Bytes rec = Req_Encode(REQ_ROOM_UPLOAD, Set_Outputs_Req_Fields, request);
  // Set after encoding, since Req_Encode starts a fresh record and the table does not reach byte
  // 1.
  rec[1] = ROOM_SET_OUTPUTS;
  return rec;
}

TRoom_Command_Req Decode_Room_Command(const TReq_Bytes& rec) {
  return Req_Decode<TRoom_Command_Req>(rec, Room_Command_Req_Fields);
}
// The sub-code comes from the caller because it is not part of the struct. The decoder does not
// return it either, so a receiver reads byte 1 of the record itself.
TReq_Bytes Encode_Room_Command(uint8_t sub_code, const TRoom_Command_Req& request) {
  TReq_Bytes rec = Req_Encode(REQ_ROOM_UPLOAD, Room_Command_Req_Fields, request);
  rec[1] = sub_code;
  return rec;
}

TRoom_Command_Ex_Req Decode_Room_Command_Ex(const TReq_Bytes& rec) {
  return Req_Decode<TRoom_Command_Ex_Req>(rec, Room_Command_Ex_Req_Fields);
}
TReq_Bytes Encode_Room_Command_Ex(const TRoom_Command_Ex_Req& request) {
  TReq_Bytes rec = Req_Encode(REQ_ROOM_UPLOAD, Room_Command_Ex_Req_Fields, request);
  // This form has one fixed sub-code, so it takes none from the caller.
  rec[1] = ROOM_COMMAND;
  return rec;
}

TMove_Req Decode_Move(const TReq_Bytes& rec) { return Req_Decode<TMove_Req>(rec, Move_Req_Fields); }
TReq_Bytes Encode_Move(const TMove_Req& request) { return Req_Encode(REQ_MOVE_CUSTOMER, Move_Req_Fields, request); }

TDelete_Room_Req Decode_Delete_Room(const TReq_Bytes& rec) {
  return Req_Decode<TDelete_Room_Req>(rec, Delete_Room_Req_Fields);
}
TReq_Bytes Encode_Delete_Room(const TDelete_Room_Req& request) {
  return Req_Encode(REQ_DELETE_ROOM, Delete_Room_Req_Fields, request);
}

TKey_Job_Req Decode_Key_Job(const TReq_Bytes& rec) { return Req_Decode<TKey_Job_Req>(rec, Key_Job_Req_Fields); }
TReq_Bytes Encode_Key_Job(const TKey_Job_Req& request) {
  return Req_Encode(REQ_KEY_JOB, Key_Job_Req_Fields, request);
}

TService_Req Decode_Service(const TReq_Bytes& rec) { return Req_Decode<TService_Req>(rec, Service_Req_Fields); }
TReq_Bytes Encode_Service(const TService_Req& request) {
  return Req_Encode(REQ_SERVICE, Service_Req_Fields, request);
}

TNet_Credentials_Req Decode_Net_Credentials(const TReq_Bytes& rec) {
  return Req_Decode<TNet_Credentials_Req>(rec, Net_Credentials_Req_Fields);
}
TReq_Bytes Encode_Net_Credentials(const TNet_Credentials_Req& request) {
  return Req_Encode(REQ_NET_CREDENTIALS, Net_Credentials_Req_Fields, request);
}

TStop_Sound_Req Decode_Stop_Sound(const TReq_Bytes& rec) {
  TStop_Sound_Req request = Req_Decode<TStop_Sound_Req>(rec, Stop_Sound_Req_Fields);
  // Any marker other than 0 makes the request invalid, but the remaining fields are still decoded,
  // so a caller has to look at Valid before using them.
  request.Valid = rec[Stop_Sound_Marker_At] == 0;
  return request;
}
TReq_Bytes Encode_Stop_Sound(const TStop_Sound_Req& request) {
  TReq_Bytes rec = Req_Encode(REQ_STOP_SOUND, Stop_Sound_Req_Fields, request);
  rec[Stop_Sound_Marker_At] = request.Valid ? 0 : 1;
  return rec;
}

TErase_Extra_Keys_Req Decode_Erase_Extra_Keys(const TReq_Bytes& rec) {
  return Req_Decode<TErase_Extra_Keys_Req>(rec, Erase_Extra_Keys_Req_Fields);
}
TReq_Bytes Encode_Erase_Extra_Keys(const TErase_Extra_Keys_Req& request) {
  return Req_Encode(REQ_ERASE_EXTRA_KEYS, Erase_Extra_Keys_Req_Fields, request);
}

TRoom_List_Req Decode_Room_List(const TReq_Bytes& rec) {
  TRoom_List_Req request;
  // For a sub-code without a list the visitor does not run and the request goes back with its
  // default members. The result is not passed on, so a caller who must tell that from an empty
  // list has to check the sub-code.
  With_Room_List_Layout(rec[1], [&](const auto& table, std::size_t first) {
    const auto head = Req_Decode<TRoom_List_Head>(rec, table);
    request.Room_AA = head.Room_AA;
    request.Value = head.Value;
    request.Real = head.Real;
    // The count is only needed to read the rooms and is not kept; the size of Rooms replaces it.
    request.Rooms = Get_Counted_Ids(rec, first, head.Count);
  });
  return request;
}

TReq_Bytes Encode_Room_List(uint8_t sub_code, const TRoom_List_Req& request) {
  // The two leading bytes are set by hand because the head tables start at [2]. With a sub-code
  // that has no list, these two are all that is sent and the rooms are left out.
  TReq_Bytes rec{};
  rec[0] = REQ_ROOM_UPLOAD;
  rec[1] = sub_code;
  With_Room_List_Layout(sub_code, [&](const auto& table, std::size_t first) {
    // Three limits apply: the rooms given, the space from the first room to the end of the record,
    // and the largest number the count byte holds. Without the last, 300 rooms would be announced
    // as 44. Rooms beyond the limit are dropped without a signal, so a longer list has to be split
    // by the caller.
    const std::size_t count = std::min({request.Rooms.size(), Ids_That_Fit(first, Req_Rec_Size), std::size_t{255}});
    const TRoom_List_Head head{request.Room_AA, request.Value, request.Real, static_cast<uint8_t>(count)};
    Put_Fields(std::span<uint8_t>(rec), 0, table, head);
    // Uses the same count as the head, so the announced number and the rooms written agree.
    Put_Id_List(rec, first, count, request.Rooms, false);
  });
  return rec;
}

TOperator_Req Decode_Operator(const TReq_Bytes& rec) {
  TOperator_Req request;
  // Req_Decode always reads from offset 0, so the entry is read directly with its base of 2.
  Get_Fields(std::span<const uint8_t>(rec), Operator_Req_At, Operator_Req_Fields, request);
  return request;
}
TReq_Bytes Encode_Operator(uint8_t sub_code, const TOperator_Req& request) {
  TReq_Bytes rec{};
  rec[0] = REQ_OPERATORS;
  // The sub-code lies ahead of the entry and is not decoded into the struct; a receiver takes it
  // from the record.
  rec[1] = sub_code;
  Put_Fields(std::span<uint8_t>(rec), Operator_Req_At, Operator_Req_Fields, request);
  return rec;
}

TRights_Req Decode_Rights(const TReq_Bytes& rec) { return Req_Decode<TRights_Req>(rec, Rights_Req_Fields); }
TReq_Bytes Encode_Rights(const TRights_Req& request) { return Req_Encode(REQ_RIGHTS, Rights_Req_Fields, request); }

TSave_Rights_Req Decode_Save_Rights(const TReq_Bytes& rec) {
  TSave_Rights_Req request = Req_Decode<TSave_Rights_Req>(rec, Save_Rights_Req_Fields);
  // The bound matters as much as the end marker, because a list that fills the capacity has no
  // marker to stop at.
  for (std::size_t i = 0; i < Rights_Capacity; ++i) {
    TRights_Entry entry;
    Get_Fields(std::span<const uint8_t>(rec), static_cast<std::ptrdiff_t>(Rights_Entries_At + Rights_Entry_Size * i),
               Rights_Entry_Fields, entry);
    // Tested before the entry is added, so the marker never appears among the rights. An AA of 0
    // does not end the list.
    if (entry.AA == Rights_End) break;
    request.Entries.emplace_back(entry.AA, entry.Allowed);
  }
  return request;
}
TReq_Bytes Encode_Save_Rights(const TSave_Rights_Req& request) {
  TReq_Bytes rec = Req_Encode(REQ_SAVE_RIGHTS, Save_Rights_Req_Fields, request);
  // Entries beyond the capacity are cut off silently.
  const std::size_t n = std::min(request.Entries.size(), Rights_Capacity);
  // Runs one step past the last entry to write the end marker. Two entries go to [6] and [11] and
  // the marker to [16]; with a full list the second condition skips the marker. Without it, the
  // zeroes that follow would be read as rights with AA 0.
  for (std::size_t i = 0; i <= n && i < Rights_Capacity; ++i) {
    const TRights_Entry entry =
        i < n ? TRights_Entry{request.Entries[i].first, request.Entries[i].second} : TRights_Entry{Rights_End, false};
    Put_Fields(std::span<uint8_t>(rec), static_cast<std::ptrdiff_t>(Rights_Entries_At + Rights_Entry_Size * i),
               Rights_Entry_Fields, entry);
  }
  return rec;
}

TStaff_Member_Req Decode_Staff_Member(const TReq_Bytes& rec) {
  return Req_Decode<TStaff_Member_Req>(rec, Staff_Member_Req_Fields);
}
TReq_Bytes Encode_Staff_Member(const TStaff_Member_Req& request) {
  return Req_Encode(REQ_STAFF_MEMBER, Staff_Member_Req_Fields, request);
}

TStaff_Action_Req Decode_Staff_Action(const TReq_Bytes& rec) {
  return Req_Decode<TStaff_Action_Req>(rec, Staff_Action_Req_Fields);
}
TReq_Bytes Encode_Staff_Action(const TStaff_Action_Req& request) {
  return Req_Encode(REQ_STAFF_ACTION, Staff_Action_Req_Fields, request);
}

TStaff_Access_Req Decode_Staff_Access(const TReq_Bytes& rec) {
  // Only the kind is read at first, since the meaning of the bytes after it depends on it. A kind
  // other than start or part returns with its other members at their defaults.
  TStaff_Access_Req request = Req_Decode<TStaff_Access_Req>(rec, Access_Kind_Fields);
  if (request.Kind == Access_Start) {
    Get_Fields(std::span<const uint8_t>(rec), 0, Access_Start_Fields, request);
  } else if (request.Kind == Access_Part) {
    Get_Fields(std::span<const uint8_t>(rec), 0, Access_Part_Fields, request);
    // A part has no count byte: the reader is given only the start of the rooms and the largest
    // number a part may hold.
    request.Rooms = Get_Ids_Before_End(rec, Access_Rooms_At, Max_Access_Part_Rooms);
  }
  return request;
}
TReq_Bytes Encode_Staff_Access(const TStaff_Access_Req& request) {
  // Mirrors the decoder: the kind goes in first and then only the fields that belong to it. Staff
  // dates set in a part, or rooms set in a start, are not sent.
  TReq_Bytes rec = Req_Encode(REQ_STAFF_ACCESS, Access_Kind_Fields, request);
  if (request.Kind == Access_Start) {
    Put_Fields(std::span<uint8_t>(rec), 0, Access_Start_Fields, request);
  } else if (request.Kind == Access_Part) {
    Put_Fields(std::span<uint8_t>(rec), 0, Access_Part_Fields, request);
    // Unlike the counted room lists, this passes the full capacity instead of the number of rooms,
    // matching the limit used when decoding.
    Put_Id_List(rec, Access_Rooms_At, Max_Access_Part_Rooms, request.Rooms, true);
  }
  return rec;
}

TStaff_Key_Req Decode_Staff_Key(const TReq_Bytes& rec) { return Req_Decode<TStaff_Key_Req>(rec, Staff_Key_Req_Fields); }
TReq_Bytes Encode_Staff_Key(const TStaff_Key_Req& request) {
  return Req_Encode(REQ_STAFF_KEY, Staff_Key_Req_Fields, request);
}

TArrival_Group_Req Decode_Arrival_Group(const TReq_Bytes& rec) {
  return Req_Decode<TArrival_Group_Req>(rec, Arrival_Group_Req_Fields);
}
TReq_Bytes Encode_Arrival_Group(const TArrival_Group_Req& request) {
  return Req_Encode(REQ_ARRIVAL_GROUP, Arrival_Group_Req_Fields, request);
}

// The action and the customer fields come back in one struct, as the joined table treats both
// alike.
TArrival_Cust_Req Decode_Arrival_Cust(const TReq_Bytes& rec) {
  return Req_Decode<TArrival_Cust_Req>(rec, Arrival_Cust_Req_Fields);
}
TReq_Bytes Encode_Arrival_Cust(const TArrival_Cust_Req& request) {
  return Req_Encode(REQ_ARRIVAL_CUST, Arrival_Cust_Req_Fields, request);
}

}  // namespace zento

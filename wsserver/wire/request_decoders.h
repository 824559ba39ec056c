#pragma once
// The workstation requests: one field table per request (request_decoders.cpp) decodes
// the station's side and encodes the workstation's. Free of Qt (a fuzz target takes them
// alone): texts are their Windows-1253 bytes, cut to the field's width whatever the length
// byte says; lists of room AAs never reach past the record, whatever their count byte
// says. An encoder writes the request code, the sub-code where the request has one, and
// the fields; every other byte is 0.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "wsserver/wire/wire_sizes.h"

namespace zento {

// Request codes.
enum : uint8_t {
  REQ_HELLO = 0,
  REQ_WRITE_KEY = 2,
  REQ_KEY_REPORT = 3,
  REQ_CARD_SERIAL = 4,
  REQ_KEY_DATA = 5,
  REQ_ARRIVAL_CHECK_IN = 6,
  REQ_ARRIVAL_KEY = 7,
  REQ_QUERY = 8,
  REQ_ROOM_UPLOAD = 9,
  REQ_LOGIN = 10,
  REQ_OPERATORS = 11,
  REQ_RIGHTS = 12,
  REQ_SAVE_RIGHTS = 13,
  REQ_MOVE_CUSTOMER = 15,
  REQ_DELETE_ROOM = 16,
  REQ_STAFF_MEMBER = 17,
  REQ_STAFF_ACTION = 18,
  REQ_STAFF_ACCESS = 19,
  REQ_STAFF_KEY = 20,
  REQ_KEY_JOB = 21,
  REQ_DEVICE_UPLOAD = 22,
  REQ_SERVICE = 23,
  REQ_STOP_SOUND = 24,
  REQ_ERASE_EXTRA_KEYS = 25,
  REQ_ARRIVAL_GROUP = 26,
  REQ_ARRIVAL_CUST = 27,
  REQ_NET_CREDENTIALS = 29,
  REQ_LAST = 29,
};

// Sub-codes of request 9.
enum : uint8_t {
  ROOM_PART_GENERAL = 1,
  ROOM_PART_MESSAGE = 2,
  ROOM_PART_OUTPUT = 3,
  ROOMS_COPY_OUTPUTS = 4,
  ROOMS_KEY_OPTIONS = 5,
  ROOM_SET_OUTPUTS = 6,
  ROOM_ERASE_SLOT = 7,
  ROOM_COMMAND = 8,
  ROOMS_FLOOR = 9,
  ROOMS_PMS_ENABLED = 10,
  ROOMS_TEMP_OFFSET = 11,
  ROOM_SHARE_KEY = 12,
};
// Sub-codes of request 22.
enum : uint8_t {
  DEVICE_PART_HEADER = 1,
  DEVICE_PART_AUTOMATION_OUTPUT = 3,
  DEVICE_PART_LINKED_ROOMS = 4,
  DEVICE_PART_OUTPUT = 5,
};
// Sub-codes of request 11.
enum : uint8_t {
  OPERATORS_LIST = 0,
  OPERATOR_ADD = 6,
  OPERATOR_CHANGE = 7,
  OPERATOR_DELETE = 8,
};
// Sub-code of request 11: the users state.
constexpr uint8_t REQ_OPERATORS_STATE = 5;
// Codes 0..29 have a handler slot each.
constexpr std::size_t REQ_HANDLER_COUNT = REQ_LAST + 1;

// Byte 0, and byte 1 that many requests use as a sub-code.
inline uint8_t Req_Code(const TReq_Bytes& rec) { return rec[0]; }
inline uint8_t Req_Sub_Code(const TReq_Bytes& rec) { return rec[1]; }
// One field by its offset, as the tables read it: bytes past the record read as 0, a
// text is cut to its width and to the record.
int32_t Req_Int32(const TReq_Bytes& rec, std::size_t offset);
std::string Req_Str(const TReq_Bytes& rec, std::size_t offset, std::size_t width);

struct THello_Req {
  std::string Description;   // string[30]
  std::string Version;       // string[30]
  bool PIN_Check = false;
  std::string PIN;           // string[4]
  std::string MAC;           // string[20]
  bool No_INIT = false;
  std::string Computer_Name; // string[16]
  bool operator==(const THello_Req&) const = default;
};
THello_Req Decode_Hello(const TReq_Bytes& rec);
TReq_Bytes Encode_Hello(const THello_Req& request);

struct TLogin_Req {
  std::string User_Name;     // string[10]
  std::string Password;      // string[10]
  bool operator==(const TLogin_Req&) const = default;
};
TLogin_Req Decode_Login(const TReq_Bytes& rec);
TReq_Bytes Encode_Login(const TLogin_Req& request);

// The room AA of a key-write request.
int32_t Decode_Write_Key_Room(const TReq_Bytes& rec);

// --- keys and rooms

// 2: write a key through the room controllers.
constexpr int Key_Packet_Bytes = 29;
struct TWrite_Key_Req {
  int32_t Room_AA = 0;
  uint8_t Key_Type = 0;
  uint8_t Position = 0;
  std::array<uint8_t, Key_Packet_Bytes> Packet{};  // packet bytes 1..29
  bool operator==(const TWrite_Key_Req&) const = default;
};
TWrite_Key_Req Decode_Write_Key(const TReq_Bytes& rec);
TReq_Bytes Encode_Write_Key(const TWrite_Key_Req& request);

// 3: a key written at the workstation.
struct TKey_Report_Req {
  int32_t AA = 0;          // room or staff member
  uint8_t Event_Code = 0;
  uint8_t Kind = 0;        // 1 copy, 2 new key, 3 shop employee key
  uint8_t Type_Or_Copy = 0;
  bool operator==(const TKey_Report_Req&) const = default;
};
TKey_Report_Req Decode_Key_Report(const TReq_Bytes& rec);
TReq_Bytes Encode_Key_Report(const TKey_Report_Req& request);

// 5: the data of a written guest key.
struct TKey_Data_Req {
  int32_t Room_AA = 0;
  uint8_t Key_Type = 0;
  int32_t Access_Bits = 0;
  int32_t Key_Id = 0;
  int32_t PMS_AA = 0;
  std::string Share_Text;  // string[40]
  bool operator==(const TKey_Data_Req&) const = default;
};
TKey_Data_Req Decode_Key_Data(const TReq_Bytes& rec);
TReq_Bytes Encode_Key_Data(const TKey_Data_Req& request);

// 6: check an arriving customer in.
struct TArrival_Check_In_Req {
  int32_t Cust_AA = 0;
  bool Force = false;
  bool operator==(const TArrival_Check_In_Req&) const = default;
};
TArrival_Check_In_Req Decode_Arrival_Check_In(const TReq_Bytes& rec);
TReq_Bytes Encode_Arrival_Check_In(const TArrival_Check_In_Req& request);

// 7: a key written (or erased) for an arriving customer.
struct TArrival_Key_Req {
  int32_t Cust_AA = 0;
  uint8_t Key_Number = 0;             // 1..7
  std::array<int32_t, 5> Words{};     // key bytes 1-4, 5-8, 9-12, 13-16, 17-20
  int32_t Room_AA = 0;
  std::string Share_Text;             // string[40]
  bool operator==(const TArrival_Key_Req&) const = default;
};
TArrival_Key_Req Decode_Arrival_Key(const TReq_Bytes& rec);
TReq_Bytes Encode_Arrival_Key(const TArrival_Key_Req& request);
// The 20 key bytes of the five words (each word's first key byte in its high byte).
std::array<uint8_t, 20> Arrival_Key_Bytes(const TArrival_Key_Req& request);
// The key id: the third byte of word 2 and the third, second and first bytes of word 3
// (as they lie in the request), high byte first.
int32_t Arrival_Key_Id(const TArrival_Key_Req& request);
int32_t Arrival_Key_Id(const TReq_Bytes& rec);

// 8: query a room or device.
enum : uint8_t {
  QUERY_DETAILS = 1,
  QUERY_OUTPUTS = 2,
  QUERY_SLOT_OWNERS = 4,
  QUERY_PMS_GUESTS = 8,
  QUERY_MESSAGE = 16
};
struct TQuery_Req {
  int32_t Room_AA = 0;
  uint8_t What = 0;
  uint8_t Purpose = 0;
  bool operator==(const TQuery_Req&) const = default;
};
TQuery_Req Decode_Query(const TReq_Bytes& rec);
TReq_Bytes Encode_Query(const TQuery_Req& request);

// 9/6: set outputs and ask for their states.
struct TSet_Outputs_Req {
  int32_t Room_AA = 0;
  std::array<bool, 9> Flags{};
  std::array<int32_t, 9> States{};
  bool operator==(const TSet_Outputs_Req&) const = default;
};
TSet_Outputs_Req Decode_Set_Outputs(const TReq_Bytes& rec);
TReq_Bytes Encode_Set_Outputs(const TSet_Outputs_Req& request);

// 9/7 and 9/8: a room's key slot or command; the AA at [2] with the byte at [6] and [7].
struct TRoom_Command_Req {
  int32_t Room_AA = 0;
  uint8_t Command = 0;    // 9/7: the key slot
  uint8_t Parameter = 0;  // [7]
  uint8_t Parameter2 = 0; // [11]
  bool operator==(const TRoom_Command_Req&) const = default;
};
TRoom_Command_Req Decode_Room_Command(const TReq_Bytes& rec);
// sub_code: ROOM_ERASE_SLOT or ROOM_COMMAND.
TReq_Bytes Encode_Room_Command(uint8_t sub_code, const TRoom_Command_Req& request);

// 9/8 with two int32 arguments at [7] and [11] (room AA 0 with command 107: the bulk
// dirty order, the parameter and the group of rooms); their low bytes are the
// byte arguments of TRoom_Command_Req.
struct TRoom_Command_Ex_Req {
  int32_t Room_AA = 0;
  uint8_t Command = 0;
  int32_t Argument1 = 0;  // [7..10]
  int32_t Argument2 = 0;  // [11..14]
  bool operator==(const TRoom_Command_Ex_Req&) const = default;
};
TRoom_Command_Ex_Req Decode_Room_Command_Ex(const TReq_Bytes& rec);
TReq_Bytes Encode_Room_Command_Ex(const TRoom_Command_Ex_Req& request);

// 15: move a customer.
struct TMove_Req {
  int32_t Source_AA = 0;
  int32_t Destination_AA = 0;  // -1: only check a PMS guest out
  int32_t PMS_AA = 0;          // 0: the whole occupancy
  bool operator==(const TMove_Req&) const = default;
};
TMove_Req Decode_Move(const TReq_Bytes& rec);
TReq_Bytes Encode_Move(const TMove_Req& request);

// 16: delete a room or device.
struct TDelete_Room_Req {
  int32_t Room_AA = 0;
  int16_t Kind = 0;  // the device kind the workstation knows; the station uses its own
  bool operator==(const TDelete_Room_Req&) const = default;
};
TDelete_Room_Req Decode_Delete_Room(const TReq_Bytes& rec);
TReq_Bytes Encode_Delete_Room(const TDelete_Room_Req& request);

// 21: a key-writing job for another workstation, carried as it is.
struct TKey_Job_Req {
  TKey_Job_Bytes Job{};
  bool operator==(const TKey_Job_Req&) const = default;
};
TKey_Job_Req Decode_Key_Job(const TReq_Bytes& rec);
TReq_Bytes Encode_Key_Job(const TKey_Job_Req& request);

// 23: a room's service request has been taken care of.
struct TService_Req {
  int32_t Room_AA = 0;
  bool operator==(const TService_Req&) const = default;
};
TService_Req Decode_Service(const TReq_Bytes& rec);
TReq_Bytes Encode_Service(const TService_Req& request);

// 24: stop an alarm sound.
struct TStop_Sound_Req {
  bool Valid = false;     // [1] is 0
  bool Reset_Count = false;
  int32_t Sound = 0;
  bool operator==(const TStop_Sound_Req&) const = default;
};
TStop_Sound_Req Decode_Stop_Sound(const TReq_Bytes& rec);
TReq_Bytes Encode_Stop_Sound(const TStop_Sound_Req& request);

// 25: erase extra keys.
enum : uint8_t { ERASE_ONE_EXTRA_KEY = 3, ERASE_ALL_EXTRA_KEYS = 31 };
struct TErase_Extra_Keys_Req {
  uint8_t Sub_Code = 0;
  int32_t Owner_AA = 0;
  uint8_t Slot = 0;
  int32_t Extra_AA = 0;
  bool operator==(const TErase_Extra_Keys_Req&) const = default;
};
TErase_Extra_Keys_Req Decode_Erase_Extra_Keys(const TReq_Bytes& rec);
TReq_Bytes Encode_Erase_Extra_Keys(const TErase_Extra_Keys_Req& request);

// 29: make or delete a room's Internet credentials; the station writes them and tells
// the RADIUS service.
enum : uint8_t { NET_CREDENTIALS_NEW = 1, NET_CREDENTIALS_DELETE = 2 };
struct TNet_Credentials_Req {
  uint8_t Action = 0;
  int32_t Room_AA = 0;
  std::string Customer;  // string[30]: the customer edit's text
  bool operator==(const TNet_Credentials_Req&) const = default;
};
TNet_Credentials_Req Decode_Net_Credentials(const TReq_Bytes& rec);
TReq_Bytes Encode_Net_Credentials(const TNet_Credentials_Req& request);

// --- lists of rooms (request 9)

// 9/4, 9/5, 9/9, 9/10, 9/11, 9/12: a value, and the rooms it is for.
struct TRoom_List_Req {
  int32_t Room_AA = 0;      // 4: the source room; 12: the room
  int32_t Value = 0;        // 5: the key-flag word; 9: the floor; 10: the flag; 12: the slot
  double Real = 0;          // 11: the temperature offset
  std::vector<int32_t> Rooms;
  bool operator==(const TRoom_List_Req&) const = default;
};
TRoom_List_Req Decode_Room_List(const TReq_Bytes& rec);
// sub_code: one of the six above; as many rooms as the record holds.
TReq_Bytes Encode_Room_List(uint8_t sub_code, const TRoom_List_Req& request);

// --- operators, rights, staff, groups

// 11/6, 11/7, 11/8.
struct TOperator_Req {
  int32_t AA = 0;
  std::string User_Name;  // string[10]
  std::string Password;   // string[10]
  bool Is_Admin = false;
  bool Is_Erased = false;
  int32_t GS_SHOW = 0;
  bool operator==(const TOperator_Req&) const = default;
};
TOperator_Req Decode_Operator(const TReq_Bytes& rec);
// sub_code: OPERATOR_ADD, OPERATOR_CHANGE or OPERATOR_DELETE.
TReq_Bytes Encode_Operator(uint8_t sub_code, const TOperator_Req& request);

// 12.
struct TRights_Req {
  int32_t User_AA = 0;
  bool Greek = false;
  bool With_Windows = false;
  bool operator==(const TRights_Req&) const = default;
};
TRights_Req Decode_Rights(const TReq_Bytes& rec);
TReq_Bytes Encode_Rights(const TRights_Req& request);

// 13: up to 19 entries; an AA of -1 ends them.
constexpr int Max_Rights_Entries = 19;
struct TSave_Rights_Req {
  int32_t User_AA = 0;
  bool Resend = false;
  std::vector<std::pair<int32_t, bool>> Entries;  // ENERGEIA_AA, allowed
  bool operator==(const TSave_Rights_Req&) const = default;
};
TSave_Rights_Req Decode_Save_Rights(const TReq_Bytes& rec);
TReq_Bytes Encode_Save_Rights(const TSave_Rights_Req& request);

// 17.
enum : uint8_t { STAFF_ADD = 6, STAFF_CHANGE = 7, STAFF_DELETE = 8 };
struct TStaff_Member_Req {
  uint8_t Action = 0;
  int32_t AA = 0;
  int32_t New_AA = 0;
  std::string Surname;  // string[35]
  std::string Name;     // string[25]
  uint8_t Kind = 0;
  uint8_t Supervisor = 0;
  bool operator==(const TStaff_Member_Req&) const = default;
};
TStaff_Member_Req Decode_Staff_Member(const TReq_Bytes& rec);
TReq_Bytes Encode_Staff_Member(const TStaff_Member_Req& request);

// 18.
struct TStaff_Action_Req {
  uint8_t Action = 0;
  int32_t Staff_AA = 0;
  int32_t Room_AA = 0;
  int32_t Previous_Room_AA = 0;
  bool operator==(const TStaff_Action_Req&) const = default;
};
TStaff_Action_Req Decode_Staff_Action(const TReq_Bytes& rec);
TReq_Bytes Encode_Staff_Action(const TStaff_Action_Req& request);

// 19: a start (kind 1) or a part (kind 2) of a staff member's access list.
constexpr int Max_Access_Part_Rooms = 24;
struct TStaff_Access_Req {
  uint8_t Kind = 0;
  int32_t Staff_AA = 0;
  double Access_Apo = 0;
  double Access_Mexri = 0;
  double Access_Valid_Till = 0;
  bool New_List = false;
  bool Last_Part = false;
  std::vector<int32_t> Rooms;  // up to 24; -1 ends them
  bool operator==(const TStaff_Access_Req&) const = default;
};
TStaff_Access_Req Decode_Staff_Access(const TReq_Bytes& rec);
TReq_Bytes Encode_Staff_Access(const TStaff_Access_Req& request);

// 20.
struct TStaff_Key_Req {
  int32_t Key_Kind = 0;
  int32_t Staff_AA = 0;
  int32_t Prosbasi = 0;
  int32_t Key_Id = 0;
  std::string Key_Text;  // string[20]
  bool operator==(const TStaff_Key_Req&) const = default;
};
TStaff_Key_Req Decode_Staff_Key(const TReq_Bytes& rec);
TReq_Bytes Encode_Staff_Key(const TStaff_Key_Req& request);

// 26.
enum : uint8_t { PEOPLE_ACTION_ADD = 1, PEOPLE_ACTION_CHANGE = 2, PEOPLE_ACTION_DELETE = 3 };
struct TArrival_Group_Req {
  uint8_t Action = 0;
  int32_t AA = 0;
  double HMERA_IN = 0;
  double HMERA_OUT = 0;
  std::string ONOMA;  // string[35]
  double ORA_IN = 0;
  double ORA_OUT = 0;
  bool IS_AUTO_PMS = false;
  bool operator==(const TArrival_Group_Req&) const = default;
};
TArrival_Group_Req Decode_Arrival_Group(const TReq_Bytes& rec);
TReq_Bytes Encode_Arrival_Group(const TArrival_Group_Req& request);

// 27: the customer as record 9 lays it out ([2..119]; [120] is copied to the answer).
struct TArrival_Cust_Req {
  uint8_t Action = 0;
  int32_t AA = 0;
  int32_t GROUP_AA = 0;
  double HMERA_IN = 0;
  double HMERA_OUT = 0;
  std::string ONOMA;  // string[30]
  int32_t ATOMA = 0;
  int32_t ROOM_AA = 0;
  int32_t PMS_AA = 0;
  bool IS_SHARE = false;
  bool operator==(const TArrival_Cust_Req&) const = default;
};
TArrival_Cust_Req Decode_Arrival_Cust(const TReq_Bytes& rec);
TReq_Bytes Encode_Arrival_Cust(const TArrival_Cust_Req& request);

}  // namespace zento

/*
 * Describes the server's answer records as plain structs paired with constexpr field tables; no
 * bytes are moved here. A table entry ties a label and a byte offset to a struct member, and
 * Srv_Encode and Srv_Decode in srv_codec.h go through the table to fill a record or a struct.
 * Offsets count from the start of the record, whose byte 0 is the type, so the first field sits at
 * 1. Id lists and repeated entries stay out of the tables: they have place constants beside their
 * struct and need the list or entry calls of srv_codec.h.
 */
#pragma once
// The layouts of the server records that answer one workstation's request (and the few
// pushed to one): the terminal's encoder MAC (2), the card serial (4), the key-write
// result (6), the check-in result (10), a room's details, message and slot owners (11,
// 13, 15), rights rows (20), move and delete results (21, 23), a newer program (24), the
// staff answers (25..28), the key job (29), a device's output names and linked rooms
// (34..36), the refused hello (38) and the message box (41). Free of Qt: a record with
// texts is a template over its text type (srv_answers.h makes the QString forms).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "wsserver/wire/wire_fields.h"
#include "wsserver/wire/wire_lists.h"
#include "wsserver/wire/srv_types.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento {

// --- 2
struct TSrv_Terminal_MAC {
  uint32_t MAC_Low = 0;
  uint16_t MAC_High = 0;
};
// The 48-bit address is split into its low 32 bits at 1..4 and its high 16 bits at 5..6. To join
// them, widen MAC_High to 64 bits before shifting it left by 32.
inline constexpr auto Terminal_MAC_Fields = Wire_Table(
    Int32_Field("MAC low", 1, &TSrv_Terminal_MAC::MAC_Low),
    Int16_Field("MAC high", 5, &TSrv_Terminal_MAC::MAC_High));

// --- 4
struct TSrv_Card_Serial {
  uint32_t Serial = 0;
};
inline constexpr auto Card_Serial_Fields = Wire_Table(Int32_Field("serial", 1, &TSrv_Card_Serial::Serial));

// --- 6
enum : uint8_t { KEY_WRITE_FAILED = 0, KEY_WRITE_DONE = 1, KEY_DATA_STORED = 2 };
struct TSrv_Key_Write_Result {
  int32_t Room_AA = 0;
  // Starts as a failure, so a result that was not filled in does not report a written key.
  uint8_t Result = KEY_WRITE_FAILED;
};
inline constexpr auto Key_Write_Result_Fields = Wire_Table(
    Int32_Field("room AA", 1, &TSrv_Key_Write_Result::Room_AA),
    Byte_Field("result", 5, &TSrv_Key_Write_Result::Result));

// --- 10
struct TSrv_Cust_Check_In {
  uint8_t Result = 0;
  int32_t Cust_AA = 0;
  int32_t Group_AA = 0;
};
// Fields are packed without alignment: the one-byte result puts the customer AA at 2 and the group
// AA at 6. Copying the struct as memory would not give this layout, because compilers normally pad
// after Result.
inline constexpr auto Cust_Check_In_Fields = Wire_Table(
    Byte_Field("result", 1, &TSrv_Cust_Check_In::Result),
    Int32_Field("customer AA", 2, &TSrv_Cust_Check_In::Cust_AA),
    Int32_Field("group AA", 6, &TSrv_Cust_Check_In::Group_AA));

// --- 11: the room's details
template <class Str>
struct TRoom_Details_Of {
  Str Firmware;      // string[6]
  double LAST_SERVICE = 0;
  double LAST_CLEANED = 0;
  Str NET_USERNAME;  // string[16]
  Str NET_PASSWORD;  // string[10]
  double TEMP_OFS = 0;
  bool Wake_Up = false;
  bool Wake_Daily = false;
  double Wake_Time = 0;  // date and time
  Str Wake_Message;  // string[25]
  uint8_t Purpose = 0;   // the query's
};
// A text of width n takes n + 1 bytes, which fixes the next offset: firmware at 1 with width 6
// ends at 7, so LAST_SERVICE is at 8; the user name at 24 with width 16 ends at 40, so the
// password is at 41. Widening a text moves the fields behind it, and both ends must change
// together.
template <class Str>
inline constexpr auto Room_Details_Fields_Of = Wire_Table(
    Text_Field("firmware", 1, 6, &TRoom_Details_Of<Str>::Firmware),
    Double_Field("LAST_SERVICE", 8, &TRoom_Details_Of<Str>::LAST_SERVICE),
    Double_Field("LAST_CLEANED", 16, &TRoom_Details_Of<Str>::LAST_CLEANED),
    Text_Field("Internet user", 24, 16, &TRoom_Details_Of<Str>::NET_USERNAME),
    Text_Field("Internet password", 41, 10, &TRoom_Details_Of<Str>::NET_PASSWORD),
    Double_Field("TEMP_OFS", 52, &TRoom_Details_Of<Str>::TEMP_OFS),
    Flag_Field("wake-up", 60, &TRoom_Details_Of<Str>::Wake_Up),
    Flag_Field("WAKE_DAILY", 61, &TRoom_Details_Of<Str>::Wake_Daily),
    Double_Field("WAKE_HMERA_ORA", 62, &TRoom_Details_Of<Str>::Wake_Time),
    Text_Field("WAKE_MSG", 70, 25, &TRoom_Details_Of<Str>::Wake_Message),
    Byte_Field("purpose", 96, &TRoom_Details_Of<Str>::Purpose));

// --- 13
template <class Str>
struct TSrv_Room_Message_Of {
  Str IN_MSG;  // string[100]
  uint8_t Purpose = 0;
};
template <class Str>
inline constexpr auto Room_Message_Fields_Of = Wire_Table(
    Text_Field("IN_MSG", 1, 100, &TSrv_Room_Message_Of<Str>::IN_MSG),
    Byte_Field("purpose", 102, &TSrv_Room_Message_Of<Str>::Purpose));

// --- 15: the staff owners of key slots 1..7
template <class Str>
struct TSrv_Slot_Owners_Of {
  // The four arrays run in parallel: index i describes slot i + 1, so slot 3 is index 2 in each of
  // them.
  std::array<bool, 7> Owned{};
  std::array<Str, 7> Name{};  // SURNAME + " " + NAME, string[30]
  std::array<uint8_t, 7> KIND{};
  std::array<int32_t, 7> Staff_AA{};
  uint8_t Purpose = 0;
};
// An array member takes consecutive places from its offset: flags at 1..7, names of 31 bytes at
// 8..224, kinds at 225..231, AAs at 232..259. Slot 3 thus has its name at 8 + 2 * 31 = 70 and its
// staff AA at 232 + 2 * 4 = 240. Another slot count or name width moves what follows.
template <class Str>
inline constexpr auto Slot_Owners_Fields_Of = Wire_Table(
    Flag_Field("owned", 1, &TSrv_Slot_Owners_Of<Str>::Owned),
    Text_Field("owner", 8, 30, &TSrv_Slot_Owners_Of<Str>::Name),
    Byte_Field("KIND", 225, &TSrv_Slot_Owners_Of<Str>::KIND),
    Int32_Field("staff AA", 232, &TSrv_Slot_Owners_Of<Str>::Staff_AA),
    Byte_Field("purpose", 260, &TSrv_Slot_Owners_Of<Str>::Purpose));

// --- 20: one rights row
template <class Str>
struct TRights_Row_Of {
  int32_t User_AA = 0;
  // Rows travel one to a record, so this flag tells the receiver that the set is complete.
  bool Last_Row = false;
  uint8_t Kind = 0;  // 0 window, 1 command
  Str Name;      // string[50]
  int32_t Window_AA = 0;
  int32_t Command_AA = 0;
  int32_t COMMAND_ID = 0;
  bool ALLOWED = false;
};
template <class Str>
inline constexpr auto Rights_Row_Fields_Of = Wire_Table(
    Int32_Field("operator AA", 1, &TRights_Row_Of<Str>::User_AA),
    Flag_Field("last row", 5, &TRights_Row_Of<Str>::Last_Row),
    Byte_Field("row kind", 6, &TRights_Row_Of<Str>::Kind),
    Text_Field("name", 7, 50, &TRights_Row_Of<Str>::Name),
    Int32_Field("window AA", 58, &TRights_Row_Of<Str>::Window_AA),
    Int32_Field("command AA", 62, &TRights_Row_Of<Str>::Command_AA),
    Int32_Field("COMMAND_ID", 66, &TRights_Row_Of<Str>::COMMAND_ID),
    Flag_Field("ALLOWED", 70, &TRights_Row_Of<Str>::ALLOWED));

// --- 21
template <class Str>
struct TSrv_Move_Result_Of {
  int32_t Result = 0;
  int32_t PMS_AA = 0;
  int32_t Source_AA = 0;
  int32_t Destination_AA = 0;
  Str Text;  // string[Result_Text_Width]
};
// The text comes last, so a change of Result_Text_Width leaves the four numbers where they are;
// sender and receiver must still agree on the width.
template <class Str>
inline constexpr auto Move_Result_Fields_Of = Wire_Table(
    Int32_Field("result", 1, &TSrv_Move_Result_Of<Str>::Result),
    Int32_Field("PMS_AA", 5, &TSrv_Move_Result_Of<Str>::PMS_AA),
    Int32_Field("source AA", 9, &TSrv_Move_Result_Of<Str>::Source_AA),
    Int32_Field("destination AA", 13, &TSrv_Move_Result_Of<Str>::Destination_AA),
    Text_Field("text", 17, Result_Text_Width, &TSrv_Move_Result_Of<Str>::Text));

// --- 23
template <class Str>
struct TSrv_Delete_Result_Of {
  int32_t Result = 0;  // 0 done, -1 not found, 1 failure
  Str Text;
};
template <class Str>
inline constexpr auto Delete_Result_Fields_Of = Wire_Table(
    Int32_Field("result", 1, &TSrv_Delete_Result_Of<Str>::Result),
    Text_Field("text", 5, Result_Text_Width, &TSrv_Delete_Result_Of<Str>::Text));

// --- 24: a newer workstation program (the station does not send it)
template <class Str>
struct TSrv_New_Version_Of {
  Str File_Name;  // string[40]
  std::array<uint16_t, 4> Version{};
};
// The name covers 1..41, and the four 16-bit version parts follow at 42, 44, 46 and 48.
template <class Str>
inline constexpr auto New_Version_Fields_Of = Wire_Table(
    Text_Field("file name", 1, 40, &TSrv_New_Version_Of<Str>::File_Name),
    Int16_Field("version", 42, &TSrv_New_Version_Of<Str>::Version));

// --- 25
struct TSrv_Staff_Save_Result {
  uint8_t Action = 0;  // the request's sub-code: 6, 7, 8
  int32_t Result = 0;
  int32_t Staff_AA = 0;
};
inline constexpr auto Staff_Save_Result_Fields = Wire_Table(
    Byte_Field("action", 1, &TSrv_Staff_Save_Result::Action),
    Int32_Field("result", 2, &TSrv_Staff_Save_Result::Result),
    Int32_Field("staff AA", 6, &TSrv_Staff_Save_Result::Staff_AA));

// --- 26
struct TSrv_Staff_Action_Result {
  int32_t Result = 0;
  int32_t Staff_AA = 0;
};
// Not interchangeable with the table of record 25: without the action byte, both numbers sit one
// byte earlier.
inline constexpr auto Staff_Action_Result_Fields = Wire_Table(
    Int32_Field("result", 1, &TSrv_Staff_Action_Result::Result),
    Int32_Field("staff AA", 5, &TSrv_Staff_Action_Result::Staff_AA));

// --- 27: rooms of a staff member's network key, 30 a record
constexpr int Net_Key_Rooms_Per_Record = 30;
// A larger set is split over several records: 70 rooms make 30, 30 and 10, with First on the first
// record and Last on the third. A set that fits one record needs both flags.
struct TSrv_Staff_Net_Key_Rooms {
  bool First = false;
  bool Last = false;
  std::vector<int32_t> Room_AAs;  // -1 follows a short list
};
// Room_AAs is not in this table, so encoding with the table alone would drop the ids. They need
// the Srv_Encode and Srv_Decode overloads that take the member pointer and Net_Key_Room_AAs.
inline constexpr auto Staff_Net_Key_Rooms_Fields = Wire_Table(
    Flag_Field("first", 1, &TSrv_Staff_Net_Key_Rooms::First),
    Flag_Field("last", 2, &TSrv_Staff_Net_Key_Rooms::Last));
// The ids start right behind the two flags, and 30 of them at 4 bytes end at 122. The last
// argument turns on the end mark.
inline constexpr TId_List_Place Net_Key_Room_AAs{3, Net_Key_Rooms_Per_Record, true};

// --- 28
template <class Str>
struct TSrv_Staff_Key_Result_Of {
  bool Done = false;
  int32_t Staff_AA = 0;
  Str Error;
};
template <class Str>
inline constexpr auto Staff_Key_Result_Fields_Of = Wire_Table(
    Flag_Field("done", 1, &TSrv_Staff_Key_Result_Of<Str>::Done),
    Int32_Field("staff AA", 2, &TSrv_Staff_Key_Result_Of<Str>::Staff_AA),
    Text_Field("error", 6, Result_Text_Width, &TSrv_Staff_Key_Result_Of<Str>::Error));

// --- 29: a key-writing job (its own layout: core/frames/key_job_record.h)
struct TSrv_Key_Job {
  TKey_Job_Bytes Job{};
};
// The job travels as one raw block; this table knows nothing of the fields inside it.
inline constexpr auto Key_Job_Fields = Wire_Table(Raw_Field("key job", 1, &TSrv_Key_Job::Job));

// --- 34: the names of three outputs of a device
template <class Str>
struct TOutput_Name_Entry_Of {
  uint8_t Output = 0;  // 1..9
  bool Named = false;  // the name counts only when set
  Str Name;        // string[30]
};
// These offsets count from the start of the entry, not of the record, hence the output at 0. The
// name takes 2..32, which makes the entry 33 bytes long.
template <class Str>
inline constexpr auto Output_Name_Entry_Fields_Of = Wire_Table(
    Byte_Field("output", 0, &TOutput_Name_Entry_Of<Str>::Output),
    Flag_Field("named", 1, &TOutput_Name_Entry_Of<Str>::Named),
    Text_Field("name", 2, 30, &TOutput_Name_Entry_Of<Str>::Name));
constexpr std::size_t Output_Name_Entries_At = 5;
// Must cover the entry table above; a smaller step would let a name run into the next entry.
constexpr std::size_t Output_Name_Entry_Size = 33;
// Nine outputs take three records, so an entry carries its output number instead of relying on its
// position.
constexpr int Output_Names_Per_Record = 3;
template <class Str>
struct TSrv_Output_Names_Of {
  int32_t Device_AA = 0;
  std::array<TOutput_Name_Entry_Of<Str>, Output_Names_Per_Record> Names{};
};
// Holds the device AA alone. Names must be written and read entry by entry with Put_Srv_Entry and
// Get_Srv_Entry and the constants above.
template <class Str>
inline constexpr auto Output_Names_Fields_Of =
    Wire_Table(Int32_Field("device AA", 1, &TSrv_Output_Names_Of<Str>::Device_AA));

// --- 35
struct TSrv_Device_Answer_End {
  int32_t Device_AA = 0;
  uint8_t Purpose = 0;
};
inline constexpr auto Device_Answer_End_Fields = Wire_Table(
    Int32_Field("device AA", 1, &TSrv_Device_Answer_End::Device_AA),
    Byte_Field("purpose", 5, &TSrv_Device_Answer_End::Purpose));

// --- 36: rooms linked to one output of an automation controller, 30 a record
constexpr int Linked_Rooms_Per_Record = 30;
struct TSrv_Linked_Rooms {
  // Stays false when the answer goes on with a further record or another output; a receiver that
  // clears its links on this flag would otherwise lose what it already has.
  bool First = false;  // the first record of the whole answer
  int32_t Device_AA = 0;
  int32_t List = 0;    // the output 1..9
  std::vector<int32_t> Room_AAs;
};
inline constexpr auto Linked_Rooms_Fields = Wire_Table(
    Flag_Field("first", 1, &TSrv_Linked_Rooms::First),
    Int32_Field("device AA", 2, &TSrv_Linked_Rooms::Device_AA),
    Int32_Field("list", 6, &TSrv_Linked_Rooms::List));
// The ids follow the flag and the two numbers and end at 129 when all 30 are there. Unlike record
// 27, this list is written without an end mark.
inline constexpr TId_List_Place Linked_Room_AAs{10, Linked_Rooms_Per_Record, false};

// --- 38
struct TSrv_Hello_Refused {
  // The default is already the refusal, so the sender has nothing to fill in.
  uint8_t Refused = 1;
};
inline constexpr auto Hello_Refused_Fields = Wire_Table(Byte_Field("refused", 1, &TSrv_Hello_Refused::Refused));

// --- 41
template <class Str>
struct TSrv_Message_Box_Of {
  Str Text;  // string[80]
};
template <class Str>
inline constexpr auto Message_Box_Fields_Of =
    Wire_Table(Text_Field("text", 1, 80, &TSrv_Message_Box_Of<Str>::Text));

}  // namespace zento

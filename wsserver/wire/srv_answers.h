#pragma once
// The server records that answer one workstation's request (and the few pushed to one):
// the terminal's encoder MAC (2), the card serial (4), the key-write result (6), the
// check-in result (10), a room's details, message and slot owners (11, 13, 15), rights
// rows (20), move and delete results (21, 23), a newer program (24), the staff answers
// (25..28), the key job (29), a device's output names and linked rooms (34..36), the
// refused hello (38) and the message box (41).

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/wire_fields.h"
#include "wsserver/wire/wire_lists.h"
#include "wsserver/wire/wire_text.h"

namespace zento {

// --- 2
struct TSrv_Terminal_MAC {
  uint32_t MAC_Low = 0;
  uint16_t MAC_High = 0;
};
inline constexpr auto Terminal_MAC_Fields = Wire_Table(
    Int32_Field("MAC low", 1, &TSrv_Terminal_MAC::MAC_Low),
    Int16_Field("MAC high", 5, &TSrv_Terminal_MAC::MAC_High));
TSrv_Rec Encode_Srv_Terminal_MAC(const TSrv_Terminal_MAC& mac);
TSrv_Terminal_MAC Decode_Srv_Terminal_MAC(const TSrv_Rec& rec);

// --- 4
struct TSrv_Card_Serial {
  uint32_t Serial = 0;
};
inline constexpr auto Card_Serial_Fields = Wire_Table(Int32_Field("serial", 1, &TSrv_Card_Serial::Serial));
TSrv_Rec Encode_Srv_Card_Serial(const TSrv_Card_Serial& serial);
TSrv_Card_Serial Decode_Srv_Card_Serial(const TSrv_Rec& rec);

// --- 6
enum : uint8_t { KEY_WRITE_FAILED = 0, KEY_WRITE_DONE = 1, KEY_DATA_STORED = 2 };
struct TSrv_Key_Write_Result {
  int32_t Room_AA = 0;
  uint8_t Result = KEY_WRITE_FAILED;
};
inline constexpr auto Key_Write_Result_Fields = Wire_Table(
    Int32_Field("room AA", 1, &TSrv_Key_Write_Result::Room_AA),
    Byte_Field("result", 5, &TSrv_Key_Write_Result::Result));
TSrv_Rec Encode_Srv_Key_Write_Result(const TSrv_Key_Write_Result& result);
TSrv_Key_Write_Result Decode_Srv_Key_Write_Result(const TSrv_Rec& rec);

// --- 10
struct TSrv_Cust_Check_In {
  uint8_t Result = 0;
  int32_t Cust_AA = 0;
  int32_t Group_AA = 0;
};
inline constexpr auto Cust_Check_In_Fields = Wire_Table(
    Byte_Field("result", 1, &TSrv_Cust_Check_In::Result),
    Int32_Field("customer AA", 2, &TSrv_Cust_Check_In::Cust_AA),
    Int32_Field("group AA", 6, &TSrv_Cust_Check_In::Group_AA));
TSrv_Rec Encode_Srv_Cust_Check_In(const TSrv_Cust_Check_In& result);
TSrv_Cust_Check_In Decode_Srv_Cust_Check_In(const TSrv_Rec& rec);

// --- 11: the room's details
struct TRoom_Details {
  QString Firmware;      // string[6]
  double LAST_SERVICE = 0;
  double LAST_CLEANED = 0;
  QString NET_USERNAME;  // string[16]
  QString NET_PASSWORD;  // string[10]
  double TEMP_OFS = 0;
  bool Wake_Up = false;
  bool Wake_Daily = false;
  double Wake_Time = 0;  // date and time
  QString Wake_Message;  // string[25]
  uint8_t Purpose = 0;   // the query's
};
inline constexpr auto Room_Details_Fields = Wire_Table(
    Text_Field("firmware", 1, 6, &TRoom_Details::Firmware),
    Double_Field("LAST_SERVICE", 8, &TRoom_Details::LAST_SERVICE),
    Double_Field("LAST_CLEANED", 16, &TRoom_Details::LAST_CLEANED),
    Text_Field("Internet user", 24, 16, &TRoom_Details::NET_USERNAME),
    Text_Field("Internet password", 41, 10, &TRoom_Details::NET_PASSWORD),
    Double_Field("TEMP_OFS", 52, &TRoom_Details::TEMP_OFS),
    Flag_Field("wake-up", 60, &TRoom_Details::Wake_Up),
    Flag_Field("WAKE_DAILY", 61, &TRoom_Details::Wake_Daily),
    Double_Field("WAKE_HMERA_ORA", 62, &TRoom_Details::Wake_Time),
    Text_Field("WAKE_MSG", 70, 25, &TRoom_Details::Wake_Message),
    Byte_Field("purpose", 96, &TRoom_Details::Purpose));
TSrv_Rec Encode_Srv_Room_Details(const TRoom_Details& details);
TRoom_Details Decode_Srv_Room_Details(const TSrv_Rec& rec);

// --- 13
struct TSrv_Room_Message {
  QString IN_MSG;  // string[100]
  uint8_t Purpose = 0;
};
inline constexpr auto Room_Message_Fields = Wire_Table(
    Text_Field("IN_MSG", 1, 100, &TSrv_Room_Message::IN_MSG),
    Byte_Field("purpose", 102, &TSrv_Room_Message::Purpose));
TSrv_Rec Encode_Srv_Room_Message(const TSrv_Room_Message& message);
TSrv_Room_Message Decode_Srv_Room_Message(const TSrv_Rec& rec);

// --- 15: the staff owners of key slots 1..7
struct TSrv_Slot_Owners {
  std::array<bool, 7> Owned{};
  std::array<QString, 7> Name{};  // SURNAME + " " + NAME, string[30]
  std::array<uint8_t, 7> KIND{};
  std::array<int32_t, 7> Staff_AA{};
  uint8_t Purpose = 0;
};
inline constexpr auto Slot_Owners_Fields = Wire_Table(
    Flag_Field("owned", 1, &TSrv_Slot_Owners::Owned),
    Text_Field("owner", 8, 30, &TSrv_Slot_Owners::Name),
    Byte_Field("KIND", 225, &TSrv_Slot_Owners::KIND),
    Int32_Field("staff AA", 232, &TSrv_Slot_Owners::Staff_AA),
    Byte_Field("purpose", 260, &TSrv_Slot_Owners::Purpose));
TSrv_Rec Encode_Srv_Slot_Owners(const TSrv_Slot_Owners& owners);
TSrv_Slot_Owners Decode_Srv_Slot_Owners(const TSrv_Rec& rec);

// --- 20: one rights row
struct TRights_Row {
  int32_t User_AA = 0;
  bool Last_Row = false;
  uint8_t Kind = 0;  // 0 window, 1 command
  QString Name;      // string[50]
  int32_t Window_AA = 0;
  int32_t Command_AA = 0;
  int32_t COMMAND_ID = 0;
  bool ALLOWED = false;
};
inline constexpr auto Rights_Row_Fields = Wire_Table(
    Int32_Field("operator AA", 1, &TRights_Row::User_AA),
    Flag_Field("last row", 5, &TRights_Row::Last_Row),
    Byte_Field("row kind", 6, &TRights_Row::Kind),
    Text_Field("name", 7, 50, &TRights_Row::Name),
    Int32_Field("window AA", 58, &TRights_Row::Window_AA),
    Int32_Field("command AA", 62, &TRights_Row::Command_AA),
    Int32_Field("COMMAND_ID", 66, &TRights_Row::COMMAND_ID),
    Flag_Field("ALLOWED", 70, &TRights_Row::ALLOWED));
TSrv_Rec Encode_Srv_Rights_Row(const TRights_Row& row);
TRights_Row Decode_Srv_Rights_Row(const TSrv_Rec& rec);

// --- 21
struct TSrv_Move_Result {
  int32_t Result = 0;
  int32_t PMS_AA = 0;
  int32_t Source_AA = 0;
  int32_t Destination_AA = 0;
  QString Text;  // string[Result_Text_Width]
};
inline constexpr auto Move_Result_Fields = Wire_Table(
    Int32_Field("result", 1, &TSrv_Move_Result::Result),
    Int32_Field("PMS_AA", 5, &TSrv_Move_Result::PMS_AA),
    Int32_Field("source AA", 9, &TSrv_Move_Result::Source_AA),
    Int32_Field("destination AA", 13, &TSrv_Move_Result::Destination_AA),
    Text_Field("text", 17, Result_Text_Width, &TSrv_Move_Result::Text));
TSrv_Rec Encode_Srv_Move_Result(const TSrv_Move_Result& result);
TSrv_Move_Result Decode_Srv_Move_Result(const TSrv_Rec& rec);

// --- 23
struct TSrv_Delete_Result {
  int32_t Result = 0;  // 0 done, -1 not found, 1 failure
  QString Text;
};
inline constexpr auto Delete_Result_Fields = Wire_Table(
    Int32_Field("result", 1, &TSrv_Delete_Result::Result),
    Text_Field("text", 5, Result_Text_Width, &TSrv_Delete_Result::Text));
TSrv_Rec Encode_Srv_Delete_Result(const TSrv_Delete_Result& result);
TSrv_Delete_Result Decode_Srv_Delete_Result(const TSrv_Rec& rec);

// --- 24: a newer workstation program (the station does not send it)
struct TSrv_New_Version {
  QString File_Name;  // string[40]
  std::array<uint16_t, 4> Version{};
};
inline constexpr auto New_Version_Fields = Wire_Table(
    Text_Field("file name", 1, 40, &TSrv_New_Version::File_Name),
    Int16_Field("version", 42, &TSrv_New_Version::Version));
TSrv_Rec Encode_Srv_New_Version(const TSrv_New_Version& version);
TSrv_New_Version Decode_Srv_New_Version(const TSrv_Rec& rec);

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
TSrv_Rec Encode_Srv_Staff_Save_Result(const TSrv_Staff_Save_Result& result);
TSrv_Staff_Save_Result Decode_Srv_Staff_Save_Result(const TSrv_Rec& rec);

// --- 26
struct TSrv_Staff_Action_Result {
  int32_t Result = 0;
  int32_t Staff_AA = 0;
};
inline constexpr auto Staff_Action_Result_Fields = Wire_Table(
    Int32_Field("result", 1, &TSrv_Staff_Action_Result::Result),
    Int32_Field("staff AA", 5, &TSrv_Staff_Action_Result::Staff_AA));
TSrv_Rec Encode_Srv_Staff_Action_Result(const TSrv_Staff_Action_Result& result);
TSrv_Staff_Action_Result Decode_Srv_Staff_Action_Result(const TSrv_Rec& rec);

// --- 27: rooms of a staff member's network key, 30 a record
constexpr int Net_Key_Rooms_Per_Record = 30;
struct TSrv_Staff_Net_Key_Rooms {
  bool First = false;
  bool Last = false;
  std::vector<int32_t> Room_AAs;  // -1 follows a short list
};
inline constexpr auto Staff_Net_Key_Rooms_Fields = Wire_Table(
    Flag_Field("first", 1, &TSrv_Staff_Net_Key_Rooms::First),
    Flag_Field("last", 2, &TSrv_Staff_Net_Key_Rooms::Last));
inline constexpr TId_List_Place Net_Key_Room_AAs{3, Net_Key_Rooms_Per_Record, true};
TSrv_Rec Encode_Srv_Staff_Net_Key_Rooms(const TSrv_Staff_Net_Key_Rooms& rooms);
TSrv_Staff_Net_Key_Rooms Decode_Srv_Staff_Net_Key_Rooms(const TSrv_Rec& rec);

// --- 28
struct TSrv_Staff_Key_Result {
  bool Done = false;
  int32_t Staff_AA = 0;
  QString Error;
};
inline constexpr auto Staff_Key_Result_Fields = Wire_Table(
    Flag_Field("done", 1, &TSrv_Staff_Key_Result::Done),
    Int32_Field("staff AA", 2, &TSrv_Staff_Key_Result::Staff_AA),
    Text_Field("error", 6, Result_Text_Width, &TSrv_Staff_Key_Result::Error));
TSrv_Rec Encode_Srv_Staff_Key_Result(const TSrv_Staff_Key_Result& result);
TSrv_Staff_Key_Result Decode_Srv_Staff_Key_Result(const TSrv_Rec& rec);

// --- 29: a key-writing job (its own layout: core/frames/key_job_record.h)
struct TSrv_Key_Job {
  TKey_Job_Bytes Job{};
};
inline constexpr auto Key_Job_Fields = Wire_Table(Raw_Field("key job", 1, &TSrv_Key_Job::Job));
TSrv_Rec Encode_Srv_Key_Job(const TSrv_Key_Job& job);
TSrv_Key_Job Decode_Srv_Key_Job(const TSrv_Rec& rec);

// --- 34: the names of three outputs of a device
struct TOutput_Name_Entry {
  uint8_t Output = 0;  // 1..9
  bool Named = false;  // the name counts only when set
  QString Name;        // string[30]
};
inline constexpr auto Output_Name_Entry_Fields = Wire_Table(
    Byte_Field("output", 0, &TOutput_Name_Entry::Output),
    Flag_Field("named", 1, &TOutput_Name_Entry::Named),
    Text_Field("name", 2, 30, &TOutput_Name_Entry::Name));
constexpr std::size_t Output_Name_Entries_At = 5;
constexpr std::size_t Output_Name_Entry_Size = 33;
constexpr int Output_Names_Per_Record = 3;
struct TSrv_Output_Names {
  int32_t Device_AA = 0;
  std::array<TOutput_Name_Entry, Output_Names_Per_Record> Names{};
};
inline constexpr auto Output_Names_Fields = Wire_Table(Int32_Field("device AA", 1, &TSrv_Output_Names::Device_AA));
TSrv_Rec Encode_Srv_Output_Names(const TSrv_Output_Names& names);
TSrv_Output_Names Decode_Srv_Output_Names(const TSrv_Rec& rec);

// --- 35
struct TSrv_Device_Answer_End {
  int32_t Device_AA = 0;
  uint8_t Purpose = 0;
};
inline constexpr auto Device_Answer_End_Fields = Wire_Table(
    Int32_Field("device AA", 1, &TSrv_Device_Answer_End::Device_AA),
    Byte_Field("purpose", 5, &TSrv_Device_Answer_End::Purpose));
TSrv_Rec Encode_Srv_Device_Answer_End(const TSrv_Device_Answer_End& end);
TSrv_Device_Answer_End Decode_Srv_Device_Answer_End(const TSrv_Rec& rec);

// --- 36: rooms linked to one output of an automation controller, 30 a record
constexpr int Linked_Rooms_Per_Record = 30;
struct TSrv_Linked_Rooms {
  bool First = false;  // the first record of the whole answer
  int32_t Device_AA = 0;
  int32_t List = 0;    // the output 1..9
  std::vector<int32_t> Room_AAs;
};
inline constexpr auto Linked_Rooms_Fields = Wire_Table(
    Flag_Field("first", 1, &TSrv_Linked_Rooms::First),
    Int32_Field("device AA", 2, &TSrv_Linked_Rooms::Device_AA),
    Int32_Field("list", 6, &TSrv_Linked_Rooms::List));
inline constexpr TId_List_Place Linked_Room_AAs{10, Linked_Rooms_Per_Record, false};
TSrv_Rec Encode_Srv_Linked_Rooms(const TSrv_Linked_Rooms& rooms);
TSrv_Linked_Rooms Decode_Srv_Linked_Rooms(const TSrv_Rec& rec);

// --- 38
struct TSrv_Hello_Refused {
  uint8_t Refused = 1;
};
inline constexpr auto Hello_Refused_Fields = Wire_Table(Byte_Field("refused", 1, &TSrv_Hello_Refused::Refused));
TSrv_Rec Encode_Srv_Hello_Refused(const TSrv_Hello_Refused& refused);

// --- 41
struct TSrv_Message_Box {
  QString Text;  // string[80]
};
inline constexpr auto Message_Box_Fields = Wire_Table(Text_Field("text", 1, 80, &TSrv_Message_Box::Text));
TSrv_Rec Encode_Srv_Message_Box(const TSrv_Message_Box& box);
TSrv_Message_Box Decode_Srv_Message_Box(const TSrv_Rec& rec);

}  // namespace zento

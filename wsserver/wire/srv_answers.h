/*
 * Fixes the text type of the answer layouts to QString and declares the functions that carry them
 * to and from a TSrv_Rec. The included layout templates take the text type as a parameter; the
 * aliases here name the structs and the constants name the field tables made from them. Answers
 * without such an alias, such as TSrv_Terminal_MAC, use their struct and table as included. A
 * sender fills a struct and encodes it; a receiver picks the decoder that fits the record and gets
 * the struct back.
 */
#pragma once
// The server records that answer one workstation's request (their layouts:
// srv_answers_layout.h), with QString texts, and their encoders and decoders.

#include <QString>

#include "wsserver/wire/srv_answers_layout.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/wire_text.h"

namespace zento {

using TRoom_Details = TRoom_Details_Of<QString>;
using TSrv_Room_Message = TSrv_Room_Message_Of<QString>;
using TSrv_Slot_Owners = TSrv_Slot_Owners_Of<QString>;
using TRights_Row = TRights_Row_Of<QString>;
using TSrv_Move_Result = TSrv_Move_Result_Of<QString>;
using TSrv_Delete_Result = TSrv_Delete_Result_Of<QString>;
using TSrv_New_Version = TSrv_New_Version_Of<QString>;
using TSrv_Staff_Key_Result = TSrv_Staff_Key_Result_Of<QString>;
using TOutput_Name_Entry = TOutput_Name_Entry_Of<QString>;
using TSrv_Output_Names = TSrv_Output_Names_Of<QString>;
using TSrv_Message_Box = TSrv_Message_Box_Of<QString>;
// Each table must be made with the same text type as its struct alias above, because the encoders
// and decoders use the two together. Being constexpr, the tables can be checked by static_assert,
// and inline lets many sources include them as one object.
inline constexpr auto Room_Details_Fields = Room_Details_Fields_Of<QString>;
inline constexpr auto Room_Message_Fields = Room_Message_Fields_Of<QString>;
inline constexpr auto Slot_Owners_Fields = Slot_Owners_Fields_Of<QString>;
inline constexpr auto Rights_Row_Fields = Rights_Row_Fields_Of<QString>;
inline constexpr auto Move_Result_Fields = Move_Result_Fields_Of<QString>;
inline constexpr auto Delete_Result_Fields = Delete_Result_Fields_Of<QString>;
inline constexpr auto New_Version_Fields = New_Version_Fields_Of<QString>;
inline constexpr auto Staff_Key_Result_Fields = Staff_Key_Result_Fields_Of<QString>;
// Describes a single named output; Output_Names_Fields below holds the fields the record has once.
// Encoding or decoding a TSrv_Output_Names needs both.
inline constexpr auto Output_Name_Entry_Fields = Output_Name_Entry_Fields_Of<QString>;
inline constexpr auto Output_Names_Fields = Output_Names_Fields_Of<QString>;
inline constexpr auto Message_Box_Fields = Message_Box_Fields_Of<QString>;

// Encoders leave their argument as it is and return a whole record by value. Decoders return a
// plain struct with no sign of failure, so a record of another kind must be sorted out before the
// call.
TSrv_Rec Encode_Srv_Terminal_MAC(const TSrv_Terminal_MAC& mac);
TSrv_Terminal_MAC Decode_Srv_Terminal_MAC(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Card_Serial(const TSrv_Card_Serial& serial);
TSrv_Card_Serial Decode_Srv_Card_Serial(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Key_Write_Result(const TSrv_Key_Write_Result& result);
TSrv_Key_Write_Result Decode_Srv_Key_Write_Result(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Cust_Check_In(const TSrv_Cust_Check_In& result);
TSrv_Cust_Check_In Decode_Srv_Cust_Check_In(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Room_Details(const TRoom_Details& details);
TRoom_Details Decode_Srv_Room_Details(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Room_Message(const TSrv_Room_Message& message);
TSrv_Room_Message Decode_Srv_Room_Message(const TSrv_Rec& rec);
// Slots whose Owned flag is off are sent with an empty name and zero numbers, whatever the struct
// holds.
TSrv_Rec Encode_Srv_Slot_Owners(const TSrv_Slot_Owners& owners);
TSrv_Slot_Owners Decode_Srv_Slot_Owners(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Rights_Row(const TRights_Row& row);
TRights_Row Decode_Srv_Rights_Row(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Move_Result(const TSrv_Move_Result& result);
TSrv_Move_Result Decode_Srv_Move_Result(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Delete_Result(const TSrv_Delete_Result& result);
TSrv_Delete_Result Decode_Srv_Delete_Result(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_New_Version(const TSrv_New_Version& version);
TSrv_New_Version Decode_Srv_New_Version(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Staff_Save_Result(const TSrv_Staff_Save_Result& result);
TSrv_Staff_Save_Result Decode_Srv_Staff_Save_Result(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Staff_Action_Result(const TSrv_Staff_Action_Result& result);
TSrv_Staff_Action_Result Decode_Srv_Staff_Action_Result(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Staff_Net_Key_Rooms(const TSrv_Staff_Net_Key_Rooms& rooms);
TSrv_Staff_Net_Key_Rooms Decode_Srv_Staff_Net_Key_Rooms(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Staff_Key_Result(const TSrv_Staff_Key_Result& result);
TSrv_Staff_Key_Result Decode_Srv_Staff_Key_Result(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Key_Job(const TSrv_Key_Job& job);
TSrv_Key_Job Decode_Srv_Key_Job(const TSrv_Rec& rec);
// Names without their Named flag are dropped when encoding and again when decoding, so an
// unflagged text never comes out of the decoder.
TSrv_Rec Encode_Srv_Output_Names(const TSrv_Output_Names& names);
TSrv_Output_Names Decode_Srv_Output_Names(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Device_Answer_End(const TSrv_Device_Answer_End& end);
TSrv_Device_Answer_End Decode_Srv_Device_Answer_End(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Linked_Rooms(const TSrv_Linked_Rooms& rooms);
TSrv_Linked_Rooms Decode_Srv_Linked_Rooms(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Hello_Refused(const TSrv_Hello_Refused& refused);
TSrv_Rec Encode_Srv_Message_Box(const TSrv_Message_Box& box);
TSrv_Message_Box Decode_Srv_Message_Box(const TSrv_Rec& rec);

}  // namespace zento

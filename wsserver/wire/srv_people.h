/*
 * Gives the people record templates their QString forms and declares the functions that turn them
 * into records and back. The field tables are bound to QString as well, because a table holds
 * pointers to members of one struct type and cannot serve the same record with another text type.
 * Callers fill a struct and encode it, or decode a received record; the echo pair instead builds
 * its answer straight from request bytes.
 */
#pragma once
// The server records of people (their layouts: srv_people_layout.h), with QString texts,
// and their encoders and decoders.

#include <QString>

#include "wsserver/wire/srv_people_layout.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/wire_text.h"

namespace zento {

using TSrv_Staff = TSrv_Staff_Of<QString>;
using TSrv_Arrival_Group = TSrv_Arrival_Group_Of<QString>;
using TSrv_Arrival_Cust = TSrv_Arrival_Cust_Of<QString>;
using TSrv_PMS_Guest = TSrv_PMS_Guest_Of<QString>;
using TSrv_PMS_Guests = TSrv_PMS_Guests_Of<QString>;
using TSrv_Login_Result = TSrv_Login_Result_Of<QString>;
using TOperator_Entry = TOperator_Entry_Of<QString>;
using TSrv_Operators = TSrv_Operators_Of<QString>;
// Kept apart from Staff_Fields because a deletion carries this part alone.
inline constexpr auto Staff_Head_Fields = Staff_Head_Fields_Of<QString>;
inline constexpr auto Staff_Fields = Staff_Fields_Of<QString>;
inline constexpr auto Arrival_Cust_Record_Fields = Arrival_Cust_Record_Fields_Of<QString>;
// Tables that are templates over the record type itself, such as Arrival_Status_Fields, have no
// alias here; they get the type where they are used.
inline constexpr auto Arrival_Cust_Id_Fields = Arrival_Cust_Id_Fields_Of<QString>;
inline constexpr auto PMS_Guest_Entry_Fields = PMS_Guest_Entry_Fields_Of<QString>;
inline constexpr auto PMS_Guests_Fields = PMS_Guests_Fields_Of<QString>;
inline constexpr auto Login_Result_Fields = Login_Result_Fields_Of<QString>;
inline constexpr auto Operator_Entry_Fields = Operator_Entry_Fields_Of<QString>;
inline constexpr auto Operators_Fields = Operators_Fields_Of<QString>;
inline constexpr auto Operator_Change_Extra_Fields = Operator_Change_Extra_Fields_Of<QString>;

TSrv_Rec Encode_Srv_Staff(const TSrv_Staff& staff);
TSrv_Staff Decode_Srv_Staff(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Arrival_Group(const TSrv_Arrival_Group& group);
TSrv_Arrival_Group Decode_Srv_Arrival_Group(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Arrival_Cust(const TSrv_Arrival_Cust& cust);
TSrv_Arrival_Cust Decode_Srv_Arrival_Cust(const TSrv_Rec& rec);
// Record 8 or 9 that carries a request's group or customer back as it came (the span of
// Arrival_Group_* or Arrival_Cust_*), with a status and an AA.
TSrv_Rec Echo_Arrival_Group(const TReq_Bytes& request, uint8_t status, int32_t aa);
TSrv_Rec Echo_Arrival_Cust(const TReq_Bytes& request, uint8_t status, int32_t aa);
TSrv_Rec Encode_Srv_PMS_Guests(const TSrv_PMS_Guests& guests);
TSrv_PMS_Guests Decode_Srv_PMS_Guests(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_PMS_Guest_Keys(const TSrv_PMS_Guest_Keys& keys);
// Guests has five elements whatever arrived; skip those with PMS_AA 0.
TSrv_PMS_Guest_Keys Decode_Srv_PMS_Guest_Keys(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Clear_PMS_Data(const TSrv_Clear_PMS_Data& clear);
TSrv_Rec Encode_Srv_Extra_Keys(const TSrv_Extra_Keys& keys);
// Entries has one element after a change and 0 to 14 after a list.
TSrv_Extra_Keys Decode_Srv_Extra_Keys(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Login_Result(const TSrv_Login_Result& login);
TSrv_Login_Result Decode_Srv_Login_Result(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Allowed_Commands(const TSrv_Allowed_Commands& commands);
// Returns the ids of one record; the receiver joins the records of a set itself.
TSrv_Allowed_Commands Decode_Srv_Allowed_Commands(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Operators(const TSrv_Operators& operators);
// For OPERATORS_STATE, Entries stays empty and Count is the state, not a number of entries.
TSrv_Operators Decode_Srv_Operators(const TSrv_Rec& rec);

}  // namespace zento

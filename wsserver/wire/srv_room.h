#pragma once
// The server records of rooms and their events (their layouts: srv_room_layout.h), with
// QString texts, and their encoders and decoders.

#include <QString>

#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/srv_room_layout.h"
#include "wsserver/wire/wire_fields.h"
#include "wsserver/wire/wire_text.h"

namespace zento {

using TSrv_Event_Line = TSrv_Event_Line_Of<QString>;
inline constexpr auto Event_Line_Fields = Event_Line_Fields_Of<QString>;
using TSrv_Room = TSrv_Room_Of<QString>;
inline constexpr auto Room_Head_Fields = Room_Head_Fields_Of<QString>;
inline constexpr auto Room_Image_Fields = Room_Image_Fields_Of<QString>;

TSrv_Rec Encode_Srv_Event_Line(const TSrv_Event_Line& line);
TSrv_Event_Line Decode_Srv_Event_Line(const TSrv_Rec& rec);
// Sub-code 4 carries the AA only; sub-code 1 no mask.
TSrv_Rec Encode_Srv_Room(const TSrv_Room& room);
TSrv_Room Decode_Srv_Room(const TSrv_Rec& rec);
// Writes the settings of `output` and its run state as the output record of `rec`.
template <class Output, class Run>
void Put_Output_Record(TSrv_Rec& rec, const Output& output, const Run& run) {
  Put_Fields(rec.Span(), Output_Record_At, Output_Setting_Fields<Output>, output);
  Put_Fields(rec.Span(), Output_Record_At, Output_Run_Fields<Run>, run);
}
TSrv_Rec Encode_Srv_Output_Settings(const TSrv_Output_Settings& settings);
TSrv_Output_Settings Decode_Srv_Output_Settings(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_IO_States(const TSrv_IO_States& states);
TSrv_IO_States Decode_Srv_IO_States(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Family_Room(const TSrv_Family_Room& family);
TSrv_Family_Room Decode_Srv_Family_Room(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Alarm_Sound(const TSrv_Alarm_Sound& sound);
TSrv_Alarm_Sound Decode_Srv_Alarm_Sound(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Room_Counters(const TSrv_Room_Counters& counters);
TSrv_Room_Counters Decode_Srv_Room_Counters(const TSrv_Rec& rec);

}  // namespace zento

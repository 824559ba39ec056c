#pragma once
// The automations page of the workstation's room window over plain values: the station's
// output-sheet rules fed with the output records of cur_room_data, the block each sheet
// saves, the switch request and its answer, the log line of a saved output, and the rooms
// the group copy lists.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "core/edits/room_image.h"
#include "roomwindows/room_outputs_rules.h"
#include "workstation/ws_model.h"
#include "wsserver/wire/srv_room.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

// The output record n (1..9) as the station sent it.
TSrv_Output Cur_Output_Record(const TCur_Room_Data& data, int n);
TOutput_Fields Cur_Output_Fields(const TCur_Room_Data& data, int n);

// The block a sheet saves: the station's save rule over the stored fields, in the
// upload's form (whole minutes; the station keeps the stored seconds of unchanged ones).
TRoom_Output_Block Output_Block_Of_Sheet(const TOutput_Sheet& sheet, const TOutput_Fields& stored, bool follow_offered);

// Request 9/6: output n (1..9) on or off, every other output left as it is.
TReq_Bytes Output_Switch_Request(int32_t room_aa, int n, bool on);
// Message 1618 is this room's answer: a room AA other than 0 and the window's.
inline bool Output_Answer_For(int32_t room_aa, uintptr_t wparam) {
  return wparam != 0 && static_cast<int32_t>(wparam) == room_aa;
}
// Bits 0..8 of 1618's lParam, or of the room's IO-on mask.
std::array<bool, 9> Output_States_Of_Bits(int64_t bits);

// "IO n: " + the checked radio's caption, or "** none checked **".
QString Output_Log_Line(int n, int radio, int language);

// The rooms of the group copy: every room (kind 0) of the model, in room-number order.
struct TGroup_Copy_Room {
  int32_t AA = 0;
  QString Number_Text;
  bool Is_Virtual = false;
};
std::vector<TGroup_Copy_Room> Group_Copy_Rooms();

}  // namespace zento::ws

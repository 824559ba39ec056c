/*
 * Turns the room window's plain values into output records, save blocks, requests and texts,
 * without touching a widget. A received record is decoded into fields, and those fields together
 * with the edited sheet give the block to save.
 */
#include "workstation/roomwindow/form_a_room_cs_outputs_logic.h"

#include <algorithm>
#include <mutex>

#include "core/edits/output_block_of.h"
#include "people/staff_list_rules.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_rec.h"

namespace zento::ws {

TSrv_Output Cur_Output_Record(const TCur_Room_Data& data, int n) {
  // An n outside 1..Outputs gives a default record. Otherwise the raw bytes are laid into a
  // settings message at the record's offset, so the ordinary message decoder can read them.
  if (n < 1 || n > Outputs) return {};
  TSrv_Rec rec(SRV_OUTPUT_SETTINGS);
  const auto& record = data.IO_Records[static_cast<std::size_t>(n - 1)];
  std::copy(record.begin(), record.end(), rec.Span().begin() + static_cast<std::ptrdiff_t>(Output_Record_At));
  return Decode_Srv_Output_Settings(rec).Record;
}

TOutput_Fields Cur_Output_Fields(const TCur_Room_Data& data, int n) {
  return Output_Fields_Of_Record(Cur_Output_Record(data, n));
}

TRoom_Output_Block Output_Block_Of_Sheet(const TOutput_Sheet& sheet, const TOutput_Fields& stored, bool follow_offered) {
  return Output_Block_Of_Record(Output_Save_Of(sheet, stored, follow_offered).Fields);
}

TReq_Bytes Output_Switch_Request(int32_t room_aa, int n, bool on) {
  TSet_Outputs_Req request;
  request.Room_AA = room_aa;
  // For output 3 on, only index 2 gets its flag and state 1; the rest keep -1. An n out of range
  // flags nothing.
  request.States.fill(-1);
  if (n >= 1 && n <= Outputs) {
    request.Flags[static_cast<std::size_t>(n - 1)] = true;
    request.States[static_cast<std::size_t>(n - 1)] = on ? 1 : 0;
  }
  return Encode_Set_Outputs(request);
}

std::array<bool, 9> Output_States_Of_Bits(int64_t bits) {
  std::array<bool, 9> states{};
  // Bits of 5 (binary 101) set entries 0 and 2.
  for (std::size_t i = 0; i < states.size(); ++i) states[i] = (bits >> i) & 1;
  return states;
}

QString Output_Log_Line(int n, int radio, int language) {
  const QString caption = Output_Radio_Caption(radio, language);
  return QStringLiteral("IO %1: ").arg(n) + (caption.isEmpty() ? QStringLiteral("** none checked **") : caption);
}

std::vector<TGroup_Copy_Room> Group_Copy_Rooms() {
  std::vector<TGroup_Copy_Room> rooms;
  {
    // Held only while the values are copied out; the sort below works on the copies.
    std::lock_guard<std::recursive_mutex> lock(Rooms_List.Lock);
    for (const auto& room : Rooms_List.Items)
      if (room->XPORT_TYPE == 0)
        rooms.push_back({room->AA, Room_Number_Text(room.get()), room->State(DS_IS_VIRTUAL)});
  }
  std::stable_sort(rooms.begin(), rooms.end(), [](const TGroup_Copy_Room& a, const TGroup_Copy_Room& b) {
    return Compare_Room_Order(a.Number_Text, b.Number_Text) < 0;
  });
  return rooms;
}

}  // namespace zento::ws

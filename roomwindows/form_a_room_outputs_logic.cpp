/*
 * Turns output rules between the shapes used by stored channels, the sheets and the edit layer,
 * and carries out hand switching, the group's room list and the copy of rules between rooms. A
 * sheet's fields pass through a temporary channel record to become the block that is written back.
 * Hand switching changes the live room first and then sends through the hook in
 * Room_Outputs_Station, which may be empty. Copying gathers the target numbers and gives them to
 * the edit layer with a caller that carries the same hook.
 */
#include "roomwindows/form_a_room_outputs_logic.h"

#include <QSet>

#include <algorithm>
#include <mutex>

#include "core/edits/room_edit.h"
#include "core/edits/room_list_edits.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/services/debug_log.h"
#include "roomwindows/form_copy_to_logic.h"
#include "roomwindows/room_pickers_rules.h"

namespace zento {

TRoom_Outputs_Station Room_Outputs_Station;

namespace {

// The rooms whose kind-9 outputs were reported as saved manual, once each.
QSet<int32_t> kind_9_logged;

}  // namespace

TOutput_Fields Output_Fields_Of(const TIO_Channel& io) { return Output_Fields_Of_Record(io); }

TRoom_Output_Block Output_Block_Of_Save(const TOutput_Fields& fields) {
  TIO_Channel io;
  io.IO_KIND = fields.IO_KIND;
  io.IO_OPEN_AT = fields.IO_OPEN_AT;
  io.IO_CLOSE_AT = fields.IO_CLOSE_AT;
  io.IO_TIMER_EFFECTIVE = fields.IO_TIMER_EFFECTIVE;
  // The cast narrows to 16 bits: a value outside -32768 to 32767 would come out changed.
  io.IO_OPEN_MINUTES = static_cast<int16_t>(fields.IO_OPEN_MINUTES);
  io.IO_THERMO_KIND = fields.IO_THERMO_KIND;
  io.IO_THERMO_LIMIT = static_cast<int16_t>(fields.IO_THERMO_LIMIT);
  io.IO_THERMO_LIMIT1 = static_cast<int16_t>(fields.IO_THERMO_LIMIT1);
  io.IO_THERMO_LIMIT2 = static_cast<int16_t>(fields.IO_THERMO_LIMIT2);
  io.IO_THERMO_EFFECTIVE = fields.IO_THERMO_EFFECTIVE;
  io.IO_THERMO_OLD_STYLE = fields.IO_THERMO_OLD_STYLE;
  io.IO_THERMO_ONLY_RENTED = fields.IO_THERMO_ONLY_RENTED;
  io.IO_STOP_BY_DOOR = fields.IO_STOP_BY_DOOR;
  io.IO_STOP_BY_BALKON = fields.IO_STOP_BY_BALKON;
  io.IO_THERMO_FOLLOWME_IO9 = fields.IO_THERMO_FOLLOWME_IO9;
  io.IO_PREPAY_ACTIVE = fields.IO_PREPAY_ACTIVE;
  io.IO_PRE_WAIT = fields.IO_PRE_WAIT;
  io.IO_PRE_EXEC = fields.IO_PRE_EXEC;
  io.IO_PRE_OPEN_AT = fields.IO_PRE_OPEN_AT;
  io.IO_PRE_CLOSE_AT = fields.IO_PRE_CLOSE_AT;
  io.IO_KEY_KIND = fields.IO_KEY_KIND;
  io.IO_KEY_DELAY = static_cast<int16_t>(fields.IO_KEY_DELAY);
  io.IO_MULTI_FLAG = static_cast<int16_t>(fields.IO_MULTI_FLAG);
  TRoom_Output_Block block = Output_Block_Of(io);
  // The seconds as saved: a spin the operator did not move keeps what was stored.
  block.Pre_Wait_Seconds = fields.IO_PRE_WAIT;
  block.Pre_Exec_Seconds = fields.IO_PRE_EXEC;
  return block;
}

bool Switch_Room_Output(TRoom& room, int n, bool on) {
  if (n < 1 || n > IO_Channel_Count || room.THREAD == nullptr) return false;
  TIO_States states;
  states.fill(IO_WANT_KEEP);
  // n counts from 1 and the arrays from 0, so output 3 is index 2 here and in room.IO.
  states[static_cast<std::size_t>(n - 1)] = on ? IO_WANT_ON : IO_WANT_OFF;
  {
    // The lock covers just the rule change and is released before the send, so the hook does not
    // run while this function holds it.
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    room.IO[static_cast<std::size_t>(n - 1)].IO_KIND = IO_KIND_UNUSED;
  }
  if (Room_Outputs_Station.Send_IO_States) Room_Outputs_Station.Send_IO_States(&room, states);
  return true;
}

void Log_Kind_9_Saved(const TRoom& room, const std::array<uint8_t, 9>& kinds_at_open,
                      const std::array<TOutput_Sheet, 9>& sheets) {
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (kinds_at_open[i] != 9 || sheets[i].Radio != Radio_None) continue;
    // The set is keyed by room, so a second kind-9 output of the same room, or a later save of it,
    // ends the scan without another line.
    if (kind_9_logged.contains(room.AA)) return;
    kind_9_logged.insert(room.AA);
    Debug_Line(QStringLiteral("%1: an output of associated rooms (kind 9) has no rule of the room window"
                              " and is saved as a switch (IO%2)")
                   .arg(room.TITLE)
                   .arg(i + 1),
               room.AA, 0);
    return;
  }
}

QList<TGroup_Room> Group_Rooms() {
  QList<TGroup_Room> rooms;
  {
    // The guard is held just while plain values are copied out; the sort and the callers then work
    // on copies, and no TRoom pointer leaves this block.
    TRoomList::ListGuard guard(Rooms_List);
    for (const TRoom* room : guard.list()) {
      if (room->XPORT_TYPE != XPORT_ROOM) continue;
      rooms.append({room->AA, room->ROOM_NAME, Get_Room_Number_Str(room), room->IS_VIRTUAL});
    }
  }
  // A stable sort keeps rooms that compare as equal in their list order.
  std::stable_sort(rooms.begin(), rooms.end(),
                   [](const TGroup_Room& a, const TGroup_Room& b) { return Room_Sorts_Before(a.Number, b.Number); });
  return rooms;
}

TEdit_Caller Room_Outputs_Caller() {
  TEdit_Caller caller = Room_Window_Caller();
  caller.Send_IO_States = Room_Outputs_Station.Send_IO_States;
  return caller;
}

TEdit_Result Copy_Room_Outputs(const TRoom& source, const std::vector<int32_t>& targets, bool to_all,
                               const std::array<bool, 9>& switches) {
  std::vector<int32_t> aas;
  if (to_all) {
    // With to_all the given targets are ignored, and the source room is left out of the list.
    for (const TGroup_Room& room : Group_Rooms())
      if (room.AA != source.AA) aas.push_back(room.AA);
  } else {
    aas = targets;
  }
  return Copy_Output_Rules(source.AA, aas, Room_Outputs_Caller(), &switches);
}

}  // namespace zento

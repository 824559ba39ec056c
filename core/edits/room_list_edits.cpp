/*
 * Applies one edit to a whole list of rooms, or hand-switched outputs to one room, and answers
 * whether it was refused, changed something or changed nothing. The single-column edits pass three
 * small functions (differs, set, save) to Set_Listed_Rooms, which walks the list for them. List
 * edits check the operator's rights over the complete list before touching the first room, so a
 * refusal leaves no half-done edit. The two output edits also build one wanted state per output
 * and hand it to the caller's Send_IO_States.
 */
#include "core/edits/room_list_edits.h"

#include <QString>

#include <algorithm>
#include <mutex>

#include "core/keys/fac_flags.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_columns.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/services/data_module.h"
#include "core/services/main_window.h"
#include "core/settings.h"
#include "platform/date_time.h"

namespace zento {

namespace {

// The refusal of a list edit whose records need a right the operator lacks.
TEdit_Result List_Refusal(int right) {
  return Refused_Edit(QStringLiteral("the operator lacks right ") + QString::number(right) +
                      QStringLiteral(" for a room of the list"));
}

// One column of every listed room: set where it differs, then saved (and announced).
template <class Differs, class Set, class Save>
TEdit_Result Set_Listed_Rooms(const std::vector<int32_t>& aas, const TEdit_Caller& caller, bool announce,
                              Differs differs, Set set, Save save) {
  // Missing_Edit_Right answers 0 for "nothing missing", so any other value is both the condition
  // and the right named in the refusal.
  if (const int right = Missing_Edit_Right(aas, caller)) return List_Refusal(right);
  TEdit_Result result;
  bool changed = false;
  TDataModuleService* data = Data_Module();
  for (TRoom* room : Rooms_Of_List(aas)) {
    // Rooms that already hold the value are neither saved nor announced; if that is so for the
    // entire list, changed stays false.
    if (!differs(*room)) continue;
    set(*room);
    changed = true;
    if (data) save(*data, room);
    if (announce) Announce(result, room, CHANGED_NAMES);
  }
  result.Outcome = Outcome_Of(changed);
  return result;
}

}  // namespace

// Keeps the order of first appearance. Duplicates are found by record pointer: AAs 7, 0, 7, 9 with
// room 9 as `except` give room 7 alone.
std::vector<TRoom*> Rooms_Of_List(const std::vector<int32_t>& aas, const TRoom* except) {
  std::vector<TRoom*> rooms;
  for (const int32_t aa : aas) {
    TRoom* room = aa > 0 ? Get_Room_By_AA(aa) : nullptr;
    if (room != nullptr && room != except && std::find(rooms.begin(), rooms.end(), room) == rooms.end())
      rooms.push_back(room);
  }
  return rooms;
}

int Missing_Edit_Right(const std::vector<int32_t>& aas, const TEdit_Caller& caller) {
  // A caller without Holds is not checked at all.
  if (!caller.Holds) return 0;
  // An empty list still needs the room right, so an operator without it gets a refusal, not
  // "unchanged".
  if (aas.empty()) return caller.May(RIGHT_EDIT_ROOM) ? 0 : int{RIGHT_EDIT_ROOM};
  for (const int32_t aa : aas) {
    const TRoom* room = aa > 0 ? Get_Room_By_AA(aa) : nullptr;
    const int right = Edit_Right_Of_Kind(room != nullptr ? int{room->XPORT_TYPE} : int{XPORT_ROOM});
    if (!caller.May(right)) return right;
  }
  return 0;
}

TEdit_Result Copy_Output_Rules(int32_t source_aa, const std::vector<int32_t>& target_aas, const TEdit_Caller& caller,
                               const std::array<bool, 9>* switches) {
  const TRoom* source = Get_Room_By_AA(source_aa);
  if (source == nullptr) return {};
  std::vector<int32_t> all = target_aas;
  // The source is only read, yet its kind of record needs the right too.
  all.push_back(source_aa);
  if (const int right = Missing_Edit_Right(all, caller)) return List_Refusal(right);
  TEdit_Result result;
  TDataModuleService* data = Data_Module();
  const std::vector<TRoom*> targets = Rooms_Of_List(target_aas, source);
  for (TRoom* target : targets) {
    TIO_States states;
    // Outputs that do not become manual below stay at "keep", so the send does not switch them.
    states.fill(IO_WANT_KEEP);
    // Held over all the outputs of one target, so code taking the same lock does not meet a
    // half-copied set of rules.
    std::unique_lock<std::recursive_mutex> outputs(Outputs_Lock());
    for (int n = 1; n <= IO_Count; ++n) {
      const auto i = static_cast<std::size_t>(n - 1);
      TIO_Channel& io = target->IO[i];
      // Read before the copy overwrites it; the restart below depends on the comparison.
      const uint8_t old_kind = io.IO_KIND;
      Copy_Output_Rules(source->IO[i], io, n);
      // The kind tested is the one just copied. With source output 3 manual, its IO_ON true and no
      // switches given, states[2] becomes IO_WANT_ON.
      if (io.IO_KIND == IO_KIND_UNUSED) {
        const bool on = switches ? (*switches)[i] : source->IO[i].IO_ON;
        states[i] = on ? IO_WANT_ON : IO_WANT_OFF;
      }
      if (io.IO_KIND != old_kind) {
        // A new rule starts from the beginning: its run state and countdowns.
        io.PRE_EXEC_MS = io.IO_PRE_EXEC * 1000;
        // The live lock is taken inside the outputs lock; code that needs both must keep this
        // order or risk a deadlock.
        auto live = target->Lock_Live();
        TIO_Run& run = live->IO_RUN[i];
        // Clears the entire run record, so the wait fields must be filled after it. An IO_PRE_WAIT
        // of 90 then gives PRE_WAIT_MS 90000.
        run = TIO_Run{};
        run.PRE_WAIT_MS = io.IO_PRE_WAIT * 1000;
        run.PRE_WAIT_TICK = Get_Tick_Count();
        live->MULTI_IO_COUNT[i].fill(0);
      }
    }
    // Released by hand so that the saves and the send run without the lock.
    outputs.unlock();
    if (data) {
      data->Save_Room(target);
      data->Save_Room_IOs(target, 0);
    }
    if (caller.Send_IO_States) caller.Send_IO_States(target, states);
  }
  if (Settings.MON_IO) Main_Window().Repaint_Room_Grid();
  // Having a target is enough to count as changed, even when its rules already matched the
  // source's.
  result.Outcome = Outcome_Of(!targets.empty());
  return result;
}

TEdit_Result Set_Rooms_Key_Options(int32_t word, const std::vector<int32_t>& aas, const TEdit_Caller& caller,
                                   bool with_key_type) {
  // Works out the FAC1 a room should end with, starting from its own value so that other bits
  // survive. Both the comparison and the assignment use it, so they cannot disagree.
  const auto options_of = [word, with_key_type](const TRoom& room) {
    int32_t fac = room.FAC1();
    Set_FAC_Flag(fac, Wheelchair_Flag, Test_FAC_Flag(word, Wheelchair_Flag));
    // The key types 9..12 are one field: the word's type is taken.
    for (int flag = First_Key_Type_Flag; with_key_type && flag <= Last_Key_Type_Flag; ++flag)
      if (Test_FAC_Flag(word, flag)) Set_FAC_Flag(fac, flag, true);
    // Copied in both directions: a flag clear in the word is cleared in the room.
    for (int flag = 1; flag <= 8; ++flag) Set_FAC_Flag(fac, flag, Test_FAC_Flag(word, flag));
    return fac;
  };
  return Set_Listed_Rooms(
      aas, caller, true, [&](const TRoom& room) { return options_of(room) != room.FAC1(); },
      [&](TRoom& room) { room.FAC1() = options_of(room); },
      [](TDataModuleService& data, TRoom* room) { data.Save_Room(room); });
}

// The room stores its floor in 16 bits, so the value must lie within -32768..32767.
TEdit_Result Set_Rooms_Floor(int32_t floor, const std::vector<int32_t>& aas, const TEdit_Caller& caller) {
  return Set_Listed_Rooms(
      aas, caller, true, [floor](const TRoom& room) { return room.OROFOS != floor; },
      [floor](TRoom& room) { room.OROFOS = static_cast<int16_t>(floor); },
      [](TDataModuleService& data, TRoom* room) { data.Save_Room_Orofos(room); });
}

TEdit_Result Set_Rooms_PMS_Enabled(bool enabled, const std::vector<int32_t>& aas, const TEdit_Caller& caller) {
  return Set_Listed_Rooms(
      aas, caller, true, [enabled](const TRoom& room) { return room.PMS_ENABLED != enabled; },
      [enabled](TRoom& room) { room.PMS_ENABLED = enabled; },
      [](TDataModuleService& data, TRoom* room) { data.Save_Room_PMS_Enabled(room); });
}

// Offsets are compared exactly, without a tolerance: 0.5 against 0.5001 counts as a change.
TEdit_Result Set_Rooms_Temp_Offset(double offset, const std::vector<int32_t>& aas, const TEdit_Caller& caller,
                                   bool announce) {
  return Set_Listed_Rooms(
      aas, caller, announce, [offset](const TRoom& room) { return room.TEMP_OFS != offset; },
      [offset](TRoom& room) { room.TEMP_OFS = offset; },
      [](TDataModuleService& data, TRoom* room) { data.Save_Room_Temp_Ofs(room); });
}

TEdit_Result Set_Room_Outputs(int32_t room_aa, const std::array<bool, 9>& flags, const std::array<int32_t, 9>& states,
                              const TEdit_Caller& caller) {
  TRoom* room = Get_Room_By_AA(room_aa);
  if (room == nullptr) return {};
  if (!caller.May(Edit_Right_Of_Kind(room->XPORT_TYPE)))
    return Refused_Edit(QStringLiteral("the operator may not switch the outputs of ") + room->TITLE);
  TIO_States wanted;
  wanted.fill(IO_WANT_KEEP);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (!flags[i]) continue;
    wanted[i] = states[i];
    // Only off and on take the output away from its rule; another value goes into the wanted
    // states but leaves the kind alone.
    if (wanted[i] == IO_WANT_OFF || wanted[i] == IO_WANT_ON) room->IO[i].IO_KIND = IO_KIND_UNUSED;
  }
  if (caller.Send_IO_States) caller.Send_IO_States(room, wanted);
  TEdit_Result result;
  result.Outcome = TEdit_Outcome::Applied;
  return result;
}

}  // namespace zento

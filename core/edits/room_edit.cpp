/*
 * Carries the fields of a room edit into the room, its outputs, its twin, its family and the
 * shared alarm settings. Apply_Room_Edit runs the helpers in a fixed order: it first compares the
 * old room with the edit to find out what kind of change this is, then overwrites the fields, and
 * then acts on the check-out, the twin link and the interfaces. TRoom_Edit_State carries these
 * early findings to the later steps, which can no longer read them from the room. TEdit_Result
 * gathers the announced changes, and Save_Edited_Room stores the finished room last.
 */
#include "core/edits/room_edit.h"

#include <QString>

#include <cmath>
#include <memory>
#include <mutex>

#include "core/edits/output_block_of.h"
#include "core/events/event_codes.h"
#include "core/events/gegonos.h"
#include "core/frames/packeto.h"
#include "core/guests/pms_guests.h"
#include "core/guests/pms_guests_clear.h"
#include "core/guests/staff_keys.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_slots.h"
#include "core/language.h"
#include "core/link_settings.h"
#include "core/notices/wake_up.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/room_window_ref.h"
#include "core/rooms/twin_rooms.h"
#include "core/routines/text_routines.h"
#include "core/services/data_module.h"
#include "core/services/debug_log.h"
#include "core/services/device_link.h"
#include "core/services/main_window.h"
#include "core/services/pms_interfaces.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "platform/cp1253.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

constexpr int16_t Time_Control_On = Output_Time_Control_On;
constexpr int16_t Time_Control_Interval = Output_Time_Control_Interval;

// The command a vacated room gets when the hotel marks vacated rooms dirty: dirty (1),
// asked by the station itself, no order flag.
constexpr uint8_t Vacated_Dirty = 1;

// Rounds to two decimals: 21.504 becomes 2150.4, then 2150, then 21.5.
double Room_Edit_Round2(double value) { return std::round(value * 100.0) / 100.0; }

// What the edit found and decided on its way, for the steps after.
struct TRoom_Edit_State {
  TRoom* Room = nullptr;
  // Taken before the edit's flag is written; Save_Edited_Room compares the two to choose between a
  // normal and a full announcement.
  bool Was_Virtual = false;
  bool Was_Virtual_Parent = false;
  // The room has a staff key: its name and let state stay as they are, and no check-in or
  // check-out is recorded.
  bool Staff_Owner = false;
  bool PMS_Owned = false;  // the PMS link owns the room's tenant
  // Stays false for a room the PMS link owns, so that Notify_Other_Interfaces sends nothing for
  // it.
  bool Tenant_Set = false;
  bool Tenant_Cleared = false;
  // Unlike Tenant_Cleared this is set for a PMS-owned room too, since the note and the wake-up
  // call must go in either case.
  bool Checked_Out = false;
  bool Guest_Changed = false;
  // Null means that the room ends the edit without a twin.
  TRoom* Wanted_Twin = nullptr;
};

// The hotel's high-temperature alarm settings, which every room window shows; the
// workstations hear of a change with the hotel record, as from the settings window.
void Apply_Alarm_Settings(const TRoom_Edit& edit) {
  TDataModuleService* data = Data_Module();
  bool changed = false;
  if (Settings.ZESTO_SHOW != edit.ZESTO_SHOW) {
    Settings.ZESTO_SHOW = edit.ZESTO_SHOW;
    if (data) data->Set_Int_Var(QStringLiteral("ZESTO_SHOW"), edit.ZESTO_SHOW ? 1 : 0);
    changed = true;
  }
  // Compared at two decimals, so that 38.001 against 38.0 is no change and causes neither a write
  // nor a message to the workstations.
  if (Room_Edit_Round2(Settings.ZESTO_ORIO) != Room_Edit_Round2(edit.ZESTO_ORIO)) {
    Settings.ZESTO_ORIO = edit.ZESTO_ORIO;
    if (data) data->Set_Float_Var(QStringLiteral("ZESTO_ORIO"), edit.ZESTO_ORIO);
    changed = true;
  }
  if (!changed) return;
  // The connection threads read the alarm settings from the published snapshot.
  Publish_Link_Settings();
  if (Settings.TEMP_SHOW) PostMessage(mainWindowHandle(), WM_REPAINT_ALARMS, 0, 0);
  PostMessage(mainWindowHandle(), WM_HOTEL_KEYS_TO_CLIENTS, 0, 0);
}

// The check-in, check-out and renaming events, in one transaction.
void Save_Room_Events(TRoom* room, const TRoom_Edit& edit, bool staff_owner, const QString& trimmed,
                      bool name_now_empty) {
  // The room must still hold its old name and number here: the events are found by comparing them
  // with the edit. One tenant's name replaced by another's gives neither a vacant nor a let event.
  auto events = std::make_unique<TGegonos_List>();
  if (!staff_owner) {
    if (!room->CUSTOMER_NAME.isEmpty() && name_now_empty)
      events->append(New_Gegonos(room->AA, EV_VACANT, room->CUSTOMER_NAME, QString(), room->CUSTOMER_NAME, 0));
    else if (room->CUSTOMER_NAME.isEmpty() && !trimmed.isEmpty())
      events->append(New_Gegonos(room->AA, EV_LET, trimmed, QString(), trimmed, 0));
  }
  // RLETTER is a char in the room, which may be signed; without the cast a letter byte above 127
  // would be negative and never equal the edit's value.
  if (room->ROOM_NAME != edit.ROOM_NAME || static_cast<uint8_t>(room->RLETTER) != edit.RLETTER)
    events->append(New_Gegonos(room->AA, EV_ROOM_RENAMED,
                               Old_Number_Text(*room, Data_Text_Language(Settings.DATA0_LANG)), QString(),
                               Old_Number_Text(*room, Data_Text_Language(Settings.DATA1_LANG)), 0));
  // The list leaves the unique_ptr here, so each branch below must dispose of it: handed to the
  // data module, or freed when there is none.
  TGegonos_List* list = events.release();
  if (TDataModuleService* data = Data_Module()) data->Save_Gegonos_List(list);
  else Free_Gegonos_List(list);
}

// A pre-run wait or run travels in whole minutes: the seconds the window kept, else the
// stored seconds while the minutes sent are theirs (90 s stays 90 s), else the minutes.
int32_t Pre_Run_Seconds(int32_t seconds, int32_t minutes, int32_t stored) {
  // A negative number of seconds means that the sender gave only minutes. With 90 s stored, 1
  // minute keeps the 90 s and 2 minutes give 120 s.
  if (seconds >= 0) return seconds;
  if (minutes == stored / 60) return stored;
  return minutes * 60;
}

// The output number n counts from 1, the arrays from 0. The caller holds Outputs_Lock.
void Apply_Output_Block(TRoom* room, int n, const TRoom_Output_Block& block) {
  TIO_Channel& io = room->IO[n - 1];
  // Read before the flags word is replaced at the end; it tells a time control being switched on
  // from one that was on already.
  const bool was_started = (io.IO_PREPAY_ACTIVE & Time_Control_On) != 0;
  // The first set flag wins: index 0 gives kind 1, index 4 gives kind 5, and index 5 gives kind 6
  // or the magnetic trap. With no flag set the output is unused, unless the block says multi.
  io.IO_KIND = IO_KIND_UNUSED;
  for (int i = 0; i < static_cast<int>(block.Kind_Flags.size()); ++i)
    if (block.Kind_Flags[static_cast<std::size_t>(i)]) {
      // The input radio is the magnetic trap (7) with a magnetic variant.
      io.IO_KIND = i == 5 && block.Magnetic_Variant != 0 ? uint8_t{IO_KIND_MAGNETIC_TRAP} : static_cast<uint8_t>(i + 1);
      break;
    }
  if (io.IO_KIND == IO_KIND_UNUSED && block.Multi_Kind) io.IO_KIND = IO_KIND_MULTI;
  // For other kinds the stored multi flag is left as it was.
  if (io.IO_KIND == IO_KIND_MULTI) io.IO_MULTI_FLAG = block.Multi_Flag;
  io.IO_KEY_KIND = Key_Kind_Of_Bits(block.Key_A, block.Key_B);
  io.IO_OPEN_AT = block.Open_At;
  io.IO_CLOSE_AT = block.Close_At;
  io.IO_OPEN_MINUTES = block.Open_Minutes;
  io.IO_THERMO_LIMIT = block.Thermo_Limit;
  // The block holds this value inverted: 1 there is kind 0 here, the reverse of what
  // Output_Block_Of_Record does.
  io.IO_THERMO_KIND = block.Thermo_Kind_Inverted != 0 ? 0 : 1;
  io.IO_KEY_DELAY = block.Key_Delay;
  io.IO_TIMER_EFFECTIVE = block.Timer_Effective;
  io.IO_THERMO_EFFECTIVE = block.Thermo_Effective;
  io.IO_STOP_BY_DOOR = block.Stop_By_Door;
  io.IO_STOP_BY_BALKON = block.Stop_By_Balcony;
  // The last argument is the value stored so far, so it must be read in the same step that
  // replaces it.
  io.IO_PRE_WAIT = Pre_Run_Seconds(block.Pre_Wait_Seconds, block.Pre_Wait_Minutes, io.IO_PRE_WAIT);
  io.IO_PRE_EXEC = Pre_Run_Seconds(block.Pre_Exec_Seconds, block.Pre_Exec_Minutes, io.IO_PRE_EXEC);
  io.IO_PRE_OPEN_AT = block.Pre_Open_At;
  io.IO_PRE_CLOSE_AT = block.Pre_Close_At;
  io.IO_THERMO_ONLY_RENTED = block.Thermo_Only_Rented;
  io.IO_THERMO_OLD_STYLE = block.Thermo_Old_Style;
  io.IO_THERMO_LIMIT1 = block.Thermo_Limit1;
  io.IO_THERMO_LIMIT2 = block.Thermo_Limit2;
  io.IO_THERMO_FOLLOWME_IO9 = block.Follow_Me_IO9;
  // The other bits are taken as sent; only the two time control bits are settled here. A word of
  // 0x31 with Start_Timers and a pre-run variant of 1 loses 0x20 and ends as 0x11; without
  // Start_Timers it loses only 0x10 and ends as 0x21.
  int16_t flags = block.Flags_Word;
  if (block.Start_Timers) {
    if (block.Pre_Run_Variant) flags &= static_cast<int16_t>(~Time_Control_Interval);
    else flags |= Time_Control_Interval;
    // Saving a room whose time control was already on must not start its countdowns afresh.
    if (!was_started) {
      // A time control switched on now starts its countdowns.
      io.PRE_EXEC_MS = io.IO_PRE_EXEC * 1000;
      // The wait countdown is part of the live state, which has its own lock. Seconds become
      // milliseconds, 90 giving 90000, with the present tick stored beside them.
      auto live = room->Lock_Live();
      live->IO_RUN[n - 1].PRE_WAIT_MS = io.IO_PRE_WAIT * 1000;
      live->IO_RUN[n - 1].PRE_WAIT_TICK = Get_Tick_Count();
    }
    flags |= Time_Control_On;
  } else {
    flags &= static_cast<int16_t>(~Time_Control_On);
  }
  io.IO_PREPAY_ACTIVE = flags;
}

void Apply_Key_Flags(TRoom* room, const TRoom_Edit& edit) {
  // A reference, so that the flag changes below land in the room itself.
  int32_t& fac = room->FAC1();
  // Tests the old flag and so must come before it is set. When the wheelchair flag is newly
  // switched on, the input and alarm state left from before is cleared.
  if (edit.Wheelchair && !Test_FAC_Flag(fac, Wheelchair_Flag)) {
    auto live = room->Lock_Live();
    Clear_AMEA_Input(live->LAST_Z[3]);
    live->AMEA_ALARM = false;
    live->AMEA_ALARM_CANCELLED = false;
  }
  Set_FAC_Flag(fac, Wheelchair_Flag, edit.Wheelchair);
  // Key types 2, 3 and 4 are flags 10, 11 and 12; another value falls back to the first key type.
  const int key_type_flag = edit.Key_Type >= 2 && edit.Key_Type <= 4 ? 8 + edit.Key_Type : First_Key_Type_Flag;
  Set_FAC_Flag(fac, key_type_flag, true);  // one field: the other key types are cleared
  for (int flag = 1; flag <= 8; ++flag) Set_FAC_Flag(fac, flag, edit.Key_Flags[static_cast<std::size_t>(flag - 1)]);
}

// The check-out of a room whose tenant the edit cleared.
void Vacate(TRoom* room, const TEdit_Caller& caller) {
  TDataModuleService* data = Data_Module();
  // Comes before the room's own fields are emptied: the workstations are told, then the guests'
  // keys go while the guest list is still there, then the list and the stored customers.
  if (Room_Has_PMS_Guests(room, 1)) {
    if (TWorkstationPushService* push = caller.Push())
      push->Send_PMS_Room_Erase_To_Client(room->AA, PMS_ROOM_ERASED_BY_STATION, Who_Ref{});
    Clear_Room_PMS_Guest_Keys(room);
    Clear_Room_PMS_Guests(room, true);
    if (data) {
      data->Delete_Room_PMS_Custs(room->AA);
      // The twin's stored customers go too, as a pair shares one guest list. The pointer must
      // agree with TWIN_AA before the number is used.
      if (room->TWIN_AA != 0 && room->TWIN != nullptr && room->TWIN->AA == room->TWIN_AA)
        data->Delete_Room_PMS_Custs(room->TWIN_AA);
    }
  }
  if (Settings.ADEL_KEY == 1) Erase_Room_Keys(room, false, true);
  room->ATOMA = 0;
  // The dirty command is sent only to a real room that is not yet marked for cleaning and has a
  // connection thread.
  if (Settings.AFT_VACANT && !room->IS_VIRTUAL && !room->NEED_CLEAN && room->THREAD != nullptr)
    if (TDeviceLinkService* link = Device_Link()) link->Send_Dirty(room, Vacated_Dirty, DIRTY_BY_AUTOMATIC, 0);
  // Apply_Room_Edit has already copied the edit's dates into the room; they are emptied here, so
  // this must run after that copy.
  room->HMERA_RENTED = 0;
  room->HMERA_TO_FREE = 0;
  if (room->WAKE_UP != nullptr) Main_Window().Remove_Wakeup(room);
}

void Apply_Wake_Up(TRoom* room, const TRoom_Edit& edit) {
  if (!edit.Wake_Up) {
    if (room->WAKE_UP != nullptr) Main_Window().Remove_Wakeup(room);
    return;
  }
  // An existing record is reused, so the room appears only once in Wake_Up_List.
  if (room->WAKE_UP == nullptr) {
    room->WAKE_UP = New_Wake_Up_Rec();
    room->WAKE_UP->ROOM = room;
    Wake_Up_List.append(room->WAKE_UP);
  }
  TWake_Up_Rec* wake = room->WAKE_UP;
  wake->DAILY = edit.Wake_Daily;
  // The whole part of the number is the day and the fraction is the time: a date of 45000.3 with a
  // time of 0.25 gives 45000.25, six in the morning of that day. A daily call takes today as its
  // day.
  wake->HMERA_ORA =
      (edit.Wake_Daily ? Date() : std::floor(edit.Wake_Date)) + (edit.Wake_Time - std::floor(edit.Wake_Time));
  wake->MSG = Cp1253_Decode(edit.Wake_Message).left(25);
  // The time may have moved, or a record may have been added at the end, so the list is put in
  // order again before the window refreshes.
  Sort_Wake_Up_List();
  PostMessage(mainWindowHandle(), WM_WAKEUP_REFRESH, 2, 0);
}

// The first PMS guest of the room takes the room's tenant and dates (memory only), when
// the edit moved them.
void Follow_First_PMS_Guest(TRoom* room) {
  if (!Room_Has_PMS_Guests(room, 1)) return;
  TPMS_Guest* first = room->PMS_GUESTS->Guests.front().get();
  if (first == nullptr) return;
  // The dates decide: when both are equal the guest record is left alone, its name included.
  if (first->HMERA_RENTED == room->HMERA_RENTED && first->HMERA_TO_FREE == room->HMERA_TO_FREE) return;
  first->NAME = room->CUSTOMER_NAME.left(PMS_Guest_Name_Length);
  first->HMERA_RENTED = room->HMERA_RENTED;
  first->HMERA_TO_FREE = room->HMERA_TO_FREE;
}

// A twin that leaves the room.
void Unlink_Twin(TRoom* room, TRoom* old_twin, TEdit_Result& result) {
  // Must come before the guest list is dropped below, as the test looks for a guest in the old
  // twin.
  if (Settings.DO_FC && Settings.PROT_SYNC && old_twin->PMS_ENABLED && Room_Has_PMS_Guests(old_twin, 1))
    Pms_Interfaces().FC_Send_Check_Out_Room(old_twin);
  old_twin->TWIN = nullptr;
  old_twin->TWIN_AA = 0;
  // Lets go of the old twin's hold on the shared list; the room keeps the guests.
  old_twin->PMS_GUESTS.reset();
  old_twin->TWIN_CHECK_OUT = false;
  Debug_Line(QStringLiteral("Room ") + Get_Room_Number_Str(old_twin) + QStringLiteral("(") +
             Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("twin") + Font_Color_Tag(QStringLiteral("clBlack")) +
             QStringLiteral(") <b>twin_check_out</b>=") + Bool_To_Greek(old_twin->TWIN_CHECK_OUT) +
             QStringLiteral(" in HANDLE_DO_CLEAN"));
  Set_FAC_Flag(old_twin->FAC1(), Twin_Room_Flag, false);
  Clear_Twin_Room(old_twin);
  if (TDataModuleService* data = Data_Module()) {
    // Stored guests filed under the old twin are moved as well, so that the data agrees with the
    // list the room keeps.
    data->Move_PMS_Guests_To_Room(old_twin->AA, room->AA);
    data->Save_Room(old_twin);
  }
  Announce(result, old_twin, CHANGED_NAMES);
}

void Apply_Twin(TRoom* room, TRoom* wanted, const TEdit_Caller& caller, TEdit_Result& result) {
  TDataModuleService* data = Data_Module();
  // Four cases follow: no twin before or after, the same twin refreshed, the twin removed, and a
  // new twin linked. In the last two a former twin is unlinked first.
  TRoom* old_twin = room->TWIN;
  if (wanted == old_twin) {
    if (wanted == nullptr) return;
    // An unchanged twin is saved only when Copy_Twin_Room returns true, but it is announced either
    // way.
    if (Copy_Twin_Room(room, wanted, false) && data) data->Save_Room(wanted);
    Announce(result, wanted, CHANGED_NAMES);
    return;
  }
  if (old_twin != nullptr) Unlink_Twin(room, old_twin, result);
  if (wanted == nullptr) {
    // The suite dissolved: the old twin's customer leaves the other interfaces. A room the
    // PMS link owns: a workstation's upload checks out the old twin's room, the station's
    // window leaves that to the unlinking above.
    if (Settings.DO_FC && old_twin != nullptr) {
      if (!(Settings.PROT_SYNC && room->PMS_ENABLED)) Pms_Interfaces().FC_Send_Check_Out_Cust(old_twin, 0, true);
      else if (caller.Workstation) Pms_Interfaces().FC_Send_Check_Out_Room(old_twin);
    }
    room->TWIN = nullptr;
    room->TWIN_AA = 0;
    return;
  }
  // A let room that becomes a twin is emptied of its own tenant first, before it takes over this
  // room's data.
  if (wanted->IS_RENTED && data) {
    // Asked before the room is emptied, since the answer may be different afterwards.
    const bool had_guests = Room_Has_PMS_Guests(wanted, 1);
    data->room_adeiasma(wanted, false, true, true, true);
    if (had_guests) Clear_Room_PMS_Guests(wanted, true);
    // The workstations drop every PMS customer of the emptied room.
    if (TWorkstationPushService* push = caller.Push())
      push->Send_PMS_Room_Erase_To_Client(wanted->AA, PMS_ROOM_ERASED_BY_STATION, Who_Ref{});
  }
  // The link is kept on both sides, as pointer and as AA; the four fields must be changed
  // together.
  room->TWIN = wanted;
  room->TWIN_AA = wanted->AA;
  wanted->TWIN = room;
  wanted->TWIN_AA = room->AA;
  // Both rooms then point to one guest list. The room's own list wins; the twin's is taken only
  // when the room has none.
  if (room->PMS_GUESTS) wanted->PMS_GUESTS = room->PMS_GUESTS;
  else room->PMS_GUESTS = wanted->PMS_GUESTS;
  Set_FAC_Flag(wanted->FAC1(), Twin_Room_Flag, true);
  Copy_Twin_Room(room, wanted, true);
  if (data) data->Save_Room(wanted);
  Announce(result, wanted, CHANGED_NAMES);
  // Asked after the lists are joined, so a guest of the room counts as a guest of the twin too.
  if (Settings.DO_FC && Settings.PROT_SYNC && wanted->PMS_ENABLED && Room_Has_PMS_Guests(wanted, 1))
    Pms_Interfaces().FC_Send_Check_In_Room(wanted);
}

// The tenant's notices to the other PMS interfaces; the first that applies.
void Notify_Other_Interfaces(TRoom* room, const TRoom_Edit_State& state, const TEdit_Caller& caller) {
  // At most one of the three states holds: set needs an unlet room, cleared needs an empty name,
  // and changed needs a let room with a name.
  if (!Settings.DO_FC || state.PMS_Owned) return;
  if (state.Tenant_Set) Pms_Interfaces().FC_Send_Check_In_Cust(room, nullptr, caller.Computer_Name);
  else if (state.Tenant_Cleared) Pms_Interfaces().FC_Send_Check_Out_Cust(room, 0, false);
  else if (state.Guest_Changed) Pms_Interfaces().FC_Send_Guest_Move(room, room, nullptr);
}

}  // namespace

TRoom_Output_Block Output_Block_Of(const TIO_Channel& io) { return Output_Block_Of_Record(io); }

// Reads the number the room holds at the moment of the call, so a renaming event must be made
// before the new number is written.
QString Old_Number_Text(const TRoom& room, int language) {
  static const TLang_Triple prefix{"old number: ", "παλιό νούμερο: ", "alte Nummer: "};
  return Text_Of_Language(prefix, language) + Room_Number_Str(room.ROOM_NAME, room.RLETTER);
}

TEdit_Result Save_Edited_Room(TRoom* room, bool was_virtual) {
  TEdit_Result result;
  if (room == nullptr) return result;
  result.Outcome = TEdit_Outcome::Applied;
  if (TDataModuleService* data = Data_Module()) {
    data->Save_Room(room);
    data->Save_Room_IOs(room, 0);
  }
  if (room->IS_VIRTUAL == was_virtual) {
    Announce(result, room, Edited_Room_Changes);
  } else {
    if (room->IS_VIRTUAL) room->NEED_CLEAN = false;
    Announce(result, room, GRID1_DRAW_ALL);
  }
  return result;
}

TEdit_Result Apply_Room_Edit(const TRoom_Edit& edit, const TEdit_Caller& caller) {
  TRoom_Edit_State state;
  TRoom* room = Get_Room_By_AA(edit.Room_AA);
  if (room == nullptr) return {};
  if (!caller.May(Edit_Right_Of_Kind(room->XPORT_TYPE)))
    return Refused_Edit(QStringLiteral("the operator may not change the settings of ") + room->TITLE);
  // The open room window's network-sync notice waits for the whole edit.
  std::lock_guard<std::recursive_mutex> editor(Room_Window_Lock);
  TEdit_Result result;

  // The room, what it was, the wanted twin.
  state.Room = room;
  // The virtual flag and the family are both changed further down, so this must be asked now.
  state.Was_Virtual_Parent = room->IS_VIRTUAL && Is_Family_Parent(room);
  state.Was_Virtual = room->IS_VIRTUAL;
  if (caller.Workstation) Notify_Room_Window_Of(room);
  // A twin number of zero or less, an unknown one or the room's own number all mean no twin.
  state.Wanted_Twin = edit.Twin_AA > 0 ? Get_Room_By_AA(edit.Twin_AA) : nullptr;
  if (state.Wanted_Twin == room) state.Wanted_Twin = nullptr;

  Apply_Alarm_Settings(edit);

  // Events, then the PMS and virtual flags.
  state.Staff_Owner = Room_Has_Staff_Key(room);
  const QString new_name = Cp1253_Decode(edit.CUSTOMER_NAME);
  const QString trimmed = new_name.trimmed();
  const bool name_now_empty = QString(new_name).remove(QLatin1Char(' ')).isEmpty();
  Save_Room_Events(room, edit, state.Staff_Owner, trimmed, name_now_empty);
  room->PMS_ENABLED = edit.PMS_ENABLED;
  room->IS_VIRTUAL = edit.IS_VIRTUAL;

  // A guest change: a let room that keeps a tenant under another name or other dates.
  state.PMS_Owned = Settings.PROT_SYNC && room->PMS_ENABLED;
  // Compares the old name, dates and let state with the edit, so it must stay above the lines that
  // overwrite them.
  state.Guest_Changed = !state.PMS_Owned && !state.Staff_Owner && room->IS_RENTED && !trimmed.isEmpty() &&
                        (trimmed != room->CUSTOMER_NAME || room->HMERA_TO_FREE != edit.HMERA_TO_FREE ||
                         room->HMERA_RENTED != edit.HMERA_RENTED);

  // Number, tenant, floor, dates.
  room->ROOM_NAME = edit.ROOM_NAME;
  room->RLETTER = static_cast<char>(edit.RLETTER);
  // Built from the number and letter, so it must follow both.
  room->TITLE = Get_Room_Number_Str(room);
  if (!state.Staff_Owner) room->CUSTOMER_NAME = trimmed.left(30);
  room->OROFOS = edit.OROFOS;
  room->HMERA_RENTED = edit.HMERA_RENTED;
  room->HMERA_TO_FREE = edit.HMERA_TO_FREE;
  // The dates may have moved, so earlier findings about the departure no longer count.
  room->DEPARTURE_NEAR = false;
  room->DEPARTURE_PASSED = false;

  // Check-in or check-out. A name of blanks is no name.
  if (!state.Staff_Owner) {
    // IS_RENTED still holds the state before the edit; it is set from the new name only after both
    // cases have been tested.
    if (room->IS_RENTED && trimmed.isEmpty()) {
      state.Tenant_Cleared = !state.PMS_Owned;
      state.Checked_Out = true;
      Vacate(room, caller);
    } else if (!room->IS_RENTED && !trimmed.isEmpty()) {
      state.Tenant_Set = !state.PMS_Owned;
    }
    room->IS_RENTED = !trimmed.isEmpty();
    // Applies whenever the room ends up unlet, not only at a check-out: a standing minibar alarm
    // is marked as already raised.
    if (!room->IS_RENTED && Settings.BAR_CHKOUT) {
      auto live = room->Lock_Live();
      if (live->MINIBAR_ALARM) live->MINIBAR_ALARM_RAISED = true;
    }
  }

  Apply_Key_Flags(room, edit);
  // Without the twin flag in the edit a given twin number is ignored, and Apply_Twin then removes
  // an existing link.
  if (!edit.Key_Flags[Twin_Room_Flag - 1]) state.Wanted_Twin = nullptr;

  room->TEMP_OFS = Room_Edit_Round2(edit.TEMP_OFS);
  room->IN_MSG = state.Checked_Out ? QString() : Cp1253_Decode(edit.Message);

  {
    // One lock is held over the whole loop, so a thread that takes the same lock does not meet the
    // outputs half changed.
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    for (int n = 1; n <= Room_Edit_Outputs; ++n)
      Apply_Output_Block(room, n, edit.Outputs[static_cast<std::size_t>(n - 1)]);
  }

  // Vacate has already removed the wake-up call; applying the edit's fields after a check-out
  // would bring it back.
  if (!state.Checked_Out) Apply_Wake_Up(room, edit);
  // Runs before the twin step, so that a guest list passed on to a new twin already carries the
  // new dates.
  Follow_First_PMS_Guest(room);
  Apply_Twin(room, state.Wanted_Twin, caller, result);
  Notify_Other_Interfaces(room, state, caller);
  Set_Family_Rooms(room, Rooms_Of_Pair(edit.Family_Members[0], edit.Family_Members[1]));
  // A virtual room that no longer leads a family is clean.
  if (state.Was_Virtual_Parent && room->IS_VIRTUAL && !Is_Family_Parent(room)) Main_Window().Set_Virtual_Room_Clean(room);

  // Stands last so that what is stored and announced includes the flags, twin and family set
  // above.
  const TEdit_Result saved = Save_Edited_Room(room, state.Was_Virtual);
  // The changes of the twins come first in the result, followed by those of the room.
  result.Changes.insert(result.Changes.end(), saved.Changes.begin(), saved.Changes.end());
  result.Outcome = TEdit_Outcome::Applied;
  return result;
}

}  // namespace zento

/*
 * Moves data between a live room and the room window in both directions. On opening, the options
 * and the sheet state feed the date rules, and the result is one TRoom_Window_Values. On saving,
 * Check_Room_Window tests those values against the live list, and Apply_Room_Window turns them
 * into a TRoom_Edit for the edit layer. Applying does not run the checks itself, so the caller has
 * to do that first. Nothing here writes to the room directly.
 */
#include "roomwindows/form_a_room_logic.h"

#include <cmath>
#include <mutex>

#include "core/guests/staff_keys.h"
#include "core/keys/fac_flags.h"
#include "core/notices/wake_up.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "platform/cp1253.h"
#include "roomwindows/form_a_room_outputs_logic.h"
#include "roomwindows/form_copy_to_logic.h"
#include "roomwindows/room_dialog_logic.h"

namespace zento {

TRoom_Window_Station Room_Window_Station;

namespace {

std::string Room_Window_Bytes(const QString& text, int length) {
  // Windows-1253 uses one byte per character, so cutting to length characters before encoding also
  // keeps the bytes within the length.
  return Cp1253_Encode(QStringView(text).left(length)).toStdString();
}

int Category_Of(int32_t fac) {
  // The flags are tried in order and the first one set decides: offset 1 gives category 2, offset
  // 2 gives 3, offset 3 gives 4. With none set the room is category 1.
  if (Test_FAC_Flag(fac, First_Key_Type_Flag + 1)) return 2;
  if (Test_FAC_Flag(fac, First_Key_Type_Flag + 2)) return 3;
  if (Test_FAC_Flag(fac, First_Key_Type_Flag + 3)) return 4;
  return 1;
}

}  // namespace

TRoom_Editor_Options Station_Room_Editor_Options() {
  TRoom_Editor_Options options;
  options.MOD_KIND = Settings.MOD_KIND;
  options.MON_IO = Settings.MON_IO;
  options.NORMAL_IO = Settings.NORMAL_IO;
  options.TEMP_SHOW = Settings.TEMP_SHOW;
  options.PROT_SYNC = Settings.PROT_SYNC;
  options.PROT_LOCK = Settings.PROT_LOCK;
  options.LOCK_RN = Settings.LOCK_RN;
  options.MULTI_USER = Settings.MULTI_USER;
  options.DELKEYENAB = Settings.DELKEYENAB;
  options.CONTR_YES = Settings.CONTR_YES;
  options.INTER_TYPE = Settings.INTER_TYPE;
  options.R_TIME = Settings.R_TIME;
  options.L_TIME = Settings.L_TIME;
  // The station checks its operator's rights here (a workstation's window only mirrors them).
  options.Right_Edit_Room = !dm1 || dm1->Is_Allowed(3);
  // Without a data module there is no operator to ask, and both rights are granted.
  options.Right_Erase_Keys = !dm1 || dm1->Is_Allowed(41);
  // The hook is filled by the window's adapter; while it is empty the options keep their default
  // columns.
  if (Room_Window_Station.Grid_IO_Columns) options.IO_Columns = Room_Window_Station.Grid_IO_Columns();
  return options;
}

TRoom_Sheet_State Room_Sheet_State_Of(const TRoom& room) {
  TRoom_Sheet_State state;
  state.Is_Virtual = room.IS_VIRTUAL;
  state.Is_Rented = room.IS_RENTED;
  state.Pms_Enabled = room.PMS_ENABLED;
  state.Three_Outputs = room.PLAIN_MODULE;
  state.Staff_Key = Room_Has_Staff_Key(&room);
  state.Parent_Rented = room.FAMILY_PARENT && room.FAMILY_PARENT->IS_RENTED;
  state.HMERA_RENTED = room.HMERA_RENTED;
  state.HMERA_TO_FREE = room.HMERA_TO_FREE;
  return state;
}

TRoom_Window_Values Room_Window_Values_Of(const TRoom& room, const TRoom_Editor_Options& options, TDateTime today) {
  TRoom_Window_Values values;
  values.Number = room.ROOM_NAME;
  // A letter outside A to F is shown as no letter (0), and Room_Edit_Of applies the same limit on
  // the way back.
  values.Letter = room.RLETTER >= 'A' && room.RLETTER <= 'F' ? room.RLETTER : 0;
  values.Floor = room.OROFOS;
  values.Customer = room.CUSTOMER_NAME;
  // The dates shown come from the rules, not straight from the record, since they depend on the
  // room's state and the options.
  const TRoom_Shown_Dates dates = Room_Shown_Dates(Room_Sheet_State_Of(room), options, today);
  values.Arrival_Date = dates.Arrival_Date;
  values.Arrival_Time = dates.Arrival_Time;
  values.Departure_Date = dates.Departure_Date;
  values.Departure_Time = dates.Departure_Time;
  values.Pms_Enabled = room.PMS_ENABLED;
  values.Is_Virtual = room.IS_VIRTUAL;
  const int32_t fac = room.FAC1();
  // Flags count from 1 and the array from 0: flag 8 lands in Facilities[7].
  for (int flag = 1; flag <= 8; ++flag) values.Facilities[static_cast<std::size_t>(flag - 1)] = Test_FAC_Flag(fac, flag);
  values.Amea_Access = Test_FAC_Flag(fac, Wheelchair_Flag);
  values.Category = Category_Of(fac);
  if (const TRoom* twin = Twin_Of(&room)) values.Twin_AA = twin->AA;
  values.Temp_Offset = room.TEMP_OFS;
  values.Zesto_Show = Settings.ZESTO_SHOW;
  values.Zesto_Orio = Settings.ZESTO_ORIO;
  values.Message = room.IN_MSG;
  if (const TWake_Up_Rec* wake = room.WAKE_UP) {
    values.Wake_Up = true;
    values.Wake_Daily = wake->DAILY;
    values.Wake_Message = wake->MSG;
    // A stored 0 means no time was set. Otherwise the fraction is the time and the whole part the
    // date: 45000.25 gives 06:00 on day 45000. A daily wake-up gets no date.
    if (wake->HMERA_ORA != 0) {
      values.Wake_Time = std::fabs(wake->HMERA_ORA - std::trunc(wake->HMERA_ORA));
      if (!wake->DAILY) values.Wake_Date = std::trunc(wake->HMERA_ORA);
    }
  }
  if (room.FAMILY_MEMBERS)
    for (const TRoom* member : *room.FAMILY_MEMBERS) values.Family.append(member->AA);
  return values;
}

// Starts from the window's values and falls back to the room for what the window does not decide.
// The room itself is only read.
TRoom_Edit Room_Edit_Of(const TRoom& room, const TRoom_Window_Values& values) {
  TRoom_Edit edit;
  edit.Room_AA = room.AA;
  edit.ZESTO_SHOW = values.Zesto_Show;
  edit.ZESTO_ORIO = values.Zesto_Orio;
  edit.CUSTOMER_NAME = Room_Window_Bytes(values.Customer, 30);
  edit.ROOM_NAME = values.Number;
  edit.RLETTER = static_cast<uint8_t>(values.Letter >= 'A' && values.Letter <= 'F' ? values.Letter : 0);
  edit.OROFOS = values.Floor;
  // An empty date field is today's (arrival) or tomorrow's (departure).
  const TDateTime today = std::trunc(Now());
  // The date is cut to whole days before the time is added, so a leftover fraction cannot be
  // counted twice. With today 45000, an empty departure date and a time of 0.5 give 45001.5.
  edit.HMERA_RENTED = (values.Arrival_Date != 0 ? std::trunc(values.Arrival_Date) : today) + values.Arrival_Time;
  edit.HMERA_TO_FREE = (values.Departure_Date != 0 ? std::trunc(values.Departure_Date) : today + 1) + values.Departure_Time;
  edit.TEMP_OFS = values.Temp_Offset;
  edit.Wheelchair = values.Amea_Access;
  edit.Key_Type = static_cast<uint8_t>(values.Category);
  edit.Key_Flags = values.Facilities;
  edit.Wake_Up = values.Wake_Up;
  edit.Wake_Daily = values.Wake_Daily;
  edit.Wake_Date = values.Wake_Date;
  edit.Wake_Time = values.Wake_Time;
  edit.Wake_Message = Room_Window_Bytes(values.Wake_Message, 25);
  // The PMS tick counts only with PROT_SYNC on; otherwise the room's present setting is carried
  // through unchanged.
  edit.PMS_ENABLED = Settings.PROT_SYNC ? values.Pms_Enabled : room.PMS_ENABLED;
  edit.IS_VIRTUAL = values.Is_Virtual;
  // The edit has room for two members; further entries of the list are ignored.
  for (int i = 0; i < 2 && i < values.Family.size(); ++i) edit.Family_Members[static_cast<std::size_t>(i)] = values.Family[i];
  edit.Message = Room_Window_Bytes(values.Message, 100);
  // Held to the end of the method, because the loop reads the live output records.
  std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
  const bool io9 = Room_IO9_Exists(Settings.MOD_KIND, room.PLAIN_MODULE);
  for (int n = 1; n <= Room_Edit_Outputs; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    // With sheets, the new rules are worked out from the sheet and the output's present fields
    // together. Without them, the present rules are copied so that the edit leaves them as they
    // are.
    if (values.Has_Outputs)
      edit.Outputs[i] = Output_Block_Of_Save(
          Output_Save_Of(values.Outputs[i], Output_Fields_Of(room.IO[i]), n <= 8 && io9).Fields);
    else
      edit.Outputs[i] = Output_Block_Of(room.IO[i]);
  }
  // The twin is kept only while the twin facility is ticked; unticking it sends 0 even if a twin
  // is still chosen.
  edit.Twin_AA = values.Facilities[Twin_Room_Flag - 1] ? values.Twin_AA : 0;
  return edit;
}

TRoom_Entries Room_Entries_Of(const TRoom& room, const TRoom_Window_Values& values) {
  TRoom_Entries entries;
  entries.AA = room.AA;
  entries.Number = values.Number;
  entries.Letter = values.Letter;
  entries.Wake_Up = values.Wake_Up;
  entries.Daily = values.Wake_Daily;
  entries.Wake_Date = values.Wake_Date;
  entries.Wake_Time = values.Wake_Time;
  const TRoom* current = Twin_Of(&room);
  // A twin is reported as new only when it differs from the present one, so saving an unchanged
  // pair does not run the new-twin checks.
  if (values.Twin_AA != 0 && (!current || current->AA != values.Twin_AA)) {
    entries.New_Twin_AA = values.Twin_AA;
    if (const TRoom* twin = Get_Room_By_AA(values.Twin_AA)) {
      entries.New_Twin_Rented = twin->IS_RENTED;
      entries.New_Twin_Number = Get_Room_Number_Str(twin);
    }
  }
  return entries;
}

TRoom_Check_Result Check_Room_Window(const TRoom& room, const TRoom_Window_Values& values, TDateTime now,
                                     int language) {
  // The room's own AA is passed as the exception, otherwise keeping its number would count as a
  // duplicate.
  const TRoom_Number_Taken taken = [](int32_t number, char letter, int32_t except_aa) {
    return Rooms_List.Find_By_Number_Except_AA(number, letter, except_aa) != nullptr;
  };
  return Check_Room_Entries(Room_Entries_Of(room, values), Room_Database_Connected(), taken, now, language);
}

// Returns the edit layer's verdict; false means the entries were not applied.
bool Apply_Room_Window(TRoom& room, const TRoom_Window_Values& values) {
  return Apply_Room_Edit(Room_Edit_Of(room, values), Room_Window_Caller()).Applied();
}

}  // namespace zento

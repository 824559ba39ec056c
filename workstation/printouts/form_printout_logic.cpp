/*
 * Copies rooms, staff and wake-up calls from the workstation's model into plain rows, and hands
 * them to the shared builders, which choose what a list shows and lay out its cells. The rows
 * carry plain states and texts, so the builders need nothing of the model. The room and staff
 * lists are collected under their own locks and built after these are released. Wake-up calls take
 * two steps: Fill_Wake_Up_List replaces the shared Wake_Up_List with the kept database rows, and
 * Ws_Wake_Up_List later prints whatever it holds, so the fill must come first.
 */
#include "workstation/printouts/form_printout_logic.h"

#include <algorithm>
#include <mutex>

#include "admin/printout_rules/printout_devices_rules.h"
#include "admin/printout_rules/printout_lists_rules.h"
#include "admin/printout_rules/printout_people_rules.h"
#include "core/routines/address_routines.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {

namespace {

// The rooms (kind 0) of the model in room order.
std::vector<const TRoom*> Rooms_In_Order() {
  // The pointers are borrowed: the rooms stay owned by Rooms_List.Items, so the result is for
  // immediate use and must not be stored.
  std::vector<const TRoom*> rooms;
  {
    std::scoped_lock lock(Rooms_List.Lock);
    for (const auto& room : Rooms_List.Items)
      if (room->XPORT_TYPE == 0) rooms.push_back(room.get());
  }
  std::stable_sort(rooms.begin(), rooms.end(), [](const TRoom* a, const TRoom* b) { return Compare_Rooms(a, b) < 0; });
  return rooms;
}

// Gives an empty text both when no room is assigned (aa 0 or below) and when the model no longer
// has it. Ws_Staff_List calls this while it holds Staff_List.Lock.
QString Room_Text_Of(int32_t aa) {
  const TRoom* room = aa > 0 ? Get_Room_By_AA(aa) : nullptr;
  return room ? Room_Padded_Number_Text(room) : QString();
}

}  // namespace

TPrintout_Texts Printout_Texts(int language) {
  const auto t = [language](const char* en, const char* el, const char* de) { return Printout_Text(language, en, el, de); };
  TPrintout_Texts x;
  x.Caption = t("Print outs", "Εκτυπώσεις", "Ausdrucke");
  x.Print = t("Print", "Εκτύπωση", "Ausdruck");
  x.Refresh = t("Refresh", "Ανανέωση", "Neu laden");
  x.Close = t("Close", "Κλείσιμο", "Schliessen");
  x.Sort = t(" Sort ", " Ταξινόμηση ", " Sortieren ");
  x.By_IP = t("by IP", "Ως προς το IP", "nach IP");
  x.By_Name = t("by Name", "Ως προς το όνομα", "nach Name");
  x.Other_Staff = QStringLiteral("other staff");
  x.All_Staff = QStringLiteral("All");
  x.Room_Missing = t("Room %s does not exist", "Δεν υπάρχει το δωμάτιο %s", "Zimmer %s nicht vorhanden");
  x.Attention = t("ATTENTION", "ΠΡΟΣΟΧΗ", "VORSICHT");
  x.Maintenances = t("Maintenances", "Συντηρήσεις", "Maintenances");
  x.Devices_Hint = t("for rooms only", "μόνο δωματίων", "for rooms only");
  return x;
}

// No room is dropped here by its state: Build_Room_List picks by the tag from the flags copied
// into each row.
TPrintout_Table Ws_Room_List(int tag, int language) {
  std::vector<TPrintout_Room> rows;
  for (const TRoom* room : Rooms_In_Order()) {
    TPrintout_Room row;
    row.text = Room_Padded_Number_Text(room);
    row.kind = room->XPORT_TYPE;
    row.is_virtual = room->State(DS_IS_VIRTUAL);
    row.need_clean = room->State(DS_NEED_CLEAN);
    row.is_rented = room->Is_Rented();
    row.out_of_order = room->State(DS_OUT_OF_ORDER);
    rows.push_back(row);
  }
  return Build_Room_List(tag, rows, language, TPrintout_Program::Workstation);
}

TPrintout_Table Ws_Technical_Data(bool by_ip, int language) {
  std::vector<const TRoom*> rooms = Rooms_In_Order();
  // The stable sort runs on top of the room order, so rooms that compare equal by IP stay in room
  // order.
  if (by_ip && rooms.size() > 1)
    std::stable_sort(rooms.begin(), rooms.end(), [](const TRoom* a, const TRoom* b) { return Compare_Rooms_By_IP(a, b) < 0; });
  std::vector<TPrintout_Device> rows;
  for (const TRoom* room : rooms) {
    TPrintout_Device row;
    row.text = Room_Padded_Number_Text(room);
    row.is_virtual = room->State(DS_IS_VIRTUAL);
    row.ip = IP_Int_To_Str(room->IP);
    // The high part is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
    // undefined. High 0x0011 and low 0x22334455 give 0x001122334455.
    row.mac = Mac_Parts_To_Str((uint64_t{room->MAC_High} << 32) | room->MAC_Low);
    row.floor = room->OROFOS;
    row.pms_enabled = room->State(DS_PMS_ENABLED);
    rows.push_back(row);
  }
  return Build_Workstation_Technical_Data(rows, Server_Options.PROT_SYNC, language);
}

TPrintout_Table Ws_Staff_List(int filter, int language) {
  std::vector<TPrintout_Staff> rows;
  {
    std::scoped_lock lock(Staff_List.Lock);
    for (const auto& staff : Staff_List.Items) {
      TPrintout_Staff row;
      row.aa = staff->AA;
      row.surname = staff->SURNAME;
      row.name = staff->NAME;
      row.kind = staff->KIND;
      // Only the presence of a key goes into the row, not its value.
      row.has_net_key = staff->KEY1 != 0;
      row.access_apo = staff->ACCESS_APO;
      row.access_mexri = staff->ACCESS_MEXRI;
      row.valid_till = staff->ACCESS_VALID_TILL;
      row.room_text = Room_Text_Of(staff->ROOM_DB_AA);
      row.room2_text = Room_Text_Of(staff->ROOM_DB_AA2);
      rows.push_back(row);
    }
  }
  return Build_Staff_List(rows, filter, language, TPrintout_Program::Workstation);
}

TPrintout_Table Ws_Wake_Up_List(int language) {
  std::vector<TPrintout_Wake_Up> rows;
  for (const auto& call : Wake_Up_List) {
    TPrintout_Wake_Up row;
    row.daily = call->WAKE_DAILY;
    row.room_text = call->Room_Number;
    row.customer = call->CUSTOMER_NAME;
    row.when = call->WAKE_HMERA_ORA;
    row.message = call->WAKE_MSG;
    rows.push_back(row);
  }
  return Build_Wake_Up_List(rows, language, TPrintout_Program::Workstation);
}

// The empty check comes first because the next line reads the value. A daily call then passes with
// any moment, even a past one.
bool Wake_Up_Kept(const TWake_Up_Row& row, TDateTime now) {
  if (!row.WAKE_HMERA_ORA) return false;
  return row.WAKE_DAILY || (*row.WAKE_HMERA_ORA != 0 && *row.WAKE_HMERA_ORA >= now);
}

void Fill_Wake_Up_List(const std::vector<TWake_Up_Row>& rows, TDateTime now) {
  Clear_Wake_Up_List();
  for (const TWake_Up_Row& row : rows) {
    if (!Wake_Up_Kept(row, now)) continue;
    auto call = New_Wake_Up_Rec();
    call->WAKE_HMERA_ORA = *row.WAKE_HMERA_ORA;
    call->WAKE_MSG = row.WAKE_MSG.left(25);
    call->WAKE_DAILY = row.WAKE_DAILY;
    // Only a single letter A to F counts; "G" or "AB" is treated as no letter. The size is tested
    // first, so an empty text is not indexed.
    const QString letter = row.RLETTER.size() == 1 && row.RLETTER[0] >= QLatin1Char('A') && row.RLETTER[0] <= QLatin1Char('F')
                               ? row.RLETTER
                               : QString();
    // At most four characters are kept: 101 with B gives "101B", which just fits.
    call->Room_Number = Padded_Number_Letter_Text(row.ROOM_NAME, letter).left(4);
    call->CUSTOMER_NAME = row.CUSTOMER_NAME.left(30);
    Wake_Up_List.push_back(std::move(call));
  }
}

std::optional<TRepairs_Filter> Ws_Repairs_Filter(int32_t room_aa, int fixed, TDateTime from, TDateTime until,
                                                 bool by_date) {
  TRepairs_Filter filter;
  if (room_aa > 0) {
    if (!Get_Room_By_AA(room_aa)) return std::nullopt;
    filter.Room_AA = room_aa;
  }
  // Any value other than yes and no falls to Either.
  filter.Fixed = fixed == Repairs_Fixed_Yes ? TRepairs_Fixed::Yes
                 : fixed == Repairs_Fixed_No ? TRepairs_Fixed::No
                                             : TRepairs_Fixed::Either;
  // Only the day is kept, so 1 March 15:00 becomes 1 March; a 0 leaves that side of the range
  // open.
  if (from != 0) filter.From = Date_Of(from);
  if (until != 0) filter.Until = Date_Of(until);
  filter.Order = by_date ? TRepairs_Order::Print_By_Date : TRepairs_Order::Print_By_Room;
  return filter;
}

}  // namespace zento::ws

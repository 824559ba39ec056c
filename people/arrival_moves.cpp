#include "people/arrival_moves.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/business_date.h"
#include "core/guests/pms_guests.h"
#include "core/keys/key_slots.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/settings.h"
#include "database/arrival_rows.h"
#include "database/data_module.h"
#include "people/arrival_key_placement.h"
#include "people/arrival_list.h"
#include "people/arrival_move_log.h"
#include "people/arrival_notices.h"

namespace zento {

namespace {

constexpr uint8_t Clean_And_Inspected = 6;

// ON_HOLD := value (a stored value not null and other than it), told to the workstations
// and the groups window.
void Write_On_Hold(int32_t cust_aa, int value) {
  if (!dm1->Set_Arrival_Cust_On_Hold(cust_aa, value)) return;
  TArrival_Rec_Ptr record;
  if (!Load_Arrival_Cust_Rec(cust_aa, record, true)) return;
  Send_Cust_Rec_To_Clients(ARRIVAL_REC_UPDATED, *record, false);
  Post_Cust_To_Groups_Window(ARRIVAL_CUST_UPDATED, std::move(record));
}

bool Rental_Due(const TRoom* room) { return Date_Of(room->HMERA_TO_FREE) <= Business_Date(); }

}  // namespace

void Set_OnHold_If_In_Group(int32_t cust_aa, int32_t group_aa) {
  if (!dm1) return;
  TArrival_Cust_Stored row;
  if (!dm1->Read_Arrival_Cust(cust_aa, false, row)) return;
  if (row.GROUP_AA.value_or(0) != group_aa || !row.ON_HOLD || *row.ON_HOLD != 0) return;
  Write_On_Hold(cust_aa, 1);
}

void Set_Arrival_Cust_OnHold(int32_t cust_aa, int value) {
  if (!dm1) return;
  TArrival_Cust_Stored row;
  if (!dm1->Read_Arrival_Cust(cust_aa, false, row) || !row.ON_HOLD || *row.ON_HOLD == value) return;
  Write_On_Hold(cust_aa, value);
}

int Check_SI_Key_Space(int32_t room_aa, int32_t cust_aa, int32_t group_aa) {
  if (!dm1) return 0;
  std::vector<int32_t> rows;
  if (!dm1->Read_Arrival_Cust_SI_Rooms(cust_aa, rows)) return 0;
  // The slots each extra room needs, the rooms in the order first seen.
  std::vector<std::pair<int32_t, int>> needed;
  for (int32_t aa : rows) {
    if (aa == 0 || aa == room_aa) continue;
    auto at = std::find_if(needed.begin(), needed.end(), [aa](const auto& entry) { return entry.first == aa; });
    if (at == needed.end()) needed.emplace_back(aa, 1);
    else ++at->second;
  }
  for (const auto& [aa, wanted] : needed) {
    const TRoom* extra = Get_Room_By_AA(aa);
    if (extra && Count_Free_Key_Slots(extra) < wanted) {
      Set_OnHold_If_In_Group(cust_aa, group_aa);
      return ARRIVAL_KEYS_DO_NOT_FIT;
    }
  }
  return 0;
}

int Move_Arrival_Cust_To_Room(TRoom* room, int32_t cust_aa, int32_t group_aa, int32_t pms_aa, const QString& name,
                              TDateTime arrival, TDateTime departure, bool share, bool ignore_clean) {
  if (!room) return ARRIVAL_NO_ROOM;
  if (!dm1) return ARRIVAL_MOVED;
  if (pms_aa != 0 && Settings.PROT_SYNC && !room->PMS_ENABLED) {
    Move_Log_PMS(QStringLiteral("  Room ") + room->TITLE + QStringLiteral(" not controlled by FIAS"));
    return ARRIVAL_ROOM_NOT_PMS;
  }
  if (!ignore_clean && (room->NEED_CLEAN || room->CLEAN_ROOM_STATUS != Clean_And_Inspected)) {
    Move_Log(QStringLiteral("  [Room ") + room->TITLE + QStringLiteral("] was not clean or Inspected => Make cust OnHold"));
    Set_OnHold_If_In_Group(cust_aa, group_aa);
    return ARRIVAL_ROOM_NOT_READY;
  }
  if (Check_SI_Key_Space(room->AA, cust_aa, group_aa) == ARRIVAL_KEYS_DO_NOT_FIT) return ARRIVAL_KEYS_DO_NOT_FIT;

  // A PMS sharer joins the PMS guests of a rented room; anybody else needs it empty.
  if (room->IS_RENTED && !(pms_aa != 0 && share && !Room_Free_For_Guest(room, group_aa != 0))) {
    if (pms_aa != 0 && Room_Has_Staying_Guest(room)) return ARRIVAL_GUEST_STAYS;
    // A customer entered by hand empties only a rental that is due; one that is not
    // gives "still rented" below.
    if ((pms_aa != 0 || Rental_Due(room)) && !dm1->room_adeiasma(room, !Settings.STF_CLR, true, true, true))
      return ARRIVAL_ROOM_NOT_EMPTIED;
  }

  TArrival_Cust_Stored row;
  if (!dm1->Read_Arrival_Cust(cust_aa, false, row)) return ARRIVAL_MOVED;
  // A hand-entered customer's rental still running: nothing of the room changes, its keys
  // stay its tenant's.
  const bool hold = Settings.PROT_SYNC || Settings.AUTO_MOVE;
  if (pms_aa == 0 && room->IS_RENTED) {
    if (hold) Set_OnHold_If_In_Group(cust_aa, group_aa);
    return ARRIVAL_ROOM_STILL_RENTED;
  }
  if (!(room->IS_RENTED && share) && (!Settings.PROT_SYNC || Settings.PMS_CLSMAN)) {
    Erase_Room_Keys(room, false, false);
    if (TRoom* twin = Twin_Of(room)) Erase_Room_Keys(twin, false, false);
    if (room->FAMILY_MEMBERS)
      for (TRoom* member : *room->FAMILY_MEMBERS) Erase_Room_Keys(member, false, false);
  }
  const std::vector<TPrepared_Key> keys = Prepared_Keys_Of(row);
  const int count = static_cast<int>(keys.size());
  if (pms_aa != 0) {
    std::array<bool, 7> used = Used_Slots(room, TPlacement::PMS);
    if ((count > 0 && Free_Slots(used) < count) || !Place_Prepared_Keys(room, keys, TPlacement::PMS, used)) {
      Set_OnHold_If_In_Group(cust_aa, group_aa);
      return ARRIVAL_KEYS_DO_NOT_FIT;
    }
  } else {
    std::array<bool, 7> used = Used_Slots(room, TPlacement::Hand_Entered);
    if (count > 0 && Free_Slots(used) < count) {
      if (hold) Set_OnHold_If_In_Group(cust_aa, group_aa);
      return ARRIVAL_KEYS_DO_NOT_FIT;
    }
    Place_Prepared_Keys(room, keys, TPlacement::Hand_Entered, used);
  }

  dm1->Room_Check_In(room, pms_aa, name.left(30), arrival, departure, false,
                     share && Settings.PROT_SYNC && pms_aa != 0, group_aa, true, row.RO_AA, row.WS);
  if (pms_aa != 0)
    for (const TPrepared_Key& key : keys) {
      if (key.Key_Id == 0) continue;
      Add_Key_To_Room_Guest(room, pms_aa, key.Key_Id);
      dm1->Save_PMS_Key_Row(pms_aa, static_cast<uint32_t>(key.Key_Id), key.Access_Word);
    }
  Delete_Arrival_Cust(cust_aa, group_aa, false);
  return ARRIVAL_MOVED;
}

}  // namespace zento

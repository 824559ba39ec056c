/*
 * Keeps a customer row for a PMS guest inside the automatic group of his arrival day, and tells
 * the workstations and the groups window once the database has accepted a change. Creating and
 * moving both start by finding or making the day group; updating changes the row in place while
 * the day stays the same and hands over to the move when it differs. Prepared keys are saved
 * separately, from a snapshot of the room's slots. The public functions that use the data module
 * dm1 give up at once without it.
 */
#include "people/pms_arrival_custs.h"

#include <memory>
#include <vector>

#include "core/keys/key_content.h"
#include "core/keys/key_moves.h"
#include "core/rooms/room.h"
#include "core/settings.h"
#include "database/arrival_rows.h"
#include "database/data_module.h"
#include "people/arrival_list.h"
#include "people/arrival_notices.h"
#include "people/services/arrival_peers.h"

namespace zento {

namespace {

// The day group of an arrival: found, or made now (record 8 already sent) with its record
// for the groups window. AA 0 when it could not be stored.
struct TDay_Group {
  int32_t AA = 0;
  // Set only when this call inserted the group; null tells the callers that the group was there
  // before.
  TArrival_Rec_Ptr Made;
};

// Looks the group up by day before inserting, so a second guest of the same day joins the first
// one's group. The departure is used only for a new group; a found one keeps its dates.
TDay_Group Find_Or_Create_Day_Group(TDateTime arrival, TDateTime departure) {
  TDay_Group group;
  const TDateTime day = Date_Of(arrival);
  group.AA = dm1->Find_PMS_Day_Group(day);
  if (group.AA > 0) return group;
  const QString name = PMS_Day_Group_Name(day);
  group.AA = dm1->Insert_PMS_Day_Group(day, name, Settings.R_TIME, Date_Of(departure), Settings.L_TIME);
  // Only a stored group is told of.
  if (group.AA == 0) return group;
  group.Made = std::make_unique<TArrival_Rec>();
  TArrival_Rec& rec = *group.Made;
  rec.AA = group.AA;
  rec.Kind = ARRIVAL_KIND_GROUP;
  // Only days go into HMERA_IN and HMERA_OUT; the hours from the settings stand apart in ORA_IN
  // and ORA_OUT.
  rec.HMERA_IN = day;
  rec.HMERA_OUT = Date_Of(departure);
  rec.Group.ONOMA = name.left(35);
  rec.Group.ORA_IN = Time_Of(Settings.R_TIME);
  rec.Group.ORA_OUT = Time_Of(Settings.L_TIME);
  rec.Group.IS_AUTO_PMS = 1;
  Send_Group_Rec_To_Clients(ARRIVAL_REC_ADDED, rec);
  return group;
}

}  // namespace

QString PMS_Day_Group_Name(TDateTime day) {
  int year = 0, month = 0, date = 0;
  Decode_Date(day, year, month, date);
  // 7 March 2024 gives "PMS 07/03/24": each part is padded to two digits and the year is taken
  // modulo 100.
  return QStringLiteral("PMS %1/%2/%3")
      .arg(date, 2, 10, QLatin1Char('0'))
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(year % 100, 2, 10, QLatin1Char('0'));
}

int32_t Create_PMS_Arrival_Cust(int32_t pms_aa, const QString& name, int32_t room_aa, TDateTime arrival,
                                TDateTime departure, bool share, int on_hold, bool notice, int32_t ro_aa,
                                const QString& ws) {
  if (!dm1) return 0;
  TDay_Group group = Find_Or_Create_Day_Group(arrival, departure);
  if (group.AA == 0) return 0;
  Post_Group_To_Groups_Window(std::move(group.Made));
  const int32_t aa =
      dm1->Insert_PMS_Arrival_Cust(group.AA, pms_aa, name, arrival, departure, room_aa, share, on_hold, ws, ro_aa);
  if (aa == 0) return 0;

  // Built from the arguments, not read back from the row, so a value added to the insert must be
  // filled in here too or the listeners will not see it.
  auto record = std::make_unique<TArrival_Rec>();
  record->AA = aa;
  record->GROUP_AA = group.AA;
  record->Kind = ARRIVAL_KIND_CUSTOMER;
  record->HMERA_IN = arrival;
  record->HMERA_OUT = departure;
  record->Cust.ONOMA = name.left(30);
  record->Cust.ATOMA = 1;
  record->Cust.ROOM_AA = room_aa;
  record->Cust.Room_Text = QStringLiteral(" ");
  record->Cust.PMS_AA = pms_aa;
  // Without a room the share and on-hold marks keep their defaults in the record. With one,
  // ON_HOLD is cut to 0 or 1 here, while the insert above gets the on_hold value unchanged.
  if (room_aa != 0) {
    record->Cust.IS_SHARE = share ? 1 : 0;
    record->Cust.ON_HOLD = on_hold != 0 ? 1 : 0;
  }
  if (notice && Settings.MINIMA_SHO && Arrival_Peers().Room_Notices_On())
    Arrival_Peers().Show_Room_Notice_By_AA(room_aa, name, on_hold, Date_Of(arrival));
  // The workstations are served first, because the next line gives the record away.
  Send_Cust_Rec_To_Clients(ARRIVAL_REC_ADDED, *record, notice);
  Post_Cust_To_Groups_Window(ARRIVAL_CUST_ADDED, std::move(record));
  return aa;
}

// No customer is inserted here: false leaves that to the caller. True does not promise a change,
// as it also comes back when the row update is refused or the move returns 0.
bool Update_Or_Create_PMS_Arrival_Cust(int32_t pms_aa, int32_t cust_aa, const QString& name, TDateTime arrival,
                                       TDateTime departure, int32_t room_aa, int32_t& group_aa,
                                       TDateTime stored_arrival, bool share) {
  if (!dm1 || !dm1->Database_Ready()) return false;
  // The lookup by PMS number happens only when both ids are 0; the caller's stored_arrival is then
  // replaced by the one in the row.
  if (cust_aa == 0 && group_aa == 0) {
    TArrival_Cust_Stored row;
    if (!dm1->Read_Arrival_Cust(pms_aa, true, row)) return false;
    cust_aa = row.AA;
    group_aa = row.GROUP_AA.value_or(0);
    stored_arrival = row.HMERA_IN.value_or(0);
  }
  // The stored arrival is a day; the PMS may send a time of day with it.
  if (group_aa == 0 || Date_Of(stored_arrival) != Date_Of(arrival)) {
    // A stored 10 May against an arrival of 10 May 14:30 is the same day and is updated in place
    // below; 11 May comes here. The share argument plays no part in a move, which works the mark
    // out from who else is in the room.
    const int32_t moved = Move_PMS_Cust_To_Day_Group(name, room_aa, arrival, departure, cust_aa, group_aa);
    if (moved != 0) group_aa = moved;
    return true;
  }
  if (!dm1->Update_PMS_Arrival_Cust(cust_aa, name, departure, room_aa, share)) return true;
  TArrival_Rec_Ptr record;
  if (Load_Arrival_Cust_Rec(cust_aa, record, true)) {
    Send_Cust_Rec_To_Clients(ARRIVAL_REC_UPDATED, *record, false);
    Post_Cust_To_Groups_Window(ARRIVAL_CUST_UPDATED_KEYS, std::move(record));
  }
  return true;
}

int32_t Move_PMS_Cust_To_Day_Group(const QString& name, int32_t room_aa, TDateTime arrival, TDateTime departure,
                                   int32_t cust_aa, int32_t old_group_aa) {
  if (!dm1) return 0;
  TDay_Group group = Find_Or_Create_Day_Group(arrival, departure);
  if (group.AA == 0) return 0;
  // Asked before the next call takes Made over, for afterwards it can be null for a new group too.
  const bool existed = !group.Made;
  // The window holds the new group before the move, posted below, names it.
  Send_Group_To_Groups_Window(std::move(group.Made));

  TArrival_Cust_Stored old;
  // Read before the row is rewritten below, because the old room and share mark decide whether a
  // former partner's mark must change.
  dm1->Read_Arrival_Cust(cust_aa, false, old);
  const bool old_share = old.ROOM_AA > 0 && old.IS_SHARE;
  // The others already in his new room: the customer himself is not one of them.
  const int others = existed && room_aa != 0 ? dm1->Count_Arrival_Custs(group.AA, room_aa, cust_aa) : 0;
  const bool new_share = others > 0;
  if (old_share) Set_Share_Partner(old_group_aa, old.ROOM_AA, cust_aa, false);
  // With one other in the room both he and the customer become sharers; with two or more only the
  // customer's own mark is set, through new_share; with none neither is.
  if (others == 1) Set_Share_Partner(group.AA, room_aa, cust_aa, true);
  if (!dm1->Move_Arrival_Cust_Row(cust_aa, name, arrival, departure, room_aa, group.AA, new_share))
    return 0;

  // To the workstations a move is a delete from the old group followed by an add; the groups
  // window gets one message that names both groups.
  Send_Cust_Delete_To_Clients(old_group_aa, cust_aa);
  TArrival_Rec_Ptr record;
  if (Load_Arrival_Cust_Rec(cust_aa, record, true)) Send_Cust_Rec_To_Clients(ARRIVAL_REC_ADDED, *record, false);
  Post_Cust_Moved_To_Groups_Window(old_group_aa, group.AA, cust_aa, std::move(record));
  return group.AA;
}

void Save_PMS_Cust_Keys(int32_t pms_aa, TRoom* room, TKeys_Snapshot& snapshot, int32_t cust_aa) {
  if (!dm1 || snapshot.COUNT == 0) return;
  std::vector<TPrepared_Key_Columns> keys;
  // Slots count from 1. A taken slot that is not local has its shared key released at the end of
  // the round even when no content came of it.
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    TKeys_Snapshot_Slot& slot = snapshot.Slot(n);
    if (!slot.TAKEN || slot.LOCAL) continue;
    QByteArray content;
    // A slot with a key number has its content built afresh for this room. One without uses the
    // stored package, unless that is local: content then stays empty and no key is saved for the
    // slot.
    if (slot.KEY != 0)
      content = Build_Key_Content(static_cast<uint32_t>(slot.KEY), slot.FAC, room ? room->ROOM_NAME : 0, 1, 0);
    else if (!slot.PKG_LOCAL)
      content = slot.PACKAGE;
    if (!content.isEmpty()) {
      // Taken from the content and not from slot.KEY, which is 0 when the content came from a
      // package.
      const auto key_id = static_cast<int32_t>(Key_Id_Of_Content(content));
      keys.push_back({n, key_id,
                      {Key_Content_D1D4(content), Key_Content_D5D8(content), Key_Content_D9D12(content),
                       Key_Content_D13D16(content), Key_Content_D17D20(content)}});
      // The extra rooms the key opened go with it, to be shared again when he moves in.
      if (key_id != 0 && slot.OWNER && slot.SHARE_LIST && slot.SHARE_LIST->size() > 1)
        for (qsizetype i = 1; i < slot.SHARE_LIST->size(); ++i)
          dm1->Save_Arrival_SI_Key_Row(key_id, slot.SHARE_LIST->at(i));
    }
    Release_Snapshot_Shared_Key(snapshot, n);
  }
  if (keys.empty() || !dm1->Save_PMS_Arrival_Keys(pms_aa, keys)) return;
  // The customer's id is needed only for the message below; the keys were stored under pms_aa.
  if (cust_aa == 0) {
    TArrival_Cust_Stored row;
    if (dm1->Read_Arrival_Cust(pms_aa, true, row)) cust_aa = row.AA;
  }
  TArrival_Rec_Ptr record;
  if (cust_aa != 0 && Load_Arrival_Cust_Rec(cust_aa, record, true))
    Send_Cust_Rec_To_Clients(ARRIVAL_REC_UPDATED, *record, false);
}

bool Find_PMS_Arrival_Cust(int32_t pms_aa, TArrivalListService::TPms_Arrival_Cust& customer) {
  TArrival_Cust_Stored row;
  // Number 0 is refused before any query, and on false the caller's customer is left untouched.
  if (!dm1 || pms_aa == 0 || !dm1->Read_Arrival_Cust(pms_aa, true, row)) return false;
  customer.AA = row.AA;
  // A column without a value becomes 0 or an empty name, so a caller cannot tell a missing date
  // from a stored 0.
  customer.Group_AA = row.GROUP_AA.value_or(0);
  customer.Arrival = row.HMERA_IN.value_or(0);
  customer.On_Hold = row.ON_HOLD.value_or(0) != 0;
  customer.Room_AA = row.ROOM_AA;
  customer.Name = row.ONOMA.value_or(QString());
  customer.Departure = row.HMERA_OUT.value_or(0);
  return true;
}

}  // namespace zento

// The staff list (STAFF, NET_KEYS) and the rooms' Internet accounts (AUTH_NET, ACCT_NET).

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/sort_orders.h"
#include "core/edits/net_credentials.h"
#include "core/guests/staff.h"
#include "database/data_module.h"
#include "database/read_rows.h"
#include "database/query_data_set.h"
#include "database/services/radius_notices.h"
#include "platform/date_time.h"


#include <mutex>

namespace zento {

namespace {

// Texts are cut to these lengths both when a row is read and when it is written, so a 40-character
// surname is held and stored as its first 35 characters.
constexpr int Staff_Surname_Length = 35;
constexpr int Staff_Name_Length = 25;
constexpr int Net_Username_Length = 16;


// Copies one STAFF row as it stands. The two lodging room numbers are still unchecked here;
// Load_Staff passes them to Link_Lodging_Room, which may set them to 0.
void fillStaffFromRow(TStaffRec* staff, const TQueryDataSet& rows) {
  staff->AA = intField(rows, "AA");
  staff->SURNAME = rows.FieldValue(QStringLiteral("SURNAME")).toString().left(Staff_Surname_Length);
  staff->NAME = rows.FieldValue(QStringLiteral("NAME")).toString().left(Staff_Name_Length);
  staff->HMERA_CREATED = timeField(rows, "HMERA_CREATED");
  staff->PROSBASI = intField(rows, "PROSBASI");
  staff->KIND = static_cast<uint8_t>(intField(rows, "KIND"));
  staff->KEY1 = intField(rows, "KEY1");
  staff->ACCESS_APO = timeField(rows, "ACCESS_APO");
  staff->ACCESS_MEXRI = timeField(rows, "ACCESS_MEXRI");
  staff->ACCESS_VALID_TILL = timeField(rows, "ACCESS_VALID_TILL");
  staff->ROOM_DB_AA = intField(rows, "ROOM_DB_AA");
  staff->ROOM_DB_AA2 = intField(rows, "ROOM_DB_AA2");
  staff->IS_SUPERVISOR = intField(rows, "IS_SUPERVISOR") != 0 ? 1 : 0;
}

// The member owns the first slot of his lodging room that holds his key and has no staff
// owner yet. False when the room has no such slot.
bool Claim_Lodging_Slot(TRoom* room, TStaffRec* staff) {
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    TKeySlot& slot = room->Slot(n);
    // A slot that has an owner is passed over, so two members with the same KEY1 take different
    // slots. A member whose two lodging rooms are the same room needs two matching slots there, or
    // the second link is dropped.
    if (slot.KEY == staff->KEY1 && !slot.STAFF_OWNER) {
      slot.STAFF_OWNER = staff;
      return true;
    }
  }
  return false;
}

// Takes the member's own field by reference and zeroes it when the room exists but has no slot to
// claim. A number that finds no room is left as it is. The change is in memory; nothing is written
// to STAFF here.
void Link_Lodging_Room(int32_t& room_aa, TStaffRec* staff) {
  if (room_aa == 0) return;
  TRoom* room = Get_Room_By_AA(room_aa);
  if (room && !Claim_Lodging_Slot(room, staff)) room_aa = 0;
}

// The STAFF columns after AA, in the order of both statements, with their values.
FbParams Staff_Values(const TStaffRec* staff) {
  // Eleven values, one for each placeholder after AA. HMERA_CREATED is left out on purpose: the
  // update does not touch it, and the insert puts it in at its own place. A new column has to be
  // added here and in both statements at the same position.
  return {FbValue(staff->SURNAME.left(Staff_Surname_Length)),
          FbValue(staff->NAME.left(Staff_Name_Length)),
          FbValue(staff->PROSBASI),
          FbValue(static_cast<int>(staff->KIND)),
          FbValue(staff->KEY1),
          FbValue::time(staff->ACCESS_APO),
          FbValue::time(staff->ACCESS_MEXRI),
          FbValue::date(staff->ACCESS_VALID_TILL),
          FbValue(staff->ROOM_DB_AA),
          FbValue(staff->ROOM_DB_AA2),
          FbValue::int16(staff->IS_SUPERVISOR != 0 ? 1 : 0)};
}

}  // namespace

// Works in two passes over one transaction: first the whole STAFF table goes into Staff_List, then
// each member is tied to his lodging slots and Internet rooms. The rooms and their key slots must
// be in memory before this runs, since a room that is not found gets no slot owner.
void Tdm1::Load_Staff() {
  if (!DB_INIT) return;
  std::unique_ptr<TQueryDataSet> data_set;
  std::unique_ptr<FbTransaction> transaction;
  if (!New_DataSet_And_Trans(data_set, transaction)) return;
  data_set->SelectSQL = QStringLiteral("select * from STAFF");
  if (data_set->Open()) {
    for (data_set->First(); !data_set->Eof(); data_set->Next()) {
      TStaffRec* staff = New_Staff_Rec();
      fillStaffFromRow(staff, *data_set);
      Staff_List.Add(staff);
      // A number in use is taken off the allowed ones. The range test keeps a stored AA outside 1
      // to Max_Allowed_Number from indexing past the table.
      if (staff->AA >= 1 && staff->AA <= Max_Allowed_Number) Allowed_Numbers[staff->AA] = false;
    }
  }
  data_set->Close();

  {
    TMyThreadList<TStaffRec>::ListGuard guard(Staff_List);
    for (TStaffRec* staff : guard.list()) {
      // Without a key no slot can be claimed, so the lodging rooms are dropped, and the NET_KEYS
      // rows are not read for this member either.
      if (staff->KEY1 == 0) {
        staff->ROOM_DB_AA = 0;
        staff->ROOM_DB_AA2 = 0;
        continue;
      }
      Link_Lodging_Room(staff->ROOM_DB_AA, staff);
      Link_Lodging_Room(staff->ROOM_DB_AA2, staff);
      data_set->SelectSQL = QStringLiteral("select ROOM_AA from NET_KEYS where STAFF_AA = ?");
      data_set->Params = {FbValue(staff->AA)};
      // A failed read costs this member his Internet rooms but lets the rest of the list load.
      if (!data_set->Open()) continue;
      std::lock_guard lock(staff->Lock);
      for (data_set->First(); !data_set->Eof(); data_set->Next()) {
        // The list is made at the first row, so a null NET_ROOMS stands for a member with no
        // rooms. Save_Net_Keys reads it the same way and under the same lock.
        if (!staff->NET_ROOMS) staff->NET_ROOMS = std::make_unique<QList<int32_t>>();
        staff->NET_ROOMS->append(intField(*data_set, "ROOM_AA"));
      }
      data_set->Close();
    }
  }
  if (transaction->isActive()) transaction->commit();
  if (Staff_List.Count() > 1) Staff_List.sort(Compare_Staff_By_AA);
}

// Updates the member's row if it is found, otherwise inserts it; force_insert skips the search.
// stored_aa is the number the row has in the database, with -1 meaning it equals staff->AA. With
// AA 12 and stored_aa 7, row 7 is looked up and the update renumbers it to 12.
bool Tdm1::Save_Staff(TStaffRec* staff, bool save_rooms, int32_t stored_aa, bool force_insert) {
  std::lock_guard main_lock(Main_Lock);
  if (!DB_INIT || !staff || staff->AA <= 0) return false;
  const int32_t row_aa = stored_aa == -1 ? staff->AA : stored_aa;
  bool ok = false;
  if (!force_insert) {
    const QVariant found =
        QFind(QStringLiteral("select AA from STAFF where AA = ?"), {FbValue(row_aa)}, false, false, &ok);
    // A failed search must not pass for a missing row, or the insert below would run for a member
    // who may already be stored.
    if (!ok) return false;
    if (!found.isNull()) {
      FbParams params;
      QString sql = QStringLiteral("update STAFF set ");
      // The new number is the first placeholder of the SET list, so its value has to go in before
      // the ones from Staff_Values.
      if (stored_aa != -1 && stored_aa != staff->AA) {
        sql += QStringLiteral("AA = ?, ");
        params.push_back(FbValue(staff->AA));
      }
      sql += QStringLiteral(
          "SURNAME = ?, NAME = ?, PROSBASI = ?, KIND = ?, KEY1 = ?, ACCESS_APO = ?, ACCESS_MEXRI = ?, "
          "ACCESS_VALID_TILL = ?, ROOM_DB_AA = ?, ROOM_DB_AA2 = ?, IS_SUPERVISOR = ? where AA = ?");
      for (FbValue& value : Staff_Values(staff)) params.push_back(std::move(value));
      // The WHERE takes the old number, because the row still has it when the statement runs.
      params.push_back(FbValue(row_aa));
      QFind(sql, params, false, false, &ok);
      if (!ok) return false;
      if (save_rooms) Save_Net_Keys(staff, row_aa);
      return true;
    }
  }
  staff->HMERA_CREATED = Now();
  FbParams params{FbValue(staff->AA)};
  for (FbValue& value : Staff_Values(staff)) params.push_back(std::move(value));
  // Index 4 follows AA, SURNAME, NAME and PROSBASI, which is where the column list names
  // HMERA_CREATED. That makes 13 values for 13 placeholders.
  params.insert(params.begin() + 4, FbValue::timestamp(staff->HMERA_CREATED));
  QFind(QStringLiteral("insert into STAFF (AA, SURNAME, NAME, PROSBASI, HMERA_CREATED, KIND, KEY1, "
                       "ACCESS_APO, ACCESS_MEXRI, ACCESS_VALID_TILL, ROOM_DB_AA, ROOM_DB_AA2, "
                       "IS_SUPERVISOR) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        params, false, false, &ok);
  if (!ok) return false;
  if (save_rooms) Save_Net_Keys(staff, staff->AA);
  return true;
}

void Tdm1::Save_Staff_Record(TStaffRec* staff) { Save_Staff(staff, false); }

// Both deletes share one transaction, so a member does not go while his NET_KEYS rows stay, or the
// reverse. If the first fails, the second is not tried.
bool Tdm1::Delete_Staff_Rows(int32_t staff_aa) {
  if (!DB_INIT) return false;
  std::lock_guard main_lock(Main_Lock);
  const FbParams staff{FbValue(staff_aa)};
  Prepare_Exec_In_Trans();
  const bool ok = Exec_In_Trans(QStringLiteral("delete from NET_KEYS where STAFF_AA = ?"), staff, true) &&
                  Exec_In_Trans(QStringLiteral("delete from STAFF where AA = ?"), staff, true);
  Finalize_Exec_In_Trans(!ok);
  return ok;
}

// The key and both lodging rooms are cleared together, which matches Load_Staff, where a member
// with KEY1 0 has no lodging room.
bool Tdm1::Clear_Staff_Key_Row(int32_t staff_aa) {
  if (!DB_INIT) return false;
  std::lock_guard main_lock(Main_Lock);
  bool ok = false;
  QFind(QStringLiteral("update STAFF set KEY1 = 0, ROOM_DB_AA = 0, ROOM_DB_AA2 = 0 where AA = ?"), {FbValue(staff_aa)},
        false, false, &ok);
  return ok;
}

// Replaces the member's whole set of rooms: rows under stored_aa are deleted, then the list is
// written under staff->AA, which also carries the rows over when he is renumbered. A null
// NET_ROOMS leaves him with none.
bool Tdm1::Save_Net_Keys(TStaffRec* staff, int32_t stored_aa) {
  if (!DB_INIT || !staff) return false;
  std::lock_guard lock(staff->Lock);
  Prepare_Exec_In_Trans();
  bool ok = Exec_In_Trans(QStringLiteral("delete from NET_KEYS where STAFF_AA = ?"), {FbValue(stored_aa)}, true);
  if (ok && staff->NET_ROOMS) {
    for (int32_t room_aa : *staff->NET_ROOMS) {
      // Matching on both columns lets a room that is twice in the list end up as one row.
      ok = Exec_In_Trans(QStringLiteral("update or insert into NET_KEYS (STAFF_AA, ROOM_AA) values (?, ?) "
                                        "matching (STAFF_AA, ROOM_AA)"),
                         {FbValue(staff->AA), FbValue(room_aa)}, true);
      if (!ok) break;
    }
  }
  // A failed statement has already rolled the series back.
  Finalize_Exec_In_Trans(!ok);
  return ok;
}

bool Tdm1::Insert_Auth_Net(TRoom* room) {
  if (!DB_INIT || !room || room->NET_USERNAME.isEmpty() || room->NET_PASSWORD.isEmpty()) return false;
  bool ok = false;
  {
    // The lock covers just the statement and is released before the notice goes out.
    std::lock_guard main_lock(Main_Lock);
    QFind(QStringLiteral("insert into AUTH_NET (AA, USERNAME, PSWD) values (?, ?, ?)"),
          {FbValue(room->AA), FbValue(room->NET_USERNAME.left(Net_Username_Length)),
           FbValue(room->NET_PASSWORD.left(Net_Password_Length))},
          false, false, &ok);
  }
  // The service learns only of credentials the database holds.
  if (ok)
    Radius_Notices().Send_Radius_Account_Notice(room, false);
  return ok;
}

bool Tdm1::Delete_Auth_Net(TRoom* room) {
  if (!DB_INIT || !room) return false;
  bool ok = false;
  {
    std::lock_guard main_lock(Main_Lock);
    Prepare_Exec_In_Trans();
    ok = Exec_In_Trans(QStringLiteral("delete from AUTH_NET where AA = ?"), {FbValue(room->AA)}, true) &&
         Exec_In_Trans(QStringLiteral("delete from ACCT_NET where AA = ?"), {FbValue(room->AA)}, true);
    Finalize_Exec_In_Trans(!ok);
  }
  // On failure the room keeps its name and password in memory, in step with the rows that are
  // still stored.
  if (!ok) return false;
  // The remove notice names the account, so the texts are emptied after it.
  Radius_Notices().Send_Radius_Account_Notice(room, true);
  room->NET_PASSWORD.clear();
  room->NET_USERNAME.clear();
  return true;
}

QString Tdm1::New_Net_Password() {
  // The one draw of the edit layer (core/edits/net_credentials.h).
  return Draw_Net_Password();
}

}  // namespace zento

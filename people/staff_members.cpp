/*
 * Keeps three places in step when a staff member changes: the record in Staff_List, the database
 * row and the table of used numbers. Adding stores first and lists afterwards; updating and
 * deleting change memory first and put it back when the database refuses, with the list's write
 * lock held for the changes in memory but not during the database call. Members are tied to rooms
 * through the slots' STAFF_OWNER pointer, so deleting clears those pointers before the record is
 * set aside, and lodging writes the key into an empty slot and lets the room.
 */
#include "people/staff_members.h"

#include <memory>
#include <mutex>
#include <vector>

#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_content.h"
#include "core/keys/key_slots.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/services/debug_log.h"
#include "core/services/staff_members.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "platform/date_time.h"

namespace zento {

namespace {

constexpr int Surname_Length = 35;
constexpr int Name_Length = 25;
constexpr int Flag_Main_Door = 25;
constexpr int Flag_Air_Condition = 24;

// Guards the index into Allowed_Numbers: 0, negative numbers and those above Max_Allowed_Number do
// not reach the table.
bool Numbered(int32_t aa) { return aa >= 1 && aa <= Max_Allowed_Number; }

// The table holds true for a free number, hence the negation: taking 5 sets Allowed_Numbers[5] to
// false.
void Take_Number(int32_t aa, bool taken) {
  if (Numbered(aa)) Allowed_Numbers[aa] = !taken;
}

// The records of deleted members, freed when the program ends.
class TRetired_Staff {
 public:
  ~TRetired_Staff() {
    for (TStaffRec* staff : records_) Free_Staff_Rec(staff);
  }
  void Keep(TStaffRec* staff) {
    std::lock_guard lock(lock_);
    records_.push_back(staff);
  }
  int Count() {
    std::lock_guard lock(lock_);
    return static_cast<int>(records_.size());
  }

 private:
  std::mutex lock_;
  std::vector<TStaffRec*> records_;
};

TRetired_Staff& Retired() {
  static TRetired_Staff retired;
  return retired;
}

// No key slot and no presence field of a room names the member any more.
void Forget_Staff_In_Rooms(const TStaffRec* staff) {
  for (TRoom* room : Rooms_List.RawList()) {
    for (TKeySlot& slot : room->Key_Slots)
      if (slot.STAFF_OWNER == staff) slot.STAFF_OWNER = nullptr;
    // The presence field is reached through the lock on the room's live data, taken for one room
    // at a time.
    auto live = room->Lock_Live();
    if (live->INSIDE_STAFF == staff) live->INSIDE_STAFF = nullptr;
  }
}

// Gives a reference, so callers can assign through it. Any value but 2 means the first room, which
// is why Set_Staff_Lives_In_Room checks for 1 or 2 beforehand.
int32_t& Lodging(TStaffRec* staff, int which) { return which == 2 ? staff->ROOM_DB_AA2 : staff->ROOM_DB_AA; }

}  // namespace

TStaffRec* Add_Staff_Member(int32_t aa, const QString& surname, const QString& name, uint8_t kind,
                            uint8_t supervisor) {
  // The save updates a row of that number: another member's number would overwrite him.
  int listed = -1;
  if (!dm1 || !Numbered(aa) || Find_Staff_Idx(aa, listed) != nullptr) return nullptr;
  TStaffRec* staff = New_Staff_Rec();
  staff->AA = aa;
  staff->SURNAME = surname.left(Surname_Length);
  staff->NAME = name.left(Name_Length);
  // Any kind but 1 and 2 is stored as 3, so a new member cannot get kind 0, which the lists leave
  // out.
  staff->KIND = kind == 1 || kind == 2 ? kind : 3;
  staff->IS_SUPERVISOR = kind == 2 ? 0 : supervisor;
  Set_FAC_Flag(staff->PROSBASI, Flag_Main_Door, true);
  Set_FAC_Flag(staff->PROSBASI, Flag_Air_Condition, true);
  // A member who is not stored is not listed: he would be gone at the next start.
  if (!dm1->Save_Staff(staff, true, -1, false)) {
    // The record is in no list yet and can be freed at once, unlike that of a listed member.
    Free_Staff_Rec(staff);
    return nullptr;
  }
  Staff_List.Add(staff);
  Take_Number(aa, true);
  return staff;
}

bool Update_Staff_Member(TStaffRec* staff, int32_t new_aa, const QString& surname, const QString& name, uint8_t kind,
                         uint8_t supervisor) {
  if (!staff || !dm1) return false;
  // The save is handed the record itself, so the record must change first; this copy is what
  // brings it back after a refusal.
  struct TKept {
    int32_t AA;
    QString SURNAME, NAME;
    uint8_t KIND, IS_SUPERVISOR;
  };
  TKept kept;
  {
    auto guard = Staff_List.writeGuard();
    kept = {staff->AA, staff->SURNAME, staff->NAME, staff->KIND, staff->IS_SUPERVISOR};
    staff->AA = new_aa;
    staff->SURNAME = surname.left(Surname_Length);
    staff->NAME = name.left(Name_Length);
    staff->KIND = kind;
    staff->IS_SUPERVISOR = supervisor;
  }
  const bool renumbered = new_aa != kept.AA;
  // Going from 5 to 12 frees 5 and takes 12; the matching block after a failed save does the
  // reverse.
  if (renumbered && Numbered(kept.AA)) {
    Take_Number(kept.AA, false);
    Take_Number(new_aa, true);
  }
  // The old number goes along because staff->AA already holds the new one.
  if (dm1->Save_Staff(staff, renumbered, kept.AA, false)) return true;
  // The stored member stays as he was, and so does the record.
  {
    auto guard = Staff_List.writeGuard();
    staff->AA = kept.AA;
    staff->SURNAME = kept.SURNAME;
    staff->NAME = kept.NAME;
    staff->KIND = kept.KIND;
    staff->IS_SUPERVISOR = kept.IS_SUPERVISOR;
  }
  if (renumbered && Numbered(kept.AA)) {
    Take_Number(new_aa, false);
    Take_Number(kept.AA, true);
  }
  return false;
}

int Delete_Staff_Member(TStaffRec* staff) {
  int index = -1;
  {
    auto guard = Staff_List.writeGuard();
    // Out of the list first, so that nobody finds him there while his rows are being deleted. The
    // index is kept so that a refusal can put him back in the same place.
    index = Staff_List.Remove(staff);
    if (index < 0) return TStaffMembersService::STAFF_NOT_LISTED;
    Take_Number(staff->AA, false);
  }
  if (!dm1 || !dm1->Delete_Staff_Rows(staff->AA)) {
    auto guard = Staff_List.writeGuard();
    Staff_List.Insert(index, staff);
    Take_Number(staff->AA, true);
    return TStaffMembersService::STAFF_DELETE_REFUSED;
  }
  // Reached only once the rows are gone. The record still holds the rooms and key this call needs;
  // the next one then clears pointers to him in all rooms, not just these two.
  Staff_Key_Leave_Rooms(staff->ROOM_DB_AA, staff->ROOM_DB_AA2, staff, staff->KEY1);
  Forget_Staff_In_Rooms(staff);
  Retired().Keep(staff);
  return 0;
}

bool DO_DELETE_STAFF_KEY(TStaffRec* staff) {
  if (!staff) return true;
  Debug_Line(QStringLiteral("DO_DELETE_STAFF_KEY: staff_aa=%1, lives1=%2, lives2=%3")
                 .arg(staff->AA)
                 .arg(staff->ROOM_DB_AA)
                 .arg(staff->ROOM_DB_AA2));
  // Copied because the fields are zeroed before the rooms are dealt with; read later, they would
  // give 0 for the rooms and the key to be released.
  const int32_t room1 = staff->ROOM_DB_AA;
  const int32_t room2 = staff->ROOM_DB_AA2;
  const int32_t key = staff->KEY1;
  staff->ROOM_DB_AA = 0;
  staff->ROOM_DB_AA2 = 0;
  staff->KEY1 = 0;
  if (dm1) dm1->Clear_Staff_Key_Row(staff->AA);
  Staff_Key_Leave_Rooms(room1, room2, staff, key);
  return true;
}

// Puts the key into the first empty slot, lets the room, then takes the key out of the previous
// room. With an unknown or full room the first two steps fall away and his lodging field stays as
// it was.
bool Set_Staff_Lives_In_Room(TStaffRec* staff, int32_t previous_room_aa, int32_t room_aa, int which) {
  if (!staff || (which != 1 && which != 2)) return false;
  bool taken = false;
  if (TRoom* room = Get_Room_By_AA(room_aa)) {
    for (int n = 1; n <= Key_Slot_Count && !taken; ++n) {
      TKeySlot& slot = room->Slot(n);
      // Both tests are needed: a slot can hold a key id without a staff owner. With such a key in
      // slot 1, a member in slot 2 and nothing in slot 3, he gets slot 3.
      if (slot.STAFF_OWNER || Get_Key_Id(room, n) != 0) continue;
      taken = true;
      Lodging(staff, which) = room->AA;
      slot.KEY = staff->KEY1;
      slot.LOCAL = false;
      slot.STAFF_OWNER = staff;
      slot.PKG_LOCAL = false;
      // A virtual room's slot keeps no package, only the member's access flags in D19 and D20. In
      // other rooms the full content is built, with his number where Save_PMS_Cust_Keys passes the
      // room name.
      if (room->IS_VIRTUAL) {
        slot.PACKAGE.clear();
        Set_Key_Slot_Flags(room, n, FAC_Flags_To_D19(staff->PROSBASI), FAC_Flags_To_D20(staff->PROSBASI));
      } else {
        slot.PACKAGE = Build_Key_Content(static_cast<uint32_t>(staff->KEY1), staff->PROSBASI, staff->AA, 1,
                                         Staff_Key_Extra);
      }
    }
    if (taken) {
      room->HAS_PACKAGES = true;
      // Let today at R_TIME until tomorrow at L_TIME, under the names of its staff.
      if (dm1)
        dm1->Room_Check_In(room, 0, Room_Staff_Names_Text(room).left(30), Date(), Date() + 1, true, false, 0);
    }
  }
  // Moving from room 12 to 15 passes (12, 0) for which 1 and (0, 12) for which 2, so the other
  // lodging room is not touched. If no slot was taken and the field still says 12, the key stays
  // in 12.
  if (previous_room_aa != 0 && previous_room_aa != Lodging(staff, which))
    Staff_Key_Leave_Rooms(which == 1 ? previous_room_aa : 0, which == 2 ? previous_room_aa : 0, staff, staff->KEY1);
  // The row is written only when the lodging field differs from the previous room.
  if (Lodging(staff, which) != previous_room_aa && dm1) dm1->Save_Staff(staff, false);
  return taken;
}

int Retired_Staff_Count() { return Retired().Count(); }

}  // namespace zento

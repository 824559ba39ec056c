#include "core/guests/staff_keys.h"

#include "core/events/event_codes.h"
#include "core/rooms/global_lists.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/services/data_module.h"
#include "core/guests/staff.h"
#include "core/routines/text_routines.h"

namespace zento {

namespace {

constexpr int Customer_Name_Length = 30;

bool Room_Has_PMS_Guests(const TRoom* room) {
  return room->PMS_GUESTS && !room->PMS_GUESTS->Guests.empty();
}

// The member S with key k leaves room R: the common part of both leave routines. Answers
// false when S owns no slot of R (nothing changed). With all_slots every slot holding k
// is released, else only the first; log_departure logs the member's departure.
bool Leave_Lodging_Room(TRoom* room, TStaffRec* staff, int32_t key_id, bool all_slots,
                        bool log_departure) {
  int owned = 0;
  for (int n = 1; n <= Key_Slot_Count && !owned; ++n) {
    if (room->Slot(n).STAFF_OWNER == staff) owned = n;
  }
  if (!owned) return false;

  if (key_id != 0) {
    for (int n = 1; n <= Key_Slot_Count; ++n) {
      if (Get_Key_Id(room, n) != key_id) continue;
      const bool was_owner = room->Slot(n).OWNER;
      Release_Shared_Key(room, n, true);
      if (was_owner) Set_Erase_Package(room, n);
      if (!all_slots) break;
    }
  }
  room->Slot(owned).STAFF_OWNER = nullptr;

  const bool staff_remains = Room_Has_Staff_Key(room);
  const bool guests_remain = Room_Has_PMS_Guests(room) && room->PMS_ENABLED;
  if (staff_remains)
    room->CUSTOMER_NAME = Room_Staff_Names_Text(room).left(Customer_Name_Length);
  else if (guests_remain)
    room->CUSTOMER_NAME = room->PMS_GUESTS->Guests.front()->NAME.left(Customer_Name_Length);

  TDataModuleService* dm = Data_Module();
  if (dm && log_departure) {
    const QString name = Staff_Full_Name(staff);
    dm->Save_Gegonos(room->AA, EV_DEPARTURE, name, name, 0);
  }
  if (staff_remains || guests_remain) {
    if (dm) dm->Save_Room(room);
    Post_Room_Changed(room, CHANGED_NAMES);
  } else if (dm) {
    dm->room_adeiasma(room, true, true, true, true);
  }
  return true;
}

TRoom* Room_By_AA(int32_t aa) { return aa ? Rooms_List.Find_By_AA(aa, Any_Kind) : nullptr; }

}  // namespace

TStaffRec* Find_Staff_Idx(int32_t staff_aa, int& index) {
  TMyThreadList<TStaffRec>::ListGuard guard(Staff_List);
  const QList<TStaffRec*>& list = guard.list();
  for (int i = 0; i < list.size(); ++i) {
    if (list[i]->AA == staff_aa) {
      index = i;
      return list[i];
    }
  }
  index = -1;
  return nullptr;
}

TStaffRec* Find_Staff(int32_t staff_aa) {
  int index;
  return Find_Staff_Idx(staff_aa, index);
}

bool Room_Has_Staff_Key(const TRoom* room) {
  if (!room) return false;
  for (const TKeySlot& slot : room->Key_Slots) {
    if (slot.STAFF_OWNER) return true;
  }
  return false;
}

bool Room_Has_No_Staff_Key(const TRoom* room) { return !Room_Has_Staff_Key(room); }

bool Is_Room_Staff_Owner(const TStaffRec* staff, const TRoom* room) {
  if (!staff || !room) return false;
  for (const TKeySlot& slot : room->Key_Slots) {
    if (slot.STAFF_OWNER == staff) return true;
  }
  return false;
}

QString Staff_Full_Name(const TStaffRec* staff) {
  return staff ? Join_Str(staff->SURNAME, staff->NAME, QStringLiteral(" ")) : QString();
}

QString Staff_Short_Name(const TStaffRec* staff) {
  if (!staff) return QString();
  return staff->SURNAME.isEmpty() ? staff->NAME : staff->SURNAME;
}

QString Room_Staff_Names_Text(const TRoom* room) {
  if (!room) return QString();
  QString only_full;
  int with_full_name = 0;
  QString shorts;
  for (const TKeySlot& slot : room->Key_Slots) {
    if (!slot.STAFF_OWNER) continue;
    const QString full = Staff_Full_Name(slot.STAFF_OWNER);
    if (!full.isEmpty()) {
      ++with_full_name;
      only_full = full;
    }
    shorts = Join_Str(shorts, Staff_Short_Name(slot.STAFF_OWNER), QStringLiteral(", "));
  }
  return with_full_name == 1 ? only_full : shorts;
}

bool Staff_Leave_Room(TStaffRec* staff, int lodging) {
  if (!staff || (lodging != 1 && lodging != 2)) return false;
  int32_t& room_aa = lodging == 1 ? staff->ROOM_DB_AA : staff->ROOM_DB_AA2;
  if (room_aa == 0) return false;
  if (TRoom* room = Room_By_AA(room_aa))
    Leave_Lodging_Room(room, staff, staff->KEY1, true, true);
  room_aa = 0;
  if (TDataModuleService* dm = Data_Module()) dm->Save_Staff_Record(staff);
  return true;
}

void Staff_Key_Leave_Rooms(int32_t room_aa1, int32_t room_aa2, TStaffRec* staff, int32_t key_id) {
  if (!staff) return;
  for (const int32_t aa : {room_aa1, room_aa2}) {
    if (TRoom* room = Room_By_AA(aa)) Leave_Lodging_Room(room, staff, key_id, false, false);
  }
}

void Staff_Forget_Room(int32_t room_aa) {
  TMyThreadList<TStaffRec>::ListGuard guard(Staff_List);
  for (TStaffRec* staff : guard.list()) {
    std::lock_guard<std::mutex> lock(staff->Lock);
    if (!staff->NET_ROOMS) continue;
    staff->NET_ROOMS->removeAll(room_aa);
    if (staff->NET_ROOMS->isEmpty()) staff->NET_ROOMS.reset();
  }
}

void Replace_Staff_Lodging_Room(int32_t old_aa, int32_t new_aa) {
  TMyThreadList<TStaffRec>::ListGuard guard(Staff_List);
  for (TStaffRec* staff : guard.list()) {
    if (staff->ROOM_DB_AA == old_aa) staff->ROOM_DB_AA = new_aa;
    if (staff->ROOM_DB_AA2 == old_aa) staff->ROOM_DB_AA2 = new_aa;
  }
}

}  // namespace zento

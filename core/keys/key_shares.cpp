#include "core/keys/key_shares.h"

#include "core/keys/key_slots.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_state.h"
#include "core/services/data_module.h"
#include "core/services/workstation_push.h"

namespace zento {

namespace {

using ShareList = std::shared_ptr<QList<int32_t>>;

// The twin's slot n mirrors the room's: it holds the list, or the same key.
bool Twin_Slot_Mirrors(const TRoom* twin, int n, const ShareList& list, int32_t key) {
  const TKeySlot& slot = twin->Slot(n);
  return (list && slot.SHARE_LIST == list) || (key != 0 && Get_Key_Id(twin, n) == key);
}

// The slot of owner that holds the key with that very share list; 0 none.
int Owner_Slot_Of(const TRoom* owner, int32_t key, const ShareList& list) {
  if (!owner) return 0;
  for (int j = 1; j <= Key_Slot_Count; ++j) {
    if (Get_Key_Id(owner, j) == key && owner->Slot(j).SHARE_LIST == list) return j;
  }
  return 0;
}

// Removes aa from the list, the first entry after the owner's; whether one was removed.
bool Remove_Member_Entry(QList<int32_t>& list, int32_t aa) {
  for (qsizetype i = 1; i < list.size(); ++i) {
    if (list[i] == aa) {
      list.removeAt(i);
      return true;
    }
  }
  return false;
}

// The owner's release walks the members: each member found by its AA leaves the list and
// has the key erased in its first slot holding it (and in its twin's same slot); the
// slots are saved. with_rows: the members' EXTRA_KEYS rows are deleted as well.
void Release_Members(TRoom* room, int n, int32_t key, const ShareList& list, bool with_rows) {
  qsizetype i = 1;
  while (i < list->size()) {
    TRoom* member = Get_Room_By_AA(list->at(i));
    if (!member) {  // a room that no longer exists goes with the list
      ++i;
      continue;
    }
    list->removeAt(i);
    if (key == 0) continue;
    const int j = Find_Key_Slot(member, key, false);
    if (j == 0) continue;  // no longer holds the key: left untouched
    Unshare_Key_Slot(member->Slot(j));
    Set_Erase_Package(member, j);
    if (with_rows) Delete_Extra_Key_Row(key, member->AA, n, room->AA, true, j);
    Save_Room_Key_Slot(member, j);
    if (TRoom* twin = Twin_Of(member); twin && Twin_Slot_Mirrors(twin, j, list, key)) {
      Unshare_Key_Slot(twin->Slot(j));
      Set_Erase_Package(twin, j);
      if (with_rows) Delete_Extra_Key_Row(key, twin->AA, n, room->AA, false, j);
      Save_Room_Key_Slot(twin, j);
    }
  }
}

// The room's and its twin's slot n stop holding the list.
void Unshare_With_Twin(TRoom* room, int n, const ShareList& list) {
  Unshare_Key_Slot(room->Slot(n));
  if (TRoom* twin = Twin_Of(room); twin && twin->Slot(n).SHARE_LIST == list)
    Unshare_Key_Slot(twin->Slot(n));
}

// A member leaves: when only the owner is left, the list is freed and the owner's slot
// (and its twin's) is unshared, with room-changed for both.
void Leave_Share(TRoom* room, TRoom* owner, int j, const ShareList& list) {
  Remove_Member_Entry(*list, room->AA);
  if (list->size() != 1 || !owner || j == 0) return;
  list->clear();
  Unshare_Key_Slot(owner->Slot(j));
  Post_Room_Changed(owner);
  if (TRoom* twin = owner->TWIN) {
    if (twin->Slot(j).SHARE_LIST == list) Unshare_Key_Slot(twin->Slot(j));
    Post_Room_Changed(twin);
  }
}

// The owner of a share list: its AA and the slot holding the list (0 when gone).
struct Share_Owner {
  int32_t AA;
  int SLOT;
};

// The member room's slot n leaves its share list and has the key erased; answers the
// owner the key was shared from, for the caller's rows and notices.
Share_Owner Member_Leaves(TRoom* room, int n, int32_t key, const ShareList& list) {
  const int32_t owner_aa = list->isEmpty() ? 0 : list->first();
  TRoom* owner = list->isEmpty() ? nullptr : Get_Room_By_AA(owner_aa);
  const int j = Owner_Slot_Of(owner, key, list);
  Leave_Share(room, owner, j, list);
  Unshare_Key_Slot(room->Slot(n));
  Set_Erase_Package(room, n);
  return {owner_aa, j};
}

}  // namespace

void New_Key_Share_List(TRoom* room, int n, bool notify) {
  if (!room || !Valid_Slot(n)) return;
  TKeySlot& slot = room->Slot(n);
  if (!slot.SHARE_LIST) {
    slot.SHARE_LIST = std::make_shared<QList<int32_t>>(QList<int32_t>{room->AA});
    slot.OWNER = true;
    if (notify) Post_Room_Changed(room);
  }
  Copy_Key_Share_To_Twin(room, n, notify);
}

void Copy_Key_Share_To_Twin(TRoom* room, int n, bool notify) {
  if (!room || !Valid_Slot(n)) return;
  TRoom* twin = Twin_Of(room);
  if (!twin) return;
  twin->Slot(n).SHARE_LIST = room->Slot(n).SHARE_LIST;
  twin->Slot(n).OWNER = room->Slot(n).OWNER;
  if (notify) Post_Room_Changed(twin);
}

void Release_Shared_Key(TRoom* room, int n, bool owner_only) {
  if (!room || !Valid_Slot(n)) return;
  const ShareList list = room->Slot(n).SHARE_LIST;  // held until the release is done
  if (!list) return;
  const int32_t key = Get_Key_Id(room, n);

  if (room->Slot(n).OWNER) {
    Release_Members(room, n, key, list, true);
    list->clear();
    Unshare_With_Twin(room, n, list);
    Delete_Extra_Key_Row(key, 0, n, room->AA, true, 0);
    return;
  }
  if (owner_only) return;

  const auto [owner_aa, j] = Member_Leaves(room, n, key, list);
  Delete_Extra_Key_Row(key, room->AA, j, owner_aa, true, n);
  Save_Room_Key_Slot(room, n);

  if (TRoom* twin = Twin_Of(room); twin && Twin_Slot_Mirrors(twin, n, list, key)) {
    Unshare_Key_Slot(twin->Slot(n));
    Set_Erase_Package(twin, n);
    Delete_Extra_Key_Row(key, twin->AA, j, owner_aa, false, n);
    Save_Room_Key_Slot(twin, n);
  }
}

void Release_Shared_Key_And_Save(TRoom* room, int n) {
  if (!room || !Valid_Slot(n)) return;
  const ShareList list = room->Slot(n).SHARE_LIST;
  if (!list) return;
  const int32_t key = Get_Key_Id(room, n);
  TWorkstationPushService* push = Workstation_Push();

  if (room->Slot(n).OWNER) {
    Release_Members(room, n, key, list, false);
    list->clear();
    Unshare_Key_Slot(room->Slot(n));
    if (key != 0 && push)
      push->Send_Other_Rooms_Rec(Who_Ref{}, OTHER_ROOMS_DELETE, 0, 0, n, room->AA, key);
    return;
  }

  const auto [owner_aa, j] = Member_Leaves(room, n, key, list);
  if (key != 0 && owner_aa != 0 && push)
    push->Send_Other_Rooms_Rec(Who_Ref{}, OTHER_ROOMS_DELETE, n, room->AA, j, owner_aa, key);
}

void Unshare_Keys_With_Room(TRoom* a, TRoom* b) {
  if (!a || !b || a == b) return;
  for (int i = 1; i <= Key_Slot_Count; ++i) {
    const int32_t key = Get_Key_Id(a, i);
    const ShareList list = a->Slot(i).SHARE_LIST;
    if (key == 0 || !list) continue;
    qsizetype p = 0;
    while (p < list->size()) {
      if (list->at(p) != b->AA) {
        ++p;
        continue;
      }
      const int j = Find_Key_Slot(b, key, true);
      const qsizetype before = list->size();
      if (j != 0) Release_Shared_Key(b, j, false);
      // The release took the entry out: look at the same place again. Otherwise (B holds
      // no such key, or holds it from another list) the entry stays.
      if (j == 0 || list->size() >= before) ++p;
    }
  }
}

bool Key_Share_Is_Own(const TRoom* room, int n) {
  if (!room || !Valid_Slot(n)) return false;
  const ShareList& list = room->Slot(n).SHARE_LIST;
  if (!list || list->isEmpty()) return true;
  const int32_t first = list->first();
  return first == room->AA || (Is_Twin_Room(room) && first == room->TWIN_AA);
}

void Pass_Key_Share_Ownership(TRoom* from, bool notify, TRoom* to, int n) {
  if (!from || !to || !Valid_Slot(n)) return;
  const ShareList list = to->Slot(n).SHARE_LIST;
  if (!list || list->isEmpty()) return;
  const int32_t previous = list->first();
  if (previous != from->AA && !(Is_Twin_Room(from) && previous == from->TWIN_AA)) return;

  (*list)[0] = to->AA;
  to->Slot(n).OWNER = true;
  const int32_t key = Get_Key_Id(to, n);
  if (key != 0) {
    if (TDataModuleService* dm = Data_Module()) {
      for (qsizetype i = 1; i < list->size(); ++i)
        dm->Set_Extra_Key_Master(key, list->at(i), to->AA);
    }
  }
  if (notify) {
    if (TWorkstationPushService* push = Workstation_Push())
      push->Send_Other_Rooms_Rec(Who_Ref{}, OTHER_ROOMS_OWNER_CHANGED, n, previous, n, to->AA,
                                 key);
  }
}

void Transfer_Key_Shares_To_Twin(TRoom* room) {
  if (!room || !room->TWIN) return;
  TRoom* twin = room->TWIN;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    TKeySlot& slot = room->Slot(n);
    const int32_t key = Get_Key_Id(room, n);
    const ShareList list = slot.SHARE_LIST;
    if (key == 0 || !list) continue;
    if (slot.OWNER) {
      if (!list->isEmpty() && list->first() == room->AA)
        Pass_Key_Share_Ownership(room, true, twin, n);
    } else {
      bool moved = false;
      for (qsizetype i = 1; i < list->size(); ++i) {
        if (list->at(i) != room->AA) continue;
        (*list)[i] = twin->AA;
        moved = true;
      }
      if (moved) {
        if (TDataModuleService* dm = Data_Module())
          dm->Move_Extra_Key(key, room->AA, twin->AA, n, n);
      }
    }
    Unshare_Key_Slot(slot);
  }
}

void Forget_Borrowed_Key_Shares(TRoom* room) {
  if (!room) return;
  TRoom* twin = Twin_Of(room);
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    if (Key_Share_Is_Own(room, n)) continue;
    Unshare_Key_Slot(room->Slot(n));
    if (twin) Unshare_Key_Slot(twin->Slot(n));
  }
}

void Free_Key_Share_Lists(TRoom* room) {
  if (!room) return;
  TRoom* twin = Twin_Of(room);
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    TKeySlot& slot = room->Slot(n);
    if (!slot.SHARE_LIST) continue;
    if (twin) Unshare_Key_Slot(twin->Slot(n));
    if (Key_Share_Is_Own(room, n)) slot.SHARE_LIST->clear();
    Unshare_Key_Slot(slot);
  }
}

void Unshare_Key_Slot(TKeySlot& slot) {
  slot.SHARE_LIST.reset();
  slot.OWNER = true;
}

void Save_Room_Key_Slot(TRoom* room, int n) {
  if (TDataModuleService* dm = Data_Module()) dm->DB_ROOM_SAVE_KEYS(room, n);
}

void Delete_Extra_Key_Row(int32_t key, int32_t member_aa, int owner_slot, int32_t owner_aa, bool notify,
                          int member_slot) {
  if (key == 0) return;
  if (TDataModuleService* dm = Data_Module())
    dm->Delete_Extra_Key(key, member_aa, owner_slot, owner_aa, notify, member_slot);
}

}  // namespace zento

/*
 * Carries keys from one room to another through a snapshot. Taking it detaches the share lists
 * from the old room but leaves the keys there, so a failed move needs just the lists put back. On
 * success the keys are written into free slots of the target, ownership of the lists passes to it,
 * and the written slots are saved. Lists travel as shared pointers and are recognised by identity,
 * so they must be handed on, not copied. Hand-made keys are erased from the old room last, while
 * the snapshot still tells which they are.
 */
#include "core/keys/key_moves.h"

#include "core/rooms/family_rooms.h"
#include "core/keys/key_content.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/services/data_module.h"
#include "core/services/debug_log.h"
#include "core/settings.h"

namespace zento {

namespace {

// The snapshot's list of slot i is no longer shared with anyone: freed, and every
// EXTRA_KEYS row of the key goes.
void Free_Snapshot_List(TKeys_Snapshot& snapshot, int i, int32_t key) {
  TKeys_Snapshot_Slot& s = snapshot.Slot(i);
  // Emptying the object before dropping the pointer matters: another slot still pointing to this
  // list then finds no members in it, and Key_Share_Is_Own counts an empty list as own.
  if (s.SHARE_LIST) s.SHARE_LIST->clear();
  s.SHARE_LIST.reset();
  s.OWNER = true;
  Delete_Extra_Key_Row(key, 0, i, snapshot.SOURCE ? snapshot.SOURCE->AA : 0, true, 0);
}

// The snapshot takes the room's slot n as its owner; the slot and the twin's mirror of it
// are no longer shared. `not_guests`: the slot's key is no key of the guest's.
void Take_Slot(TKeys_Snapshot& snapshot, TRoom* room, TRoom* twin, int n, bool not_guests) {
  TKeySlot& slot = room->Slot(n);
  TKeys_Snapshot_Slot& s = snapshot.Slot(n);
  s.TAKEN = true;
  s.KEY = slot.KEY;
  // Must be copied before Unshare_Key_Slot below, which resets the slot's pointer; the snapshot
  // then keeps the list alive.
  s.SHARE_LIST = slot.SHARE_LIST;
  s.FAC = slot.FAC;
  s.LOCAL = slot.LOCAL;
  s.PACKAGE = slot.PACKAGE.left(Key_Content_Size);
  s.PKG_LOCAL = slot.PKG_LOCAL;
  s.OWNER = true;
  s.NOT_GUESTS = not_guests;
  ++snapshot.COUNT;

  // Drops the list and sets the owner flag, nothing else. Key id and package stay in the room,
  // which is why Restore_Keys_Snapshot gives back lists alone.
  Unshare_Key_Slot(slot);
  if (twin) Unshare_Key_Slot(twin->Slot(n));
}

// Slot p of room takes snapshot slot s (a twin is the target's mirror).
void Write_Slot(TRoom* room, int p, const TKeys_Snapshot_Slot& s) {
  TKeySlot& slot = room->Slot(p);
  if (!s.PACKAGE.isEmpty()) {
    // A virtual room takes the id straight out of the package and keeps no package; another room
    // stores the package along with the id.
    if (room->IS_VIRTUAL) {
      slot.KEY = static_cast<int32_t>(Key_Id_Of_Content(s.PACKAGE));
      slot.LOCAL = s.PKG_LOCAL;
      slot.PACKAGE.clear();
      slot.PKG_LOCAL = false;
    } else {
      slot.PACKAGE = s.PACKAGE;
      slot.KEY = s.KEY;
      slot.PKG_LOCAL = s.PKG_LOCAL;
      slot.LOCAL = s.LOCAL;
    }
  } else if (room->IS_VIRTUAL) {
    slot.KEY = s.KEY;
    slot.LOCAL = s.LOCAL;
    slot.FAC = s.FAC;
    slot.PACKAGE.clear();
    slot.PKG_LOCAL = false;
  } else {
    // The key id itself follows when the controller confirms the package.
    slot.PACKAGE = Build_Key_Content(static_cast<uint32_t>(s.KEY), s.FAC, 0, 1, 0);
    // The local flag goes with the package here, since the slot's own key id is not replaced yet.
    slot.PKG_LOCAL = s.LOCAL;
  }
  slot.SHARE_LIST = s.SHARE_LIST;
  // With a list the slot first counts as borrowed; Pass_Key_Share_Ownership raises the flag later
  // if the list's first entry was the old room.
  slot.OWNER = !s.SHARE_LIST;
}

// Slot p of room becomes empty: the erase waits for the controller.
void Empty_Slot(TRoom* room, int p) {
  Unshare_Key_Slot(room->Slot(p));
  Set_Erase_Package(room, p);
}

// The share-list entries of snapshot slot i that name the target, its twin or a member
// of its family: the target's slot that holds the key from the list is released (it is
// about to get the key as its own) and the entry goes. A list left with its owner only is
// freed.
void Resolve_Target_Entries(TKeys_Snapshot& snapshot, int i, int32_t key) {
  TRoom* target = snapshot.TARGET;
  // This copy of the pointer keeps the list usable while releases and Free_Snapshot_List drop
  // theirs.
  const std::shared_ptr<QList<int32_t>> list = snapshot.Slot(i).SHARE_LIST;
  if (key == 0 || !list) return;
  const TRoom* twin = Twin_Of(target);
  // Entry 0 is the owner, so the search starts behind it. With list {10, 20, 30} and target 20,
  // the 20 goes and {10, 30} stays shared; {10, 20} shrinks to {10} and is freed.
  qsizetype at = 1;
  while (at < list->size()) {
    const int32_t aa = list->at(at);
    if (aa != target->AA && !(twin && aa == twin->AA) && !Family_Has_Member(target, aa)) {
      ++at;
      continue;
    }
    const qsizetype before = list->size();
    for (int j : Key_Slot_Order) {
      if (Get_Key_Id(target, j) != key) continue;
      // An owned slot is passed over, because releasing it as owner would erase the key in the
      // rooms it is shared with.
      if (!target->Slot(j).OWNER) Release_Shared_Key(target, j, false);
      break;
    }
    // Release_Shared_Key may already have taken an entry out. Removing by hand just when the size
    // is unchanged avoids losing a second one, and makes each matching pass shrink the list, so
    // the loop ends.
    if (list->size() == before) list->removeAt(at);
  }
  if (list->size() <= 1) Free_Snapshot_List(snapshot, i, key);
}

}  // namespace

void Clear_Keys_Snapshot(TKeys_Snapshot& snapshot) { snapshot = TKeys_Snapshot{}; }

void Take_Keys_Snapshot(TRoom* room, int32_t pms_aa, TKeys_Snapshot& snapshot) {
  Clear_Keys_Snapshot(snapshot);
  snapshot.PMS_AA = pms_aa;
  snapshot.SOURCE = room;
  if (!room) return;
  TRoom* twin = Twin_Of(room);
  const bool only_guest = pms_aa != 0 && Is_Only_Room_Guest(pms_aa, room);
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    TKeySlot& slot = room->Slot(n);
    if (!slot.OWNER) continue;  // a key shared from another room stays with it
    const int32_t key = Get_Key_Id(room, n);
    // With pms_aa 0 both tests are bypassed below, and own slots are taken even when empty.
    const bool guests = pms_aa != 0 && key != 0 && Guest_Has_Key(room, key, pms_aa);
    const bool by_hand = key != 0 && only_guest && n != Reserved_Key_Slot;
    if (pms_aa != 0 && !guests && !by_hand) continue;

    // If the sole guest has a card in slot 1 and slot 2 holds some other key, both are taken, but
    // slot 2 alone is marked as not the guest's.
    Take_Slot(snapshot, room, twin, n, pms_aa != 0 && key != 0 && !guests);
  }
}

void Take_Rental_Keys_Snapshot(TRoom* room, TKeys_Snapshot& snapshot) {
  Clear_Keys_Snapshot(snapshot);
  snapshot.SOURCE = room;
  if (!room) return;
  TRoom* twin = Twin_Of(room);
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    TKeySlot& slot = room->Slot(n);
    const int32_t key = Get_Key_Id(room, n);
    // Local keys stay behind, and so do keys borrowed from another room. A slot without a key is
    // taken whatever its owner flag says. PMS_AA remains 0, so the later write treats this as a
    // whole rental.
    if (slot.LOCAL || (!slot.OWNER && key != 0)) continue;
    Take_Slot(snapshot, room, twin, n, key != 0 && n != Reserved_Key_Slot);
  }
}

void Restore_Keys_Snapshot(const TKeys_Snapshot& snapshot) {
  TRoom* source = snapshot.SOURCE;
  if (snapshot.COUNT == 0 || !source) return;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    const TKeys_Snapshot_Slot& s = snapshot.Slot(n);
    if (!s.TAKEN) continue;
    source->Slot(n).SHARE_LIST = s.SHARE_LIST;
    // Worked out from the list just put back: no list, or one headed by this room or its twin,
    // means owned. The twin copies the result, so this must precede the copy.
    source->Slot(n).OWNER = Key_Share_Is_Own(source, n);
    Copy_Key_Share_To_Twin(source, n, false);
  }
}

int32_t Snapshot_Key_Id(const TKeys_Snapshot& snapshot, int n) {
  if (!Valid_Slot(n) || !snapshot.Slot(n).TAKEN) return 0;
  const TKeys_Snapshot_Slot& s = snapshot.Slot(n);
  if (s.KEY != 0) return s.KEY;
  return static_cast<int32_t>(Key_Id_Of_Content(s.PACKAGE));
}

void Release_Snapshot_Shared_Key(TKeys_Snapshot& snapshot, int n) {
  if (!Valid_Slot(n)) return;
  TKeys_Snapshot_Slot& s = snapshot.Slot(n);
  if (!s.TAKEN || !s.SHARE_LIST || !s.OWNER) return;
  // Held locally because the twin test below compares against this very list after the member's
  // slot has dropped it. The list is not changed inside the loop, so the index stays valid.
  const std::shared_ptr<QList<int32_t>> list = s.SHARE_LIST;
  const int32_t key = Snapshot_Key_Id(snapshot, n);
  const int32_t owner_aa = snapshot.SOURCE ? snapshot.SOURCE->AA : 0;
  for (qsizetype i = 1; i < list->size(); ++i) {
    TRoom* member = Get_Room_By_AA(list->at(i));
    // Without a key id no slot can be searched for; the list is still freed at the end.
    if (!member || key == 0) continue;
    const int j = Find_Key_Slot(member, key, false);
    if (j == 0) continue;  // no longer holds the key: left untouched
    Empty_Slot(member, j);
    Delete_Extra_Key_Row(key, member->AA, n, owner_aa, true, j);
    Save_Room_Key_Slot(member, j);
    if (TRoom* twin = Twin_Of(member); twin && twin->Slot(j).SHARE_LIST == list) {
      Empty_Slot(twin, j);
      Save_Room_Key_Slot(twin, j);
    }
  }
  Free_Snapshot_List(snapshot, n, key);
}

void Move_Snapshot_Key_To_Slot(TKeys_Snapshot& snapshot, int a, int p) {
  TRoom* target = snapshot.TARGET;
  if (!target || !Valid_Slot(a) || !Valid_Slot(p)) return;
  const TKeys_Snapshot_Slot& s = snapshot.Slot(a);
  TRoom* twin = Twin_Of(target);
  if (s.PACKAGE.isEmpty() && s.KEY == 0) {
    // Passing false also makes a borrowed slot leave its list before it is emptied.
    Release_Shared_Key(target, p, false);
    Empty_Slot(target, p);
    if (twin) {
      Release_Shared_Key(twin, p, true);
      Empty_Slot(twin, p);
    }
    return;
  }
  // Comes before the write because the release reads the old key and list from the slot. A
  // borrowed slot is not detached here; Save_delayed_keys12_to_room offers no borrowed slot that
  // holds a key.
  Release_Shared_Key(target, p, true);
  Write_Slot(target, p, s);
  // Needs the list already in the target slot. Moving from room 10 to room 20 turns {10, 30} into
  // {20, 30}; a list headed by some other room is left alone and the slot stays borrowed.
  Pass_Key_Share_Ownership(snapshot.SOURCE, true, target, p);
  if (twin) {
    Release_Shared_Key(twin, p, true);
    Write_Slot(twin, p, s);
    // Write_Slot cleared the twin's flag if there is a list, so it is taken from the target once
    // ownership is settled.
    twin->Slot(p).OWNER = target->Slot(p).OWNER;
  }
}

void Save_delayed_keys12_to_room(TKeys_Snapshot& snapshot, bool clear_afterwards) {
  // The destructor does the clearing, so the early returns below honour clear_afterwards too.
  struct Clear_At_End {
    TKeys_Snapshot& snapshot;
    bool clear;
    ~Clear_At_End() {
      if (clear) Clear_Keys_Snapshot(snapshot);
    }
  } clear_at_end{snapshot, clear_afterwards};

  if (snapshot.COUNT == 0) return;
  TRoom* target = snapshot.TARGET;
  if (!target) {
    Debug_Line(QStringLiteral("Save_delayed_keys12_to_room: new_pr IS NIL"));
    return;
  }
  const bool one_guest = snapshot.PMS_AA != 0;
  // One guest's keys keep every key the target holds; all keys replace its own ones.
  auto busy = [&](int n) {
    const TKeySlot& slot = target->Slot(n);
    const bool has_key = Get_Key_Id(target, n) != 0;
    // If the target has its own key in slot 1, one guest's key moves on to slot 2, whereas a whole
    // rental overwrites slot 1.
    if (one_guest) return has_key || slot.LOCAL;
    return slot.LOCAL || (has_key && !slot.OWNER);
  };
  // Marks slots filled in this run. In a whole rental a freshly written own key does not count as
  // busy, so without the mark the next key would overwrite it.
  std::array<bool, Key_Slot_Count> written{};
  for (int i = 1; i <= Key_Slot_Count; ++i) {
    if (!snapshot.Slot(i).TAKEN) continue;
    if (!one_guest && i == Reserved_Key_Slot) continue;
    // Done before a slot is chosen, since the release can free the slot in which the target
    // borrowed this same key.
    Resolve_Target_Entries(snapshot, i, Snapshot_Key_Id(snapshot, i));
    for (int p : Key_Slot_Order) {
      if (written[p - 1] || busy(p)) continue;
      Move_Snapshot_Key_To_Slot(snapshot, i, p);
      written[p - 1] = true;
      break;
    }
  }
  target->HAS_PACKAGES = true;
  TRoom* twin = Twin_Of(target);
  for (int p = 1; p <= Key_Slot_Count; ++p) {
    if (!written[p - 1]) continue;
    Save_Room_Key_Slot(target, p);
    if (twin) Save_Room_Key_Slot(twin, p);
  }
}

void Collect_Keys_From_Old_Room(TKeys_Snapshot& snapshot, TRoom* new_room) {
  snapshot.TARGET = new_room;
  // The snapshot is kept, as the family members and the final erase still read it.
  Save_delayed_keys12_to_room(snapshot, false);
  // The lists belong to the new room now.
  for (TKeys_Snapshot_Slot& s : snapshot.Slots) {
    // Reset rather than cleared, because the new room's slots hold the same list objects. Members
    // written below find no list and so own their copies.
    s.SHARE_LIST.reset();
    s.OWNER = true;
  }
  if (Is_Family_Parent(new_room)) {
    // A copy, so the loop does not depend on the room's member list staying unchanged during the
    // writes.
    const QList<TRoom*> members = *new_room->FAMILY_MEMBERS;
    for (TRoom* member : members) {
      snapshot.TARGET = member;
      Save_delayed_keys12_to_room(snapshot, false);
    }
  }
  // Must run before the snapshot is cleared, as it reads the source room and the hand-made marks
  // from it.
  Erase_Hand_Made_Keys(snapshot);
  Clear_Keys_Snapshot(snapshot);
}

void Erase_Hand_Made_Keys(const TKeys_Snapshot& snapshot) {
  TRoom* source = snapshot.SOURCE;
  if (snapshot.COUNT == 0 || Settings.ADEL_KEY == 1 || !source) return;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    if (!snapshot.Slot(n).TAKEN || !snapshot.Slot(n).NOT_GUESTS) continue;
    Debug_Line(QStringLiteral("  <font color=\"clRed\">found <b>manually key</b> in old room[") +
              source->TITLE + QStringLiteral("] in pos[") + QString::number(n) + QStringLiteral("]"));
    Erase_Key_Slot(source, n, false);
  }
}

bool Remove_Guest_Keys_From_Room(TRoom* room, const TPMS_Guest& guest) {
  if (!room || !guest.KEYS) return false;
  bool erased = false;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    for (int32_t key_id : *guest.KEYS) {
      // Zero is skipped because it stands for no key and would otherwise match an empty slot.
      if (key_id == 0 || key_id != Get_Key_Id(room, n)) continue;
      const bool owner = room->Slot(n).OWNER;
      // For an owned key this erases it in the sharing rooms first; for a borrowed one it does
      // nothing, and the owner test below leaves that slot alone.
      Release_Shared_Key(room, n, true);
      if (owner) {
        Set_Erase_Package(room, n);
        erased = true;
      }
    }
  }
  return erased;
}

}  // namespace zento

#pragma once
// Keys that follow a rental from one room to another. The move goes through a snapshot:
// the keys are taken out of the old room's slots (their share lists move into the
// snapshot), the rental moves, and the snapshot's keys are then written into free slots
// of the new room (and its twin and family members), or given back to the old room when
// the move fails. Callers hold the snapshot on the stack for one move. Main thread only.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <memory>

#include "core/rooms/room.h"

namespace zento {

struct TPMS_Guest;

// The order in which a target room's slots are filled: the reserved slot comes last.
constexpr std::array<int, Key_Slot_Count> Key_Slot_Order{1, 2, 3, 4, 5, 7, 6};

struct TKeys_Snapshot_Slot {
  bool TAKEN = false;
  int32_t FAC = 0;
  int32_t KEY = 0;
  std::shared_ptr<QList<int32_t>> SHARE_LIST;
  bool OWNER = true;
  bool LOCAL = false;
  QByteArray PACKAGE;   // at most 20 bytes, empty none
  bool PKG_LOCAL = false;
  // Taken only because the guest is the room's only guest: a key made by hand at the
  // desk, not one of the guest's cards.
  bool NOT_GUESTS = false;
};

struct TKeys_Snapshot {
  TRoom* SOURCE = nullptr;
  TRoom* TARGET = nullptr;
  int32_t PMS_AA = 0;   // the guest whose keys were taken; 0: every key of the room
  int32_t COUNT = 0;    // taken slots
  std::array<TKeys_Snapshot_Slot, Key_Slot_Count> Slots{};

  // slot n = 1..7
  TKeys_Snapshot_Slot& Slot(int n) { return Slots[n - 1]; }
  const TKeys_Snapshot_Slot& Slot(int n) const { return Slots[n - 1]; }
};

// Every field empty, owner flags set. The share lists are dropped, never emptied.
void Clear_Keys_Snapshot(TKeys_Snapshot& snapshot);

// Empties the snapshot and takes the room's own slots into it: every one when pms_aa is
// 0, else those whose key the guest holds, and (when the guest is the room's only guest)
// every other slot with a key but the reserved one. The room and its twin keep their keys
// but lose the taken slots' share lists.
void Take_Keys_Snapshot(TRoom* room, int32_t pms_aa, TKeys_Snapshot& snapshot);

// The keys of a whole rental: every own slot of the room without a local key (a key of
// the room itself, or none) is taken, its share list moving into the snapshot as above;
// each taken slot but the reserved one that holds a key counts as made by hand, so that
// it leaves the old room once the keys are in the new one.
void Take_Rental_Keys_Snapshot(TRoom* room, TKeys_Snapshot& snapshot);

// Gives the taken slots' share lists back to the source room and its twin; the snapshot
// is left as it is.
void Restore_Keys_Snapshot(const TKeys_Snapshot& snapshot);

// The key id of snapshot slot n: its key id, or the one in its package; 0 when not taken.
int32_t Snapshot_Key_Id(const TKeys_Snapshot& snapshot, int n);

// Ends the sharing of a taken slot the snapshot owns: the key is erased in every room it
// was shared with, the rows deleted and the workstations told; the list is freed.
void Release_Snapshot_Shared_Key(TKeys_Snapshot& snapshot, int n);

// Writes snapshot slot a into slot p of the target room and its twin: a package for the
// controller (a family room takes the key id itself), the share list and its ownership;
// an empty snapshot slot empties slot p. The caller sets HAS_PACKAGES.
void Move_Snapshot_Key_To_Slot(TKeys_Snapshot& snapshot, int a, int p);

// Writes every taken slot into free slots of the target room (Key_Slot_Order), resolving
// share-list entries that name the target, its twin or its family; a key with no free
// slot left is not written. The written slots are saved. With clear_afterwards the
// snapshot is emptied at the end whatever happened.
void Save_delayed_keys12_to_room(TKeys_Snapshot& snapshot, bool clear_afterwards);

// The whole hand-over into new_room and its family members, then (unless ADEL_KEY is 1)
// the keys made by hand that were taken with the guest are erased in the old room and
// logged. The snapshot is emptied.
void Collect_Keys_From_Old_Room(TKeys_Snapshot& snapshot, TRoom* new_room);

// Unless ADEL_KEY is 1, the taken slots that held a key made by hand are erased in the
// source room, each with its debug-log line.
void Erase_Hand_Made_Keys(const TKeys_Snapshot& snapshot);

// Erases from the room's slots every key the guest holds, releasing its sharing first; a
// key the room holds from another room's share is left alone. True when a slot was erased.
bool Remove_Guest_Keys_From_Room(TRoom* room, const TPMS_Guest& guest);

}  // namespace zento

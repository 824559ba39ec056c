#pragma once
// Keys shared between rooms. A key of one room may open further rooms: the owner room's
// slot keeps a share list, the AAs of the rooms that hold the key with its own AA first,
// and every further room holds the same key id in one of its slots with the very same
// list object and its owner flag cleared. A twin room holds the same list and owner flag
// in the same slot as its twin. A slot without a list is owned. The lists are stored as
// the EXTRA_KEYS rows (key id, member room, owner room). Main thread; no room does
// nothing and answers false.

#include <cstdint>

#include "core/rooms/room.h"

namespace zento {

// Slot n gets a share list holding the room's AA, and the room owns it, unless it has a
// list already; with notify room-changed is posted. Then the twin takes it
// (Copy_Key_Share_To_Twin).
void New_Key_Share_List(TRoom* room, int n, bool notify);

// A twin room's twin takes the same share list and owner flag in slot n; with notify
// room-changed is posted for the twin.
void Copy_Key_Share_To_Twin(TRoom* room, int n, bool notify);

// Detaches slot n from its share list; nothing without one.
// The owner: the key is erased in every room it was shared with (and their twins), their
// EXTRA_KEYS rows deleted and slots saved, and the list freed; the owner keeps its key.
// A member (only when owner_only is false): the room leaves the list, which is freed when
// only the owner is left, and its slot (and its twin's) is erased and saved.
void Release_Shared_Key(TRoom* room, int n, bool owner_only);

// The release while the room is being deleted: as Release_Shared_Key, except that the
// member rooms' EXTRA_KEYS rows are left to the deletion and the deleted room's own slot
// is not saved; the workstations hear of the deleted share.
void Release_Shared_Key_And_Save(TRoom* room, int n);

// Takes room B out of every share list of room A's slots, releasing B's slot each time.
// An entry of B whose key B does not hold stays.
void Unshare_Keys_With_Room(TRoom* a, TRoom* b);

// Small steps of the share routines and the key moves: a slot left without a list (and
// so owned), slot n of a room saved, and one EXTRA_KEYS row deleted (nothing for key 0).
void Unshare_Key_Slot(TKeySlot& slot);
void Save_Room_Key_Slot(TRoom* room, int n);
void Delete_Extra_Key_Row(int32_t key, int32_t member_aa, int owner_slot, int32_t owner_aa, bool notify,
                          int member_slot);

// Slot n is the room's own: it has no share list or an empty one, or the list's first
// entry is the room or, for a twin room, its twin.
bool Key_Share_Is_Own(const TRoom* room, int n);

// When the share list of to's slot has from (or from's twin) as its owner, to becomes the
// owner: first entry and owner flag, the EXTRA_KEYS rows of the other entries follow,
// and with notify the workstations hear of the new owner.
void Pass_Key_Share_Ownership(TRoom* from, bool notify, TRoom* to, int n);

// Before a twin room stops being a twin: the shares of its slots pass to its twin (the
// keys it owns) or name the twin instead of it (the keys it holds from others); then its
// slots drop their share lists.
void Transfer_Key_Shares_To_Twin(TRoom* room);

// The end of the room list: the slots the room does not own drop their share list (and
// its twin's slots too), and then (Free_Key_Share_Lists) the lists it owns are emptied
// and dropped.
void Forget_Borrowed_Key_Shares(TRoom* room);
void Free_Key_Share_Lists(TRoom* room);

}  // namespace zento

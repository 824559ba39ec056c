#pragma once
// The seven key slots of a room: which key each holds, the key packages that wait to be
// written into the room controller, erasing slots and copying a slot into another room.
// Share lists are in core/keys/key_shares.h. Main thread; no room does nothing and answers 0.
//
// A slot's package is the 20-byte content to write into the controller for the slot:
// empty when nothing is pending, Empty_Key_Content to erase the slot. Whenever a package
// is written the room's HAS_PACKAGES is set, since the connection thread sends packages
// only while it is set; it is cleared when the controller has confirmed the last one.
// A family room (IS_VIRTUAL) has no controller: its packages stay empty.

#include <cstdint>

#include "core/rooms/room.h"

namespace zento {

// KEYn when not 0, else the key id of the slot's package (a pending key counts); 0 for
// another n.
int32_t Get_Key_Id(const TRoom* room, int n);

// Slots 1..7 with neither a key id (pending ones included) nor a local key.
int Count_Free_Key_Slots(const TRoom* room);

// The first slot 1..7 whose key id is key_id (with shared_only: that has a share list as
// well); 0 when none or for key id 0.
int Find_Key_Slot(const TRoom* room, int32_t key_id, bool shared_only);

// The controller reported its keys cleared, or a new record: key id, local flag, package
// and package flag of every slot but the reserved one (of that one too with all).
// HAS_PACKAGES is cleared with all, or when the reserved slot has no package waiting.
void Clear_Key_Packages(TRoom* room, bool all);

// The erase of slot n itself: key id 0, not local, the erase package (none for a family
// room), no local package; HAS_PACKAGES set. The share list is left as it is.
void Set_Erase_Package(TRoom* room, int n);

// Erases slot n (1..7): a local key, or the room's own key (after its sharing is
// released, which also erases it in the rooms it was shared with). A key the slot holds
// from another room's share is left alone, unless also_leave_shares is set: then the
// share is left and the slot erased.
void Erase_Key_Slot(TRoom* room, int n, bool also_leave_shares);

// Erases the room's slots that hold a key id or a local key (every slot with force),
// skipping the reserved slot unless include_reserved (or force) is set.
void Erase_Room_Keys(TRoom* room, bool include_reserved, bool force);

// The erase behind the room window's erase-key button and a workstation's erase request.
// The three flags start false and are shared by the calls that erase one key from several
// rooms (the room, its twin, its family), so that the sharing is acted on once: done is
// set by the first call, shared and owner by the first that meets a key id. verbose shows
// the technician why nothing was done, in debug mode.
void Erase_Room_Key_Slot(TRoom* room, int n, bool verbose, bool& done, bool& owner, bool& shared);

// Copies the key of the source's slot n into the target's slot m: its pending package,
// or a package made from its key id, or the erase package when the slot is empty. A
// family room target takes the key id itself and no package. Sets the target's
// HAS_PACKAGES.
void Copy_Key_Slot_Data(const TRoom* source, int n, TRoom* target, int m);

}  // namespace zento

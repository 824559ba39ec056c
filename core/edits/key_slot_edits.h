#pragma once
// The operator's edits of a room's key slots, from the room window's keys panel and from
// a workstation: a slot erased in every room its key reaches, and a slot's key shared
// with further rooms. Main thread.

#include <QString>

#include <cstdint>
#include <vector>

#include "core/edits/edit_caller.h"

namespace zento {

struct TRoom;

// The room, its linked twin and, for a let family parent, its members: the rooms a key
// change of the room reaches.
std::vector<TRoom*> Key_Rooms_Of(TRoom* room);

// Slot 1..7 erased in the rooms the room's key reaches; the open room window hears of
// each (WM_KEYS_CHANGED). A workstation needs the key-erase right.
TEdit_Result Erase_Key_Slot(int32_t room_aa, int slot, const TEdit_Caller& caller);

// The key of slot 1..7 shared with the listed rooms (not the room itself, not a room that
// shares it already or is the twin of one that does), as an extra key owned by the
// key's owner room. The owner is the first room of the slot's share list, else the room
// itself when let; a rejection says (in the active language) when there is none, the
// slot is empty, the owner does not hold the key, or it is a staff member's network
// key. The open room window hears of the owner's slot. A workstation needs the edit right
// of every record named.
// Why the key of slot 1..7 may not be shared (the rejection of Share_Key_Slot, in the
// active language); empty when it may.
QString Share_Key_Refusal(TRoom* room, int slot);

TEdit_Result Share_Key_Slot(int32_t room_aa, int slot, const std::vector<int32_t>& room_aas,
                            const TEdit_Caller& caller);

}  // namespace zento

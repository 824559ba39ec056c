#pragma once
// Taking PMS guests' keys away again: a key erased from a room's slot, a guest's keys
// when he leaves or asks for new ones, in his room (with its twin and family) or in the
// arrival list. Main thread.

#include <cstdint>

#include "core/services/key_writer.h"

namespace zento::keycards {

// The first of the room's PMS guests whose key list holds the key loses it; its PMS_KEYS
// row goes and the guest is pushed to the workstations. Nothing when none holds it.
void Delete_Pms_Key(TRoom* room, int32_t key_id);

// When slot 1..7 holds the key: its sharing is released and, when the room owned the key,
// the slot is erased (the controller is sent the erase). True when the slot held it.
bool Clear_Slot_If_Key(TRoom* room, int slot, int32_t key_id);

// The guest's keys in the room, its twin and its family, and his PMS_KEYS rows: Guest_Keys_Erased
// when he is among the room's PMS guests, else Keys_Refused. A room without PMS guests has
// all its keys but the reserved one erased (with its twin and family) when the PMS link
// is off or PMS_CLSMAN is on: Room_Keys_Erased; else Keys_Refused. No room: Keys_Refused.
// (The results are those of core/services/key_writer.h.)
int Delete_Pms_Customer_Keys_In_Room(TRoom* room, int32_t pms_aa);

// The guest's keys where he lives (Delete_Pms_Customer_Keys_In_Room; false when it
// refused), else those of his arrival entries (true).
bool Delete_Pms_Customer_Keys(int32_t pms_aa);

}  // namespace zento::keycards

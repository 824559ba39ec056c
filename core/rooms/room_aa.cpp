/*
 * Copies a room's values once, at construction, so later changes to the room do not show in them;
 * only ROOM still leads to the live record.
 */
#include "core/rooms/room_aa.h"

#include "core/rooms/room.h"
#include "core/rooms/room_state.h"
#include "core/settings.h"
#include "core/guests/staff_keys.h"

namespace zento {

TRoom_AA::TRoom_AA(TRoom* room) {
  if (!room) return;
  ROOM = room;
  AA = room->AA;
  ROOM_NAME = room->ROOM_NAME;
  IS_TWIN = Is_Twin_Room(room);
  IS_VIRTUAL = room->IS_VIRTUAL;
  NEED_CLEAN = room->NEED_CLEAN;
  IS_RENTED = room->IS_RENTED;
  PMS_ENABLED = Settings.PROT_SYNC && room->PMS_ENABLED;
  HAS_STAFF_KEY = Room_Has_Staff_Key(room);
}

}  // namespace zento

#include "core/pms_guests.h"

#include "core/room.h"

namespace zento {

bool Room_Guests_Have_Key(const TRoom* room, int32_t key_id) {
  if (!room || key_id == 0 || !room->PMS_GUESTS) return false;
  for (const auto& guest : room->PMS_GUESTS->Guests) {
    if (guest && guest->KEYS && guest->KEYS->contains(key_id)) return true;
  }
  return false;
}

}  // namespace zento

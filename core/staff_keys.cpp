#include "core/staff_keys.h"

#include "core/room.h"

namespace zento {

bool Room_Has_Staff_Key(const TRoom* room) {
  if (!room) return false;
  for (const TKeySlot& slot : room->Key_Slots) {
    if (slot.STAFF_OWNER) return true;
  }
  return false;
}

}  // namespace zento

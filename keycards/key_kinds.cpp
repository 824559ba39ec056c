#include "keycards/key_kinds.h"

#include "core/rooms/room_state.h"

namespace zento::keycards {

int Slot_Position_Code(int slot) {
  static constexpr int codes[] = {2, 1, 0, 6, 7, 8, 9};
  return slot >= 1 && slot <= 7 ? codes[slot - 1] : -1;
}

int Kind_Position_Code(int kind) {
  if (kind == Kind_Shop) return Slot_Position_Code(1);
  return Slot_Position_Code(Key_Type_To_Slot(kind));
}

const char* State_Name(int state) {
  switch (state) {
    case STATE_IDLE: return "STATE_IDLE";
    case STATE_SEND_CMD_TO_QUARLEN: return "STATE_SEND_CMD_TO_QUARLEN";
    case STATE_ANAMENETAI: return "STATE_ANAMENETAI";
    case STATE_SEND_CMD_TO_XPORT: return "STATE_SEND_CMD_TO_XPORT";
    case STATE_DEN_APOKRINETAI: return "STATE_DEN_APOKRINETAI";
    case STATE_EGGRAFI_APETYXE: return "STATE_EGGRAFI_APETYXE";
    case STATE_SMALL_DELAY: return "STATE_SMALL_DELAY";
    case STATE_NO_NEXT_KEY: return "STATE_NO_NEXT_KEY";
    case STATE_WAIT_NEXT_KEY: return "STATE_WAIT_NEXT_KEY";
    case STATE_END: return "STATE_END";
    default: return "???";
  }
}

}  // namespace zento::keycards

#pragma once
// The addressing record of the room, staff, group and customer pushes to the workstations
// (wParam of 1618, 1623, 1630, 1632): the workstation it is for (address 0: every ready
// workstation), a sub-code and, for rooms, the change mask. Senders pass it by
// SendMessage, so it lives on their stack. The workstation server (wsserver/) sends the
// records; whoever changes a room tells it so.

#include <cstdint>

#include "core/rooms/who_ref.h"

namespace zento {

// Sub-codes of the room push (server record 1).
enum : uint8_t { ROOM_REC_NEW = 1, ROOM_REC_CHANGED = 2, ROOM_REC_DELETED = 4 };

struct TClient_Notice {
  Who_Ref Who;
  uint8_t Sub_Code = 0;
  int32_t Mask = 0;
};

}  // namespace zento

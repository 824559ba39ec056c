#pragma once
// The addressing record of the room, staff, group and customer pushes to the
// workstations (wParam of 1618, 1623, 1630, 1632): the workstation it is for (address 0:
// every ready workstation), a sub-code and, for rooms, the change mask. Senders pass it by
// SendMessage, so it lives on their stack. The workstation server (wsserver/) sends the
// records; whoever changes a room tells it so.

#include <cstdint>

#include "core/rooms/who_ref.h"

namespace zento {

struct TClient_Notice {
  Who_Ref Who;
  uint8_t Sub_Code = 0;
  int32_t Mask = 0;
};

// Sub-codes of the room push: a new room, a changed one (with the change mask), a deleted
// one. They are the sub-codes of the room record the workstation server sends for it.
enum : uint8_t { ROOM_PUSH_NEW = 1, ROOM_PUSH_CHANGED = 2, ROOM_PUSH_DELETED = 4 };

}  // namespace zento

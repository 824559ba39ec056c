#pragma once
// The addressing record of the room, staff, group and customer pushes (wParam of 1618,
// 1623, 1630, 1632): the workstation it is for (address 0: every ready workstation), a
// sub-code and, for rooms, the change mask. Senders pass it by SendMessage, so it lives
// on their stack.

#include <cstdint>

#include "core/rooms/who_ref.h"

namespace zento {

struct TClient_Notice {
  Who_Ref Who;
  uint8_t Sub_Code = 0;
  int32_t Mask = 0;
};

}  // namespace zento

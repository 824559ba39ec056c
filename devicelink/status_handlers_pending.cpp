// Stand-ins for the status report handlers of rooms and special devices until their own
// files are in: a report changes nothing. Weak, so that the real handlers take over.

#include <cstdint>

#include "devicelink/client_link.h"

namespace zento {

__attribute__((weak)) uint32_t DO_MONITOR_ROOM(TClient_Link&, int& airc_direction) {
  airc_direction = 0;
  return 0;
}

__attribute__((weak)) uint32_t DO_MONITOR_DEVICE(TClient_Link&) { return 0; }

}  // namespace zento

#pragma once
// The kinds of device at a controller's address (a room's or special device's XPORT_TYPE),
// as the room records, the events list and the device links of every program know them.

#include <cstdint>

namespace zento {

// Device kinds (XPORT_TYPE).
enum : int16_t {
  XPORT_ROOM = 0,
  XPORT_QUARLEN = 1,     // card encoder
  XPORT_AUTOMATION = 2,
  XPORT_PARKING = 3,
  XPORT_MAIN_DOOR = 4,
  XPORT_ACCESS1 = 5,     // access points 1..4 are 5..8
  XPORT_ACCESS4 = 8,
  XPORT_SHOP = 9,
};

}  // namespace zento

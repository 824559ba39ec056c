#pragma once
// The room-changed mask: the 18-bit word posted with the room-changed message to tell
// the main window which parts of a room changed, so that it repaints only those.

#include <QString>

#include <cstdint>

namespace zento {

enum : uint32_t {
  CHANGED_NAMES = 0x1,          // names, guest, family; every presence change; wheelchair alarm
  CHANGED_DIRTY = 0x2,          // the clean state
  CHANGED_MAKE_MY_ROOM = 0x4,
  CHANGED_IN = 0x8,             // presence at the internal reader, do-not-disturb by the cleaner
  CHANGED_OUT = 0x10,           // presence at the external reader, the door relay
  CHANGED_BALKONI = 0x20,       // balcony state or alarm
  CHANGED_OUT_OF_ORDER = 0x40,
  CHANGED_SERVICE = 0x80,       // maintenance need
  CHANGED_MINI_BAR = 0x100,
  CHANGED_BATH_ALARM = 0x200,
  CHANGED_POWER_DOWN = 0x400,
  CHANGED_RADAR = 0x800,        // door forced or radar alarm
  CHANGED_FIRE_ALARM = 0x1000,
  // Relay and signal states, and a device's temperature text: bits 13..16.
  CHANGED_AIRC_RELAY = 0x2000,
  CHANGED_DO_NOT_DISTURB = 0x4000,
  CHANGED_LIGHTS_RELAY = 0x8000,
  CHANGED_STATUS = 0x1E000,
  CHANGED_TEMPER = 0x20000,     // a room's temperature text
  // Every bit: redraw everything.
  GRID1_DRAW_ALL = 0x3FFFF,
};

// "GRID1_DRAW_ALL" when the low 18 bits are all set; else the names of the set bits in
// bit order joined by " | ", "STATUS" once for any of bits 13..16; higher bits are
// ignored, and no bit gives an empty text.
QString Change_Flags_Text(uint32_t mask);

}  // namespace zento

#pragma once
// The bits of a room controller's status report that are not key content: the two card
// readers Z1 and Z2, the alarm inputs Z3 and the output and signal states Z4 (packet
// positions 23..26, core/frames/base_packeto.h). Input n of Z3 and Z4 is bit n - 1 of its
// byte: TPacketo::Z3_Bit(n) and Z4_Bit(n) read a packet by these numbers, Status_Bit reads
// a byte kept from one (TRoomLive::LAST_Z).

#include <array>
#include <cstdint>

namespace zento {

// Z3: alarm inputs 1..8 (8 is not used).
enum : int {
  Z3_FIRE = 1,          // fire detector
  Z3_DOOR = 2,          // room door forced, or the radar
  Z3_POWER = 3,         // power cut
  Z3_BATH = 4,          // bathroom bell
  Z3_MINI_BAR = 5,      // mini bar; the magnet contact of an automation controller
  Z3_SERVICE = 6,       // service request
  Z3_OUT_OF_ORDER = 7,  // room out of order
};

// Z4: outputs and signals 1..8 (7 is not used).
enum : int {
  Z4_LIGHTS = 1,          // lights relay
  Z4_AIRC = 2,            // air-condition relay
  Z4_DOOR_RELAY = 3,
  Z4_DND = 4,             // do-not-disturb light
  Z4_WHEELCHAIR = 5,      // wheelchair call of an accessible room
  Z4_MAKE_MY_ROOM = 6,    // make-my-room request
  Z4_CLEANER_BUTTON = 8,  // do not disturb set by the cleaner's button
};

// The mask of input n (1..8) in its byte.
constexpr uint8_t Status_Mask(int n) { return static_cast<uint8_t>(1u << (n - 1)); }
// Input n (1..8) of a status byte; false for any other n.
constexpr bool Status_Bit(uint8_t byte, int n) { return n >= 1 && n <= 8 && (byte & Status_Mask(n)) != 0; }

// Z1 and Z2: a key kind in the low 6 bits (Key_Kind_Masks below); bit 6 at the door
// reader is the balcony contact; bit 7 is the local-programming flag at the internal
// reader and the key holder at the door.
constexpr uint8_t Reader_Key_Bits = 0x3F;   // any of them: a key is at the reader
constexpr uint8_t Reader_Flag_Bit = 0x80;   // bit 7
constexpr uint8_t Reader_Kind_Bits = 0x7F;  // all but bit 7

// Mask of key kind 1..8 in a reader byte (index 0 unused).
constexpr std::array<uint8_t, 9> Key_Kind_Masks{0x00, 0x01, 0x02, 0x04, 0x08,
                                               0x10, 0x20, 0x40, 0x80};

}  // namespace zento

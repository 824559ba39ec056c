#pragma once
// The bit positions of the two status words of the workstation room record ([162] and
// [166] of record 1): the main station packs a room's yes/no states into them
// (core/rooms/room_status_words.cpp) and the workstation unpacks them by the same names,
// so the positions are a wire format. Bit n counts as the mask 1 << n.

#include <cstdint>

namespace zento::status_word {

// Word 1.
enum : int {
  W1_DOOR_RELAY = 0,
  W1_BALCONY_ALARM = 1,  // the A/C switch (balcony door contact) is in use
  W1_BALCONY_OPEN = 2,
  W1_BATH_ALARM = 3,
  W1_POWER_DOWN = 4,
  W1_RADAR_ALARM = 5,
  W1_FIRE_ALARM = 6,
  W1_DND = 7,
  W1_AC_RELAY = 8,
  W1_LIGHTS_RELAY = 9,
  W1_OUT_OF_ORDER = 10,
  W1_NEED_SERVICE = 11,
  W1_IS_RENTED = 12,
  W1_NEED_CLEAN = 13,
  W1_SLOT1_LOCAL = 14,    // slots 1..3: 14..16
  W1_STAFF_KEY = 17,      // a staff member owns one of the key slots
  W1_HIGH_TEMPERATURE = 18,
  W1_SHARED = 19,         // more than one PMS guest
  W1_DOOR_FORCED = 20,    // in the controller's last status report
  W1_BATH_CANCELLED = 21,
  W1_RADAR_CANCELLED = 22,
  W1_FIRE_CANCELLED = 23,
  W1_BALCONY_CANCELLED = 24,
  W1_SLOT1_STAFF = 25,    // slots 1..3: 25..27
  W1_SLOT1_PACKAGE = 28,  // slots 1..3: 28..30
};

// Word 2.
enum : int {
  W2_SLOT4_LOCAL = 0,    // slots 4..6: 0..2
  W2_SLOT4_STAFF = 3,    // slots 4..6: 3..5
  W2_SLOT4_PACKAGE = 6,  // slots 4..6: 6..8
  W2_PMS_ENABLED = 9,
  W2_IS_VIRTUAL = 10,    // a family parent
  W2_SET_FLAGS = 11,     // SET_FLAGS bits 0..4: 11..15
  W2_MAKE_MY_ROOM = 16,
  W2_SLOT7_LOCAL = 17,
  W2_SLOT7_PACKAGE = 18,
  W2_SLOT7_STAFF = 19,
  W2_SERVICE_REQUEST = 20,
  W2_DND_BY_CLEANER = 21,
  W2_DOOR_LEFT_OPEN = 22,
};
constexpr int Set_Flags_Bits = 5;

// Where a key slot's (1..7) three states lie: the word (1 or 2) and the bit.
struct TStatus_Bit {
  int Word;
  int Bit;
};
constexpr TStatus_Bit Slot_Local_Bit(int slot) {
  return slot <= 3 ? TStatus_Bit{1, W1_SLOT1_LOCAL + slot - 1}
                   : slot <= 6 ? TStatus_Bit{2, W2_SLOT4_LOCAL + slot - 4} : TStatus_Bit{2, W2_SLOT7_LOCAL};
}
constexpr TStatus_Bit Slot_Staff_Bit(int slot) {
  return slot <= 3 ? TStatus_Bit{1, W1_SLOT1_STAFF + slot - 1}
                   : slot <= 6 ? TStatus_Bit{2, W2_SLOT4_STAFF + slot - 4} : TStatus_Bit{2, W2_SLOT7_STAFF};
}
constexpr TStatus_Bit Slot_Package_Bit(int slot) {
  return slot <= 3 ? TStatus_Bit{1, W1_SLOT1_PACKAGE + slot - 1}
                   : slot <= 6 ? TStatus_Bit{2, W2_SLOT4_PACKAGE + slot - 4} : TStatus_Bit{2, W2_SLOT7_PACKAGE};
}

constexpr uint32_t Mask(int bit) { return uint32_t{1} << bit; }
constexpr bool Test(uint32_t word, int bit) { return (word & Mask(bit)) != 0; }
// The bit of a slot's state in the word pair.
constexpr bool Test(uint32_t word1, uint32_t word2, TStatus_Bit at) {
  return Test(at.Word == 1 ? word1 : word2, at.Bit);
}

}  // namespace zento::status_word

#pragma once
// Facility and access flags of a key slot's 32-bit flag word (FAC1..FAC7), and the bit
// helpers they are built on.
//
// Flag numbers: 1..8 are bits 0..7; 9..12 are the four values 0..3 of the key-type field
// in bits 8..9 (flag 9 value 0 ... flag 12 value 3); 13..30 are bits 10..27. Other
// numbers name no flag: a test answers false and a change does nothing.

#include <cstdint>

namespace zento {

// Room options held in FAC1: the suite twin, wheelchair access, and the key-type field
// (one of flags 9..12).
constexpr int Twin_Room_Flag = 5;
constexpr int Wheelchair_Flag = 21;  // the room has disabled access
// The key-type field: flags 9..12 (its values 0..3).
constexpr int First_Key_Type_Flag = 9;
constexpr int Last_Key_Type_Flag = 12;

bool Test_FAC_Flag(int32_t w, int flag);
// Sets (on) or clears flag in w. A key-type flag clears the field first, so at most one
// of 9..12 is ever set, and clearing one leaves the field at value 0 (flag 9).
void Set_FAC_Flag(int32_t& w, int flag, bool on);

// The key type of a FAC1 word: 9, 10, 11 or 12.
int Key_Type_Of_FAC1(int32_t fac1);

// w with its twelve access flags taken from a 12-bit access mask (bit 0 -> flag 24,
// then 20, 15, 14, 13, 25, 26, 27, 28, 29, 30, 16); every other bit of w is kept.
int32_t FAC_Flags_From_Bits(int32_t mask, int32_t w);

// Bit n (0..31) of a 32-bit value; other n change nothing and test false.
uint32_t Clear_Bit(uint32_t v, int n);
uint32_t Set_Bit(uint32_t v, int n);
bool Test_Bit(uint32_t v, int n);

}  // namespace zento

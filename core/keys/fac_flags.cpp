/*
 * Translates flag numbers into bits of a 32-bit flag word, then reads or changes them there.
 * Test_FAC_Flag and Set_FAC_Flag first ask whether the number belongs to the two-bit key-type
 * field, and send other numbers through Flag_Bit to a single bit. Nothing is kept between calls.
 */
#include "core/keys/fac_flags.h"

#include <array>

namespace zento {

namespace {

constexpr int Key_Type_Shift = 8;
constexpr uint32_t Key_Type_Mask = 0x3u << Key_Type_Shift;

// Bit of a one-bit flag (1..8, 13..30), -1 for the key-type flags and unknown numbers.
int Flag_Bit(int flag) {
  if (flag >= 1 && flag <= 8) return flag - 1;
  // Flags 9..12 share two bits, so the flags after them move down: flag 13 is bit 10 and flag 30
  // is bit 27.
  if (flag >= 13 && flag <= 30) return flag - 3;
  return -1;
}

bool Is_Key_Type_Flag(int flag) { return flag >= First_Key_Type_Flag && flag <= Last_Key_Type_Flag; }

uint32_t Key_Type_Field(uint32_t w) { return (w & Key_Type_Mask) >> Key_Type_Shift; }

// The facility flag that each bit of the 12-bit access mask carries, bit 0 first.
constexpr std::array<int, 12> Access_Mask_Flags{24, 20, 15, 14, 13, 25, 26, 27, 28, 29, 30, 16};

}  // namespace

bool Test_FAC_Flag(int32_t w, int flag) {
  const auto u = static_cast<uint32_t>(w);
  if (Is_Key_Type_Flag(flag)) return Key_Type_Field(u) == static_cast<uint32_t>(flag - First_Key_Type_Flag);
  const int bit = Flag_Bit(flag);
  return bit >= 0 && Test_Bit(u, bit);
}

void Set_FAC_Flag(int32_t& w, int flag, bool on) {
  auto u = static_cast<uint32_t>(w);
  if (Is_Key_Type_Flag(flag)) {
    // Without this, going from flag 10 (value 1) to flag 11 (value 2) would OR to 3, which is flag
    // 12.
    u &= ~Key_Type_Mask;
    if (on) u |= static_cast<uint32_t>(flag - First_Key_Type_Flag) << Key_Type_Shift;
  } else {
    const int bit = Flag_Bit(flag);
    if (bit < 0) return;
    u = on ? Set_Bit(u, bit) : Clear_Bit(u, bit);
  }
  w = static_cast<int32_t>(u);
}

int Key_Type_Of_FAC1(int32_t fac1) {
  return First_Key_Type_Flag + static_cast<int>(Key_Type_Field(static_cast<uint32_t>(fac1)));
}

int32_t FAC_Flags_From_Bits(int32_t mask, int32_t w) {
  const auto m = static_cast<uint32_t>(mask);
  for (int i = 0; i < static_cast<int>(Access_Mask_Flags.size()); ++i)
    Set_FAC_Flag(w, Access_Mask_Flags[i], Test_Bit(m, i));
  return w;
}

uint32_t Clear_Bit(uint32_t v, int n) {
  // A shift by a negative count or by 32 and more is undefined in C++, so such n must leave here.
  if (n < 0 || n > 31) return v;
  return v & ~(1u << n);
}

uint32_t Set_Bit(uint32_t v, int n) {
  if (n < 0 || n > 31) return v;
  return v | (1u << n);
}

bool Test_Bit(uint32_t v, int n) {
  if (n < 0 || n > 31) return false;
  return (v >> n) & 1u;
}

}  // namespace zento

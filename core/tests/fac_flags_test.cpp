/*
 * Checks where flag numbers 1 to 30 lie in a 32-bit FAC word and how a 12-bit access mask is
 * translated into them. The tests mostly work on plain integers and compare the whole word after a
 * change, so a disturbed neighbouring bit shows up too. One test reads the key type through a
 * room's FAC1.
 */
#include <gtest/gtest.h>

#include "core/keys/fac_flags.h"
#include "core/rooms/room.h"
#include "core/rooms/room_state.h"

namespace zento {
namespace {

TEST(FacFlags, OneBitFlagsMapToTheirBits) {
  struct Case {
    int flag;
    uint32_t bit;
  };
  // Flags 1 to 8 sit one bit below their number and flags from 13 on three below, since 9 to 12
  // share two bits: 21 goes to bit 18.
  const Case cases[] = {{1, 0}, {5, 4}, {8, 7}, {13, 10}, {21, 18}, {24, 21}, {30, 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    int32_t w = 0;
    Set_FAC_Flag(w, c.flag, true);
    EXPECT_EQ(static_cast<uint32_t>(w), 1u << c.bit);
    EXPECT_TRUE(Test_FAC_Flag(w, c.flag));
    Set_FAC_Flag(w, c.flag, false);
    EXPECT_EQ(w, 0);
    EXPECT_FALSE(Test_FAC_Flag(w, c.flag));
  }
}

TEST(FacFlags, KeyTypeFlagsShareOneTwoBitField) {
  int32_t w = 0;
  // Bits 8 and 9 hold the flag number minus 9, so flag 12 stores 3 (0x300) and flag 10 then
  // replaces it with 1 (0x100).
  Set_FAC_Flag(w, 12, true);
  EXPECT_EQ(w, 0x300);
  Set_FAC_Flag(w, 10, true);
  EXPECT_EQ(w, 0x100);
  EXPECT_TRUE(Test_FAC_Flag(w, 10));
  EXPECT_FALSE(Test_FAC_Flag(w, 12));
  EXPECT_FALSE(Test_FAC_Flag(w, 9));

  Set_FAC_Flag(w, 11, true);
  EXPECT_EQ(w, 0x200);
  Set_FAC_Flag(w, 11, false);  // clearing any of them leaves value 0: flag 9
  EXPECT_EQ(w, 0);
  EXPECT_TRUE(Test_FAC_Flag(w, 9));

  // The field does not disturb its neighbours.
  w = static_cast<int32_t>(0xFFFFFFFFu);
  Set_FAC_Flag(w, 9, true);
  EXPECT_EQ(static_cast<uint32_t>(w), 0xFFFFFCFFu);
  EXPECT_TRUE(Test_FAC_Flag(w, 8));
  EXPECT_TRUE(Test_FAC_Flag(w, 13));
}

TEST(FacFlags, NumbersOutsideTheRangeAreNoFlags) {
  for (int flag : {0, -1, 31, 32, 100}) {
    SCOPED_TRACE(flag);
    int32_t w = static_cast<int32_t>(0xFFFFFFFFu);
    EXPECT_FALSE(Test_FAC_Flag(w, flag));
    Set_FAC_Flag(w, flag, false);
    EXPECT_EQ(static_cast<uint32_t>(w), 0xFFFFFFFFu);
  }
  // Bits 28..31 belong to no flag.
  EXPECT_FALSE(Test_FAC_Flag(static_cast<int32_t>(0xF0000000u), 30));
}

TEST(FacFlags, KeyTypeOfRoomReadsFac1) {
  TRoom room;
  // A fresh room has 0 in the field, which reads as flag 9; the 0 for a null room is no flag
  // number.
  EXPECT_EQ(Key_Type_Of_Room(&room), 9);
  Set_FAC_Flag(room.FAC1(), 11, true);
  Set_FAC_Flag(room.FAC1(), 5, true);  // the twin flag beside it
  EXPECT_EQ(Key_Type_Of_Room(&room), 11);
  EXPECT_EQ(Key_Type_Of_Room(nullptr), 0);
}

TEST(FacFlags, AccessMaskBitsGoToTheirFlags) {
  // The order is irregular, hence a table: mask bit 0 sets flag 24, which is word bit 21.
  const int flag_of_bit[12] = {24, 20, 15, 14, 13, 25, 26, 27, 28, 29, 30, 16};
  for (int bit = 0; bit < 12; ++bit) {
    SCOPED_TRACE(bit);
    const int32_t w = FAC_Flags_From_Bits(1 << bit, 0);
    int32_t expected = 0;
    Set_FAC_Flag(expected, flag_of_bit[bit], true);
    EXPECT_EQ(w, expected);
  }
  // All twelve set from all-zero, and cleared again in a word that keeps its other flags.
  int32_t all = FAC_Flags_From_Bits(0xFFF, 0);
  for (int flag : flag_of_bit) EXPECT_TRUE(Test_FAC_Flag(all, flag));
  int32_t other = 0;
  Set_FAC_Flag(other, 5, true);
  Set_FAC_Flag(other, 12, true);
  Set_FAC_Flag(other, 21, true);
  // The second argument is the word to update; a zero mask clears the twelve access flags and
  // leaves 5, 12 and 21.
  EXPECT_EQ(FAC_Flags_From_Bits(0, all | other), other);
  // Mask bits above 11 carry nothing.
  EXPECT_EQ(FAC_Flags_From_Bits(0xF000, 0), 0);
}

TEST(FacFlags, BitHelpers) {
  EXPECT_EQ(Set_Bit(0, 31), 0x80000000u);
  EXPECT_EQ(Clear_Bit(0xFFFFFFFFu, 0), 0xFFFFFFFEu);
  EXPECT_TRUE(Test_Bit(0x80000000u, 31));
  EXPECT_FALSE(Test_Bit(0x7FFFFFFFu, 31));
  // Out-of-range bit numbers change and test nothing (no undefined shift).
  EXPECT_EQ(Set_Bit(5, 32), 5u);
  EXPECT_EQ(Clear_Bit(5, -1), 5u);
  EXPECT_FALSE(Test_Bit(0xFFFFFFFFu, 40));
}

}  // namespace
}  // namespace zento

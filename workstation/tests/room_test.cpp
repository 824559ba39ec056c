// The room record's own routines: the decoded status words, the number texts, the
// facility flags and the small tables.

#include <gtest/gtest.h>

#include "workstation/ws_room.h"

namespace zento::ws {
namespace {

// Where each decoded byte (1-based, as the grid columns number them) comes from: the word
// and bit the main station packs it into. Written out here from the wire contract, so a
// wrong position in a shared header is caught.
struct Source {
  // Counted from 1, so the test compares it with index byte - 1 of the decoded array.
  int byte;
  // Either 1 or 2. The test builds both status words from it and leaves the other one zero.
  int word;
  int bit;
};
// The rows use bits 0 to 30 of word 1 and bits 0 to 22 of word 2 once each, 31 + 23 = 54 bytes. In
// the three key groups the seventh slot lies apart from the first six: its bits are 19, 18 and 17
// of word 2.
constexpr Source Decoded_Sources_Table[] = {
    {1, 1, 0},   {2, 1, 1},   {3, 1, 2},   {4, 1, 3},   {5, 1, 4},   {6, 1, 5},   {7, 1, 6},   {8, 1, 7},
    {9, 1, 8},   {10, 1, 9},  {11, 1, 10}, {12, 1, 11}, {13, 1, 12}, {14, 1, 13}, {15, 1, 17}, {16, 1, 18},
    {17, 1, 19}, {18, 1, 20}, {19, 1, 21}, {20, 1, 22}, {21, 1, 23}, {22, 1, 24},
    // key slots 1..7 owned by staff
    {23, 1, 25}, {24, 1, 26}, {25, 1, 27}, {26, 2, 3},  {27, 2, 4},  {28, 2, 5},  {29, 2, 19},
    // key packages
    {30, 1, 28}, {31, 1, 29}, {32, 1, 30}, {33, 2, 6},  {34, 2, 7},  {35, 2, 8},  {36, 2, 18},
    // locally programmed keys
    {37, 1, 14}, {38, 1, 15}, {39, 1, 16}, {40, 2, 0},  {41, 2, 1},  {42, 2, 2},  {43, 2, 17},
    {44, 2, 9},  {45, 2, 10}, {46, 2, 11}, {47, 2, 12}, {48, 2, 13}, {49, 2, 14}, {50, 2, 15},
    {51, 2, 16}, {52, 2, 20}, {53, 2, 21}, {54, 2, 22},
};

// One bit is set at a time and the whole decoded array is compared, so a byte read from a wrong
// position fails twice: once where it should be 1 and once where it should be 0.
TEST(DecodeRoomStatus, EachBitSetsExactlyItsOneByte) {
  // Checked at compile time: a byte added to the decoded state without a row here would otherwise
  // go untested.
  static_assert(std::size(Decoded_Sources_Table) == Decoded_State_Size);
  for (const Source& source : Decoded_Sources_Table) {
    const uint32_t word1 = source.word == 1 ? uint32_t{1} << source.bit : 0;
    const uint32_t word2 = source.word == 2 ? uint32_t{1} << source.bit : 0;
    const TDecoded_State state = Decoded_State_Of(word1, word2);
    for (int i = 0; i < Decoded_State_Size; ++i)
      EXPECT_EQ(state[static_cast<std::size_t>(i)], i == source.byte - 1 ? 1 : 0)
          << "word " << source.word << " bit " << source.bit << ", byte " << i + 1;
  }
  // The bits no byte reads (word 2 bits 23..31) decode to nothing.
  EXPECT_EQ(Decoded_State_Of(0, 0xFF800000u), TDecoded_State{});
}

// Slot 1 is bit 14 of word 1 and slot 7 is bit 17 of word 2, the same places as bytes 37 and 43 in
// the table above.
TEST(DecodeRoomStatus, SlotLocalFollowsTheSlotTable) {
  EXPECT_TRUE(Slot_Is_Local(1u << 14, 0, 1));
  EXPECT_TRUE(Slot_Is_Local(0, 1u << 17, 7));
  EXPECT_FALSE(Slot_Is_Local(1u << 14, 0, 2));
  // There are seven slots, so slot 8 is not local even with both words full of ones.
  EXPECT_FALSE(Slot_Is_Local(~0u, ~0u, 8));
}

// The letters A, B and F are appended below, while G and the lower-case a are dropped and the
// number stands alone.
TEST(NumberTexts, LettersAndPadding) {
  struct Case {
    int32_t number;
    const char* letter;
    const char* plain;
    // Filled with zeros to three digits before the letter, as 7 with B gives 007B. A longer number
    // such as 1234 is not cut, and 0 without a letter gives no text at all.
    const char* padded;
  };
  const Case cases[] = {
      {0, "A", "0A", "000A"}, {0, "", "", ""},       {7, "B", "7B", "007B"},
      {12, "G", "12", "012"}, {101, "F", "101F", "101F"}, {1234, "a", "1234", "1234"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Number_Letter_Text(c.number, QString::fromLatin1(c.letter)), QString::fromLatin1(c.plain)) << c.number;
    EXPECT_EQ(Padded_Number_Letter_Text(c.number, QString::fromLatin1(c.letter)), QString::fromLatin1(c.padded))
        << c.number;
  }
  EXPECT_EQ(Room_Number_Text(nullptr), QString());
}

// Flags 9, 10 and 12 are not single bits but three values of one field in bits 8 and 9: 00, 01 and
// 11. Setting one of them therefore replaces the others, while flags 5 (0x10) and 13 (0x400) are
// bits of their own.
TEST(RoomFlags, NumberedFlagsOfAFacilityWord) {
  int32_t word = 0;
  Set_Room_Flag(word, 10, true);
  EXPECT_EQ(word, 0x100);
  EXPECT_TRUE(Room_Flag(word, 10));
  EXPECT_FALSE(Room_Flag(word, 9));
  EXPECT_FALSE(Room_Flag(word, 12));
  Set_Room_Flag(word, 12, true);
  EXPECT_EQ(word, 0x300);
  EXPECT_TRUE(Room_Flag(word, 12));
  // Bit 8 is still set in 0x300, yet flag 10 reads false, because the two bits are compared as a
  // whole.
  EXPECT_FALSE(Room_Flag(word, 10));
  Set_Room_Flag(word, 9, true);  // the two-bit field 00
  EXPECT_EQ(word, 0);
  EXPECT_TRUE(Room_Flag(word, 9));
  Set_Room_Flag(word, 5, true);
  EXPECT_EQ(word, 0x10);
  Set_Room_Flag(word, 13, true);
  // Flag 13 is added beside flag 5, so setting a single bit leaves the rest of the word alone.
  EXPECT_EQ(word, 0x10 | 0x400);
  EXPECT_TRUE(Room_Flag(word, 13));
  EXPECT_FALSE(Room_Flag(word, 31));
  // Number 0 is no flag, so even a word of all ones answers false.
  EXPECT_FALSE(Room_Flag(~0, 0));
}

TEST(RoomTables, KeyTypesSlotsAndSmallConversions) {
  // The key types have a gap: 0 to 2 go to slots 1 to 3, and 9 to 12 go to slots 4 to 7.
  const std::pair<int, int> types[] = {{0, 1}, {1, 2}, {2, 3}, {9, 4}, {10, 5}, {11, 6}, {12, 7}};
  for (auto [type, slot] : types) {
    EXPECT_EQ(Key_Type_To_Slot(type), slot);
    EXPECT_EQ(Slot_To_Key_Type(slot), type);
  }
  for (int type : {-1, 3, 8, 13}) EXPECT_EQ(Key_Type_To_Slot(type), -1) << type;
  EXPECT_EQ(Slot_To_Key_Type(0), -1);
  EXPECT_EQ(Slot_To_Key_Type(8), -1);
  // The low two decimal digits become two nibbles, 34 giving 0x34. The next call does the same
  // with the two digits above them.
  EXPECT_EQ(Int_To_BCD(1234), 0x34);
  EXPECT_EQ(Int_To_BCD_Hundreds(1234), 0x12);
  EXPECT_EQ(Byte_To_Hex(0xAB), QStringLiteral("AB"));
  // A zero nibble gives an empty text, not "0".
  EXPECT_EQ(Nibble_To_Hex(0), QString());
  // The first three columns are rotated, 1 to 3, 2 to 1 and 3 to 2; column 7 keeps its number.
  EXPECT_EQ(Map_Sort_Column(1), 3);
  EXPECT_EQ(Map_Sort_Column(2), 1);
  EXPECT_EQ(Map_Sort_Column(3), 2);
  EXPECT_EQ(Map_Sort_Column(7), 7);
  EXPECT_EQ(Kind_Image_Index(3, 1, false), 6);
  // For kind 7 the last argument alone changes the image, from 8 to 3. The unknown kind 99 falls
  // back to image 0.
  EXPECT_EQ(Kind_Image_Index(7, 0, true), 3);
  EXPECT_EQ(Kind_Image_Index(7, 0, false), 8);
  EXPECT_EQ(Kind_Image_Index(99, 0, false), 0);
}

TEST(RoomTables, IoBitsAndImages) {
  std::array<uint8_t, Outputs> on{};
  // The mask leaves 0x105, which is bits 0, 2 and 8, so the first, third and ninth outputs are on.
  // Packing them again must give the same number.
  Unpack_IO_Bits(0x1FF & 0x105, on);
  EXPECT_EQ(on, (std::array<uint8_t, Outputs>{1, 0, 1, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(Pack_IO_Bits(on), 0x105);
  std::array<int32_t, Outputs> images{};
  // One nibble per output, the lowest first. Nine outputs need 36 bits, which is why the value is
  // 64 bits wide.
  Unpack_IO_Images(images, 0x987654321ull);
  EXPECT_EQ(images, (std::array<int32_t, Outputs>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Pins the values a new room starts with: -1 in two of its numbers, an image mask with all 64 bits
// set, slots marked as owned, and no links to other rooms.
TEST(NewRoom, Defaults) {
  auto room = New_Room();
  EXPECT_EQ(room->AA, -1);
  EXPECT_EQ(room->OROFOS, -1);
  EXPECT_EQ(room->ATOMA, 1);
  EXPECT_EQ(room->IO_Image_Mask, ~uint64_t{0});
  EXPECT_TRUE(room->IS_XPORT);
  for (bool owned : room->Slot_Owned) EXPECT_TRUE(owned);
  EXPECT_EQ(room->Twin, nullptr);
  EXPECT_EQ(room->pSharing, nullptr);
}

}  // namespace
}  // namespace zento::ws

// The field engine under the tables: how each kind of field lies in the bytes, and what a
// reader does with bytes that no writer of ours would send.

#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "wsserver/wire/wire_fields.h"
#include "wsserver/wire/wire_lists.h"
#include "wsserver/wire/wire_text.h"
#include "wsserver/wire/tests/wire_bytes.h"

using namespace zento;
using wire_test::TBytes;

namespace {

struct TSample {
  uint8_t B = 0;
  bool F = false;
  bool One = false;
  int16_t S = 0;
  int32_t I = 0;
  uint64_t L = 0;
  double D = 0;
  std::string T;
  std::array<int16_t, 3> A{};
  std::array<bool, 4> Backwards{};
  std::array<uint8_t, 3> R{};
  uint8_t Choice = 0;
  uint8_t Bits = 0;
};

constexpr auto Sample_Fields = Wire_Table(
    Byte_Field("byte", 0, &TSample::B),
    Flag_Field("flag", 1, &TSample::F),
    Flag_One_Field("flag one", 2, &TSample::One),
    Int16_Field("int16", 3, &TSample::S),
    Int32_Field("int32", 5, &TSample::I),
    Int64_Field("int64", 9, &TSample::L),
    Double_Field("double", 17, &TSample::D),
    Text_Field("text", 25, 4, &TSample::T),
    Int16_Field("array", 30, &TSample::A, 3),  // a byte of gap between the elements
    Flag_Field("backwards", 41, &TSample::Backwards, -1),
    Raw_Field("raw", 42, &TSample::R),
    Choice_Flags("choice", {{46, 7}, {45, 3}}, &TSample::Choice),
    Bit_Flags("bits", {{47, 4}, {48, 1}}, &TSample::Bits));
constexpr std::size_t Sample_Size = 49;
static_assert(Fields_Fit(Sample_Fields, Sample_Size) && !Fields_Fit(Sample_Fields, Sample_Size - 1));
static_assert(Fields_Apart(Sample_Fields));

TSample Sample() {
  TSample s;
  s.B = 0xAB;
  s.F = true;
  s.One = true;
  s.S = -2;
  s.I = -123456789;
  s.L = 0x0102030405060708ULL;
  s.D = 45292.75;
  s.T = "abc";
  s.A = {1, -1, 0x1234};
  s.Backwards = {true, false, false, true};
  s.R = {9, 8, 7};
  s.Choice = 3;
  s.Bits = 5;
  return s;
}

std::array<uint8_t, Sample_Size> Sample_Bytes() {
  return TBytes<Sample_Size>{}
      .U8(0, 0xAB)
      .U8(1, 1)
      .U8(2, 1)
      .I16(3, -2)
      .I32(5, -123456789)
      .I64(9, 0x0102030405060708ULL)
      .F64(17, 45292.75)
      .Str(25, "abc")
      .I16(30, 1)
      .I16(33, -1)
      .I16(36, 0x1234)
      .U8(41, 1)  // element 0 at 41, element 3 at 38
      .U8(38, 1)
      .U8(42, 9)
      .U8(43, 8)
      .U8(44, 7)
      .U8(45, 1)  // choice 3
      .U8(47, 1)  // bit 4
      .U8(48, 1)  // bit 1
      .Bytes;
}

TEST(WireFieldsTest, EveryKindLiesLittleEndianAtItsOffsetAndReadsBack) {
  std::array<uint8_t, Sample_Size> bytes{};
  Put_Fields(bytes, 0, Sample_Fields, Sample());
  EXPECT_EQ(bytes, Sample_Bytes());

  TSample back;
  Get_Fields(std::span<const uint8_t>(bytes), 0, Sample_Fields, back);
  EXPECT_EQ(back.B, 0xAB);
  EXPECT_EQ(back.S, -2);
  EXPECT_EQ(back.I, -123456789);
  EXPECT_EQ(back.L, 0x0102030405060708ULL);
  EXPECT_EQ(back.D, 45292.75);
  EXPECT_EQ(back.T, "abc");
  EXPECT_EQ(back.A, (std::array<int16_t, 3>{1, -1, 0x1234}));
  EXPECT_EQ(back.Backwards, (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(back.R, (std::array<uint8_t, 3>{9, 8, 7}));
  EXPECT_EQ(back.Choice, 3);
  EXPECT_EQ(back.Bits, 5);
}

TEST(WireFieldsTest, ABaseMovesTheWholeTableAndBytesOutsideTheSpanAreLeftAlone) {
  std::array<uint8_t, Sample_Size + 10> bytes{};
  Put_Fields(bytes, 10, Sample_Fields, Sample());
  const auto expected = Sample_Bytes();
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + 10));

  // A table placed partly before and past a short span writes only inside it and reads
  // the rest as zero.
  std::array<uint8_t, 8> short_span{};
  Put_Fields(short_span, -3, Sample_Fields, Sample());
  EXPECT_EQ(short_span[0], 0xFE);  // int16 -2 at 3 lands on 0..1
  EXPECT_EQ(short_span[1], 0xFF);
  TSample back = Sample();
  Get_Fields(std::span<const uint8_t>(short_span), -3, Sample_Fields, back);
  EXPECT_EQ(back.B, 0);
  EXPECT_EQ(back.S, -2);
  EXPECT_EQ(back.T, "");
  EXPECT_EQ(back.D, 0);
}

TEST(WireFieldsTest, FlagsOfEitherRuleReadEveryByteValue) {
  struct TCase {
    uint8_t byte;
    bool flag;
    bool flag_one;
  };
  for (const TCase c : {TCase{0, false, false}, TCase{1, true, true}, TCase{2, true, false}, TCase{255, true, false}}) {
    SCOPED_TRACE(c.byte);
    std::array<uint8_t, Sample_Size> bytes{};
    bytes[1] = c.byte;
    bytes[2] = c.byte;
    TSample back;
    Get_Fields(std::span<const uint8_t>(bytes), 0, Sample_Fields, back);
    EXPECT_EQ(back.F, c.flag);
    EXPECT_EQ(back.One, c.flag_one);
  }
}

TEST(WireFieldsTest, TextsKeepToTheirWidthWhateverTheLengthByteSays) {
  struct TCase {
    const char* name;
    std::vector<uint8_t> at_25;  // the length byte and what follows
    std::size_t span;
    std::string read;
  };
  const TCase cases[] = {
      {"length within the width", {2, 'x', 'y', 'z'}, Sample_Size, "xy"},
      {"length past the width", {200, 'a', 'b', 'c', 'd', 'e'}, Sample_Size, "abcd"},
      {"length past the span", {4, 'a', 'b'}, 28, "ab"},
      {"length byte is the span's last byte", {4}, 26, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<uint8_t, Sample_Size> bytes{};
    std::copy(c.at_25.begin(), c.at_25.end(), bytes.begin() + 25);
    TSample back;
    Get_Fields(std::span<const uint8_t>(bytes).first(c.span), 0, Sample_Fields, back);
    EXPECT_EQ(back.T, c.read);
  }

  // Written: cut to the width, and the characters past the text zeroed, even over an
  // earlier longer text.
  std::array<uint8_t, Sample_Size> bytes{};
  TSample s;
  s.T = "abcdefgh";
  Put_Fields(bytes, 0, Sample_Fields, s);
  EXPECT_EQ(bytes[25], 4);
  EXPECT_EQ(std::string(bytes.begin() + 26, bytes.begin() + 30), "abcd");
  s.T = "z";
  Put_Fields(bytes, 0, Sample_Fields, s);
  EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 25, bytes.begin() + 30)), (std::vector<uint8_t>{1, 'z', 0, 0, 0}));
}

TEST(WireFieldsTest, QStringTextsTravelInTheGreekCodePage) {
  struct TGreek {
    QString Name;
  };
  constexpr auto fields = Wire_Table(Text_Field("name", 0, 5, &TGreek::Name));
  std::array<uint8_t, 6> bytes{};
  Put_Fields(bytes, 0, fields, TGreek{QStringLiteral("Αθήνα και")});
  // Α θ ή ν α in Windows-1253, cut to five characters.
  EXPECT_EQ(bytes, (std::array<uint8_t, 6>{5, 0xC1, 0xE8, 0xDE, 0xED, 0xE1}));
  TGreek back;
  Get_Fields(std::span<const uint8_t>(bytes), 0, fields, back);
  EXPECT_EQ(back.Name, QStringLiteral("Αθήνα"));
}

TEST(WireFieldsTest, ChoicesTakeTheFirstListedFlagAndBitsEveryFlag) {
  struct TCase {
    uint8_t at_45, at_46, at_47, at_48;
    uint8_t choice, bits;
  };
  const TCase cases[] = {
      {0, 0, 0, 0, 0, 0},
      {1, 1, 0, 0, 7, 0},  // both set: 46 is listed first
      {2, 0, 9, 0, 3, 4},  // any non-zero byte is a set flag
      {0, 0, 1, 1, 0, 5},
  };
  for (const TCase& c : cases) {
    std::array<uint8_t, Sample_Size> bytes{};
    bytes[45] = c.at_45, bytes[46] = c.at_46, bytes[47] = c.at_47, bytes[48] = c.at_48;
    TSample back;
    Get_Fields(std::span<const uint8_t>(bytes), 0, Sample_Fields, back);
    EXPECT_EQ(back.Choice, c.choice);
    EXPECT_EQ(back.Bits, c.bits);
  }
  // A value that no flag stands for writes no flag.
  std::array<uint8_t, Sample_Size> bytes{};
  TSample s;
  s.Choice = 5;
  s.Bits = 2;
  Put_Fields(bytes, 0, Sample_Fields, s);
  EXPECT_EQ(bytes[45] | bytes[46] | bytes[47] | bytes[48], 0);
}

TEST(WireFieldsTest, TheChecksFindOverlapsAndFieldsPastTheEnd) {
  struct TTwo {
    int32_t A = 0;
    int16_t B = 0;
    std::array<bool, 3> C{};
    uint8_t D = 0;
  };
  static_assert(!Fields_Apart(Wire_Table(Int32_Field("a", 0, &TTwo::A), Int16_Field("b", 3, &TTwo::B))));
  static_assert(Fields_Apart(Wire_Table(Int32_Field("a", 0, &TTwo::A), Int16_Field("b", 4, &TTwo::B))));
  // A stride leaves gaps another field may use; a choice's flags are bytes of their own.
  static_assert(
      Fields_Apart(Wire_Table(Flag_Field("c", 0, &TTwo::C, 2), Choice_Flags("d", {{1, 1}, {3, 2}}, &TTwo::D))));
  static_assert(!Fields_Apart(Wire_Table(Flag_Field("c", 0, &TTwo::C, 2), Choice_Flags("d", {{2, 1}}, &TTwo::D))));
  static_assert(!Fields_Fit(Wire_Table(Flag_Field("c", 1, &TTwo::C, -1)), 10));  // element 2 at -1
  static_assert(!Fields_Fit(Wire_Table(Int32_Field("a", 7, &TTwo::A)), 10));
  SUCCEED();
}

TEST(WireListsTest, IdListsStopWhereTheirKindOfListEnds) {
  std::array<uint8_t, 30> bytes{};
  Put_Id_List(bytes, 2, 5, {7, 8}, true);
  EXPECT_EQ(bytes, (TBytes<30>{}.I32(2, 7).I32(6, 8).I32(10, -1).Bytes));
  EXPECT_EQ(Get_Id_List(bytes, 2, 5), (std::vector<int32_t>{7, 8}));

  // A full list has no end mark; ids past the capacity are not written.
  bytes = {};
  Put_Id_List(bytes, 2, 2, {7, 8, 9}, true);
  EXPECT_EQ(bytes, (TBytes<30>{}.I32(2, 7).I32(6, 8).Bytes));

  // Up to -1 only: 0 and other negatives are ids there.
  bytes = TBytes<30>{}.I32(0, 0).I32(4, -5).I32(8, -1).I32(12, 3).Bytes;
  EXPECT_EQ(Get_Ids_Before_End(bytes, 0, 7), (std::vector<int32_t>{0, -5}));
  EXPECT_EQ(Get_Id_List(bytes, 0, 7), (std::vector<int32_t>{}));
  // A count reads that many, or the whole ids the bytes hold.
  EXPECT_EQ(Get_Counted_Ids(bytes, 4, 2), (std::vector<int32_t>{-5, -1}));
  EXPECT_EQ(Get_Counted_Ids(bytes, 20, 255).size(), 2u);
  EXPECT_EQ(Ids_That_Fit(20, 30), 2u);
  EXPECT_EQ(Ids_That_Fit(31, 30), 0u);
}

}  // namespace

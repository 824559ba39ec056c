/*
 * Checks the 20-byte key content from both ends: one function builds it from a key id, flags, a
 * number, a persons count and an extra byte, and others turn it back into an id, slot flags or
 * five database words. Expected contents are spelled out as literal bytes, so a change of layout
 * fails even when builder and readers still agree with each other. The hotel code comes from the
 * global Settings, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include <array>
#include <initializer_list>

#include "core/rooms/global_lists.h"
#include "core/keys/key_content.h"
#include "core/keys/key_template.h"
#include "core/frames/packeto.h"
#include "core/rooms/room.h"
#include "core/settings.h"
#include "core/guests/staff.h"

namespace zento {
namespace {

// Takes ints because 0xB1 in a braced list of signed char would be a narrowing error; the cast
// keeps the low eight bits.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray bytes;
  for (int v : values) bytes.append(static_cast<char>(v));
  return bytes;
}

// A facility word with the given flag numbers (13..30 are bits 10..27, 1..8 bits 0..7).
int32_t Flags(std::initializer_list<int> flags) {
  uint32_t w = 0;
  // Flag 13 gives 1 << 10 = 0x400 and flag 24 gives 1 << 21 = 0x200000. Flags 9..12 must not be
  // passed: 9 would land on bit 6, which belongs to flag 7.
  for (int f : flags) w |= 1u << (f <= 8 ? f - 1 : f - 3);
  return static_cast<int32_t>(w);
}

class KeyContentTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Settings(); }
  // Reset here too, or a test that changes Settings.HOTEL would hand its code on to whatever runs
  // next in the process.
  void TearDown() override { Reset_Settings(); }
};

struct ContentCase {
  const char* name;
  uint32_t key_id;
  int32_t flags;
  int32_t number;
  uint8_t persons;
  uint8_t extra;
  QByteArray expected;
};

TEST_F(KeyContentTest, ContentsByteForByte) {
  // Each four-byte group opens with a marker, 0xB1 to 0xB5. The hotel code follows the first, the
  // id's top byte the second and its other three bytes the third. Number 1234 loses its thousands
  // and is stored as decimal digits, 0x02 0x34, with the extra byte behind it. Persons take the
  // high nibble of byte 18, so 17 wraps to 1 and gives 0x10. With key id 0 all twenty bytes are
  // zero, markers included, whatever the other arguments are.
  const std::array<ContentCase, 6> cases{{
      {"guest key", 0x01020304, 0, 0, 0, 0,
       Bytes({0xB1, 0x5A, 0x43, 0x53, 0xB2, 0x01, 0, 0, 0xB3, 0x02, 0x03, 0x04, 0xB4, 0, 0, 0,
              0xB5, 0, 0, 0})},
      {"staff key, thousands dropped", 0xA1B2C3D4, Flags({16, 24}), 1234, 3, Staff_Key_Extra,
       Bytes({0xB1, 0x5A, 0x43, 0x53, 0xB2, 0xA1, 0, 0, 0xB3, 0xB2, 0xC3, 0xD4, 0xB4, 0x02, 0x34,
              0x0D, 0xB5, 0x30, 0x08, 0x01})},
      {"every access flag, persons above 15", 5, Access_Flags_Mask, 7, 17, 0,
       Bytes({0xB1, 0x5A, 0x43, 0x53, 0xB2, 0, 0, 0, 0xB3, 0, 0, 0x05, 0xB4, 0x00, 0x07, 0,
              0xB5, 0x10, 0x0F, 0xFF})},
      {"other flags stay in the station", 9, ~Access_Flags_Mask, 0, 1, 0,
       Bytes({0xB1, 0x5A, 0x43, 0x53, 0xB2, 0, 0, 0, 0xB3, 0, 0, 0x09, 0xB4, 0, 0, 0, 0xB5, 0x10,
              0, 0})},
      {"hundreds digit only", 0xFFFFFFFF, 0, 905, 0, 0,
       Bytes({0xB1, 0x5A, 0x43, 0x53, 0xB2, 0xFF, 0, 0, 0xB3, 0xFF, 0xFF, 0xFF, 0xB4, 0x09, 0x05,
              0, 0xB5, 0, 0, 0})},
      {"no key", 0, Access_Flags_Mask, 12, 2, Staff_Key_Extra, QByteArray(20, '\0')},
  }};
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray content = Build_Key_Content(c.key_id, c.flags, c.number, c.persons, c.extra);
    EXPECT_EQ(content.toHex(' '), c.expected.toHex(' '));
    // The id must survive being split over bytes 6 and 10..12; the all-zero content reads back as
    // id 0.
    EXPECT_EQ(Key_Id_Of_Content(content), c.key_id);
  }
}

TEST_F(KeyContentTest, ContentCarriesTheHotelCodeOfTheSettings) {
  // The zero in the middle must be copied like any other byte.
  Settings.HOTEL = {0x01, 0x00, 0xFE};
  const QByteArray content = Build_Key_Content(1, 0, 0, 0, 0);
  EXPECT_EQ(content.mid(1, 3), Bytes({0x01, 0x00, 0xFE}));
}

TEST_F(KeyContentTest, EachAccessFlagHasItsBit) {
  // d19 and d20 are the 19th and 20th bytes of the content counted from 1, so indexes 18 and 19.
  struct FlagBit {
    int flag;
    uint8_t d19;
    uint8_t d20;
  };
  const std::array<FlagBit, 12> table{{{24, 0, 0x01}, {20, 0, 0x02}, {15, 0, 0x04},
                                       {14, 0, 0x08}, {13, 0, 0x10}, {25, 0, 0x20},
                                       {26, 0, 0x40}, {27, 0, 0x80}, {28, 0x01, 0},
                                       {29, 0x02, 0}, {30, 0x04, 0}, {16, 0x08, 0}}};
  for (const FlagBit& row : table) {
    SCOPED_TRACE(row.flag);
    // Both bytes are checked in each row, so a flag that also leaked into the other byte would
    // fail.
    EXPECT_EQ(FAC_Flags_To_D19(Flags({row.flag})), row.d19);
    EXPECT_EQ(FAC_Flags_To_D20(Flags({row.flag})), row.d20);

    // And back: only that card flag is set, the station's own flags stay.
    TRoom room;
    room.Slot(3).FAC = Flags({5, 21});
    Set_Key_Slot_Flags(&room, 3, row.d19, row.d20);
    EXPECT_EQ(room.Slot(3).FAC, Flags({5, 21, row.flag}));
  }
}

TEST_F(KeyContentTest, SlotFlagsFromBytesClearTheCardFlagsThatAreOff) {
  TRoom room;
  // Starts with all twelve card flags on, plus two station flags that have to outlive the
  // clearing.
  room.Slot(7).FAC = Access_Flags_Mask | Flags({1, 17});
  Set_Key_Slot_Flags(&room, 7, 0xF0, 0x00);  // D19's high nibble carries nothing
  EXPECT_EQ(room.Slot(7).FAC, Flags({1, 17}));

  // From a content: only a whole 20-byte content counts.
  Set_Key_Slot_Flags_From_Content(&room, 7, Build_Key_Content(1, Flags({13, 29}), 0, 0, 0));
  EXPECT_EQ(room.Slot(7).FAC, Flags({1, 17, 13, 29}));
  // Nineteen 0xFF bytes would switch on every card flag if they were read, so an unchanged value
  // shows that the short content is refused.
  Set_Key_Slot_Flags_From_Content(&room, 7, QByteArray(19, '\xFF'));
  EXPECT_EQ(room.Slot(7).FAC, Flags({1, 17, 13, 29}));

  // No room or a slot outside 1..7 does nothing.
  Set_Key_Slot_Flags(nullptr, 1, 0xFF, 0xFF);
  Set_Key_Slot_Flags(&room, 0, 0xFF, 0xFF);
  Set_Key_Slot_Flags(&room, 8, 0xFF, 0xFF);
  // Slots 7 and 1 are the neighbours of the bad indexes 8 and 0, where an off-by-one write would
  // show.
  EXPECT_EQ(room.Slot(7).FAC, Flags({1, 17, 13, 29}));
  EXPECT_EQ(room.Slot(1).FAC, 0);
}

TEST_F(KeyContentTest, DatabaseFormOfTheThreeKindsOfPackage) {
  struct Words {
    int32_t d1d4, d5d8, d9d12, d13d16, d17d20;
  };
  auto words_of = [](const QByteArray& c) {
    return Words{Key_Content_D1D4(c), Key_Content_D5D8(c), Key_Content_D9D12(c),
                 Key_Content_D13D16(c), Key_Content_D17D20(c)};
  };
  // 0xB1000000 is too large for int32_t; the cast gives the negative word with the same bits.
  const auto w = [](uint32_t v) { return static_cast<int32_t>(v); };

  // An erase is stored as the five markers, nothing pending as five zeros.
  const Words erase = words_of(Empty_Key_Content);
  EXPECT_EQ(erase.d1d4, w(0xB1000000));
  EXPECT_EQ(erase.d5d8, w(0xB2000000));
  EXPECT_EQ(erase.d9d12, w(0xB3000000));
  EXPECT_EQ(erase.d13d16, w(0xB4000000));
  EXPECT_EQ(erase.d17d20, w(0xB5000000));
  const Words none = words_of(QByteArray());
  EXPECT_EQ(none.d1d4 | none.d5d8 | none.d9d12 | none.d13d16 | none.d17d20, 0);

  // A key: its bytes, the first highest (signed words).
  const QByteArray key = Build_Key_Content(0xA1B2C3D4, Flags({16, 24}), 1234, 3, Staff_Key_Extra);
  const Words stored = words_of(key);
  EXPECT_EQ(stored.d1d4, w(0xB15A4353));
  EXPECT_EQ(stored.d5d8, w(0xB2A10000));
  EXPECT_EQ(stored.d9d12, w(0xB3B2C3D4));
  EXPECT_EQ(stored.d13d16, w(0xB402340D));
  EXPECT_EQ(stored.d17d20, w(0xB5300801));

  // Each reads back as it was.
  for (const QByteArray& content : {Empty_Key_Content, QByteArray(), key}) {
    const Words s = words_of(content);
    // Nothing pending has to come back as an empty array, not as twenty zero bytes.
    const QByteArray back = Key_Ints_To_Content(s.d1d4, s.d5d8, s.d9d12, s.d13d16, s.d17d20);
    EXPECT_EQ(back, content);
    EXPECT_EQ(back.isEmpty(), content.isEmpty());
  }
}

TEST_F(KeyContentTest, OnlyTheExactMarkerAndZeroFormsAreSpecial) {
  const auto w = [](uint32_t v) { return static_cast<int32_t>(v); };
  // Four markers and a zero are neither an erase nor "nothing": they are 20 bytes.
  const QByteArray mixed =
      Key_Ints_To_Content(w(0xB1000000), w(0xB2000000), w(0xB3000000), w(0xB4000000), 0);
  EXPECT_EQ(mixed, Bytes({0xB1, 0, 0, 0, 0xB2, 0, 0, 0, 0xB3, 0, 0, 0, 0xB4, 0, 0, 0, 0, 0, 0, 0}));
  // One set bit is enough to make a full content; it lands in byte 20, the lowest byte of the last
  // word.
  const QByteArray one = Key_Ints_To_Content(0, 0, 0, 0, 1);
  EXPECT_EQ(one.size(), 20);
  EXPECT_EQ(one.at(19), '\x01');
}

TEST_F(KeyContentTest, KeyIdOfShortContents) {
  EXPECT_EQ(Key_Id_Of_Content(QByteArray()), 0u);
  EXPECT_EQ(Key_Id_Of_Content(QByteArray(11, '\xFF')), 0u);
  // Twelve bytes are enough for an id, taken from indexes 5, 9, 10 and 11. The marker places hold
  // zero here, so the reader does not insist on markers.
  EXPECT_EQ(Key_Id_Of_Content(Bytes({0, 0, 0, 0, 0, 0x12, 0, 0, 0, 0x34, 0x56, 0x78})),
            0x12345678u);
}

TEST_F(KeyContentTest, RoomKeyPacketOfASlot) {
  TRoom room;
  // ATOMA goes out as the persons count, giving the 0x20 below. Of flags 5 and 13 just 13 is a
  // card flag, so byte 20 is 0x10.
  room.ATOMA = 2;
  TKeySlot& slot = room.Slot(2);
  slot.KEY = 0x11223344;
  slot.FAC = Flags({5, 13});
  slot.PACKAGE = Build_Key_Content(0x99, 0, 0, 0, 0);  // the packet takes KEYn, not the package
  TStaffRec staff;
  staff.AA = 12;
  slot.STAFF_OWNER = &staff;  // and carries no staff number

  TPacketo packet;
  packet.Set_Byte(Pos_X, 100);
  Build_Room_Key_Packet(&room, 2, packet);
  EXPECT_EQ(packet.Get_Key_Str(),
            Bytes({0xB1, 0x5A, 0x43, 0x53, 0xB2, 0x11, 0, 0, 0xB3, 0x22, 0x33, 0x44, 0xB4, 0, 0, 0,
                   0xB5, 0x20, 0x00, 0x10}));
  EXPECT_EQ(packet.Get_Byte(Pos_X), 0);  // cleared first
  EXPECT_EQ(packet.Get_Byte(Pos_W), packet.Checksum());

  // A bad slot number yields a zero key, although the same packet held slot 2's key a moment ago.
  Build_Room_Key_Packet(&room, 8, packet);
  EXPECT_EQ(packet.Get_Key_Str(), QByteArray(20, '\0'));
}

TEST_F(KeyContentTest, SmallHelpers) {
  EXPECT_EQ(Make_Int32_From_Bytes(0x01, 0x02, 0x03, 0x04), 0x01020304);
  EXPECT_EQ(Make_Int32_From_Bytes(0x80, 0x00, 0x00, 0x01), static_cast<int32_t>(0x80000001));
  // Each byte adds two capital digits and a space, so the text ends in a space.
  EXPECT_EQ(Bytes_Hex_Text(Bytes({0x00, 0xAB, 0x5f})), QStringLiteral("00 AB 5F "));
  EXPECT_EQ(Bytes_Hex_Text(QByteArray()), QString());
}

TEST_F(KeyContentTest, NextAllowedNumberSkipsTakenNumbers) {
  Reset_Global_Lists();
  Allowed_Numbers[5] = false;
  Allowed_Numbers[6] = false;
  Allowed_Numbers[998] = false;
  Allowed_Numbers[999] = false;
  struct Case {
    int32_t n, next;
  };
  // The search starts above n: 4 skips the taken 5 and 6 and gives 7, though 4 itself is allowed.
  // From 997 nothing up to 999 is free, so n comes back unchanged, as it does for 1500.
  for (const Case& c : {Case{0, 1}, Case{-7, 1}, Case{4, 7}, Case{5, 7}, Case{996, 997},
                        Case{997, 997}, Case{999, 999}, Case{1500, 1500}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Next_Allowed_Number(c.n), c.next);
  }
  Free_Global_Lists();
}

}  // namespace
}  // namespace zento

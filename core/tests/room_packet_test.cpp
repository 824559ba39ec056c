// Reading a room controller's packet: key kinds, key fields, inputs, temperature and
// firmware version; the master key template.

#include <gtest/gtest.h>

#include <set>

#include "core/keys/key_template.h"
#include "core/frames/packeto.h"
#include "core/settings.h"

namespace zento {
namespace {

// Byte positions in the packet, counted from 0: Z1 to Z3 are followed by the second input byte at
// Z3 + 1, and the two T bytes come right after it.
constexpr int Z1 = 23, Z2 = 24, Z3 = 25, T1 = 27, T2 = 28;
// Turns a data byte number 1..20 into its packet position. D(1) is 3 and D(20) is 22, so the data
// ends just before Z1 at 23.
constexpr int D(int n) { return n + 2; }

TPacketo readerPacket(int pos, uint8_t value) {
  TPacketo packet;
  packet.Set_Byte(pos, value);
  return packet;
}

// Asks one reader about kinds 0 to 13 and collects those it confirms. Kinds 0 and 13 lie just
// outside the valid 1..12 and would show up in the set if they were ever accepted. Each question
// gets a new packet, so no decoding kept from an earlier one can influence the answer.
std::set<int> kindsAt(uint8_t reader, bool internal) {
  std::set<int> kinds;
  for (int kind = 0; kind <= 13; ++kind) {
    TPacketo packet = readerPacket(internal ? Z1 : Z2, reader);
    if (internal ? packet.Z1_Key_Is(kind) : packet.Z2_Key_Is(kind)) kinds.insert(kind);
  }
  return kinds;
}

TEST(RoomPacket, KeyKindsOfBothReaders) {
  struct Case {
    uint8_t reader;
    std::set<int> internal;
    std::set<int> external;
  };
  // The low three bits are read together as one number: 1, 2 and 4 give kinds 1, 2 and 3, while 3
  // gives 12 and 5, 6, 7 give 9, 10, 11. Higher bits add their own kind beside it. For example
  // 0x29 has bits 0, 3 and 5 set, which gives kinds 1, 4 and 6.
  const Case cases[] = {
      {0x00, {}, {}},
      {0x01, {1}, {1}},
      {0x02, {2}, {2}},
      {0x04, {3}, {3}},
      {0x05, {9}, {9}},
      {0x06, {10}, {10}},
      {0x07, {11}, {11}},
      {0x03, {12}, {12}},  // slot 7, not kind 1 or 2
      {0x08, {4}, {4}},
      {0x10, {5}, {5}},
      {0x20, {6}, {6}},
      {0x40, {7}, {7}},
      {0x80, {8}, {8}},    // bit 7 alone
      {0x29, {1, 4, 6}, {1, 4, 6}},
      {0x3F, {}, {}},      // all six key bits: no kind 1..7
      {0xBF, {8}, {8}},    // kind 8 depends on bit 7 alone
      {0x7F, {}, {7}},     // the balcony contact is a plain bit at the external reader
      {0xC1, {1, 7, 8}, {1, 7, 8}},
  };
  for (const Case& c : cases) {
    // The cast to int makes a failure print the reader value as a number; a uint8_t would be
    // streamed as a character.
    EXPECT_EQ(kindsAt(c.reader, true), c.internal) << "Z1 = " << int(c.reader);
    EXPECT_EQ(kindsAt(c.reader, false), c.external) << "Z2 = " << int(c.reader);
  }
}

// Decoding reports a key only when one of the low six bits is set. Bits 6 and 7 alone, as in 0xC0,
// do not count.
TEST(RoomPacket, KeyPresenceAndReaderBits) {
  EXPECT_FALSE(readerPacket(Z1, 0x80).Decode_Z1());  // bit 7 is no key
  EXPECT_FALSE(readerPacket(Z2, 0xC0).Decode_Z2());
  EXPECT_TRUE(readerPacket(Z1, 0x20).Decode_Z1());
  EXPECT_TRUE(readerPacket(Z2, 0x3F).Decode_Z2());

  TPacketo packet = readerPacket(Z2, 0xBF);
  // 0xBF has bit 7 set as well, and masking with the six key bits leaves 0x3F.
  EXPECT_EQ(packet.Get_Z2_Key_Bits(), 0x3F);
  EXPECT_TRUE(packet.Decode_Z2());
  EXPECT_TRUE(packet.Z2_Decoded);
  EXPECT_TRUE(packet.Z2_Key_Present);
  // Each reader keeps its own decoding flags, so decoding Z2 must leave Z1 marked as not decoded.
  EXPECT_FALSE(packet.Z1_Decoded);
  EXPECT_EQ(packet.Z2_Staff, nullptr);
}

TEST(RoomPacket, DataWordsAreBigEndianInTheirPlaces) {
  for (int word = 0; word < 5; ++word) {
    TPacketo packet;
    // The top byte differs for each word, from 0xB1 for the first to 0xB5 for the last, so a value
    // found in the wrong word is recognisable. Its high bit is set, which would also reveal a sign
    // error in the shifts.
    const uint32_t value = 0xB1020304u + uint32_t(word) * 0x01000000u;
    switch (word) {
      case 0: packet.Set_D1D4(value); break;
      case 1: packet.Set_D5D8(value); break;
      case 2: packet.Set_D9D12(value); break;
      case 3: packet.Set_D13D16(value); break;
      case 4: packet.Set_D17D20(value); break;
    }
    EXPECT_EQ(packet.Get_Byte(0), 0);
    // Each word covers four data bytes: word 0 starts at D(1), position 3, and word 4 at D(17),
    // position 19.
    const int first = D(1 + 4 * word);
    EXPECT_EQ(packet.Get_Byte(first), value >> 24) << word;
    EXPECT_EQ(packet.Get_Byte(first + 1), 0x02) << word;
    EXPECT_EQ(packet.Get_Byte(first + 3), 0x04) << word;
    const uint32_t words[] = {packet.Get_D1D4(), packet.Get_D5D8(), packet.Get_D9D12(),
                              packet.Get_D13D16(), packet.Get_D17D20()};
    // The four words that were not set must still read 0, which shows that no setter writes into a
    // neighbouring word.
    for (int other = 0; other < 5; ++other)
      EXPECT_EQ(words[other], other == word ? value : 0u) << word << " " << other;
  }
}

TEST(RoomPacket, KeyFields) {
  TPacketo packet;
  packet.Set_Byte(D(6), 0x12);
  packet.Set_Byte(D(7), 0xEE);  // the bytes between belong to other fields
  packet.Set_Byte(D(8), 0xEE);
  packet.Set_Byte(D(9), 0xB3);
  packet.Set_Byte(D(10), 0x34);
  packet.Set_Byte(D(11), 0x56);
  packet.Set_Byte(D(12), 0xF8);
  packet.Set_Byte(D(14), 0xF2);  // high nibble is not part of the number
  packet.Set_Byte(D(15), 0x34);
  packet.Set_Byte(D(19), 0xA5);
  packet.Set_Byte(D(20), 0x3C);
  // The number is put together from D6, D10, D11 and D12, high byte first: 0x12, 0x34, 0x56, 0xF8.
  // D7 to D9 hold other values here and must not appear in it.
  EXPECT_EQ(packet.Get_Magic_Number(), 0x123456F8u);
  // The room number is held as decimal digits, one per nibble: the low nibble of D14 gives 2 and
  // D15 gives 3 and 4, hence 234 and not the binary value 0x234.
  EXPECT_EQ(packet.Get_Room_Number(), 234);
  EXPECT_EQ(packet.Get_D19D20(), 0xA53C);
  // Bits are numbered from 0 here, unlike the inputs, which count from 1. 0xA5 has bits 0, 2, 5
  // and 7 set and 0x3C has bits 2 to 5. A bit number outside 0..7 answers false.
  EXPECT_TRUE(packet.D19_Bit(0));
  EXPECT_FALSE(packet.D19_Bit(1));
  EXPECT_TRUE(packet.D19_Bit(7));
  EXPECT_TRUE(packet.D20_Bit(2));
  EXPECT_FALSE(packet.D20_Bit(7));
  EXPECT_FALSE(packet.D19_Bit(8));
  EXPECT_FALSE(packet.D20_Bit(-1));

  TPacketo units;
  units.Set_Byte(D(15), 0x07);
  EXPECT_EQ(units.Get_Room_Number(), 7);
}

TEST(RoomPacket, KeyTextsAndComparison) {
  TPacketo packet;
  packet.Set_Byte(D(1), 0xB1);
  packet.Set_Byte(D(2), 0x0A);
  packet.Set_Byte(D(20), 0xFF);
  const QByteArray key = packet.Get_Key_Str();
  ASSERT_EQ(key.size(), 20);
  // QByteArray elements are char, which may be signed; without the cast 0xB1 could compare as a
  // negative number.
  EXPECT_EQ(uint8_t(key[0]), 0xB1);
  EXPECT_EQ(uint8_t(key[19]), 0xFF);
  const QString hex = packet.Key_Hex_Str();
  // Each of the 20 bytes takes two hex digits and a space, the last one included, so the text has
  // 60 characters and ends with a space.
  EXPECT_EQ(hex.size(), 60);
  EXPECT_TRUE(hex.startsWith(QStringLiteral("B1 0A 00 ")));
  EXPECT_TRUE(hex.endsWith(QStringLiteral("00 FF ")));

  TPacketo same = packet;
  same.Set_Byte(1, 100);  // outside D1..D20
  same.Set_Byte(Z1, 0x01);
  // Only the twenty data bytes take part in the comparison; a different reader byte or leading
  // byte still means the same key.
  EXPECT_TRUE(packet.Same_Key(same));
  same.Set_Byte(D(20), 0xFE);
  EXPECT_FALSE(packet.Same_Key(same));
}

TEST(RoomPacket, InputsAndStatusBits) {
  TPacketo packet;
  packet.Set_Byte(Z3, 0x81);
  packet.Set_Byte(Z3 + 1, 0x08);
  // Input bits are numbered 1 to 8, so 0x81 sets inputs 1 and 8, and 0x08 in the next byte sets
  // input 4. Numbers 0 and 9 answer false.
  EXPECT_TRUE(packet.Z3_Bit(1));
  EXPECT_FALSE(packet.Z3_Bit(2));
  EXPECT_TRUE(packet.Z3_Bit(8));
  EXPECT_FALSE(packet.Z3_Bit(0));
  EXPECT_FALSE(packet.Z3_Bit(9));
  EXPECT_TRUE(packet.Z4_Bit(4));
  EXPECT_FALSE(packet.Z4_Bit(1));

  EXPECT_TRUE(Is_Fire_Alarm(0x01));
  EXPECT_TRUE(Is_Bath_Bell(0x08));
  EXPECT_FALSE(Is_Bath_Bell(0xF7));
  // The mini bar alarm and the AMEA input answer to the same bit, 0x10, so the byte alone does not
  // tell which of the two is meant.
  EXPECT_TRUE(Is_Mini_Bar_Alarm(0x10));
  EXPECT_TRUE(Is_AMEA_Input(0x10));
  uint8_t z = 0xFF;
  // The byte is changed in place and only bit 0x10 is cleared.
  Clear_AMEA_Input(z);
  EXPECT_EQ(z, 0xEF);
}

TEST(RoomPacket, Temperature) {
  struct Case {
    uint8_t t1, t2;
    double offset;
    bool valid;
    double value;  // 99 = left as it was
  };
  // The raw value is T1 * 256 + T2 and counts as a temperature from 6 to 349; the rows at 5 and
  // 350 lie just outside. The row with offset -1.5 gives 22.0 whether the offset is added before
  // or after rounding: 21.81 goes up to 22.0, and 23.5 - 1.5 is 22.0 too.
  const Case cases[] = {
      {0, 150, 0, true, 23.5},    // 150 / 2.046 - 50 = 23.31...
      {0, 150, -1.5, true, 22.0},
      {1, 0, 0, true, 75.5},      // 256: 75.12...
      {0, 102, 0, true, 0.0},     // -0.147... goes up to 0, not to +0.5
      {0, 6, 0, true, -47.0},     // lowest value read: -47.07...
      {1, 93, 0, true, 121.0},    // 349, the highest: 120.57...
      {0, 5, 0, false, 99},
      {0, 0, 0, false, 99},
      {1, 94, 0, false, 99},      // 350
      {0xF1, 0x23, 0, false, 99}, // a firmware version
  };
  for (const Case& c : cases) {
    TPacketo packet;
    packet.Set_Byte(T1, c.t1);
    packet.Set_Byte(T2, c.t2);
    // The flag starts opposite to the expected result, so the check passes only if the call sets
    // it in both the valid and the invalid case.
    packet.Temperature_Valid = !c.valid;
    double out = 99;
    EXPECT_EQ(packet.Get_Temperature(out, c.offset), c.valid) << c.t1 * 256 + c.t2;
    EXPECT_EQ(packet.Temperature_Valid, c.valid);
    EXPECT_DOUBLE_EQ(out, c.value) << c.t1 * 256 + c.t2;
  }
}

// A T1 of 239 (0xEF) is no version, while 0xF1 and 0xF2, with high nibble F, are. The text takes
// the low nibble of T1 and then both nibbles of T2, so 0xF1 0x23 reads "123".
TEST(RoomPacket, FirmwareVersion) {
  TPacketo packet;
  packet.Set_Byte(T1, 239);
  EXPECT_FALSE(packet.T_Is_Version());
  packet.Set_Byte(T1, 0xF1);
  packet.Set_Byte(T2, 0x23);
  EXPECT_TRUE(packet.T_Is_Version());
  EXPECT_EQ(packet.Get_Version_Str(), QStringLiteral("123"));
  packet.Set_Byte(T1, 0xF2);
  packet.Set_Byte(T2, 0x0A);  // a nibble above 9 follows '9' in the character table
  EXPECT_EQ(packet.Get_Version_Str(), QStringLiteral("20:"));
}

// Assigning from a TPacketo takes over its decoding results along with the bytes; assigning from a
// TBase_Packeto, which brings bytes only, clears them.
TEST(RoomPacket, AssignCarriesOrDropsTheDecodingCache) {
  TPacketo source = readerPacket(Z1, 0x02);
  ASSERT_TRUE(source.Decode_Z1());
  double t = 0;
  source.Set_Byte(T2, 150);
  ASSERT_TRUE(source.Get_Temperature(t, 0));

  TPacketo copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Raw_Bytes(), source.Raw_Bytes());
  EXPECT_TRUE(copy.Z1_Decoded);
  EXPECT_TRUE(copy.Z1_Key_Present);
  EXPECT_TRUE(copy.Temperature_Valid);

  // Plain bytes over a decoded packet: what it had decoded no longer holds.
  TBase_Packeto plain;
  plain.Set_Byte(Z1, 0x00);
  copy.Assign(plain);
  EXPECT_FALSE(copy.Z1_Decoded);
  EXPECT_FALSE(copy.Temperature_Valid);
  // Decoding again reads the new zero byte; a kept cache would still report the key of 0x02.
  EXPECT_FALSE(copy.Decode_Z1());
}

TEST(RoundUpHalf, MatchesTheStationsRoundingForPositiveValues) {
  // A value goes up to the next half degree only when it is far enough past the last one: 21.04
  // stays at 21.0 but 21.05 becomes 21.5, and 21.54 stays at 21.5 but 21.55 becomes 22.0.
  const std::pair<double, double> cases[] = {
      {21.3, 21.5},  {21.7, 22.0},  {21.0, 21.0},   {21.5, 21.5},  {21.04, 21.0},
      {21.05, 21.5}, {21.25, 21.5}, {21.54, 21.5},  {21.55, 22.0}, {21.96, 22.0},
      {0.0, 0.0},    {0.01, 0.0},   {23.3137, 23.5}, {99.9, 100.0},
  };
  for (const auto& [x, expected] : cases) EXPECT_DOUBLE_EQ(Round_Up_Half(x), expected) << x;
}

TEST(RoundUpHalf, NegativeValuesGoUpLikePositiveOnes) {
  // Up means towards positive infinity, not away from zero: -21.3 becomes -21.0. The small
  // tolerance works here too, so -20.96 counts as -21.0 instead of rising to -20.5.
  const std::pair<double, double> cases[] = {
      {-21.3, -21.0}, {-21.7, -21.5}, {-21.0, -21.0}, {-21.5, -21.5}, {-21.04, -21.0},
      {-20.96, -21.0}, {-21.46, -21.5}, {-0.3, 0.0},  {-0.6, -0.5},  {-0.147, 0.0},
  };
  for (const auto& [x, expected] : cases) EXPECT_DOUBLE_EQ(Round_Up_Half(x), expected) << x;

  // Shifting a value by whole degrees shifts its rounding by the same.
  for (int k = 0; k < 1000; ++k) {
    if (k % 10 == 5) continue;  // exactly on a hundredth's half: decided by binary digits
    const double x = k / 1000.0;
    // For k = 321, 0.321 rounds to 0.5 and -29.679 rounds to -29.5, which is 0.5 - 30.
    EXPECT_DOUBLE_EQ(Round_Up_Half(x - 30.0), Round_Up_Half(x) - 30.0) << x;
  }
}

// These tests change the global Settings and the template built from them. TearDown resets the
// settings first and rebuilds afterwards; in the other order the template would keep the codes of
// the finished test.
class MasterKey : public ::testing::Test {
 protected:
  void TearDown() override {
    Reset_Settings();
    Build_Key_Template20();
  }
};

// Content index 0 goes to D1 and index 19 to D20; the reader and input bytes are not set.
TPacketo packetWithKey(const KeyContent20& content) {
  TPacketo packet;
  for (int i = 0; i < 20; ++i) packet.Set_Byte(D(1 + i), content[i]);
  return packet;
}

// The template holds a marker at index 0, the hotel code at 1..3, a pattern at 4..11 and the
// master code at 12..19. Key_Template20_Of works from the settings it is given, so two
// installations can be compared without rebuilding the global template.
TEST_F(MasterKey, TemplateLayout) {
  Settings.HOTEL = {0x11, 0x22, 0x33};
  Settings.MASTER = {1, 2, 3, 4, 5, 6, 7, 8};
  const KeyContent20 first = Key_Template20_Of(Settings);
  EXPECT_EQ(first[1], 0x11);
  EXPECT_EQ(first[3], 0x33);
  EXPECT_EQ(first[12], 1);
  EXPECT_EQ(first[19], 8);

  TSettings other;
  other.HOTEL = {0x44, 0x55, 0x66};
  other.MASTER = {9, 9, 9, 9, 9, 9, 9, 9};
  const KeyContent20 second = Key_Template20_Of(other);
  EXPECT_EQ(first[0], second[0]);  // marker and pattern are the installation's
  for (int i = 4; i < 12; ++i) EXPECT_EQ(first[i], second[i]) << i;

  EXPECT_EQ(Empty_Key_Content, QByteArray(20, '\0'));
}

// The programming master key as the key writer makes it: D1 0x12, the hotel code, the
// programming-card pattern of the settings and the master code.
TEST_F(MasterKey, TheProgrammingMasterKeyIsRecognised) {
  Settings.HOTEL = {0x11, 0x22, 0x33};
  Settings.MKEY_PATT = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};
  Settings.MASTER = {1, 2, 3, 4, 5, 6, 7, 8};
  // Master_Key_Template and Is_Master_Key_Content use the built template, so the build has to
  // follow the settings changes.
  Build_Key_Template20();
  const KeyContent20 card{0x12, 0x11, 0x22, 0x33, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6,
                          0xA7, 0xA8, 1,    2,    3,    4,    5,    6,    7,    8};
  EXPECT_EQ(Master_Key_Template(), card);
  EXPECT_TRUE(packetWithKey(card).Is_Master_Key_Content());

  // Both variants differ from the card in a single byte, the marker or the fourth pattern byte
  // (0xA4 becomes 0xA5), and each is enough for rejection.
  KeyContent20 guest_marker = card;
  guest_marker[0] = 0xB1;
  EXPECT_FALSE(packetWithKey(guest_marker).Is_Master_Key_Content());
  KeyContent20 other_pattern = card;
  other_pattern[7] ^= 0x01;
  EXPECT_FALSE(packetWithKey(other_pattern).Is_Master_Key_Content());
}

TEST_F(MasterKey, ContentFollowsTheRebuiltTemplate) {
  Build_Key_Template20();
  const KeyContent20 before = Master_Key_Template();
  EXPECT_EQ(before, Key_Template20_Of(TSettings{}));
  EXPECT_TRUE(packetWithKey(before).Is_Master_Key_Content());

  KeyContent20 changed = before;
  changed[19] ^= 1;
  EXPECT_FALSE(packetWithKey(changed).Is_Master_Key_Content());

  // MASTER[7] lands at content index 19, so this flips the same bit as in the changed key. After
  // the rebuild the two keys swap roles: the changed one is accepted and the former one refused.
  Settings.MASTER[7] ^= 1;
  Build_Key_Template20();
  EXPECT_TRUE(packetWithKey(changed).Is_Master_Key_Content());
  EXPECT_FALSE(packetWithKey(before).Is_Master_Key_Content());
}

}  // namespace
}  // namespace zento

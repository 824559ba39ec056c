/*
 * Checks how Compose_Key_Bytes turns a key job into twenty bytes and how Put_Key_Bytes places
 * those bytes in a packet. The fixture loads fixed hotel, pattern and master codes into the shared
 * Settings and builds the key template from them, so the expected bytes can be written as
 * literals. A test that changes Settings has to rebuild the template before it composes a
 * programming key.
 */
#include <gtest/gtest.h>

#include "core/keys/key_template.h"
#include "core/settings.h"
#include "keycards/key_bytes_station.h"

namespace zento::keycards {
namespace {

class KeyBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the reset comes before the codes so that it cannot wipe them, and the
    // template is built last because it takes its bytes from Settings.
    Reset_Settings();
    Settings.HOTEL = {0x11, 0x22, 0x33};
    Settings.MKEY_PATT = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};
    Settings.MASTER = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8};
    Build_Key_Template20();
  }
  void TearDown() override {
    // Settings and the template outlive a test, so both are put back; resetting Settings alone
    // would leave a template built from this fixture's codes.
    Reset_Settings();
    Build_Key_Template20();
  }
};

struct KindCase {
  const char* name;
  TKey_Bytes_Job job;
  KeyContent20 expected;
};

// Key id 0x12345678, staff member 457, 3 persons, access mask 0xA5C (D19 0x0A, D20 0x5C).
TEST_F(KeyBytesTest, EveryKindWritesItsBytes) {
  // Counted from 0, the id's top byte 0x12 lands in byte 5 and 0x34, 0x56, 0x78 in bytes 9 to 11.
  // Staff number 457 travels as decimal digits, 0x04 0x57, in bytes 13 and 14, and 3 persons as
  // 0x30 in byte 17.
  const uint32_t id = 0x12345678;
  const KindCase cases[] = {
      {"customer slot 1", {0, id, 457, 3, 0xA5C},
       {0xB1, 0x11, 0x22, 0x33, 0xB2, 0x12, 0, 0, 0xB3, 0x34, 0x56, 0x78, 0xB4, 0, 0, 0, 0xB5, 0x30, 0x0A, 0x5C}},
      {"customer slot 7", {12, id, 457, 1, 0},
       {0xB1, 0x11, 0x22, 0x33, 0xB2, 0x12, 0, 0, 0xB3, 0x34, 0x56, 0x78, 0xB4, 0, 0, 0, 0xB5, 0x10, 0, 0}},
      {"cleaner master", {3, id, 457, 3, 0xA5C},
       {0xB1, 0x11, 0x22, 0x33, 0xB2, 0, 0, 0, 0xB3, 0, 0, 0, 0xB4, 0x04, 0x57, 0x0F, 0xB5, 0, 0x0A, 0x5C}},
      {"maintainer master", {4, id, 457, 3, 0xA5C},
       {0xB1, 0x11, 0x22, 0x33, 0xB2, 0, 0, 0, 0xB3, 0, 0, 0, 0xB4, 0x04, 0x57, 0x0E, 0xB5, 0, 0x0A, 0x5C}},
      {"network access", {8, id, 457, 3, 0xA5C},
       {0xB1, 0x11, 0x22, 0x33, 0xB2, 0x12, 0, 0, 0xB3, 0x34, 0x56, 0x78, 0xB4, 0x04, 0x57, 0x0D, 0xB5, 0, 0x0A, 0x5C}},
      // The thousands digit of a staff number does not travel.
      {"network access 1457", {8, id, 1457, 3, 0},
       {0xB1, 0x11, 0x22, 0x33, 0xB2, 0x12, 0, 0, 0xB3, 0x34, 0x56, 0x78, 0xB4, 0x04, 0x57, 0x0D, 0xB5, 0, 0, 0}},
      {"automation access", {6, id, 457, 3, 0xA5C},
       {0xB1, 0x11, 0x22, 0x33, 0xB2, 0, 0x80, 0x80, 0xB3, 0, 0, 0, 0xB4, 0, 0, 0, 0xB5, 0, 0x0A, 0x5C}},
      {"shop employee", {7, id, 457, 3, 0xA5C},
       {0xB1, 0x11, 0x22, 0x33, 0xB2, 0x12, 0xC0, 0xC0, 0xB3, 0x34, 0x56, 0x78, 0xB4, 0, 0, 0, 0xB5, 0, 0x0A, 0x5C}},
      // The programming pattern and the master code, no access bits.
      {"programming master", {5, id, 457, 3, 0xFFF},
       {0x12, 0x11, 0x22, 0x33, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7,
        0xC8}},
      {"no kind", {-1, id, 457, 3, 0xA5C}, {}},
  };
  for (const KindCase& c : cases) EXPECT_EQ(Compose_Key_Bytes(c.job), c.expected) << c.name;
  // The copy call takes the access mask before the persons, the reverse of the job's order; 2
  // persons give 0x20.
  EXPECT_EQ(Compose_Copy_Key_Bytes(0x00ABCDEF, 0xA5C, 2),
            (KeyContent20{0xB1, 0x11, 0x22, 0x33, 0xB2, 0x00, 0, 0, 0xB3, 0xAB, 0xCD, 0xEF, 0xB4, 0, 0, 0, 0xB5, 0x20,
                          0x0A, 0x5C}));
}

// The programming master key follows the installation's template when the settings change.
TEST_F(KeyBytesTest, ProgrammingMasterIsTheTemplate) {
  Settings.MASTER[7] = 0x99;
  Build_Key_Template20();
  EXPECT_EQ(Compose_Key_Bytes({5, 0, 0, 0, 0}), Master_Key_Template());
  EXPECT_EQ(Compose_Key_Bytes({5, 0, 0, 0, 0})[19], 0x99);
}

TEST_F(KeyBytesTest, PacketCarriesCommandBytesAndChecksum) {
  TPacketo packet;
  // Nonzero values beforehand, so the zero checks below prove that Put_Key_Bytes overwrites both
  // positions.
  packet.Set_Byte(Pos_Y, 7);
  packet.Set_Byte(Pos_Z1, 9);
  const KeyContent20 bytes = Compose_Key_Bytes({0, 0x01020304, 0, 2, 0x0FFF});
  Put_Key_Bytes(packet, bytes);
  EXPECT_EQ(packet.Get_Byte(Pos_X), 'n');
  EXPECT_EQ(packet.Get_Byte(Pos_Y), 0);
  EXPECT_EQ(packet.Get_Byte(Pos_Z1), 0);
  unsigned sum = 0;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(packet.Get_Byte(Pos_D1 + i), bytes[i]) << i;
  }
  // The checksum is the sum of positions 1 to 28, command byte included, cut to its low eight
  // bits.
  for (int pos = 1; pos <= 28; ++pos) sum += packet.Get_Byte(pos);
  EXPECT_EQ(packet.Get_Byte(Pos_W), sum & 0xFF);
  EXPECT_EQ(Packet_Access_Bits(packet), 0x0FFF);
}

}  // namespace
}  // namespace zento::keycards

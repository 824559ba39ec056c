// A room packet reads this hotel's code, master key and staff through the look-ups it is
// given, not through the station's settings and staff list.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/events/gs_object.h"
#include "core/frames/packet_keys.h"
#include "core/frames/packeto.h"
#include "core/guests/staff.h"
#include "core/settings.h"

namespace zento {
namespace {

constexpr int Z1 = 23;
constexpr int D(int n) { return n + 2; }

// Look-ups of another installation: hotel 0x11 0x22 0x33, one staff member.
class TOther_Hotel_Keys final : public TPacket_Keys {
 public:
  std::optional<Hotel_Code_Bytes> Hotel_Code() const override { return Hotel_Code_Bytes{0x11, 0x22, 0x33}; }
  std::optional<KeyContent20> Master_Key_Content() const override { return master; }
  TStaffRec* Find_Staff_Key(int number, uint32_t key_number, uint8_t& kind) const override {
    asked_number = number;
    asked_key_number = key_number;
    if (number != 123 || key_number != 0x0A0B0C0D) return nullptr;
    kind = 2;  // a maintainer
    return &member;
  }

  KeyContent20 master{0x12, 0x11, 0x22, 0x33, 9, 9, 9, 9, 9, 9, 9, 9, 7, 7, 7, 7, 7, 7, 7, 7};
  mutable TStaffRec member;
  mutable int asked_number = -1;
  mutable uint32_t asked_key_number = 0;
};

// A staff key of member 123 with key number 0x0A0B0C0D at the internal reader, of the
// hotel whose code it carries.
void Put_Staff_Key(TPacketo& packet, const Hotel_Code_Bytes& hotel) {
  packet.Set_Byte(D(1), 0xB1);
  for (int i = 0; i < 3; ++i) packet.Set_Byte(D(2 + i), hotel[i]);
  packet.Set_Byte(D(6), 0x0A);
  packet.Set_Byte(D(10), 0x0B);
  packet.Set_Byte(D(11), 0x0C);
  packet.Set_Byte(D(12), 0x0D);
  packet.Set_Byte(D(14), 0x01);
  packet.Set_Byte(D(15), 0x23);
  packet.Set_Byte(D(16), 0x0D);
  packet.Set_Byte(Z1, 0x3F);
}

class PacketKeys : public ::testing::Test {
 protected:
  void SetUp() override { Settings.HOTEL = {0x5A, 0x43, 0x53}; }
  void TearDown() override { Reset_Settings(); }

  TOther_Hotel_Keys other;
};

TEST_F(PacketKeys, GivenLookUpsDecideTheHotelAndTheStaffKeyWhateverTheSettingsSay) {
  TPacketo packet(&other);
  Put_Staff_Key(packet, {0x11, 0x22, 0x33});
  EXPECT_TRUE(packet.Is_Our_Hotel());
  EXPECT_TRUE(packet.Z1_Key_Is(4));
  EXPECT_EQ(packet.Z1_Staff, &other.member);
  EXPECT_EQ(packet.Z1_Staff_Kind, 2);
  EXPECT_EQ(other.asked_number, 123);
  EXPECT_EQ(other.asked_key_number, 0x0A0B0C0Du);

  // The settings' hotel is not this packet's.
  TPacketo settings_hotel(&other);
  Put_Staff_Key(settings_hotel, Settings.HOTEL);
  EXPECT_FALSE(settings_hotel.Is_Our_Hotel());
  EXPECT_FALSE(settings_hotel.Z1_Key_Is(4));
  EXPECT_EQ(settings_hotel.Z1_Staff, nullptr);

  // A packet made without look-ups of its own reads the station's settings.
  TPacketo station;
  Put_Staff_Key(station, Settings.HOTEL);
  EXPECT_TRUE(station.Is_Our_Hotel());
  Put_Staff_Key(station, {0x11, 0x22, 0x33});
  EXPECT_FALSE(station.Is_Our_Hotel());
}

TEST_F(PacketKeys, CopiesAndAssignedPacketsKeepTheirLookUps) {
  TPacketo packet(&other);
  Put_Staff_Key(packet, {0x11, 0x22, 0x33});
  const TPacketo copy = packet;
  EXPECT_TRUE(copy.Is_Our_Hotel());
  EXPECT_EQ(&copy.Keys(), &other);

  // Assign copies bytes into a packet that keeps reading with its own look-ups.
  TPacketo station;
  station.Assign(packet);
  EXPECT_EQ(station.Get_Byte(D(2)), 0x11);
  EXPECT_FALSE(station.Is_Our_Hotel());
}

TEST_F(PacketKeys, MasterKeyContentComesFromTheLookUps) {
  TPacketo packet(&other);
  for (int i = 0; i < 20; ++i) packet.Set_Byte(D(1 + i), other.master[i]);
  EXPECT_TRUE(packet.Is_Master_Key_Content());
  packet.Set_Byte(D(20), 8);
  EXPECT_FALSE(packet.Is_Master_Key_Content());
}

TEST_F(PacketKeys, WithoutAnInstallationNoKeyIsOursNorTheMasterKey) {
  const TNo_Packet_Keys none;
  TPacketo packet(&none);
  Put_Staff_Key(packet, {0, 0, 0});
  EXPECT_FALSE(packet.Is_Our_Hotel());
  EXPECT_FALSE(packet.Is_Master_Key_Content());
  // The reader still shows a key; only the staff member is unknown.
  EXPECT_TRUE(packet.Decode_Z1());
  EXPECT_EQ(packet.Z1_Staff, nullptr);
  EXPECT_FALSE(packet.Z1_Key_Is(4));
}

TEST(EventLine, MadeFromAPlainRoomOrNone) {
  const TGS_Object line(TGS_Room(2, QStringLiteral("Pool pump"), 41), QStringLiteral("x"), QStringLiteral("Power off"),
                        16, 32);
  EXPECT_EQ(line.DEVICE_KIND, 2);
  EXPECT_EQ(line.ROOM_LABEL, QStringLiteral("Pool pump"));
  EXPECT_EQ(line.ROOM_AA, 41);
  EXPECT_EQ(line.EXTRA_TEXT, QStringLiteral("x"));

  const TGS_Object none(TGS_Room(), QString(), QStringLiteral("Program start"), -1, 11);
  EXPECT_EQ(none.DEVICE_KIND, -1);
  EXPECT_EQ(none.ROOM_LABEL, QStringLiteral("**** ??? ****"));
  EXPECT_EQ(none.ROOM_AA, -1);
}

}  // namespace
}  // namespace zento

// Recognition of this hotel's staff keys at the two card readers of a room packet.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/rooms/global_lists.h"
#include "core/frames/packeto.h"
#include "core/settings.h"
#include "core/guests/staff.h"

namespace zento {
namespace {

// Places of the two reader bytes in the packet: Z1 is the reader inside, Z2 the one at the door.
constexpr int Z1 = 23, Z2 = 24;
// Place of data byte n in the packet, two further on: D(16) is 18.
constexpr int D(int n) { return n + 2; }

class StaffKey : public ::testing::Test {
 protected:
  void SetUp() override {
    // The three hotel bytes that data bytes 2 to 4 of a key must match.
    Settings.HOTEL = {0x21, 0x43, 0x65};
    member = addStaff(123, 0x0A0B0C0D, 2);  // a maintainer
  }
  void TearDown() override {
    // The global list holds plain pointers to records owned by this fixture, so they must leave it
    // before the fixture frees them.
    for (auto& staff : records) Staff_List.Remove(staff.get());
    Reset_Settings();
  }

  TStaffRec* addStaff(int aa, uint32_t key, uint8_t kind) {
    records.push_back(std::make_unique<TStaffRec>());
    TStaffRec* staff = records.back().get();
    staff->AA = aa;
    // KEY1 is signed, so a number with the top bit set is stored as a negative one with the same
    // bits.
    staff->KEY1 = static_cast<int32_t>(key);
    staff->KIND = kind;
    Staff_List.Add(staff);
    return staff;
  }

  // The key of staff member 123 at one reader: this hotel, staff mark, key 0x0A0B0C0D.
  static TPacketo staffKeyPacket(int readerPos, uint8_t reader = 0x3F) {
    TPacketo packet;
    packet.Set_Byte(D(1), 0xB1);
    packet.Set_Byte(D(2), 0x21);
    packet.Set_Byte(D(3), 0x43);
    packet.Set_Byte(D(4), 0x65);
    packet.Set_Byte(D(6), 0x0A);
    // The key number lies in four bytes that are not all adjacent: 6, 10, 11 and 12 give
    // 0x0A0B0C0D.
    packet.Set_Byte(D(10), 0x0B);
    packet.Set_Byte(D(11), 0x0C);
    packet.Set_Byte(D(12), 0x0D);
    // The staff number is in decimal digits, one per nibble: the low nibble of byte 14 is 1 and
    // byte 15 is 23, together 123.
    packet.Set_Byte(D(14), 0x01);
    packet.Set_Byte(D(15), 0x23);
    packet.Set_Byte(D(16), 0x0D);
    packet.Set_Byte(readerPos, reader);
    return packet;
  }

  std::vector<std::unique_ptr<TStaffRec>> records;
  TStaffRec* member = nullptr;
};

// The kind asked for is not the staff kind: a member of kind 2 answers to key kind 4 and to no
// other from 1 to 12. Decoding one reader leaves the other undecoded.
TEST_F(StaffKey, OwnStaffKeyIsRecognisedAtBothReaders) {
  TPacketo inside = staffKeyPacket(Z1);
  EXPECT_TRUE(inside.Is_Our_Hotel());
  EXPECT_TRUE(inside.Decode_Z1());
  EXPECT_EQ(inside.Z1_Staff, member);
  EXPECT_EQ(inside.Z1_Staff_Kind, 2);
  EXPECT_TRUE(inside.Z1_Key_Is(4));
  for (int kind : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}) EXPECT_FALSE(inside.Z1_Key_Is(kind)) << kind;
  EXPECT_FALSE(inside.Z2_Decoded);

  // 0xBF is the usual 0x3F with bit 7 added. Z2_Key_Is decodes on its own, so no call to decode is
  // needed first.
  TPacketo door = staffKeyPacket(Z2, 0xBF);  // bit 7 does not hide a key at the door
  EXPECT_TRUE(door.Z2_Key_Is(4));
  EXPECT_EQ(door.Z2_Staff, member);
  EXPECT_EQ(door.Z2_Staff_Kind, 2);
  EXPECT_TRUE(door.Z2_Key_Present);
}

// Kind 1 answers to key kind 5 and kind 2 to key kind 4. In all four cases the member is found and
// the key counts as present, so a false answer does not mean an unknown key.
TEST_F(StaffKey, StaffKindDecidesTheAnswer) {
  struct Case {
    uint8_t kind;
    bool maintainer, cleaner;
    uint8_t staffKind;
  };
  const Case cases[] = {
      {1, false, true, 1},   // cleaner
      {2, true, false, 2},   // maintainer
      {3, false, false, 3},  // other staff: recognised, neither kind
      {0, false, false, 0},  // no kind: the record is kept, nothing else
  };
  for (const Case& c : cases) {
    member->KIND = c.kind;
    TPacketo packet = staffKeyPacket(Z1);
    EXPECT_EQ(packet.Z1_Key_Is(4), c.maintainer) << int(c.kind);
    EXPECT_EQ(packet.Z1_Key_Is(5), c.cleaner) << int(c.kind);
    EXPECT_EQ(packet.Z1_Staff_Kind, c.staffKind) << int(c.kind);
    EXPECT_EQ(packet.Z1_Staff, member) << int(c.kind);
    EXPECT_TRUE(packet.Z1_Key_Present);
  }
}

// Starts from a valid key and breaks one condition at a time. Each must leave no member and staff
// kind 0. Decode_Z1 tells only whether a key is there, so it stays true for a foreign key and
// turns false just for the empty reader byte.
TEST_F(StaffKey, EachFailingConditionDropsTheStaffMember) {
  struct Case {
    const char* what;
    std::function<void(TPacketo&)> change;
    bool keyPresent;
  };
  const Case cases[] = {
      {"other hotel", [](TPacketo& p) { p.Set_Byte(D(4), 0x66); }, true},
      {"not all six key bits", [](TPacketo& p) { p.Set_Byte(Z1, 0x37); }, true},
      {"local-programming flag inside", [](TPacketo& p) { p.Set_Byte(Z1, 0xBF); }, true},
      {"no staff mark", [](TPacketo& p) { p.Set_Byte(D(16), 0x0C); }, true},
      {"guest key", [](TPacketo& p) { p.Set_Byte(D(16), 0x00); }, true},
      {"unknown number", [](TPacketo& p) { p.Set_Byte(D(15), 0x24); }, true},
      {"other key number", [](TPacketo& p) { p.Set_Byte(D(12), 0x0E); }, true},
      {"no key", [](TPacketo& p) { p.Set_Byte(Z1, 0x00); }, false},
  };
  for (const Case& c : cases) {
    TPacketo packet = staffKeyPacket(Z1);
    c.change(packet);
    EXPECT_EQ(packet.Decode_Z1(), c.keyPresent) << c.what;
    EXPECT_EQ(packet.Z1_Staff, nullptr) << c.what;
    EXPECT_EQ(packet.Z1_Staff_Kind, 0) << c.what;
    EXPECT_FALSE(packet.Z1_Key_Is(4)) << c.what;
  }
}

TEST_F(StaffKey, KeyNumbersAndMarks) {
  // A member without a key number is not matched by a key numbered 0.
  TStaffRec* noKey = addStaff(7, 0, 1);
  TPacketo zeroKey = staffKeyPacket(Z1);
  for (int d : {6, 10, 11, 12}) zeroKey.Set_Byte(D(d), 0);
  zeroKey.Set_Byte(D(14), 0x00);
  // Number 007 is the member just added, whose kind would answer to key kind 5, so only the key
  // number 0 stands in the way.
  zeroKey.Set_Byte(D(15), 0x07);
  EXPECT_FALSE(zeroKey.Z1_Key_Is(5));
  EXPECT_EQ(zeroKey.Z1_Staff, nullptr);

  // Key numbers with the top bit set match the member's stored number.
  noKey->KEY1 = static_cast<int32_t>(0x8A000001u);
  TPacketo highKey = staffKeyPacket(Z1);
  highKey.Set_Byte(D(14), 0x00);
  highKey.Set_Byte(D(15), 0x07);
  for (int d : {10, 11}) highKey.Set_Byte(D(d), 0);
  // Bytes 8A, 00, 00, 01 give 0x8A000001, which must equal the negative number stored in KEY1.
  highKey.Set_Byte(D(6), 0x8A);
  highKey.Set_Byte(D(12), 0x01);
  EXPECT_TRUE(highKey.Z1_Key_Is(5));
  EXPECT_EQ(highKey.Z1_Staff, noKey);

  // Only the low nibbles of D16 and D14 belong to the staff mark and the number.
  TPacketo marked = staffKeyPacket(Z1);
  // The high nibbles F and A are noise: the mark still reads D and the number still 123.
  marked.Set_Byte(D(16), 0xFD);
  marked.Set_Byte(D(14), 0xA1);
  EXPECT_TRUE(marked.Z1_Key_Is(4));
}

TEST_F(StaffKey, AnswerIsKeptUntilClear) {
  TPacketo packet = staffKeyPacket(Z1);
  ASSERT_TRUE(packet.Z1_Key_Is(4));
  // The member becomes a cleaner after decoding, but the packet goes on answering from what it has
  // kept.
  member->KIND = 1;
  EXPECT_TRUE(packet.Z1_Key_Is(4));  // decoded once
  EXPECT_FALSE(packet.Z1_Key_Is(5));

  const TPacketo fresh = staffKeyPacket(Z1);
  // Loading a frame drops the kept answer even though it carries the same key, so the next
  // question finds kind 1.
  ASSERT_EQ(packet.loadFrame(fresh.Frame_Str()), FrameCheck::Ok);
  EXPECT_FALSE(packet.Z1_Key_Is(4));
  EXPECT_TRUE(packet.Z1_Key_Is(5));
}

}  // namespace
}  // namespace zento

// The packet buffer, its 31-byte frame and the loading of received frames.

#include <gtest/gtest.h>

#include <QByteArray>

#include "core/frames/base_packeto.h"
#include "core/frames/packeto.h"

namespace zento {
namespace {

// Takes ints so that byte values above 127, such as 0xAA, can be listed without a cast; each is
// narrowed to one char.
QByteArray frameOf(std::initializer_list<int> bytes) {
  QByteArray frame;
  for (int b : bytes) frame.append(static_cast<char>(b));
  return frame;
}

// A sound frame with X = 101, Y = 3, D1 = 0xB1 and T2 = 0x20.
QByteArray soundFrame() {
  // Starts from 31 zero bytes, so a position not set below adds nothing to the checksum.
  QByteArray frame(31, '\0');
  frame[0] = char(0xAA);
  frame[1] = char(101);
  frame[2] = char(3);
  frame[3] = char(0xB1);
  frame[28] = char(0x20);
  // The sum is 101 + 3 + 177 + 32 = 313, and its low byte is 313 - 256 = 57. Change a data byte
  // above and this sum has to change with it.
  frame[29] = char((101 + 3 + 0xB1 + 0x20) & 0xFF);
  frame[30] = char(0xBB);
  return frame;
}

TEST(BasePacket, NewPacketIsEmptyAndSetByteMarksData) {
  TBase_Packeto packet;
  // Byte 0 is not data but the empty flag: 1 until a byte is written, 0 afterwards, and 1 again
  // after Clear.
  EXPECT_EQ(packet.Get_Byte(0), 1);
  for (int pos = 1; pos < 30; ++pos) EXPECT_EQ(packet.Get_Byte(pos), 0) << pos;
  EXPECT_EQ(packet.Checksum(), 0);

  packet.Set_Byte(1, 101);
  EXPECT_EQ(packet.Get_Byte(0), 0);
  EXPECT_EQ(packet.Get_Byte(1), 101);
  EXPECT_EQ(packet.Checksum(), 101);

  packet.Clear();
  EXPECT_EQ(packet.Get_Byte(0), 1);
  EXPECT_EQ(packet.Get_Byte(1), 0);
}

TEST(BasePacket, PositionsOutsideTheBufferAreIgnored) {
  TBase_Packeto packet;
  // The last position is 29, so 30 is the first one past the end. An ignored write must also leave
  // the empty flag alone, and an outside read answers 0.
  packet.Set_Byte(30, 7);
  packet.Set_Byte(-1, 7);
  EXPECT_EQ(packet.Get_Byte(0), 1);  // still empty
  EXPECT_EQ(packet.Get_Byte(30), 0);
  EXPECT_EQ(packet.Get_Byte(-1), 0);
}

TEST(BasePacket, ChecksumCoversBytes1To28Only) {
  TBase_Packeto packet;
  packet.Set_Byte(29, 0x55);  // W is not summed
  EXPECT_EQ(packet.Checksum(), 0);
  // Position 29 still holds 0x55 here. The sum is 28 x 255 = 7140, and 7140 - 27 x 256 = 228 =
  // 0xE4, so a W that leaked in would show.
  for (int pos = 1; pos <= 28; ++pos) packet.Set_Byte(pos, 0xFF);
  EXPECT_EQ(packet.Checksum(), 0xE4);  // 28 x 255 mod 256
}

TEST(BasePacket, FrameOfAllOnes) {
  TBase_Packeto packet;
  for (int pos = 1; pos <= 28; ++pos) packet.Set_Byte(pos, 0xFF);
  packet.Set_Byte(29, 0x12);  // a stale W never travels: the checksum is recomputed
  const QByteArray frame = packet.Frame_Str();
  ASSERT_EQ(frame.size(), 31);
  EXPECT_EQ(uint8_t(frame[0]), 0xAA);
  for (int i = 1; i <= 28; ++i) EXPECT_EQ(uint8_t(frame[i]), 0xFF) << i;
  EXPECT_EQ(uint8_t(frame[29]), 0xE4);
  EXPECT_EQ(uint8_t(frame[30]), 0xBB);
}

TEST(BasePacket, FrameCarriesEachPositionInPlace) {
  TBase_Packeto packet;
  // Each position gets its own value, at most 28 x 3 = 84, so a byte that lands in the wrong place
  // is noticed and nothing wraps.
  for (int pos = 1; pos <= 28; ++pos) packet.Set_Byte(pos, uint8_t(pos * 3));
  const QByteArray frame = packet.Frame_Str();
  for (int pos = 1; pos <= 28; ++pos) EXPECT_EQ(uint8_t(frame[pos]), pos * 3) << pos;
  EXPECT_EQ(uint8_t(frame[29]), packet.Checksum());
}

TEST(BasePacket, SamePacketComparesBytesAndTheOtherChecksum) {
  TBase_Packeto mine;
  mine.Set_Byte(1, 100);
  mine.Set_Byte(2, 4);
  mine.Set_Byte(10, 0x77);

  TBase_Packeto other;
  other.Set_Byte(1, 100);
  other.Set_Byte(2, 4);
  other.Set_Byte(10, 0x77);
  // The comparison is lopsided: the other packet's stored W must equal the checksum computed over
  // this packet. This packet's own W is still 0 here and does not matter.
  other.Set_Byte(29, mine.Checksum());
  EXPECT_TRUE(mine.Same_Packet(other));

  other.Set_Byte(29, uint8_t(mine.Checksum() + 1));  // only the other's W is wrong
  EXPECT_FALSE(mine.Same_Packet(other));

  // W is made right again first, so that the changed byte 28 is the one remaining reason for a
  // mismatch.
  other.Set_Byte(29, mine.Checksum());
  other.Set_Byte(28, 1);  // one data byte differs
  EXPECT_FALSE(mine.Same_Packet(other));
}

TEST(BasePacket, AssignCopiesEveryByte) {
  TBase_Packeto source;
  source.Set_Byte(1, 107);
  source.Set_Byte(29, 0x42);
  TBase_Packeto dest;
  // A byte that is 0 in the source; Assign has to overwrite it rather than merge the two packets.
  dest.Set_Byte(5, 9);
  dest.Assign(source);
  EXPECT_EQ(dest.Raw_Bytes(), source.Raw_Bytes());

  TBase_Packeto empty;
  dest.Assign(empty);  // the empty flag is copied too
  EXPECT_EQ(dest.Get_Byte(0), 1);
}

TEST(FrameLoad, SoundFrameFillsThePacket) {
  TBase_Packeto packet;
  packet.Set_Byte(7, 0x99);  // left over from an earlier frame
  ASSERT_EQ(packet.loadFrame(soundFrame()), FrameCheck::Ok);
  EXPECT_EQ(packet.Get_Byte(0), 0);
  EXPECT_EQ(packet.Get_Byte(1), 101);
  EXPECT_EQ(packet.Get_Byte(2), 3);
  EXPECT_EQ(packet.Get_Byte(3), 0xB1);
  EXPECT_EQ(packet.Get_Byte(7), 0);
  EXPECT_EQ(packet.Get_Byte(28), 0x20);
  EXPECT_EQ(packet.Get_Byte(29), packet.Checksum());
  // Building the frame again gives the received bytes back, start, checksum and end included.
  EXPECT_EQ(packet.Frame_Str(), soundFrame());
}

TEST(FrameLoad, FrameOfABuiltPacketLoadsBack) {
  TBase_Packeto sent;
  // The values run from 201 to 228, so all have the high bit set and would show a sign error in
  // the conversion to and from char.
  for (int pos = 1; pos <= 28; ++pos) sent.Set_Byte(pos, uint8_t(200 + pos));
  TBase_Packeto received;
  ASSERT_EQ(received.loadFrame(sent.Frame_Str()), FrameCheck::Ok);
  // The received packet must be the argument, because its W was filled by the load while the sent
  // packet's W was never set.
  EXPECT_TRUE(sent.Same_Packet(received));
}

TEST(FrameLoad, BadFramesAreRejectedAndLeaveThePacket) {
  struct Case {
    const char* what;
    QByteArray frame;
    FrameCheck expected;
  };
  QByteArray badStart = soundFrame();
  badStart[0] = char(0xAB);
  QByteArray badEnd = soundFrame();
  badEnd[30] = char(0xBA);
  QByteArray badSum = soundFrame();
  badSum[29] = char(uint8_t(badSum[29]) + 1);
  QByteArray badByte = soundFrame();
  // The data now sums to 314, low byte 58, while W still says 57.
  badByte[15] = char(1);  // a byte changed on the way
  const Case cases[] = {
      {"start", badStart, FrameCheck::Bad_Start},
      {"end", badEnd, FrameCheck::Bad_End},
      {"checksum", badSum, FrameCheck::Bad_Checksum},
      {"data byte", badByte, FrameCheck::Bad_Checksum},
      {"short", soundFrame().left(30), FrameCheck::Bad_Length},
      {"long", soundFrame() + frameOf({0xAA}), FrameCheck::Bad_Length},
      {"empty", QByteArray(), FrameCheck::Bad_Length},
  };
  for (const Case& c : cases) {
    TPacketo packet;
    packet.Set_Byte(5, 0x66);
    packet.Set_Byte(23, 0x01);
    // Fills the Z1 decoding cache before the load, so the checks below can tell that a rejected
    // frame leaves the cache as well as the bytes.
    ASSERT_TRUE(packet.Z1_Key_Is(1));
    const PacketBytes before = packet.Raw_Bytes();
    EXPECT_EQ(packet.loadFrame(c.frame), c.expected) << c.what;
    EXPECT_EQ(packet.Raw_Bytes(), before) << c.what;
    EXPECT_TRUE(packet.Z1_Decoded) << c.what;
  }
  TBase_Packeto packet;
  // A null pointer is answered as a bad length even though the length given is the right one.
  EXPECT_EQ(packet.loadFrame(nullptr, 31), FrameCheck::Bad_Length);
}

TEST(FrameLoad, LoadingResetsTheDecodingCache) {
  TPacketo packet;
  // Both caches are filled first, Z1 and then temperature; otherwise the flags checked at the end
  // would be false whatever loadFrame did.
  packet.Set_Byte(23, 0x01);
  ASSERT_TRUE(packet.Decode_Z1());
  double t = 0;
  packet.Set_Byte(28, 150);
  ASSERT_TRUE(packet.Get_Temperature(t, 0));

  QByteArray frame = soundFrame();  // Z1 = 0, T = 0x20
  ASSERT_EQ(packet.loadFrame(frame), FrameCheck::Ok);
  EXPECT_FALSE(packet.Z1_Decoded);
  EXPECT_FALSE(packet.Temperature_Valid);
  // Position 23 is 0 in the loaded frame, so there is no key to decode; an answer left over from
  // the earlier 0x01 would be true.
  EXPECT_FALSE(packet.Decode_Z1());
}

}  // namespace
}  // namespace zento

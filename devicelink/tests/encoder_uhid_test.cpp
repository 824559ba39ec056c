// The HID receiver over the real hidapi path, against the test kit's virtual HID encoder
// that the kernel's uhid makes (vendor 0x03EB, product 0x2402) and that answers as the
// simulated encoder does. Needs /dev/uhid and the right to open it (root); skipped
// otherwise.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "devicelink/encoder/quarlen_hid.h"
#include "devicelink/tests/encoder_test_support.h"
#include "platform/tests/app_fixture.h"
#include "testkit/virtual_hid_encoder.h"

namespace zento {
namespace {

using encoder_test::cardFrame;
using testkit::SimEncoder;
using testkit::VirtualHidEncoder;

class EncoderUhidTest : public CoreAppTest {};

TEST_F(EncoderUhidTest, ReceiverTalksToAVirtualEncoder) {
  if (!VirtualHidEncoder::Available()) GTEST_SKIP() << "no /dev/uhid on this kernel";
  VirtualHidEncoder encoder;
  QString why;
  if (!encoder.Create(&why)) GTEST_SKIP() << why.toStdString();

  TPacket_Receiver receiver(nullptr, VirtualHidEncoder::Vendor, VirtualHidEncoder::Product);
  receiver.Name = QStringLiteral("HID Quarlen");
  QStringList logs;
  std::vector<uint8_t> frames;
  std::vector<uint8_t> hotel_code;
  receiver.OnLog = [&](TQuarlen_HID&, const QString& t) { logs << t; };
  auto analyzer = std::make_unique<TFramedReceiverAnalyzer>(Frame_Size, true, Frame_End_Byte,
                                                            Frame_Start_Byte);
  analyzer->Sum_From_Start = false;
  analyzer->OnFrame = [&](TReceiverAnalyzer&, const std::vector<uint8_t>& f) {
    frames.push_back(f[Pos_X]);
    hotel_code.push_back(f[Pos_D1 + 1]);
  };
  receiver.Set_Analyzer(std::move(analyzer));
  ASSERT_TRUE(processUntil([&] { return receiver.Connected(); }, 10000)) << logs.join(u'\n').toStdString();

  // A write: the host's report reaches the encoder, which echoes it and says 'o'; the
  // card now holds the written bytes.
  ASSERT_TRUE(receiver.Write_Bytes(cardFrame('n')));
  ASSERT_TRUE(processUntil([&] { return frames.size() >= 2; }, 5000));
  EXPECT_TRUE(encoder.Output().contains(cardFrame('n')));
  EXPECT_EQ(frames, (std::vector<uint8_t>{'n', 'o'}));
  ASSERT_TRUE(encoder.Sim().Card_On().has_value());
  EXPECT_EQ((*encoder.Sim().Card_On())[1], 0x5A);

  // A read gives the echo and 'm' with the card; a card laid on it gives 'p'.
  ASSERT_TRUE(receiver.Write_Bytes(cardFrame('l')));
  ASSERT_TRUE(processUntil([&] { return frames.size() >= 4; }, 5000));
  encoder.Sim().Present_Card(*encoder.Sim().Card_On());
  ASSERT_TRUE(processUntil([&] { return frames.size() >= 5; }, 5000));
  EXPECT_EQ(frames, (std::vector<uint8_t>{'n', 'o', 'l', 'm', 'p'}));
  EXPECT_EQ(hotel_code.back(), 0x5A);

  // A refused write: the echo, then 'r'.
  encoder.Sim().Fail_Writes(3);
  ASSERT_TRUE(receiver.Write_Bytes(cardFrame('n')));
  ASSERT_TRUE(processUntil([&] { return frames.size() >= 7; }, 5000));
  EXPECT_EQ(frames.back(), 'r');

  encoder.Destroy();
  ASSERT_TRUE(processUntil([&] { return !receiver.Connected(); }, 5000));
  EXPECT_EQ(logs.last(), QStringLiteral("Unplug (** HID Quarlen **)"));
}

}  // namespace
}  // namespace zento

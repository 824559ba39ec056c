// The HID encoder receiver over the encoder in memory: finding the encoder, unplugging and
// plugging it, writing to it; and the output report length read from a report descriptor.

#include <gtest/gtest.h>

#include <memory>

#include "devicelink/encoder/hid_report_descriptor.h"
#include "devicelink/encoder/quarlen_hid.h"
#include "devicelink/tests/encoder_test_support.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_encoder_transport.h"

namespace zento {
namespace {

using encoder_test::cardFrame;
using testkit::FakeEncoderTransport;

class EncoderHidTest : public CoreAppTest {
 protected:
  std::unique_ptr<TQuarlen_HID> makeReceiver(uint16_t vendor = 0x03EB, uint16_t product = 0x2402) {
    auto owned = std::make_unique<FakeEncoderTransport>(vendor, product);
    encoder = owned.get();
    auto receiver = std::make_unique<TQuarlen_HID>(nullptr, 0x03EB, 0x2402, std::move(owned));
    receiver->Name = QStringLiteral("HID Quarlen");
    receiver->OnLog = [this](TQuarlen_HID&, const QString& t) { logs << t; };
    receiver->OnConnectChange = [this](TQuarlen_HID& r) { connections.push_back(r.Connected()); };
    return receiver;
  }

  FakeEncoderTransport* encoder = nullptr;
  QStringList logs;
  std::vector<bool> connections;
};

const QString Device_Parts = QStringLiteral(
    " (** HID Quarlen **) -SN: FAKE0001, ProductName=Card encoder, VendorName=Test, version=0102");

TEST_F(EncoderHidTest, TakesTheEncoderAndFollowsUnplugAndPlug) {
  auto receiver = makeReceiver();
  ASSERT_TRUE(processUntil([&] { return receiver->Connected(); }));
  // "Enumerating " and the name part with its own leading blank.
  EXPECT_EQ(logs.join(u'|').toStdString(), (QStringLiteral("Enumerating ") + Device_Parts).toStdString());
  EXPECT_EQ(connections, std::vector<bool>{true});

  encoder->Unplug();
  ASSERT_TRUE(processUntil([&] { return !receiver->Connected(); }));
  EXPECT_EQ(logs.last(), QStringLiteral("Unplug (** HID Quarlen **)"));
  EXPECT_EQ(connections, (std::vector<bool>{true, false}));
  EXPECT_FALSE(receiver->Write_Bytes(cardFrame('n')));
  EXPECT_EQ(logs.last(), QStringLiteral("HID Quarlen - Lost device"));

  encoder->Plug();
  ASSERT_TRUE(processUntil([&] { return receiver->Connected(); }));
  EXPECT_EQ(logs.last().toStdString(), (QStringLiteral("Arrival") + Device_Parts).toStdString());
  EXPECT_EQ(connections, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(receiver->Device()->path, encoder->Path());
}

TEST_F(EncoderHidTest, WritesAFrameAndLogsItWithoutTheKeyContent) {
  auto receiver = makeReceiver();
  ASSERT_TRUE(processUntil([&] { return receiver->Connected(); }));
  logs.clear();
  EXPECT_TRUE(receiver->Write_Bytes(cardFrame('n')));
  EXPECT_EQ(encoder->Written(), cardFrame('n'));
  ASSERT_EQ(logs.size(), 1);
  EXPECT_TRUE(logs.first().startsWith(QLatin1String("<font color=\"clRed\">AA 6E 02 <b>B1</b> ** ")))
      << logs.first().toStdString();
  EXPECT_FALSE(encoder_test::showsKeyContent(logs.first()));

  // Unplugged before the receiver noticed: the write fails with the system's text.
  encoder->Unplug();
  if (receiver->Connected()) {
    EXPECT_FALSE(receiver->Write_Bytes(cardFrame('n')));
    EXPECT_TRUE(logs.last() == QStringLiteral("WRITE ERROR: Input/output error (5)") ||
                logs.last() == QStringLiteral("HID Quarlen - Lost device"))
        << logs.last().toStdString();
  }
}

TEST_F(EncoderHidTest, AnEncoderWithOtherIdsIsNeitherTakenNorLogged) {
  auto receiver = makeReceiver(0x03EB, 0x2403);
  processUntil([] { return false; }, 1500);  // the first look and one more
  EXPECT_FALSE(receiver->Connected());
  EXPECT_TRUE(logs.isEmpty()) << logs.join(u'\n').toStdString();
  EXPECT_EQ(encoder->Open_Count(), 0);
}

TEST(HidReportDescriptor, OutputReportLength) {
  // Vendor page; 64-byte input and 64-byte output reports without report ids.
  const uint8_t plain[] = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF,
                           0x00, 0x75, 0x08, 0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0x95, 0x40,
                           0x09, 0x01, 0x91, 0x02, 0xC0};
  EXPECT_EQ(Hid_Output_Report_Length(plain, sizeof plain), 64);
  // Report id 2 with 31 bytes of output split over two items (16 + 15).
  const uint8_t numbered[] = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02, 0x75, 0x08,
                              0x95, 0x10, 0x09, 0x01, 0x91, 0x02, 0x95, 0x0F, 0x09, 0x01, 0x91,
                              0x02, 0xC0};
  EXPECT_EQ(Hid_Output_Report_Length(numbered, sizeof numbered), 31);
  // Only an input report; and a descriptor cut in the middle of an item.
  const uint8_t input_only[] = {0x75, 0x08, 0x95, 0x20, 0x81, 0x02};
  EXPECT_EQ(Hid_Output_Report_Length(input_only, sizeof input_only), 0);
  EXPECT_EQ(Hid_Output_Report_Length(plain, 13), 0);
}

}  // namespace
}  // namespace zento

// The USB encoder link thread over the encoder in memory: sending, unplugging and
// plugging in again, a cut-off answer, and the thread over the real USB library with no
// encoder attached.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <memory>

#include "devicelink/encoder/comport_thread.h"
#include "devicelink/encoder/d2xx_status.h"
#include "devicelink/encoder/usb_device.h"
#include "devicelink/tests/encoder_test_support.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_encoder_transport.h"

namespace zento {
namespace {

using encoder_test::cardFrame;
using encoder_test::cardPacket;
using encoder_test::Recorder;
using testkit::FakeEncoderTransport;

class EncoderUsbThreadTest : public CoreAppTest {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<FakeEncoderTransport>();
    encoder = owned.get();
    link = std::make_unique<TComPort_thread>(std::move(owned));
    link->Whole_Packets = true;
    link->OnLog = [this](const QString& t) { seen.logs << t; };
    link->OnSent = [this](const QString& t) { seen.sent << t; };
    link->OnReceived = [this](const QString& t) { seen.received << t; };
    link->OnConnected = [this](bool c) { seen.connections.push_back(c); };
    link->OnPacket = [this](const TPacketo& p) { seen.commands.push_back(p.Get_Byte(Pos_X)); };
    link->OnState = [this](uint8_t s) { seen.states.push_back(s); };
    link->start();
    ASSERT_TRUE(processUntil([this] { return seen.connections == std::vector<bool>{true}; }));
  }
  void TearDown() override {
    link->Stop();
    EXPECT_TRUE(link->wait(QDeadlineTimer(5000))) << "the loop ends within a pass";
  }

  FakeEncoderTransport* encoder = nullptr;
  std::unique_ptr<TComPort_thread> link;
  Recorder seen;
};

TEST_F(EncoderUsbThreadTest, SendsAPacketAndTakesTheEchoBack) {
  link->send_packet(cardPacket('n'));
  ASSERT_TRUE(processUntil([this] { return encoder->Written_Frames().size() == 1; }));
  EXPECT_EQ(encoder->Written_Frames().first(), cardFrame('n'));
  ASSERT_TRUE(processUntil([this] { return seen.sent.size() == 1; }));
  EXPECT_TRUE(seen.logs.contains(QStringLiteral("buffering 31 bytes")));
  EXPECT_TRUE(seen.logs.contains(QStringLiteral("Send_One_Byte: all bytes together")));
  EXPECT_FALSE(encoder_test::showsKeyContent(seen.sent.first())) << seen.sent.first().toStdString();
  EXPECT_TRUE(seen.sent.first().contains(QLatin1String("key id 16909060")));

  encoder->Feed(cardFrame('n') + cardFrame('o'));
  ASSERT_TRUE(processUntil([this] { return seen.commands.size() == 2; }));
  EXPECT_EQ(seen.commands, (std::vector<uint8_t>{'n', 'o'}));
  // 0 -> 2 when the frame went out, back to 0 once the answers were parsed. The states
  // reach this thread queued, so wait for the report rather than read the link's state.
  ASSERT_TRUE(processUntil([this] {
    return seen.states.size() >= 2u && seen.states.back() == TComPort_thread::Link_Idle;
  }));
  EXPECT_EQ(seen.states.front(), TComPort_thread::Link_Sent);
}

TEST_F(EncoderUsbThreadTest, UnpluggedEncoderIsReopenedWhenItComesBack) {
  encoder->Unplug();
  ASSERT_TRUE(processUntil([this] { return seen.connections == std::vector<bool>{true, false}; }));
  EXPECT_TRUE(seen.logs.contains(QStringLiteral("in UsbErrorEvent")));
  EXPECT_TRUE(seen.logs.contains(QStringLiteral("General IO error...")));
  EXPECT_FALSE(link->Connected());

  link->send_packet(cardPacket('n'));
  ASSERT_TRUE(processUntil([this] { return seen.logs.contains(QStringLiteral("send_packet ERROR: usb closed")); }));
  EXPECT_TRUE(encoder->Written().isEmpty());

  encoder->Plug();
  ASSERT_TRUE(processUntil([this] { return seen.connections == std::vector<bool>{true, false, true}; }));
  EXPECT_TRUE(link->Connected());
  link->send_packet(cardPacket('l'));
  ASSERT_TRUE(processUntil([this] { return encoder->Written_Frames().size() == 1; }));
  EXPECT_EQ(encoder->Written_Frames().first(), cardFrame('l'));
  encoder->Feed(cardFrame('l'));
  ASSERT_TRUE(processUntil([this] { return seen.commands == std::vector<uint8_t>{'l'}; }));
}

// An answer cut off in the middle stays in the receive queue (its start byte waits for
// the rest). The next packet goes out and leaves the link in its "sent" state; the
// packets after it must still go out, and a whole answer after the fragment is found.
TEST_F(EncoderUsbThreadTest, CutOffAnswerDoesNotHoldUpLaterPackets) {
  encoder->Feed(cardFrame('n').left(12));
  ASSERT_TRUE(processUntil([this] { return encoder->Pending_Input() == 0; }));
  QThread::msleep(20);  // some passes of the loop with the fragment in its queue

  link->send_packet(cardPacket('n'));
  ASSERT_TRUE(processUntil([this] { return encoder->Written_Frames().size() == 1; }));
  QThread::msleep(20);
  EXPECT_EQ(link->Link_State(), TComPort_thread::Link_Sent) << "the fragment keeps the parser waiting";

  link->send_packet(cardPacket('l'));
  ASSERT_TRUE(processUntil([this] { return encoder->Written_Frames().size() == 2; }, 3000))
      << "a fragment in the receive queue held the send queue up";
  EXPECT_EQ(encoder->Written_Frames().at(1), cardFrame('l'));

  encoder->Feed(cardFrame('l'));
  ASSERT_TRUE(processUntil([this] { return seen.commands == std::vector<uint8_t>{'l'}; }));
}

TEST_F(EncoderUsbThreadTest, SendsAByteAtATimeWhenAsked) {
  link->Whole_Packets = false;
  link->send_packet(cardPacket('n'));
  ASSERT_TRUE(processUntil([this] { return encoder->Written_Frames().size() == 1; }));
  EXPECT_EQ(encoder->Written_Frames().first(), cardFrame('n'));
  ASSERT_TRUE(processUntil([this] { return seen.sent.size() == 31; }));
  EXPECT_FALSE(encoder_test::showsKeyContent(seen.sent.join(QString())));
  EXPECT_TRUE(seen.logs.contains(QStringLiteral("Send_One_Byte: byte-byte")));
}

class EncoderUsbDeviceTest : public CoreAppTest {};

// The real link: libftdi finds no encoder here, and the thread runs on and stops.
TEST_F(EncoderUsbDeviceTest, RunsWithoutAnEncoderAttached) {
  TComPort_thread link{QString()};
  QStringList logs;
  std::vector<bool> connections;
  link.OnLog = [&](const QString& t) { logs << t; };
  link.OnConnected = [&](bool c) { connections.push_back(c); };
  link.start();
  processUntil([] { return false; }, 200);
  link.send_packet(cardPacket('n'));
  ASSERT_TRUE(processUntil([&] { return !logs.isEmpty(); }));
  EXPECT_TRUE(logs.first().startsWith(QLatin1String("send_packet ERROR: "))) << logs.first().toStdString();
  EXPECT_TRUE(connections.empty());
  link.Stop();
  EXPECT_TRUE(link.wait(QDeadlineTimer(5000)));
}

// The device calls with no chip plugged in answer the link's status codes.
TEST(EncoderUsbDevice, AnswersStatusCodesWithoutAChip) {
  ASSERT_TRUE(D2XX_Load());
  TUsbDevice device(QString(60, u'7'));
  EXPECT_EQ(device.Serial_Buffer(), QByteArray(49, '7'));
  QStringList errors;
  device.On_Error = [&](const QString& operation, int status) {
    errors << operation + u' ' + D2XX_Status_Text(status);
  };
  EXPECT_EQ(device.Open(), FT_DEVICE_NOT_FOUND);
  EXPECT_EQ(errors, QStringList{QStringLiteral("Open_USB_Device_By_Serial_Number Device not found...")});
  EXPECT_FALSE(device.Open_Link());
  EXPECT_FALSE(device.Is_Open());
  EXPECT_EQ(device.Read(TUsbDevice::Read_Buffer_Size + 1), 0);
  EXPECT_EQ(device.Write(QByteArray(3, 'x')), 0);
  EXPECT_EQ(device.Last_Status_Value, FT_INVALID_HANDLE);

  TUsbDevice by_index(0);
  EXPECT_EQ(by_index.Open(), FT_DEVICE_NOT_FOUND);
  TUsbDevice no_serial{QString()};
  EXPECT_EQ(no_serial.Open(), FT_INVALID_ARGS);

  EXPECT_EQ(D2XX_Status_Text(FT_OK), QString());
  EXPECT_EQ(D2XX_Status_Text(FT_OTHER_ERROR), QStringLiteral("Other error ..."));
  EXPECT_EQ(D2XX_Status_Text(99), QStringLiteral("Other error ..."));
}

}  // namespace
}  // namespace zento

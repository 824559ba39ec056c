// The two frame parsers of the desk encoders, fed through the encoder in memory: the USB
// link thread's and the HID receiver's analyzer; and the log text of encoder traffic.

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <memory>
#include <vector>

#include "devicelink/encoder/comport_thread.h"
#include "devicelink/encoder/encoder_log_text.h"
#include "devicelink/encoder/quarlen_hid.h"
#include "devicelink/encoder/receiver_analyzer.h"
#include "devicelink/tests/encoder_test_support.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_encoder_transport.h"

namespace zento {
namespace {

using encoder_test::bytes;
using encoder_test::cardFrame;
using encoder_test::Recorder;
using testkit::FakeEncoderTransport;

// Greek for an unexpected packet having come from the USB device. The USB test counts log lines
// equal to this whole text, so it must match the link's wording exactly.
const QString Unexpected_Packet = QStringLiteral("Ηρθε μη αναμενόμενο πακέτο από το usb QUARLEN.");

// One byte stream, cut into chunks as the transport would deliver it, with the frames a parser
// must find in it. The analyzer, the USB link and the HID receiver are all run on the same cases.
struct StreamCase {
  const char* name;
  std::vector<QByteArray> chunks;
  std::vector<uint8_t> frames;  // commands of the good frames, in order
};

// Takes the frame by value and raises its sum byte by one, leaving start, length and end intact,
// so the sum alone can make a parser refuse it.
QByteArray badSum(QByteArray frame) {
  frame[Pos_W] = static_cast<char>(frame[Pos_W] + 1);
  return frame;
}

// The letters are command numbers: 'l' to 'p' are 108 to 112. Commands 106 and 113 lie just
// outside that range; they are good frames to the analyzer and the HID receiver, but the USB link
// drops them. The garbage case holds a start byte that begins no valid frame, so the parser must
// find the real start after it.
std::vector<StreamCase> streamCases() {
  const QByteArray echo = cardFrame('n');
  return {
      {"two frames in one chunk", {cardFrame('l') + cardFrame('m')}, {'l', 'm'}},
      {"a frame split over two chunks", {echo.left(10), echo.mid(10)}, {'n'}},
      {"a frame split byte by byte at its end", {echo.left(30), echo.mid(30)}, {'n'}},
      {"garbage and a false start before the frame",
       {bytes({0x01, 0xBB, 0xAA, 0x00, 0x00, 0x10}) + cardFrame('o')}, {'o'}},
      {"a frame with a wrong sum, then a good one", {badSum(cardFrame('l')) + cardFrame('p')}, {'p'}},
      {"a frame of a command no encoder sends", {cardFrame(106)}, {106}},
      {"a command the encoder sends between two others",
       {cardFrame('n') + cardFrame(113), cardFrame('o')}, {'n', 113, 'o'}},
  };
}

class EncoderFramesTest : public CoreAppTest {};

TEST(EncoderAnalyzer, CutsTheStreamIntoGoodFrames) {
  for (const StreamCase& c : streamCases()) {
    SCOPED_TRACE(c.name);
    // The end byte is passed before the start byte; swapping them would compile without complaint,
    // as both are plain byte values.
    TFramedReceiverAnalyzer analyzer(Frame_Size, true, Frame_End_Byte, Frame_Start_Byte);
    analyzer.Sum_From_Start = false;
    std::vector<uint8_t> got;
    analyzer.OnFrame = [&](TReceiverAnalyzer&, const std::vector<uint8_t>& frame) {
      ASSERT_EQ(frame.size(), Frame_Size);
      got.push_back(frame[Pos_X]);
    };
    for (const QByteArray& chunk : c.chunks)
      analyzer.Add_Bytes(reinterpret_cast<const uint8_t*>(chunk.constData()), chunk.size());
    EXPECT_EQ(got, c.frames);
    // Nothing may stay behind after garbage or a refused frame, or it would be taken as the
    // beginning of the next one.
    EXPECT_EQ(analyzer.Queued(), 0u);
  }
}

TEST(EncoderAnalyzer, SumsFromTheStartByteWhenAsked) {
  // A 5-byte frame: start, two data bytes, the sum of bytes 0..2, end.
  TFramedReceiverAnalyzer analyzer(5, true, 0x03, 0x02);
  // Counts accepted frames over both halves of the test: the same five bytes are fed twice, and
  // only the summing rule changes in between.
  int frames = 0;
  analyzer.OnFrame = [&](TReceiverAnalyzer&, const std::vector<uint8_t>&) { ++frames; };
  // The fourth byte is 0x02 + 0x10 + 0x20 = 0x32, a sum that includes the start byte.
  analyzer.Add_Bytes(reinterpret_cast<const uint8_t*>("\x02\x10\x20\x32\x03"), 5);
  EXPECT_EQ(frames, 1);
  analyzer.Sum_From_Start = false;
  analyzer.Add_Bytes(reinterpret_cast<const uint8_t*>("\x02\x10\x20\x32\x03"), 5);
  EXPECT_EQ(frames, 1) << "without the start byte the sum is 0x30";
}

// The USB link delivers the encoder's packets (108..112) and drops the others with its
// log line.
TEST_F(EncoderFramesTest, UsbLinkDeliversTheEncodersPackets) {
  for (const StreamCase& c : streamCases()) {
    SCOPED_TRACE(c.name);
    auto owned = std::make_unique<FakeEncoderTransport>();
    // The link takes ownership of the transport; this plain pointer is kept for feeding it and is
    // valid only while the link lives.
    FakeEncoderTransport* encoder = owned.get();
    TComPort_thread link(std::move(owned));
    link.Whole_Packets = true;
    Recorder seen;
    link.OnLog = [&](const QString& t) { seen.logs << t; };
    link.OnReceived = [&](const QString& t) { seen.received << t; };
    link.OnConnected = [&](bool c) { seen.connections.push_back(c); };
    link.OnPacket = [&](const TPacketo& p) { seen.commands.push_back(p.Get_Byte(Pos_X)); };
    link.start();
    // Wait until the link has reported its connection before feeding, so the bytes meet a running
    // thread.
    ASSERT_TRUE(processUntil([&] { return !seen.connections.empty(); }));
    for (const QByteArray& chunk : c.chunks) encoder->Feed(chunk);

    std::vector<uint8_t> expected;
    int dropped = 0;
    for (uint8_t command : c.frames) {
      // For the frames 'n', 113, 'o' this expects packets 110 and 111 and one dropped frame.
      if (command >= 108 && command <= 112) {
        expected.push_back(command);
      } else {
        ++dropped;
      }
    }
    // The received text comes for every good frame, dropped ones included, while packets and log
    // lines split them between them. All three counts are awaited, because the callbacks arrive
    // while events are processed.
    ASSERT_TRUE(processUntil([&] {
      return seen.received.size() == static_cast<qsizetype>(c.frames.size()) &&
             seen.commands.size() == expected.size() && seen.logs.count(Unexpected_Packet) == dropped;
    })) << seen.logs.join(u'\n').toStdString();
    EXPECT_EQ(seen.commands, expected);
    for (const QString& text : seen.received) {
      EXPECT_FALSE(encoder_test::showsKeyContent(text)) << text.toStdString();
      // 16909060 is 0x01020304, the key id in the test card: the text may name the id but not the
      // key's content.
      EXPECT_TRUE(text.contains(QLatin1String("key id 16909060"))) << text.toStdString();
    }
    // The callbacks refer to the recorder, which is destroyed before the link at the end of the
    // round, so the thread has to be stopped and waited for here.
    link.Stop();
    EXPECT_TRUE(link.wait(QDeadlineTimer(5000)));
  }
}

// The HID receiver hands every good frame to the dispatch, whatever its command.
TEST_F(EncoderFramesTest, HidReceiverDeliversEveryGoodFrame) {
  for (const StreamCase& c : streamCases()) {
    SCOPED_TRACE(c.name);
    auto owned = std::make_unique<FakeEncoderTransport>();
    FakeEncoderTransport* encoder = owned.get();
    TPacket_Receiver receiver(nullptr, 0x03EB, 0x2402, std::move(owned));
    auto analyzer = std::make_unique<TFramedReceiverAnalyzer>(Frame_Size, true, Frame_End_Byte,
                                                              Frame_Start_Byte);
    analyzer->Sum_From_Start = false;
    std::vector<uint8_t> got;
    QList<QByteArray> data;
    // The callback is set before the analyzer is moved into the receiver, since the local pointer
    // is empty afterwards.
    analyzer->OnFrame = [&](TReceiverAnalyzer&, const std::vector<uint8_t>& frame) {
      got.push_back(frame[Pos_X]);
    };
    receiver.Set_Analyzer(std::move(analyzer));
    receiver.OnData = [&](TQuarlen_HID&, const QByteArray& chunk) { data << chunk; };
    ASSERT_TRUE(processUntil([&] { return receiver.Connected(); }));
    for (const QByteArray& chunk : c.chunks) encoder->Feed(chunk);
    // Waits for at least the expected counts. The extra round of events after it gives a surplus
    // frame the chance to show up, and the exact comparisons then catch it.
    ASSERT_TRUE(processUntil([&] { return got.size() >= c.frames.size() && data.size() >= qsizetype(c.chunks.size()); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(got, c.frames);
    // The raw data callback sees each chunk as it was fed, garbage and refused frames included,
    // neither joined nor cut at frame limits.
    EXPECT_EQ(data, QList<QByteArray>(c.chunks.begin(), c.chunks.end()));
  }
}

TEST(EncoderLogText, HidesTheKeyContentAndShowsTheKeyId) {
  const QByteArray frame = cardFrame('n');
  const QString whole = Encoder_Log_Hex(frame);
  // 6E is the command 'n'. The block markers stay readable while the bytes after them are starred
  // out.
  EXPECT_TRUE(whole.startsWith(QLatin1String("AA 6E 02 <b>B1</b> ** ** ** <b>B2</b> ** ** ** <b>B3</b> ")))
      << whole.toStdString();
  // The byte before the closing BB is starred out as well, and the key id is added after the
  // frame.
  EXPECT_TRUE(whole.endsWith(QLatin1String("11 00 00 00 22 00 ** BB key id 16909060 ")))
      << whole.toStdString();
  EXPECT_FALSE(encoder_test::showsKeyContent(whole));

  // Sent a byte at a time, each byte is shown by its position in the frame.
  QString piecewise;
  // The second argument is the byte's position in the frame; a single byte passed without it could
  // not be told apart as marker, content or plain field.
  for (int i = 0; i < frame.size(); ++i) piecewise += Encoder_Log_Hex(frame.mid(i, 1), i);
  EXPECT_FALSE(encoder_test::showsKeyContent(piecewise));
  EXPECT_TRUE(piecewise.startsWith(QLatin1String("AA 6E 02 <b>B1</b> ** "))) << piecewise.toStdString();

  // A programming card (no key marker in D1) shows no id: its bytes are master codes.
  TPacketo programming = encoder_test::cardPacket('n');
  // Replaces the B1 marker, so the same frame no longer counts as a key: D1 itself is now starred
  // out too, and no id follows.
  programming.Set_Byte(Pos_D1, 0x12);
  const QString text = Encoder_Log_Hex(programming.Frame_Str());
  EXPECT_FALSE(text.contains(QLatin1String("key id"))) << text.toStdString();
  EXPECT_TRUE(text.startsWith(QLatin1String("AA 6E 02 ** ** "))) << text.toStdString();
}

}  // namespace
}  // namespace zento

// The HID receiver over the real hidapi path, against a virtual HID encoder that the
// kernel's uhid makes (vendor 0x03EB, product 0x2402). Needs /dev/uhid and the right to
// open it (root); skipped otherwise.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/uhid.h>
#include <poll.h>
#include <unistd.h>

#include <QMutex>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "devicelink/encoder/quarlen_hid.h"
#include "devicelink/tests/encoder_test_support.h"
#include "platform/tests/app_fixture.h"

namespace zento {
namespace {

using encoder_test::cardFrame;

// Vendor page; 64-byte input and output reports without report ids.
constexpr uint8_t Descriptor[] = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00,
                                  0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x40, 0x09, 0x01,
                                  0x81, 0x02, 0x95, 0x40, 0x09, 0x01, 0x91, 0x02, 0xC0};

// A virtual encoder: made on construction, gone on Destroy; the output reports the host
// writes are collected by a thread of its own.
class VirtualEncoder {
 public:
  bool Create() {
    fd_ = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return false;
    uhid_event ev{};
    ev.type = UHID_CREATE2;
    std::strncpy(reinterpret_cast<char*>(ev.u.create2.name), "Virtual card encoder",
                 sizeof ev.u.create2.name - 1);
    ev.u.create2.rd_size = sizeof Descriptor;
    ev.u.create2.bus = 0x03;  // USB
    ev.u.create2.vendor = 0x03EB;
    ev.u.create2.product = 0x2402;
    ev.u.create2.version = 0x0100;
    std::memcpy(ev.u.create2.rd_data, Descriptor, sizeof Descriptor);
    if (::write(fd_, &ev, sizeof ev) != static_cast<ssize_t>(sizeof ev)) return false;
    pump_ = std::thread([this] { Pump(); });
    return true;
  }
  void Input(const QByteArray& report) {
    uhid_event ev{};
    ev.type = UHID_INPUT2;
    ev.u.input2.size = static_cast<uint16_t>(report.size());
    std::memcpy(ev.u.input2.data, report.constData(), static_cast<size_t>(report.size()));
    (void)::write(fd_, &ev, sizeof ev);
  }
  void Destroy() {
    if (fd_ < 0 || destroyed_) return;
    uhid_event ev{};
    ev.type = UHID_DESTROY;
    (void)::write(fd_, &ev, sizeof ev);
    destroyed_ = true;
  }
  QByteArray Output() {
    QMutexLocker lock(&mutex_);
    return output_;
  }
  ~VirtualEncoder() {
    Destroy();
    stop_ = true;
    if (pump_.joinable()) pump_.join();
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  void Pump() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      uhid_event ev{};
      if (::read(fd_, &ev, sizeof ev) <= 0) continue;
      if (ev.type == UHID_OUTPUT) {
        QMutexLocker lock(&mutex_);
        output_.append(reinterpret_cast<const char*>(ev.u.output.data), ev.u.output.size);
      }
    }
  }

  int fd_ = -1;
  bool destroyed_ = false;
  std::atomic<bool> stop_{false};
  std::thread pump_;
  QMutex mutex_;
  QByteArray output_;
};

class EncoderUhidTest : public CoreAppTest {};

TEST_F(EncoderUhidTest, ReceiverTalksToAVirtualEncoder) {
  if (::access("/dev/uhid", F_OK) != 0) GTEST_SKIP() << "no /dev/uhid on this kernel";
  VirtualEncoder encoder;
  if (!encoder.Create()) GTEST_SKIP() << "/dev/uhid cannot be opened here";

  TPacket_Receiver receiver(nullptr, 0x03EB, 0x2402);
  receiver.Name = QStringLiteral("HID Quarlen");
  QStringList logs;
  std::vector<uint8_t> frames;
  receiver.OnLog = [&](TQuarlen_HID&, const QString& t) { logs << t; };
  auto analyzer = std::make_unique<TFramedReceiverAnalyzer>(Frame_Size, true, Frame_End_Byte,
                                                            Frame_Start_Byte);
  analyzer->Sum_From_Start = false;
  analyzer->OnFrame = [&](TReceiverAnalyzer&, const std::vector<uint8_t>& f) { frames.push_back(f[Pos_X]); };
  receiver.Set_Analyzer(std::move(analyzer));
  ASSERT_TRUE(processUntil([&] { return receiver.Connected(); }, 10000)) << logs.join(u'\n').toStdString();

  ASSERT_TRUE(receiver.Write_Bytes(cardFrame('n')));
  ASSERT_TRUE(processUntil([&] { return encoder.Output().contains(cardFrame('n')); }, 5000));

  QByteArray report = cardFrame('o');
  report.append(64 - report.size(), '\0');
  encoder.Input(report);
  ASSERT_TRUE(processUntil([&] { return !frames.empty(); }, 5000));
  EXPECT_EQ(frames, std::vector<uint8_t>{'o'});

  encoder.Destroy();
  ASSERT_TRUE(processUntil([&] { return !receiver.Connected(); }, 5000));
  EXPECT_EQ(logs.last(), QStringLiteral("Unplug (** HID Quarlen **)"));
}

}  // namespace
}  // namespace zento

#include "testkit/virtual_hid_encoder.h"

#include <fcntl.h>
#include <linux/uhid.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zento::testkit {

namespace {

// Vendor page; 64-byte input and output reports without report ids.
constexpr uint8_t Descriptor[] = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00,
                                  0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x40, 0x09, 0x01,
                                  0x81, 0x02, 0x95, 0x40, 0x09, 0x01, 0x91, 0x02, 0xC0};

constexpr int Poll_Ms = 20;

}  // namespace

VirtualHidEncoder::VirtualHidEncoder() : sim_(Vendor, Product) {}

VirtualHidEncoder::~VirtualHidEncoder() {
  Destroy();
  stop_ = true;
  if (pump_.joinable()) pump_.join();
  if (fd_ >= 0) ::close(fd_);
}

bool VirtualHidEncoder::Available() { return ::access("/dev/uhid", F_OK) == 0; }

bool VirtualHidEncoder::Create(QString* why) {
  auto failed = [why](const QString& text) {
    if (why) *why = text;
    return false;
  };
  if (fd_ >= 0) return failed(QStringLiteral("the virtual encoder is made already"));
  if (!Available()) return failed(QStringLiteral("no /dev/uhid on this kernel"));
  fd_ = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
  if (fd_ < 0) return failed(QStringLiteral("/dev/uhid cannot be opened: ") + QString::fromLocal8Bit(std::strerror(errno)));
  uhid_event ev{};
  ev.type = UHID_CREATE2;
  std::strncpy(reinterpret_cast<char*>(ev.u.create2.name), "Virtual card encoder", sizeof ev.u.create2.name - 1);
  ev.u.create2.rd_size = sizeof Descriptor;
  ev.u.create2.bus = 0x03;  // USB
  ev.u.create2.vendor = Vendor;
  ev.u.create2.product = Product;
  ev.u.create2.version = 0x0100;
  std::memcpy(ev.u.create2.rd_data, Descriptor, sizeof Descriptor);
  if (!Send_Event(&ev, sizeof ev)) {
    ::close(fd_);
    fd_ = -1;
    return failed(QStringLiteral("/dev/uhid refused the device: ") + QString::fromLocal8Bit(std::strerror(errno)));
  }
  // The simulated encoder is always open: its answers are fed and drained by the pump.
  sim_.Open_Link();
  sim_.On_Data = [this](const QByteArray& chunk) { Input(chunk); };
  pump_ = std::thread([this] { Pump(); });
  return true;
}

void VirtualHidEncoder::Destroy() {
  if (fd_ < 0 || destroyed_.exchange(true)) return;
  uhid_event ev{};
  ev.type = UHID_DESTROY;
  (void)Send_Event(&ev, sizeof ev);
}

QByteArray VirtualHidEncoder::Output() const {
  QMutexLocker lock(&output_lock_);
  return output_;
}

bool VirtualHidEncoder::Send_Event(const void* event, std::size_t size) {
  QMutexLocker lock(&write_lock_);
  return ::write(fd_, event, size) == static_cast<ssize_t>(size);
}

// The answers in reports of 64 bytes, each padded with zeros (the host's frame analyzer
// looks for the start byte).
void VirtualHidEncoder::Input(const QByteArray& chunk) {
  if (destroyed_) return;
  for (qsizetype at = 0; at < chunk.size(); at += Report_Size) {
    QByteArray report = chunk.mid(at, Report_Size);
    report.append(Report_Size - report.size(), '\0');
    uhid_event ev{};
    ev.type = UHID_INPUT2;
    ev.u.input2.size = static_cast<uint16_t>(report.size());
    std::memcpy(ev.u.input2.data, report.constData(), static_cast<size_t>(report.size()));
    (void)Send_Event(&ev, sizeof ev);
  }
}

void VirtualHidEncoder::Pump() {
  while (!stop_) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, Poll_Ms) > 0 && !destroyed_) {
      uhid_event ev{};
      if (::read(fd_, &ev, sizeof ev) > 0) {
        if (ev.type == UHID_OUTPUT) {
          const QByteArray bytes(reinterpret_cast<const char*>(ev.u.output.data), ev.u.output.size);
          {
            QMutexLocker lock(&output_lock_);
            output_ += bytes;
          }
          sim_.Send_Bytes(bytes);
        } else if (ev.type == UHID_GET_REPORT) {
          // No feature reports: the host's question is refused rather than left waiting.
          uhid_event reply{};
          reply.type = UHID_GET_REPORT_REPLY;
          reply.u.get_report_reply.id = ev.u.get_report.id;
          reply.u.get_report_reply.err = EIO;
          (void)Send_Event(&reply, sizeof reply);
        } else if (ev.type == UHID_SET_REPORT) {
          uhid_event reply{};
          reply.type = UHID_SET_REPORT_REPLY;
          reply.u.set_report_reply.id = ev.u.set_report.id;
          reply.u.set_report_reply.err = EIO;
          (void)Send_Event(&reply, sizeof reply);
        }
      }
    }
    // The answers the simulated encoder made (to the host's reports, or a card presented
    // from the test's side) go out as input reports.
    sim_.Poll(0);
  }
}

}  // namespace zento::testkit

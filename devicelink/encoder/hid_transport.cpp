/*
 * Carries encoder frames over a HID device through hidapi. Open_Link finds the device and its
 * output report length, Send_Bytes pads each write to that length, and Poll passes input reports
 * to On_Data. lock_ guards the device handle and the last error text between a reading and a
 * writing thread. It is released before a callback runs, so an owner may close the link from
 * inside one and a slow callback does not hold up the other thread.
 */
#include "devicelink/encoder/hid_transport.h"

#include <hidapi.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <thread>

#include "devicelink/encoder/d2xx_status.h"
#include "devicelink/encoder/hid_report_descriptor.h"

namespace zento {

namespace {

// The longest input report we take in one read.
constexpr int Max_Input_Report = 1024;
// How long a poll sleeps between reads that found nothing.
constexpr int Poll_Step_Ms = 2;

// Several transports may be made, on different threads even; call_once lets one of them initialise
// hidapi while the others wait.
void initHidApi() {
  static std::once_flag once;
  std::call_once(once, [] { hid_init(); });
}

QString wideText(const wchar_t* text) { return text ? QString::fromWCharArray(text) : QString(); }

// hidraw devices are "/dev/hidrawN"; the kernel shows their report descriptor in sysfs.
int outputLengthOf(const QByteArray& path) {
  // "/dev/hidraw3" gives "hidraw3", which names the sysfs folder. Any other kind of path gives
  // length 0, and Open_Link then takes the default.
  const QString node = QFileInfo(QString::fromLocal8Bit(path)).fileName();
  QFile file(QStringLiteral("/sys/class/hidraw/%1/device/report_descriptor").arg(node));
  if (!node.startsWith(QLatin1String("hidraw")) || !file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray descriptor = file.readAll();
  return Hid_Output_Report_Length(reinterpret_cast<const uint8_t*>(descriptor.constData()),
                                  static_cast<std::size_t>(descriptor.size()));
}

}  // namespace

THid_Transport::THid_Transport(uint16_t vendor_id, uint16_t product_id)
    : vendor_id_(vendor_id), product_id_(product_id) {
  initHidApi();
}

THid_Transport::~THid_Transport() {
  On_Data = nullptr;
  On_Error = nullptr;
  On_Connection = nullptr;
  std::lock_guard lock(lock_);
  Close_Locked();
}

QList<TEncoder_Device_Info> THid_Transport::Enumerate() {
  QList<TEncoder_Device_Info> out;
  hid_device_info* list = nullptr;
  {
    std::lock_guard lock(lock_);
    list = hid_enumerate(vendor_id_, product_id_);
  }
  for (hid_device_info* d = list; d != nullptr; d = d->next) {
    TEncoder_Device_Info info;
    info.path = QByteArray(d->path);
    info.vendor_id = d->vendor_id;
    info.product_id = d->product_id;
    info.serial_number = wideText(d->serial_number);
    info.product_name = wideText(d->product_string);
    info.vendor_name = wideText(d->manufacturer_string);
    info.version = d->release_number;
    out << info;
  }
  // hidapi owns the list and its strings until this call, so the loop above copies each text it
  // keeps.
  hid_free_enumeration(list);
  return out;
}

bool THid_Transport::Open_Link(const QByteArray& path) {
  QByteArray target = path;
  if (target.isEmpty()) {
    const QList<TEncoder_Device_Info> devices = Enumerate();
    if (devices.isEmpty()) {
      last_status_ = FT_DEVICE_NOT_FOUND;
      if (On_Error) On_Error(QStringLiteral("hid_open_path"), last_status_);
      return false;
    }
    target = devices.first().path;
  }
  {
    std::lock_guard lock(lock_);
    // A device still open is closed first, without On_Connection(false); the owner hears only the
    // result of the new open.
    Close_Locked();
    device_ = hid_open_path(target.constData());
    if (device_ == nullptr) {
      last_error_code_ = errno;
      last_error_text_ = wideText(hid_error(nullptr));
      last_status_ = FT_DEVICE_NOT_OPENED;
    } else {
      const int length = outputLengthOf(target);
      // A length of 0 means the descriptor was unreadable or declares no output report.
      output_length_ = length > 0 ? length : Default_Output_Report_Length;
      last_status_ = FT_OK;
      open_ = true;
    }
  }
  if (!open_) {
    if (On_Error) On_Error(QStringLiteral("hid_open_path"), last_status_);
    return false;
  }
  if (On_Connection) On_Connection(true);
  return true;
}

// The caller must hold lock_. It raises no callback, so each caller decides, after unlocking,
// whether the owner is told.
void THid_Transport::Close_Locked() {
  if (device_ != nullptr) hid_close(device_);
  device_ = nullptr;
  open_ = false;
}

void THid_Transport::Close_Link() {
  bool was_open = false;
  {
    std::lock_guard lock(lock_);
    // Remembered before closing, so that closing a closed link reports nothing.
    was_open = open_;
    Close_Locked();
  }
  if (was_open && On_Connection) On_Connection(false);
}

bool THid_Transport::Send_Bytes(const QByteArray& bytes) {
  int status = FT_OK;
  {
    std::lock_guard lock(lock_);
    if (device_ == nullptr) {
      status = FT_INVALID_HANDLE;
    } else {
      // hidapi wants the report id as the first byte, and 0 for devices without numbered reports.
      QByteArray report(1, '\0');  // report id 0
      report += bytes;
      // With an output length of 63, a 31-byte frame makes 32 bytes with the id, and 32 zeros fill
      // it to 64. Longer data is not cut.
      if (report.size() < 1 + output_length_) report.append(1 + output_length_ - report.size(), '\0');
      errno = 0;
      const int written = hid_write(device_, reinterpret_cast<const unsigned char*>(report.constData()),
                                    static_cast<size_t>(report.size()));
      if (written < 0) {
        last_error_code_ = errno;
        last_error_text_ = wideText(hid_error(device_));
        status = FT_IO_ERROR;
      }
    }
    last_status_ = status;
  }
  // A failed write leaves the device open; the owner decides whether to close it.
  if (status != FT_OK && On_Error) On_Error(QStringLiteral("hid_write"), status);
  return status == FT_OK;
}

// Hands over at most one input report per call, so further ones wait for the next Poll. With
// wait_ms 0 it reads once and returns.
void THid_Transport::Poll(int wait_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  QByteArray chunk(Max_Input_Report, Qt::Uninitialized);
  for (;;) {
    int got = 0;
    bool lost = false;
    {
      std::lock_guard lock(lock_);
      if (device_ != nullptr) {
        // The timeout is 0 because lock_ is held: waiting here would block Send_Bytes on another
        // thread. The waiting is done by the sleep below, with the lock free.
        got = hid_read_timeout(device_, reinterpret_cast<unsigned char*>(chunk.data()),
                               static_cast<size_t>(chunk.size()), 0);
        if (got < 0) {
          last_error_code_ = errno;
          last_error_text_ = wideText(hid_error(device_));
          last_status_ = FT_IO_ERROR;
          Close_Locked();
          lost = true;
        }
      }
    }
    if (lost) {
      // The handle is already closed here. The error comes first, then the loss of the connection.
      if (On_Error) On_Error(QStringLiteral("hid_read"), FT_IO_ERROR);
      if (On_Connection) On_Connection(false);
      return;
    }
    if (got > 0) {
      if (On_Data) On_Data(chunk.left(got));
      return;
    }
    // A closed link also gets here with got at 0, so it waits out the time instead of returning at
    // once, which keeps a reading loop from spinning.
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(Poll_Step_Ms));
  }
}

QString THid_Transport::Last_Error_Text() const {
  // The reading thread may be replacing the text at this moment, so the copy is made under the
  // lock.
  std::lock_guard lock(lock_);
  return last_error_text_;
}

}  // namespace zento

#include "devicelink/encoder/quarlen_hid.h"


#include "core/routines/text_routines.h"
#include "devicelink/encoder/encoder_log_text.h"
#include "devicelink/encoder/hid_transport.h"
#include "platform/cp1253.h"
#include "platform/thread_handover.h"

namespace zento {

namespace {

// How long the reading thread waits for a report in one poll; also how soon it sees
// that the receiver is going.
constexpr int Read_Wait_Ms = 20;
// The data bytes of a written report that the log shows.
constexpr int Logged_Report_Bytes = 31;

}  // namespace

TQuarlen_HID::TQuarlen_HID(QObject* owner, uint16_t vendor_id, uint16_t product_id,
                           std::unique_ptr<TEncoder_Transport> transport)
    : QObject(owner),
      vendor_id_(vendor_id),
      product_id_(product_id),
      transport_(transport ? std::move(transport)
                           : std::make_unique<THid_Transport>(vendor_id, product_id)) {
  // The reading thread hands everything to the main thread; a receiver that is gone by
  // then gets nothing (the queued calls die with it).
  transport_->On_Data = [this](const QByteArray& chunk) {
    Queue_Call(this, [this, chunk] {
      if (device_ && transport_->Is_Open()) Data_Received(chunk);
    });
  };
  transport_->On_Connection = [this](bool open) {
    if (open) return;
    Queue_Call(this, [this] {
      if ((device_ || !pending_path_.isEmpty()) && !transport_->Is_Open()) Unplugged();
    });
  };
  scan_timer_.setInterval(Scan_Interval_Ms);
  connect(&scan_timer_, &QTimer::timeout, this, &TQuarlen_HID::Scan_Devices);
  scan_timer_.start();
  QTimer::singleShot(0, this, &TQuarlen_HID::Scan_Devices);
  reader_ = std::thread([this] {
    while (!stop_) transport_->Poll(Read_Wait_Ms);
  });
}

TQuarlen_HID::~TQuarlen_HID() {
  stop_ = true;
  if (reader_.joinable()) reader_.join();
  transport_->On_Data = nullptr;
  transport_->On_Connection = nullptr;
  device_.reset();
  transport_->Close_Link();
}

void TQuarlen_HID::Log(const QString& text) {
  if (OnLog) OnLog(*this, text);
}

QString TQuarlen_HID::Name_Part(bool with_dash) const {
  if (with_dash)
    return Name.isEmpty() ? QStringLiteral(" (** OUR DEVICE **) -")
                          : QStringLiteral(" (** ") + Name + QStringLiteral(" **) -");
  return Name.isEmpty() ? QString() : QStringLiteral(" (** ") + Name + QStringLiteral(" **)");
}

QString TQuarlen_HID::Device_Text(const QString& prefix, const TEncoder_Device_Info& device) {
  QStringList parts;
  if (!device.serial_number.isEmpty()) parts << QStringLiteral("SN: ") + device.serial_number;
  if (!device.product_name.isEmpty()) parts << QStringLiteral("ProductName=") + device.product_name;
  if (!device.vendor_name.isEmpty()) parts << QStringLiteral("VendorName=") + device.vendor_name;
  parts << QStringLiteral("version=") +
               QStringLiteral("%1").arg(device.version, 4, 16, QLatin1Char('0')).toUpper();
  if (!device.friendly_name.isEmpty()) parts << QStringLiteral("FriendlyName=") + device.friendly_name;
  return prefix + parts.join(QStringLiteral(", "));
}

void TQuarlen_HID::Scan_Devices() {
  QList<TEncoder_Device_Info> ours;
  QSet<QByteArray> present;
  for (const TEncoder_Device_Info& d : transport_->Enumerate()) {
    if (!Ours(d)) continue;
    ours << d;
    present.insert(d.path);
  }
  if (device_ && !present.contains(device_->path)) Unplugged();

  const bool first_look = !enumerated_;
  enumerated_ = true;
  bool taking = false;
  for (const TEncoder_Device_Info& d : ours) {
    if (first_look) {
      Log(QStringLiteral("Enumerating ") + Device_Text(Name_Part(true), d));
    } else if (!seen_.contains(d.path)) {
      Log(QStringLiteral("Arrival") + Device_Text(Name_Part(true), d));
    } else {
      continue;
    }
    Take(d);
    if (!pending_path_.isEmpty()) {
      taking = true;
      break;
    }
  }
  // A device present but not taken (it would not open before, or a read failed while it
  // stayed plugged in) is tried again quietly.
  if (!taking && !device_ && pending_path_.isEmpty()) {
    for (const TEncoder_Device_Info& d : ours) {
      Take(d);
      if (!pending_path_.isEmpty()) break;
    }
  }
  seen_ = present;
}

void TQuarlen_HID::Drop_Device() {
  device_.reset();
  pending_path_.clear();
  transport_->Close_Link();
}

void TQuarlen_HID::Take(const TEncoder_Device_Info& device) {
  Drop_Device();
  if (!transport_->Open_Link(device.path)) {
    // Without a device the receiver is not connected, whatever it had before.
    if (connected_) {
      connected_ = false;
      if (OnConnectChange) OnConnectChange(*this);
    }
    return;
  }
  pending_path_ = device.path;
  // The encoder wants a moment after it was opened before it takes reports; the main
  // thread goes on meanwhile.
  QTimer::singleShot(Take_Delay_Ms, this, [this, device] {
    if (pending_path_ != device.path) return;  // dropped or replaced meanwhile
    pending_path_.clear();
    if (!transport_->Is_Open()) {
      Unplugged();
      return;
    }
    device_ = device;
    connected_ = true;
    if (OnConnectChange) OnConnectChange(*this);
  });
}

void TQuarlen_HID::Unplugged() {
  const bool had_device = device_.has_value() || !pending_path_.isEmpty() || connected_;
  Drop_Device();
  if (!had_device) return;
  connected_ = false;
  if (OnConnectChange) OnConnectChange(*this);
  Log(QStringLiteral("Unplug") + Name_Part(false));
}

void TQuarlen_HID::Data_Received(const QByteArray& bytes) {
  if (OnData) OnData(*this, bytes);
}

bool TQuarlen_HID::Write_Bytes(const QByteArray& bytes) {
  if (!device_ || !transport_->Is_Open()) {
    Log((Name.isEmpty() ? QString() : Name + QStringLiteral(" - ")) + QStringLiteral("Lost device"));
    return false;
  }
  if (OnLog) Log(Font_Color_Tag(Log_Colour) + Encoder_Log_Hex(bytes.left(Logged_Report_Bytes)));
  if (!transport_->Send_Bytes(bytes)) {
    Log(QStringLiteral("WRITE ERROR: %1 (%2)")
            .arg(transport_->Last_Error_Text())
            .arg(static_cast<unsigned>(transport_->Last_Error_Code()), 0, 16));
    return false;
  }
  return true;
}

bool TQuarlen_HID::Write_String(const QString& text) { return Write_Bytes(Cp1253_Encode(text)); }

void TPacket_Receiver::Set_Analyzer(std::unique_ptr<TReceiverAnalyzer> analyzer) {
  if (analyzer.get() == analyzer_.get()) {
    (void)analyzer.release();  // already ours
    return;
  }
  analyzer_ = std::move(analyzer);
}

void TPacket_Receiver::Data_Received(const QByteArray& bytes) {
  TQuarlen_HID::Data_Received(bytes);
  if (analyzer_)
    analyzer_->Add_Bytes(reinterpret_cast<const uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
}

}  // namespace zento

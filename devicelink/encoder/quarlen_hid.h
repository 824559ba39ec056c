#pragma once
// The desk card encoder on USB HID. TQuarlen_HID finds the encoder by its vendor and
// product id, takes it when it is plugged in (or found at start), lets it go when it is
// unplugged, reads its input reports on a thread of its own and writes frames to it.
// TPacket_Receiver feeds what arrives into a frame analyzer, whose frames go to the
// main window's encoder dispatch.
//
// hidapi tells no arrivals, so the receiver looks at the devices present about once a
// second: a device seen for the first time is an arrival, our device gone missing (or
// failing a read) is an unplugging; the first look at start is the enumeration.
//
// Threads: made, used and destroyed on the main thread. The reading thread only polls the
// transport; each chunk it reads is handed to the main thread (queued, never waited
// for), where the data handler, the analyzer and every callback run.

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "devicelink/encoder/encoder_transport.h"
#include "devicelink/encoder/receiver_analyzer.h"

namespace zento {

class TQuarlen_Base {
 public:
  virtual ~TQuarlen_Base() = default;
  virtual void Data_Received(const QByteArray& bytes) = 0;
  virtual bool Write_Bytes(const QByteArray& bytes) = 0;
  virtual bool Write_String(const QString& text) = 0;
};

class TQuarlen_HID : public QObject, public TQuarlen_Base {
  Q_OBJECT

 public:
  static constexpr int Scan_Interval_Ms = 1000;
  static constexpr int Take_Delay_Ms = 200;

  // The encoder with these ids, over hidapi or over the given transport (tests). The
  // first look for it runs from the event loop, after the caller has bound the callbacks.
  TQuarlen_HID(QObject* owner, uint16_t vendor_id, uint16_t product_id,
               std::unique_ptr<TEncoder_Transport> transport = nullptr);
  ~TQuarlen_HID() override;

  QString Name;
  std::function<void(TQuarlen_HID& sender, const QString& text)> OnLog;
  std::function<void(TQuarlen_HID& sender)> OnConnectChange;
  std::function<void(TQuarlen_HID& sender, const QByteArray& bytes)> OnData;
  QString Log_Colour = QStringLiteral("clRed");

  bool Connected() const { return connected_; }
  uint16_t Vendor_Id() const { return vendor_id_; }
  uint16_t Product_Id() const { return product_id_; }
  // The device taken, if any.
  const std::optional<TEncoder_Device_Info>& Device() const { return device_; }

  // Calls OnData.
  void Data_Received(const QByteArray& bytes) override;
  // One output report with the bytes (logged, key content masked); false without a
  // device ("Lost device") or when the write fails ("WRITE ERROR: ...").
  bool Write_Bytes(const QByteArray& bytes) override;
  bool Write_String(const QString& text) override;

  // The prefix and the parts the device tells: "SN: ", "ProductName=", "VendorName=",
  // "version=" (four hex digits), "FriendlyName=", joined by ", ".
  static QString Device_Text(const QString& prefix, const TEncoder_Device_Info& device);

  // Looks at the devices present now (the receiver does so every Scan_Interval_Ms).
  void Scan_Devices();

 private:
  void Take(const TEncoder_Device_Info& device);
  void Finish_Take(const QByteArray& path);
  void Drop_Device();
  void Unplugged();
  void Log(const QString& text);
  QString Name_Part(bool with_dash) const;
  bool Ours(const TEncoder_Device_Info& device) const {
    return device.vendor_id == vendor_id_ && device.product_id == product_id_;
  }

  const uint16_t vendor_id_;
  const uint16_t product_id_;
  std::unique_ptr<TEncoder_Transport> transport_;
  std::optional<TEncoder_Device_Info> device_;  // taken
  QByteArray pending_path_;                     // checked out, taken after the delay
  bool connected_ = false;
  bool enumerated_ = false;  // the first look is done
  QSet<QByteArray> seen_;    // the paths present at the last look
  QTimer scan_timer_;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

class TPacket_Receiver : public TQuarlen_HID {
  Q_OBJECT

 public:
  using TQuarlen_HID::TQuarlen_HID;

  // Replaces the analyzer (the same one again changes nothing).
  void Set_Analyzer(std::unique_ptr<TReceiverAnalyzer> analyzer);
  TReceiverAnalyzer* Analyzer() const { return analyzer_.get(); }

  // OnData, then the analyzer.
  void Data_Received(const QByteArray& bytes) override;

 private:
  std::unique_ptr<TReceiverAnalyzer> analyzer_;
};

}  // namespace zento

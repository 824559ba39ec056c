#pragma once
// THid_Transport: a desk card encoder on USB HID, over hidapi's hidraw back end. It lists
// and opens the devices of one vendor and product id; the encoder's frames travel in
// output reports (report id 0, the bytes, zeros up to the report's length) and come back
// in input reports, each report one chunk.
//
// Threads: the HID receiver polls on a reading thread of its own while the main thread
// writes; each hidapi call runs under the transport's lock, and a poll holds it only for
// a read that does not wait.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "devicelink/encoder/encoder_transport.h"

struct hid_device_;

namespace zento {

class THid_Transport : public TEncoder_Transport {
 public:
  // The output report length taken when the device's descriptor does not tell it.
  static constexpr int Default_Output_Report_Length = 64;

  THid_Transport(uint16_t vendor_id, uint16_t product_id);
  ~THid_Transport() override;
  THid_Transport(const THid_Transport&) = delete;
  THid_Transport& operator=(const THid_Transport&) = delete;

  QList<TEncoder_Device_Info> Enumerate() override;
  // The device at `path`, or the first one listed.
  bool Open_Link(const QByteArray& path = {}) override;
  void Close_Link() override;
  bool Is_Open() const override { return open_; }
  bool Send_Bytes(const QByteArray& bytes) override;
  void Poll(int wait_ms) override;
  int Last_Status() const override { return last_status_; }
  QString Last_Error_Text() const override;
  int Last_Error_Code() const override { return last_error_code_; }

  // Data bytes of an output report of the open device.
  int Output_Report_Length() const { return output_length_; }

 private:
  void Close_Locked();

  const uint16_t vendor_id_;
  const uint16_t product_id_;
  mutable std::mutex lock_;
  hid_device_* device_ = nullptr;
  std::atomic<bool> open_{false};
  int output_length_ = Default_Output_Report_Length;
  std::atomic<int> last_status_{0};
  QString last_error_text_;
  std::atomic<int> last_error_code_{0};
};

}  // namespace zento

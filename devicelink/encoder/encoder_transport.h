#pragma once
// One desk card encoder link, whatever carries it: the FTDI USB-serial chip (TUsbDevice),
// a USB HID device (THid_Transport) or, in tests, an encoder in memory. The owners (the
// USB encoder thread and the HID receiver) speak only this interface: they open the
// device, write frame bytes to it, and take the bytes it sends as they come, in chunks
// that follow no frame boundary.
//
// Threads: Is_Open may be asked from any thread. Every other call comes from the owner,
// which may split them between two threads (the HID receiver reads on a thread of its own
// while the main thread writes); a transport keeps that safe. The callbacks run on the
// thread of the call that raised them (Poll for data and losses, the failing call for
// errors).

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace zento {

// An encoder that the transport sees plugged in.
struct TEncoder_Device_Info {
  QByteArray path;  // what Open_Link takes to open exactly this device
  uint16_t vendor_id = 0;
  uint16_t product_id = 0;
  QString serial_number;
  QString product_name;
  QString vendor_name;
  uint16_t version = 0;
  QString friendly_name;
};

class TEncoder_Transport {
 public:
  using Data_Callback = std::function<void(const QByteArray& chunk)>;
  // A failed call: its operation name and its status (devicelink/encoder/d2xx_status.h).
  using Error_Callback = std::function<void(const QString& operation, int status)>;
  // The link opened (true) or closed or was lost (false).
  using Connection_Callback = std::function<void(bool open)>;

  virtual ~TEncoder_Transport() = default;

  // The encoders present now, in the order the transport would take them.
  virtual QList<TEncoder_Device_Info> Enumerate() = 0;

  // Opens the encoder and makes it ready to exchange frames: the device at `path`, or
  // with an empty path the one the transport was made for. False when it is absent or
  // refuses (Last_Status says why, and On_Error heard it).
  virtual bool Open_Link(const QByteArray& path = {}) = 0;
  // Closes the link; it is closed afterwards even when the device failed to close.
  virtual void Close_Link() = 0;
  virtual bool Is_Open() const = 0;

  // Writes every byte; false when they did not all go out.
  virtual bool Send_Bytes(const QByteArray& bytes) = 0;

  // Takes what the encoder has sent, waiting at most wait_ms for it, and hands it to
  // On_Data. A driver error goes to On_Error and leaves the link to its owner; a device
  // that is gone closes the link (On_Connection(false)). On a closed link it does
  // nothing, after waiting at most wait_ms.
  virtual void Poll(int wait_ms) = 0;

  // The status of the last call (0 after a success) and the system's text of the last
  // failure, with its code, where the system gives one.
  virtual int Last_Status() const = 0;
  virtual QString Last_Error_Text() const { return {}; }
  virtual int Last_Error_Code() const { return 0; }

  Data_Callback On_Data;
  Error_Callback On_Error;
  Connection_Callback On_Connection;
};

}  // namespace zento

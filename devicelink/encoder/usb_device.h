#pragma once
// TUsbDevice: the desk card encoder behind an FTDI USB-serial chip, over libftdi1. It is
// opened by its index among the FTDI chips present or by its serial number, and offers the
// serial line calls of the encoder link with the link's status codes
// (devicelink/encoder/d2xx_status.h). As a TEncoder_Transport it opens the line at
// 115200 baud 8N1 without flow control, which is what the encoder speaks.
//
// The library binding (D2XX_Load) is a libusb context of libftdi: without USB support on
// the computer it fails, every device call answers FT_OTHER_ERROR and the program runs on
// without the USB encoder. No device plugged in is no error for the binding.
//
// Threads: one thread uses a device (the USB encoder thread); Is_Open may be asked from
// any thread. The binding is guarded by its own lock.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>

#include "devicelink/encoder/encoder_transport.h"

struct ftdi_context;

namespace zento {

// The binding is there.
bool D2XX_Is_Loaded();
// Makes the binding when it is not there; true when it is there.
bool D2XX_Load();
// Frees the binding (also at the end of the program).
void D2XX_Unload();

class TUsbDevice : public TEncoder_Transport {
 public:
  static constexpr int Read_Buffer_Size = 32768;
  static constexpr int Serial_Buffer_Size = 50;  // holds at most 49 characters

  // Opens by index among the FTDI chips present.
  explicit TUsbDevice(int device_index);
  // Opens by serial number (the text cut to 49 characters).
  explicit TUsbDevice(const QString& serial_text);
  ~TUsbDevice() override;
  TUsbDevice(const TUsbDevice&) = delete;
  TUsbDevice& operator=(const TUsbDevice&) = delete;

  // --- the serial line calls; each answers its status and reports a failure
  int Open();
  // Closed afterwards in every case.
  int Close();
  // Reads at most `count` bytes (at most Read_Buffer_Size) into Read_Buffer; the count
  // read, 0 on error.
  int Read(int count);
  // The count written, 0 on error.
  int Write(const QByteArray& text);
  int Set_Baud_Rate(int rate);
  // Word length 7 or 8, stop bits 0 (one), 1 (one and a half) or 2 (two), parity
  // 0 none, 1 odd, 2 even, 3 mark, 4 space.
  int Set_Data_Characteristics(uint8_t word_length, uint8_t stop_bits, uint8_t parity);
  // 0 none, 0x100 RTS/CTS, 0x200 DTR/DSR, 0x400 XON/XOFF (with XON and XOFF).
  int Set_Flow_Control(uint16_t flow);
  int Purge_RX();
  int Purge_TX();
  // Takes what the chip holds into the receive queue; Queue_Count is then its size.
  int Get_Queue_Status();

  // Tells On_Error of a non-zero status while Show_Errors is on.
  void Report_Error(const QString& operation, int status);

  bool Open_By_Serial() const { return open_by_serial_; }
  bool Open_By_Index() const { return open_by_index_; }
  int Device_Index() const { return device_index_; }
  QByteArray Serial_Buffer() const { return serial_buffer_; }

  bool Show_Errors = true;
  uint8_t XON = 17;
  uint8_t XOFF = 19;
  int Last_Status_Value = 0;       // of the last read or write
  uint32_t Queue_Count = 0;        // bytes in the receive queue
  QByteArray Read_Buffer;          // what the last Read gave
  int Baud_Rate = 0;               // the last rate set
  uint16_t Flow_Control = 0;       // the last flow control set

  // --- TEncoder_Transport
  QList<TEncoder_Device_Info> Enumerate() override;
  // Open, then 115200 baud, no flow control, 8 data bits, 1 stop bit, no parity; true
  // when all of them succeeded. A path from Enumerate opens that index.
  bool Open_Link(const QByteArray& path = {}) override;
  // Purges the chip's transmit queue and, when that worked, its receive queue; then Close.
  void Close_Link() override;
  bool Is_Open() const override { return open_; }
  bool Send_Bytes(const QByteArray& bytes) override;
  // Get_Queue_Status, then Read of what waits; wait_ms is the chip's own latency.
  void Poll(int wait_ms) override;
  int Last_Status() const override { return last_status_; }

 private:
  int finish(const QString& operation, int status);
  bool context();

  int device_index_ = 0;
  QByteArray serial_buffer_;
  bool open_by_serial_ = false;
  bool open_by_index_ = false;
  ftdi_context* ftdi_ = nullptr;
  std::atomic<bool> open_{false};
  QByteArray queue_;  // read from the chip, not yet handed out
  int last_status_ = 0;
};

}  // namespace zento

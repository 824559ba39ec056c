#include "devicelink/encoder/d2xx_status.h"

#include <array>

namespace zento {

namespace {

// libusb's out-of-memory code, which libftdi passes through.
constexpr int Usb_Error_No_Mem = -11;
// libftdi's own "USB device unavailable": the context holds no open device.
constexpr int Ftdi_No_Device = -666;

}  // namespace

QString D2XX_Status_Text(int status) {
  static const std::array<const char*, 18> texts{
      "",
      "Invalid handle...",
      "Device not found...",
      "Device not opened...",
      "General IO error...",
      "Insufficient resources...",
      "Invalid parameter...",
      "Invalid baud rate...",
      "Device not opened for erase...",
      "Device not opened for write...",
      "Failed to write...",
      "EEPROM read failed...",
      "EEPROM write failed...",
      "EEPROM erase failed...",
      "EEPROM not present...",
      "EEPROM not programmed...",
      "Invalid arguments...",
      "Other error ...",
  };
  if (status < 0 || status >= static_cast<int>(texts.size())) return texts[FT_OTHER_ERROR];
  return QString::fromLatin1(texts[status]);
}

int D2XX_Status_Of_Ftdi(Ftdi_Call call, int result) {
  if (result >= 0) return FT_OK;
  if (result == Ftdi_No_Device) return FT_INVALID_HANDLE;
  if (result == Usb_Error_No_Mem) return FT_INSUFFICIENT_RESOURCES;
  switch (call) {
    case Ftdi_Call::Open:
      // A device was found but would not open (in use, no permission, claim refused);
      // the caller reports "none found" itself.
      return FT_DEVICE_NOT_OPENED;
    case Ftdi_Call::Baud_Rate:
      return result == -1 ? FT_INVALID_BAUD_RATE : FT_IO_ERROR;
    case Ftdi_Call::Line:
    case Ftdi_Call::Purge:
    case Ftdi_Call::Close:
      return FT_IO_ERROR;
    case Ftdi_Call::Read:
    case Ftdi_Call::Write:
      // A device pulled out answers libusb's "no device" (-4) here; the old driver answered
      // an I/O error, as for every other transfer failure.
      return FT_IO_ERROR;
  }
  return FT_OTHER_ERROR;
}

}  // namespace zento

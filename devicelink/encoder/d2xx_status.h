#pragma once
// Status codes of the USB encoder's serial link, with the texts the log shows. The codes
// are those the desk encoder's original driver reported; the link runs on libftdi1 now,
// whose results are mapped onto them here so that the log reads as it always did.

#include <QString>

namespace zento {

enum D2XX_Status : int {
  FT_OK = 0,
  FT_INVALID_HANDLE = 1,
  FT_DEVICE_NOT_FOUND = 2,
  FT_DEVICE_NOT_OPENED = 3,
  FT_IO_ERROR = 4,
  FT_INSUFFICIENT_RESOURCES = 5,
  FT_INVALID_PARAMETER = 6,
  FT_INVALID_BAUD_RATE = 7,
  FT_DEVICE_NOT_OPENED_FOR_ERASE = 8,
  FT_DEVICE_NOT_OPENED_FOR_WRITE = 9,
  FT_FAILED_TO_WRITE_DEVICE = 10,
  FT_EEPROM_READ_FAILED = 11,
  FT_EEPROM_WRITE_FAILED = 12,
  FT_EEPROM_ERASE_FAILED = 13,
  FT_EEPROM_NOT_PRESENT = 14,
  FT_EEPROM_NOT_PROGRAMMED = 15,
  FT_INVALID_ARGS = 16,
  FT_OTHER_ERROR = 17,
};

// "Invalid handle..." .. "Other error ..."; empty for FT_OK; "Other error ..." for a code
// outside the table.
QString D2XX_Status_Text(int status);

// What a libftdi1 call answered, as a status. libftdi answers 0 or a positive count on
// success and a negative code whose meaning depends on the call; the calls below are the
// ones the link makes.
enum class Ftdi_Call {
  Open,          // finding and opening the device (ftdi_usb_find_all, ftdi_usb_open_dev)
  Baud_Rate,     // ftdi_set_baudrate
  Line,          // ftdi_set_line_property, ftdi_setflowctrl, ftdi_set_latency_timer
  Purge,         // ftdi_tciflush, ftdi_tcoflush
  Read,          // ftdi_read_data
  Write,         // ftdi_write_data
  Close,         // ftdi_usb_close
};
int D2XX_Status_Of_Ftdi(Ftdi_Call call, int result);

}  // namespace zento

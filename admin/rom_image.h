#pragma once
// The controller firmware image (7168 bytes) read from an Intel-HEX ".rom" file, kept for
// the program's life once loaded, and handed to the connection threads for an upgrade
// (devicelink/services/settings_window.h). Every byte is 0xFF before a read.

#include <QByteArray>
#include <QString>

#include <mutex>

#include "devicelink/services/settings_window.h"

class QIODevice;

namespace zento {

constexpr int Rom_Image_Size = 7168;

struct TRom_Read_Result {
  bool Ok = false;
  // Ok, but the lines ended without an end-of-file record: the file may be cut short.
  bool No_End_Record = false;
};

// Reads the records into image (resized to 7168 bytes of 0xFF first). Data records only
// (type 00) up to the end record (01); every digit upper-case hex, the length 2 x count
// + 11, the checksum right, no byte beyond 7167 and none written twice (a byte still 0xFF
// counts as unwritten). On failure the bytes already written stay.
TRom_Read_Result Read_Rom_Hex(QIODevice& input, QByteArray& image);

// The image of the program: ReadRomHexImage reads a file (or the stream, from its start,
// its position restored) into it; Firmware_Image answers it while it is loaded.
class TRom_Image_Holder final : public TSettingsWindowService {
 public:
  TRom_Image_Holder();
  bool ReadRomHexImage(const QString& file_name, QIODevice* stream = nullptr, bool* no_end_record = nullptr);
  bool Rom_Image_Loaded() const;
  QByteArray Firmware_Image() const override;

 private:
  mutable std::mutex lock_;
  QByteArray image_;
  bool loaded_ = false;
};

}  // namespace zento

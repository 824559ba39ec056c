/*
 * Parses Intel HEX text into a fixed-size image and keeps the outcome for other threads. The
 * parser takes one record per line and gives up at the first that breaks a rule. The holder marks
 * itself unloaded, parses into a local image without holding its lock, then stores image and flag
 * together, so callers are not blocked by file reading and get either a loaded image or an empty
 * array.
 */
#include "admin/rom_image.h"

#include <QFile>
#include <QIODevice>

namespace zento {

namespace {

// Lower-case digits give -1 as well. Byte_At does not check for it, so a line's digits must be
// verified before any byte is taken from it.
int Hex_Value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of the two digits at position at.
int Byte_At(const QByteArray& line, int at) { return Hex_Value(line[at]) * 16 + Hex_Value(line[at + 1]); }

}  // namespace

TRom_Read_Result Read_Rom_Hex(QIODevice& input, QByteArray& image) {
  image = QByteArray(Rom_Image_Size, static_cast<char>(0xFF));
  TRom_Read_Result result;
  while (!input.atEnd()) {
    QByteArray line = input.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    const int length = static_cast<int>(line.size());
    if (length < 9 || length % 2 == 0 || line[0] != ':') return result;
    for (int i = 1; i < length; ++i)
      if (Hex_Value(line[i]) < 0) return result;
    const int count = Byte_At(line, 1);
    // The 11 are the colon and ten digits: count 2, address 4, type 2, checksum 2.
    if (length != 2 * count + 11) return result;
    const int type = Byte_At(line, 7);
    if (type > 1) return result;
    int sum = 0;
    // The checksum byte is summed too, so a good record ends in a zero low byte: for :00000001FF,
    // 1 + 255 = 256.
    for (int at = 1; at < length; at += 2) sum += Byte_At(line, at);
    if ((sum & 0xFF) != 0) return result;
    if (type == 1) {
      result.Ok = true;
      return result;
    }
    const int address = Byte_At(line, 3) * 256 + Byte_At(line, 5);
    for (int k = 0; k < count; ++k) {
      const int position = address + k;
      if (position >= Rom_Image_Size || static_cast<unsigned char>(image[position]) != 0xFF) return result;
      image[position] = static_cast<char>(Byte_At(line, 9 + 2 * k));
    }
  }
  // Reached when the input runs out before an end record, which includes an empty input.
  result.Ok = true;
  result.No_End_Record = true;
  return result;
}

TRom_Image_Holder::TRom_Image_Holder() : image_(Rom_Image_Size, static_cast<char>(0xFF)) {}

bool TRom_Image_Holder::ReadRomHexImage(const QString& file_name, QIODevice* stream, bool* no_end_record) {
  {
    const std::lock_guard guard(lock_);
    loaded_ = false;
    image_.fill(static_cast<char>(0xFF), Rom_Image_Size);
  }
  QByteArray image;
  TRom_Read_Result result;
  if (stream) {
    const qint64 position = stream->pos();
    stream->seek(0);
    result = Read_Rom_Hex(*stream, image);
    stream->seek(position);
  } else {
    QFile file(file_name);
    if (!file.open(QIODevice::ReadOnly)) return false;
    result = Read_Rom_Hex(file, image);
  }
  if (no_end_record) *no_end_record = result.No_End_Record;
  const std::lock_guard guard(lock_);
  // After a failed parse this may be a partly filled image; loaded_ stays false, so Firmware_Image
  // does not hand it out.
  image_ = image;
  loaded_ = result.Ok;
  return result.Ok;
}

bool TRom_Image_Holder::Rom_Image_Loaded() const {
  const std::lock_guard guard(lock_);
  return loaded_;
}

QByteArray TRom_Image_Holder::Firmware_Image() const {
  const std::lock_guard guard(lock_);
  return loaded_ ? image_ : QByteArray();
}

}  // namespace zento

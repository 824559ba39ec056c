// The firmware file reader: one table of files and what they give.

#include <QBuffer>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include "admin/rom_image.h"

namespace zento {
namespace {

// One record with its checksum: count, address, type and data bytes.
QByteArray Record(int address, int type, const QByteArray& data) {
  QByteArray bytes;
  bytes += static_cast<char>(data.size());
  // The address goes high byte first: 7160 is 0x1BF8 and is written as 1B F8.
  bytes += static_cast<char>(address >> 8);
  bytes += static_cast<char>(address & 0xFF);
  bytes += static_cast<char>(type);
  bytes += data;
  int sum = 0;
  for (char b : bytes) sum += static_cast<unsigned char>(b);
  // The checksum brings the sum of the whole record to a multiple of 256. Bytes 01 00 00 00 01 add
  // up to 2, so it is FE; the outer mask turns the 0x100 of a zero low byte into 00.
  bytes += static_cast<char>((0x100 - (sum & 0xFF)) & 0xFF);
  return ':' + bytes.toHex().toUpper() + "\r\n";
}
// Its only non-zero byte is the type, so the sum is 1 and the line reads :00000001FF.
const QByteArray End = Record(0, 1, {});

TEST(RomHexTest, FilesAndWhatTheyGive) {
  const QByteArray data(16, '\x11');
  const struct {
    const char* what;
    QByteArray file;
    bool ok;
    bool no_end;
  } cases[] = {
      {"data, the end record, more data", Record(0, 0, "\x01\x02") + End + Record(2, 0, "\x03"), true, false},
      {"a lower-case digit", Record(0, 0, "\xab").toLower() + End, false, false},
      {"an even length", Record(0, 0, "\x01").replace("\r\n", "0\r\n") + End, false, false},
      {"a count that does not fit", QByteArray(":0200000001FE\r\n") + End, false, false},
      {"type 02", Record(0, 2, "\x00\x10") + End, false, false},
      {"type 04", Record(0, 4, "\x00\x10") + End, false, false},
      {"a wrong checksum", QByteArray(":0100000001FF\r\n") + End, false, false},
      {"a record reaching 7168", Record(7160, 0, data.left(8)) + End, true, false},
      {"a record past 7167", Record(7161, 0, data.left(8)) + End, false, false},
      {"two records writing one position", Record(0, 0, "\x01\x02") + Record(1, 0, "\x05") + End, false, false},
      {"a position written with FF and again", Record(0, 0, "\xFF") + Record(0, 0, "\x07") + End, true, false},
      {"no end record", Record(0, 0, "\x01"), true, true},
      {"empty lines are skipped", "\r\n" + Record(0, 0, "\x01") + "\n" + End, true, false},
  };
  // Eight bytes from 7160 end at 7167 and are taken; from 7161 the last one would land on 7168. A
  // second write to a position is refused when the first left 02 there, but accepted when it left
  // FF, the value of an unwritten byte.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QBuffer buffer;
    buffer.setData(c.file);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QByteArray image;
    const TRom_Read_Result result = Read_Rom_Hex(buffer, image);
    EXPECT_EQ(result.Ok, c.ok);
    // A missing end record is a remark on an accepted file, so it is compared only after a
    // successful read.
    if (result.Ok) {
      EXPECT_EQ(result.No_End_Record, c.no_end);
    }
    // A refused file leaves an image of full size too, so the size does not tell success.
    EXPECT_EQ(image.size(), Rom_Image_Size);
  }
}

TEST(RomHexTest, OnlyTheLinesBeforeTheEndRecordReachTheImage) {
  QBuffer buffer;
  buffer.setData(Record(0x10, 0, "\x01\x02") + End + Record(0x20, 0, "\x03"));
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  QByteArray image;
  ASSERT_TRUE(Read_Rom_Hex(buffer, image).Ok);
  // Positions no record writes hold FF, so a byte taken from the record at 0x20 would break the
  // comparison.
  QByteArray expected(Rom_Image_Size, '\xFF');
  expected[0x10] = '\x01';
  expected[0x11] = '\x02';
  EXPECT_EQ(image, expected);
}

TEST(RomHexTest, TheHolderAnswersTheImageOnlyWhileLoaded) {
  TRom_Image_Holder holder;
  EXPECT_TRUE(holder.Firmware_Image().isEmpty());
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  file.write(Record(0, 0, "\x42") + End);
  // Closing flushes the text before the holder opens the file by name; the temporary file stays on
  // disk until its object is destroyed.
  file.close();
  ASSERT_TRUE(holder.ReadRomHexImage(file.fileName()));
  EXPECT_TRUE(holder.Rom_Image_Loaded());
  ASSERT_EQ(holder.Firmware_Image().size(), Rom_Image_Size);
  EXPECT_EQ(holder.Firmware_Image()[0], '\x42');
  // A stream is read from its start and keeps its position; a bad file unloads.
  QBuffer bad;
  bad.setData("junk\r\n" + End);
  ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
  bad.seek(3);
  EXPECT_FALSE(holder.ReadRomHexImage(QString(), &bad));
  EXPECT_EQ(bad.pos(), 3);
  EXPECT_FALSE(holder.Rom_Image_Loaded());
  EXPECT_TRUE(holder.Firmware_Image().isEmpty());
  EXPECT_FALSE(holder.ReadRomHexImage(file.fileName() + QStringLiteral(".missing")));
}

}  // namespace
}  // namespace zento

// Gzip files as backups come in them, written with zlib's own gzip wrapper (deflateSetHeader)
// as an independent writer, with every optional header field.

#include "database/gzip_file.h"
#include "database/gzip_header.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zlib.h>

#include <vector>

namespace zento {
namespace {

struct TGz_Test_Fields {
  const char* Name = nullptr;     // FNAME; none when null
  const char* Comment = nullptr;  // FCOMMENT
  QByteArray Extra;               // FEXTRA when not empty
  bool Header_Crc = false;        // FHCRC
  uLong Time = 0;
};

// The gzip file of `data` with the header fields, through zlib.
QByteArray Gz_Test_Bytes(const QByteArray& data, const TGz_Test_Fields& fields) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  gz_header header{};
  header.time = fields.Time;
  header.os = 3;
  QByteArray extra = fields.Extra;
  if (!extra.isEmpty()) {
    header.extra = reinterpret_cast<Bytef*>(extra.data());
    header.extra_len = static_cast<uInt>(extra.size());
    header.extra_max = header.extra_len;
  }
  header.name = reinterpret_cast<Bytef*>(const_cast<char*>(fields.Name));
  header.comment = reinterpret_cast<Bytef*>(const_cast<char*>(fields.Comment));
  header.hcrc = fields.Header_Crc ? 1 : 0;
  EXPECT_EQ(deflateSetHeader(&stream, &header), Z_OK);
  QByteArray out(static_cast<int>(deflateBound(&stream, static_cast<uLong>(data.size())) + 512), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.truncate(static_cast<int>(stream.total_out));
  deflateEnd(&stream);
  return out;
}

bool Write_Gz_Test_File(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Read_Gz_Test_File(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Gz_Test_Content() {
  QByteArray data;
  for (int i = 0; i < 40000; ++i) data += QByteArray::number(i * 7919 % 10007) + ',';
  return data;
}

TEST(GzipFile, ReadsTheNameAndTimePastEveryOptionalField) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const uLong time = 1700000000;
  const struct {
    const char* label;
    TGz_Test_Fields fields;
  } rows[] = {
      {"name only", {"DATA.FBK", nullptr, {}, false, time}},
      {"extra, comment, header crc", {"DATA.FBK", "made by hand", QByteArray("AB\x04\x00wxyz", 8), true, time}},
      {"comment and crc", {"DATA.FBK", "c", {}, true, time}},
  };
  for (const auto& row : rows) {
    const QString file = dir.filePath(QStringLiteral("b.gz"));
    ASSERT_TRUE(Write_Gz_Test_File(file, Gz_Test_Bytes("x", row.fields))) << row.label;
    TGz_Header header;
    QString why;
    ASSERT_TRUE(Read_Gz_Header(file, header, &why)) << row.label << " " << why.toStdString();
    EXPECT_EQ(header.Name, QStringLiteral("DATA.FBK")) << row.label;
    EXPECT_EQ(header.Modified, QDateTime::fromSecsSinceEpoch(time)) << row.label;
    EXPECT_EQ(Gz_Original_Name(file), QStringLiteral("DATA.FBK")) << row.label;
  }
  // No name and no time stored.
  const QString bare = dir.filePath(QStringLiteral("bare.gz"));
  ASSERT_TRUE(Write_Gz_Test_File(bare, Gz_Test_Bytes("x", {})));
  TGz_Header header;
  ASSERT_TRUE(Read_Gz_Header(bare, header));
  EXPECT_TRUE(header.Name.isEmpty());
  EXPECT_FALSE(header.Modified.isValid());
}

TEST(GzipFile, RefusesWhatIsNoGzipHeader) {
  const struct {
    const char* label;
    QByteArray bytes;
    TGz_Header_Result result;
  } rows[] = {
      {"empty", QByteArray(), TGz_Header_Result::Too_Short},
      {"magic only", QByteArray("\x1f\x8b", 2), TGz_Header_Result::Too_Short},
      {"not the magic", QByteArray("PK\x03\x04\0\0\0\0\0\0", 10), TGz_Header_Result::Not_Gzip},
      {"not deflate", QByteArray("\x1f\x8b\x07\x00\0\0\0\0\0\x03", 10), TGz_Header_Result::Not_Gzip},
      {"reserved flag", QByteArray("\x1f\x8b\x08\x20\0\0\0\0\0\x03", 10), TGz_Header_Result::Not_Gzip},
      {"name without its end", QByteArray("\x1f\x8b\x08\x08\0\0\0\0\0\x03" "DATA", 14), TGz_Header_Result::Too_Short},
      {"extra longer than the bytes", QByteArray("\x1f\x8b\x08\x04\0\0\0\0\0\x03\xff\x00" "ab", 14),
       TGz_Header_Result::Too_Short},
  };
  for (const auto& row : rows) {
    TGz_Header_Fields fields;
    EXPECT_EQ(Parse_Gz_Header(reinterpret_cast<const uint8_t*>(row.bytes.constData()),
                              static_cast<std::size_t>(row.bytes.size()), fields),
              row.result)
        << row.label;
  }
}

TEST(GzipFile, InflatesIntoANewOwnerOnlyFileAndChecksTheTrailer) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray data = Gz_Test_Content();
  const QByteArray gz = Gz_Test_Bytes(data, {"DATA.FBK", nullptr, {}, false, 0});
  const QString file = dir.filePath(QStringLiteral("DATA.gz"));
  ASSERT_TRUE(Write_Gz_Test_File(file, gz));
  const QString target = dir.filePath(QStringLiteral("DATA.FBK"));
  QString why;
  ASSERT_TRUE(Gz_Decompress(file, target, &why)) << why.toStdString();
  EXPECT_EQ(Read_Gz_Test_File(target), data);
  struct stat info{};
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A file already there is never written through.
  EXPECT_FALSE(Gz_Decompress(file, target, &why));
  EXPECT_EQ(Read_Gz_Test_File(target), data);

  // Cut short, or with a damaged CRC: refused, and nothing is left behind.
  QByteArray wrong_crc = gz;
  wrong_crc[wrong_crc.size() - 8] = static_cast<char>(wrong_crc[wrong_crc.size() - 8] ^ 0x5a);
  const struct {
    const char* label;
    QByteArray bytes;
  } damaged[] = {{"truncated", gz.left(gz.size() / 2)}, {"no trailer", gz.left(gz.size() - 4)}, {"crc", wrong_crc},
                 {"not gzip", QByteArray("plain text, not compressed")}};
  for (const auto& row : damaged) {
    const QString bad = dir.filePath(QStringLiteral("bad.gz"));
    ASSERT_TRUE(Write_Gz_Test_File(bad, row.bytes));
    const QString out = dir.filePath(QStringLiteral("out.fbk"));
    EXPECT_FALSE(Gz_Decompress(bad, out, &why)) << row.label;
    EXPECT_FALSE(QFileInfo::exists(out)) << row.label;
  }
}

}  // namespace
}  // namespace zento

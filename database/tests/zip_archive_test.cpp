// Zip archives on libzip, read back by Python's zipfile module as an independent reader.

#include "database/zip_archive.h"

#include "core/routines/text_routines.h"
#include "testkit/zip_reading.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

namespace zento {
namespace {

// Opening with WriteOnly truncates, so a second call on the same path replaces the content instead
// of adding to it. The file is closed on return, before the caller hands the path on.
bool Write_Zip_Test_File(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as an empty array, so a vanished archive shows up as a
// mismatch with the expected non-empty bytes.
QByteArray Read_Zip_Test_File(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixed seed gives the same bytes on each run. The generator fills whole 32-bit words, so the
// buffer is rounded up first and cut back after: size 5 makes 8 bytes, two words, then 5 again.
QByteArray Random_Zip_Test_Bytes(int size) {
  QByteArray bytes((size + 3) / 4 * 4, Qt::Uninitialized);
  QRandomGenerator generator(21);
  generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
  bytes.truncate(size);
  return bytes;
}

TEST(ZipArchive, EveryLibzipErrorHasAnArchiveText) {
  // The loop needs libzip's codes to run without a gap between these two ends. ZIP_ER_OK lies
  // outside the range and is checked in the table below.
  for (int code = ZIP_ER_MULTIDISK; code <= ZIP_ER_CANCELLED; ++code)
    EXPECT_NE(Zip_Error_Text(Zip_Code_Of_Libzip_Error(code)), QStringLiteral("unknown zip error")) << code;
  // The loop above would accept a wrong but known code, so these rows pin exact numbers:
  // ZIP_ER_NOENT must give 18, and ZIP_ER_WRONGPASSWD a negative one, -5.
  const struct {
    int libzip;
    int code;
  } rows[] = {{ZIP_ER_OK, 0},          {ZIP_ER_NOENT, 18},   {ZIP_ER_MEMORY, 4},    {ZIP_ER_READ, 11},
              {ZIP_ER_WRITE, 14},      {ZIP_ER_TMPOPEN, 10}, {ZIP_ER_EOF, 2},       {ZIP_ER_NOZIP, 3},
              {ZIP_ER_CANCELLED, 9},   {ZIP_ER_OPEN, 15},    {ZIP_ER_INVAL, 16},    {ZIP_ER_WRONGPASSWD, -5},
              {ZIP_ER_INTERNAL, 5}};
  for (const auto& row : rows) EXPECT_EQ(Zip_Code_Of_Libzip_Error(row.libzip), row.code) << row.libzip;
}

TEST(ZipArchive, PacksFilesWithTheCommentForItsOwnerOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString a = dir.filePath(QStringLiteral("a.log"));
  const QString b = dir.filePath(QStringLiteral("big.gbk"));
  ASSERT_TRUE(Write_Zip_Test_File(a, "first log line\n"));
  ASSERT_TRUE(Write_Zip_Test_File(b, Random_Zip_Test_Bytes(600000)));
  const QString archive = dir.filePath(QStringLiteral("out.zip"));
  // The target already exists and is no zip, so the later reading succeeds only if the new archive
  // has replaced it.
  ASSERT_TRUE(Write_Zip_Test_File(archive, "an older archive"));

  QStringList events;
  int updates = 0;
  TZip_Progress progress;
  // Names and sizes go into one list with the end mark, so the comparison checks the order of the
  // calls too.
  progress.File_Start = [&](const QString& file, int64_t size) {
    events << QFileInfo(file).fileName() + QLatin1Char(':') + QString::number(size);
  };
  progress.Update = [&] { ++updates; };
  progress.End_Of_Batch = [&] { events << QStringLiteral("end"); };
  ASSERT_EQ(Zip_Files(archive, {{a, QStringLiteral("a.log")}, {b, QStringLiteral("big.gbk")}},
                      QStringLiteral("ZENTO_NET\r1.0.0.0"), &progress),
            Zip_Ok);
  EXPECT_EQ(events, QStringList({QStringLiteral("a.log:15"), QStringLiteral("big.gbk:600000"), QStringLiteral("end")}));
  // One call per file would give 2, so this asks for updates while the data is being packed.
  EXPECT_GT(updates, 3);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(archive).constData(), &st), 0);
  // The mask drops the file type bits; what remains must be read and write for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".part")));
  // The expected text shows the carriage return of the comment escaped, then the entries in the
  // order given with their unpacked sizes.
  EXPECT_EQ(testkit::Zip_Reading(archive), QStringLiteral("'ZENTO_NET\\r1.0.0.0'|a.log:15,big.gbk:600000|None"));
  QString why;
  EXPECT_TRUE(Zip_Holds_File(archive, QStringLiteral("big.gbk"), b, &why)) << why.toStdString();
}

TEST(ZipArchive, FailuresLeaveNoArchiveAndKeepAnOlderOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString archive = dir.filePath(QStringLiteral("logs.zip"));
  ASSERT_TRUE(Write_Zip_Test_File(archive, "older"));
  // The older content is plain text, so the comparison after each failing call shows that the
  // target was not touched.
  EXPECT_EQ(Zip_Files(archive, {{dir.filePath(QStringLiteral("missing.log")), QStringLiteral("missing.log")}}, {}),
            Zip_Code_File_Not_Found);
  EXPECT_EQ(Read_Zip_Test_File(archive), QByteArray("older"));
  EXPECT_EQ(Zip_Files(archive, {}, {}), Zip_Code_Nothing_To_Do);
  EXPECT_EQ(Read_Zip_Test_File(archive), QByteArray("older"));

  const QString log = dir.filePath(QStringLiteral("x.log"));
  ASSERT_TRUE(Write_Zip_Test_File(log, "x"));
  // The input file exists here, so the failure can come only from the target, whose folders were
  // never made.
  const QString nowhere = dir.filePath(QStringLiteral("no/folder/x.zip"));
  EXPECT_EQ(Zip_Files(nowhere, {{log, QStringLiteral("x.log")}}, {}), Zip_Code_Create);
  EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST(ZipArchive, ReadingBackCatchesAChangedFileAndADamagedArchive) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("d.gbk"));
  const QByteArray content = Random_Zip_Test_Bytes(200000);
  ASSERT_TRUE(Write_Zip_Test_File(file, content));
  const QString archive = dir.filePath(QStringLiteral("d.zip"));
  ASSERT_EQ(Zip_Files(archive, {{file, QStringLiteral("d.gbk")}}, {}), Zip_Ok);
  QString why;
  ASSERT_TRUE(Zip_Holds_File(archive, QStringLiteral("d.gbk"), file, &why)) << why.toStdString();
  EXPECT_FALSE(Zip_Holds_File(archive, QStringLiteral("other.gbk"), file, &why));

  // The same size with one byte changed: only the CRC tells.
  QByteArray changed = content;
  changed[1000] = static_cast<char>(changed[1000] ^ 0x55);
  ASSERT_TRUE(Write_Zip_Test_File(file, changed));
  EXPECT_FALSE(Zip_Holds_File(archive, QStringLiteral("d.gbk"), file, &why));
  // The right content is put back so that the next refusal is due to the archive alone.
  ASSERT_TRUE(Write_Zip_Test_File(file, content));

  // A damaged byte inside the stored data.
  QByteArray bytes = Read_Zip_Test_File(archive);
  // With one entry of 200000 random bytes, which hardly compress, the middle of the archive falls
  // in the entry's data, far from the headers. XOR with 0xFF changes the byte whatever its value.
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0xFF);
  ASSERT_TRUE(Write_Zip_Test_File(archive, bytes));
  EXPECT_FALSE(Zip_Holds_File(archive, QStringLiteral("d.gbk"), file, &why));
  // No archive at all.
  EXPECT_FALSE(Zip_Holds_File(dir.filePath(QStringLiteral("none.zip")), QStringLiteral("d.gbk"), file, &why));
}

}  // namespace
}  // namespace zento

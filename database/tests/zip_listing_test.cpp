// The listing of a zip archive and the extraction of one entry, on archives libzip writes.

#include "database/zip_archive.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include <utility>
#include <vector>

namespace zento {
namespace {

// An archive of the named entries with the comment (none when empty), through libzip.
bool Make_Listing_Test_Zip(const QString& path, const std::vector<std::pair<QByteArray, QByteArray>>& entries,
                           const QByteArray& comment, time_t modified) {
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  std::vector<QByteArray> kept;  // libzip reads the buffers at zip_close
  for (const auto& [name, data] : entries) {
    kept.push_back(data);
    zip_source_t* source = zip_source_buffer(archive, kept.back().constData(), static_cast<zip_uint64_t>(data.size()), 0);
    const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), modified, 0);
  }
  if (!comment.isEmpty()) zip_set_archive_comment(archive, comment.constData(), static_cast<zip_uint16_t>(comment.size()));
  return zip_close(archive) == 0;
}

QByteArray Read_Listing_Test_File(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ZipListing, ListsNamesDatesAndTheCommentThenExtractsOneEntry) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString zip = dir.filePath(QStringLiteral("b.zip"));
  QByteArray gbk(300000, '\0');
  for (int i = 0; i < gbk.size(); ++i) gbk[i] = static_cast<char>(i * 31 % 251);
  const QDateTime when(QDate(2024, 3, 5), QTime(14, 30, 20));
  ASSERT_TRUE(Make_Listing_Test_Zip(zip, {{"a.txt", "notes"}, {"DATA.GBK", gbk}}, "Ξενοδοχείο", when.toSecsSinceEpoch()));

  TZip_Listing listing;
  QString why;
  ASSERT_TRUE(Zip_List(zip, listing, &why)) << why.toStdString();
  ASSERT_EQ(listing.Entries.size(), 2u);
  EXPECT_EQ(listing.Entries[0].Name, QStringLiteral("a.txt"));
  EXPECT_EQ(listing.Entries[1].Name, QStringLiteral("DATA.GBK"));
  EXPECT_EQ(listing.Entries[1].Size, gbk.size());
  // Zip dates keep two-second steps.
  EXPECT_EQ(listing.Entries[1].Modified, when);
  EXPECT_EQ(listing.Comment, QStringLiteral("Ξενοδοχείο"));

  const QString target = dir.filePath(QStringLiteral("out.gbk"));
  ASSERT_TRUE(Zip_Extract_Entry(zip, QStringLiteral("DATA.GBK"), target, &why)) << why.toStdString();
  EXPECT_EQ(Read_Listing_Test_File(target), gbk);
  struct stat info{};
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Never through a file already there, nor an entry that is not in the archive.
  EXPECT_FALSE(Zip_Extract_Entry(zip, QStringLiteral("a.txt"), target, &why));
  EXPECT_EQ(Read_Listing_Test_File(target), gbk);
  EXPECT_FALSE(Zip_Extract_Entry(zip, QStringLiteral("MISSING.GBK"), dir.filePath(QStringLiteral("m")), &why));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("m"))));
}

TEST(ZipListing, AnArchiveWithoutCommentAndAStoredParentPath) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString zip = dir.filePath(QStringLiteral("b.zip"));
  ASSERT_TRUE(Make_Listing_Test_Zip(zip, {{"../../x.gbk", "backup"}}, QByteArray(), 0));
  TZip_Listing listing;
  ASSERT_TRUE(Zip_List(zip, listing));
  ASSERT_EQ(listing.Entries.size(), 1u);
  // The stored name as it is: what becomes of it is the caller's choice.
  EXPECT_EQ(listing.Entries[0].Name, QStringLiteral("../../x.gbk"));
  EXPECT_TRUE(listing.Comment.isEmpty());
  const QString target = dir.filePath(QStringLiteral("x.gbk"));
  ASSERT_TRUE(Zip_Extract_Entry(zip, listing.Entries[0].Name, target));
  EXPECT_EQ(Read_Listing_Test_File(target), QByteArray("backup"));
}

TEST(ZipListing, DamagedArchivesAreRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString zip = dir.filePath(QStringLiteral("b.zip"));
  QByteArray data(100000, 'q');
  ASSERT_TRUE(Make_Listing_Test_Zip(zip, {{"DATA.GBK", data}}, QByteArray(), 0));
  QByteArray bytes = Read_Listing_Test_File(zip);
  // A byte in the middle of the compressed data flipped (past the local header: 30 bytes,
  // the name and the extra field): the data or its CRC no longer checks.
  const auto byte_at = [&](int i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
  const int data_start = 30 + (byte_at(26) | byte_at(27) << 8) + (byte_at(28) | byte_at(29) << 8);
  const int compressed = byte_at(18) | byte_at(19) << 8 | byte_at(20) << 16;
  ASSERT_GT(compressed, 4);
  const int flipped = data_start + compressed / 2;
  bytes[flipped] = static_cast<char>(bytes[flipped] ^ 0xff);
  const QString damaged = dir.filePath(QStringLiteral("d.zip"));
  {
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  const QString target = dir.filePath(QStringLiteral("out.gbk"));
  EXPECT_FALSE(Zip_Extract_Entry(damaged, QStringLiteral("DATA.GBK"), target));
  EXPECT_FALSE(QFileInfo::exists(target));

  const QString text = dir.filePath(QStringLiteral("notes.zip"));
  {
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an archive");
  }
  TZip_Listing listing;
  QString why;
  EXPECT_FALSE(Zip_List(text, listing, &why));
  EXPECT_FALSE(why.isEmpty());
}

}  // namespace
}  // namespace zento

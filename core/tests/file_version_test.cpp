/*
 * Checks that a version stamp embedded in a file's bytes is found and turned into text in full,
 * two-number and shortened form. Most tests write files into a temporary directory, built from
 * Version_Stamp_Bytes and filler, and read them back by path; the last one reads the running
 * program instead.
 */
#include <gtest/gtest.h>

#include "core/routines/file_version.h"

#include <QFile>
#include <QTemporaryDir>

namespace zento {
namespace {

class FileVersionTest : public ::testing::Test {
 protected:
  // WriteOnly truncates, so a name can be reused for the next case. The QFile closes on return,
  // which flushes the data before the path is read.
  QString writeFile(const QString& name, const QByteArray& contents) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(FileVersionTest, ShortFormLeavesOutTrailingZeros) {
  const struct {
    FileVersion version;
    const char* full;
    const char* two;
    const char* shortened;
  } cases[] = {
      {{2, 1, 0, 0}, "2.1.0.0", "2.1", "2.1"},
      {{2, 1, 3, 0}, "2.1.3.0", "2.1", "2.1.3"},
      {{2, 1, 0, 7}, "2.1.0.7", "2.1", "2.1.0.7"},
      {{513, 65535, 1, 258}, "513.65535.1.258", "513.65535", "513.65535.1.258"},
  };
  for (const auto& c : cases) {
    const QString path = writeFile("v.bin", QByteArray(100, 'x') + Version_Stamp_Bytes(c.version) + "tail");
    EXPECT_EQ(Version_Str(path), c.full);
    EXPECT_EQ(Version_Str_2(path), c.two);
    EXPECT_EQ(Version_Str_Short(path), c.shortened);
  }
}

TEST_F(FileVersionTest, NoStampOrNoFileIsFalse) {
  const QByteArray stamp = Version_Stamp_Bytes({2, 1, 0, 0});
  const struct {
    const char* name;
    QByteArray contents;
  } cases[] = {
      {"empty", QByteArray()},
      {"plain", QByteArray(5000, '\x7F')},
      {"cut", QByteArray(10, 'x') + stamp.left(20)},  // marker without all its numbers
  };
  for (const auto& c : cases) {
    // Starting from nines shows that a failed read resets the numbers to 0 instead of leaving the
    // caller's values.
    FileVersion v{9, 9, 9, 9};
    EXPECT_FALSE(Get_File_Version(writeFile(c.name, c.contents), v)) << c.name;
    EXPECT_EQ(v.major + v.minor + v.release + v.build, 0) << c.name;
    EXPECT_TRUE(Version_Str_Short(dir_.filePath(c.name)).isEmpty()) << c.name;
  }
  FileVersion v;
  EXPECT_FALSE(Get_File_Version(dir_.filePath("missing"), v));
  EXPECT_TRUE(Version_Str(dir_.filePath("missing")).isEmpty());
}

TEST_F(FileVersionTest, StampAcrossReadChunksIsFound) {
  // Files are read a megabyte at a time; put the stamp over each kind of boundary.
  const QByteArray stamp = Version_Stamp_Bytes({3, 4, 5, 6});
  // With 10, the stamp's first 10 bytes end the first megabyte and the rest open the second, so
  // searching each chunk on its own would miss it.
  for (int before : {1, 10, 16, 23, 24}) {
    QByteArray contents(1 << 20, '\0');
    contents.replace(contents.size() - before, before, stamp.left(before));
    contents += stamp.mid(before) + QByteArray(3 << 20, 'y');
    FileVersion v;
    ASSERT_TRUE(Get_File_Version(writeFile("big.bin", contents), v)) << before;
    EXPECT_EQ(Version_Str(dir_.filePath("big.bin")), "3.4.5.6") << before;
  }
}

TEST_F(FileVersionTest, RunningProgramCarriesTheBuildVersion) {
  FileVersion from_file;
  // On Linux this path leads to the binary of the running process.
  ASSERT_TRUE(Get_File_Version(QStringLiteral("/proc/self/exe"), from_file));
  EXPECT_EQ(Version_Str(), ZENTO_VERSION_TEXT);
  FileVersion exe;
  ASSERT_TRUE(Get_Exe_Version(exe));
  EXPECT_EQ(exe.major, from_file.major);
  EXPECT_EQ(exe.build, from_file.build);
}

}  // namespace
}  // namespace zento

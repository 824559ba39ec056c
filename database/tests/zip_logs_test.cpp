// The log archive of the data module, read back by Python's zipfile module.

#include "database/tests/data_module_fixture.h"

#include "platform/date_time.h"
#include "testkit/zip_reading.h"


#include <sys/stat.h>

namespace zento::test {
namespace {

// A short write counts as a failure too, so a test never goes on with a cut-off file.
bool Write_Log_File(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class ZipLogsTest : public DataModuleTest {
 protected:
  void SetUp() override {
    DataModuleTest::SetUp();
    // 3 March 2026 gives the 030326 in the file names below, day first, so the results don't
    // depend on the day of the run.
    Set_Test_Now(Encode_Date_Time(2026, 3, 3, 14, 5, 9));
  }
  void TearDown() override {
    Reset_Test_Clock();
    DataModuleTest::TearDown();
  }
};

TEST_F(ZipLogsTest, PacksTheLogsAndTodaysStatisticsOnly) {
  Tdm1& dm = start();
  const QString folder = programFolder();
  ASSERT_TRUE(Write_Log_File(folder + "debug.log", "debug lines\n"));
  ASSERT_TRUE(Write_Log_File(folder + "destroy.log", "closed\n"));
  ASSERT_TRUE(Write_Log_File(folder + "stats_030326.htm", "<html>today</html>"));
  // Same pattern with yesterday's date, 02 03 26: it must stay out.
  ASSERT_TRUE(Write_Log_File(folder + "stats_020326.htm", "<html>yesterday</html>"));
  ASSERT_TRUE(Write_Log_File(folder + "radius.ini", "[RADIUS]\nSECRET=x\n"));
  ASSERT_TRUE(QDir(folder).mkpath("old"));
  // A .log file one folder down, which the expected list leaves out: subfolders are not searched.
  ASSERT_TRUE(Write_Log_File(folder + "old/archive.log", "older\n"));
  // Links never take a file from outside the folder into the archive.
  ASSERT_TRUE(Write_Log_File(dataFolder() + "secret.txt", "guest data"));
  ASSERT_TRUE(QFile::link(dataFolder() + "secret.txt", folder + "elsewhere.log"));
  // This link's name starts like today's statistics and ends in .log, so neither pattern may let
  // it in.
  ASSERT_TRUE(QFile::link(dataFolder() + "secret.txt", folder + "stats_030326.htm.log"));

  QString name;
  EXPECT_EQ(dm.Zip_Logs(name), 0);
  EXPECT_EQ(name, folder + "zip_logs030326.zip");
  // The numbers are the byte counts written above: "debug lines" and its newline make 12, "closed"
  // and its newline 7.
  EXPECT_EQ(testkit::Zip_Reading(name), QStringLiteral("''|debug.log:12,destroy.log:7,stats_030326.htm:18|None"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ZipLogsTest, NothingToPackIsTheArchiveCodeForIt) {
  Tdm1& dm = start();
  QString name;
  // 12 is Zip_Code_Nothing_To_Do. The name is filled in all the same, though no file is made.
  EXPECT_EQ(dm.Zip_Logs(name), 12);
  EXPECT_EQ(name, programFolder() + "zip_logs030326.zip");
  EXPECT_FALSE(QFile::exists(name));
}

}  // namespace
}  // namespace zento::test

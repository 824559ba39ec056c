#include <gtest/gtest.h>

#include <QDir>
#include <QSysInfo>
#include <QTemporaryDir>

#include "core/core_start.h"
#include "core/rooms/global_lists.h"
#include "core/events/language.h"
#include "core/rooms/room.h"

namespace zento {
namespace {

// Each test starts and ends the core itself; ZENTO_PROGRAM_FOLDER is restored after it.
class CoreStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    saved_override = qgetenv("ZENTO_PROGRAM_FOLDER");
    had_override = qEnvironmentVariableIsSet("ZENTO_PROGRAM_FOLDER");
    qunsetenv("ZENTO_PROGRAM_FOLDER");
  }
  void TearDown() override {
    Core_End();
    if (had_override)
      qputenv("ZENTO_PROGRAM_FOLDER", saved_override);
    else
      qunsetenv("ZENTO_PROGRAM_FOLDER");
  }

  QTemporaryDir dir;
  QByteArray saved_override;
  bool had_override = false;
};

TEST_F(CoreStart, FoldersNameAndLanguage) {
  Set_Language(LANG_GERMAN);
  Core_Start(dir.path() + QStringLiteral("/zento_cs"));
  EXPECT_EQ(Program_Folder, dir.path() + u'/');
  EXPECT_EQ(Data_Folder, Program_Folder);
  EXPECT_EQ(Computer_Name, QSysInfo::machineHostName());
  EXPECT_EQ(Language_Index, LANG_ENGLISH);
  EXPECT_EQ(Kind_Words[0], u"ROOM");
  EXPECT_TRUE(Rooms_List.IsEmpty());
  EXPECT_TRUE(Allowed_Numbers[1] && Allowed_Numbers[Max_Allowed_Number]);

  Core_End();
  EXPECT_TRUE(Program_Folder.isEmpty());
  EXPECT_TRUE(Data_Folder.isEmpty());
  EXPECT_TRUE(Computer_Name.isEmpty());
}

TEST_F(CoreStart, EnvironmentReplacesTheProgramFolder) {
  const QString other = dir.path() + QStringLiteral("/other");
  ASSERT_TRUE(QDir().mkpath(other));
  qputenv("ZENTO_PROGRAM_FOLDER", QFile::encodeName(other + u'/'));
  Core_Start(QStringLiteral("/nowhere/zento_cs"));
  EXPECT_EQ(Program_Folder, other + u'/');
  EXPECT_EQ(Data_Folder, other + u'/');
}

TEST_F(CoreStart, DataFolderBesideAProgramFolderThatCannotBeWritten) {
  // A folder that is not there cannot be written, whatever rights the test has.
  const QString program = dir.path() + QStringLiteral("/bin");
  qputenv("ZENTO_PROGRAM_FOLDER", QFile::encodeName(program));
  Core_Start(QString());
  EXPECT_EQ(Program_Folder, program + u'/');
  EXPECT_EQ(Data_Folder, dir.path() + QStringLiteral("/zento-data/"));
  EXPECT_TRUE(QFileInfo(Data_Folder).isDir());
}

TEST_F(CoreStart, EndFreesTheRecordsAndAStartAfterItBeginsEmpty) {
  Core_Start(dir.path() + QStringLiteral("/zento_cs"));
  for (int aa = 1; aa <= 3; ++aa) {
    auto* room = new TRoom;
    room->AA = aa;
    room->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>();
    Rooms_List.Add(room);
  }
  Core_Start(dir.path() + QStringLiteral("/zento_cs"));  // a second start changes nothing
  EXPECT_EQ(Rooms_List.Count(), 3);
  Core_End();  // LeakSanitizer checks at exit that the records went with it
  EXPECT_TRUE(Rooms_List.IsEmpty());
  Core_End();  // a second end does nothing

  Core_Start(dir.path() + QStringLiteral("/zento_cs"));
  EXPECT_TRUE(Rooms_List.IsEmpty());
}

}  // namespace
}  // namespace zento

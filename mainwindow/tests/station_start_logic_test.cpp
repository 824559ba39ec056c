// The start's per-computer settings, caption and server version check.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "mainwindow/station_start_logic.h"

namespace zento {
namespace {

TEST(StationStartLogicTest, TheServerMustBeAtLeastTwoOne) {
  struct VersionCase {
    const char* version;
    const char* error;
  };
  const VersionCase cases[] = {
      {"0002:0000:0005:1234", "Firebird Server's version 2.0.5.4660\nShould be at least 2.1"},
      {"0001:0005:0000:0000", "Firebird Server's version 1.5.0.0\nShould be at least 2.1"},
      {"0002:0001:0000:0000", ""},
      {"0003:0000:000B:83B7", ""},
      {"0004:0000:0000:0000", ""},
  };
  for (const VersionCase& c : cases)
    EXPECT_EQ(Server_Version_Error(QString::fromLatin1(c.version)), QString::fromLatin1(c.error)) << c.version;
}

TEST(StationStartLogicTest, LayoutsIniKeepsTheCurrentValuesWhereItSaysNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("Layouts.ini"));
  TLayouts_Settings current;
  current.Language = 1;
  current.Inject = false;
  current.Minima_Show = true;

  TLayouts_Settings read = Read_Layouts(path, current);
  EXPECT_EQ(read.Language, 1);
  EXPECT_TRUE(read.Inject) << "INJECT is on unless the file says otherwise";
  EXPECT_TRUE(read.Minima_Show);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[LANGUAGE]\nFLAG=2\n[ROOMS]\nINJECT=false\nMINIMA_SHOW=false\n");
  file.close();
  read = Read_Layouts(path, current);
  EXPECT_EQ(read.Language, 2);
  EXPECT_FALSE(read.Inject);
  EXPECT_FALSE(read.Minima_Show);

  Write_Layouts_Language(path, 7);
  EXPECT_EQ(Read_Layouts(path, current).Language, 1) << "a language outside 0..2 keeps the current one";
  Write_Layouts_Language(path, 0);
  EXPECT_EQ(Read_Layouts(path, current).Language, 0);

  // The window's placement lives beside them and leaves them as they are.
  EXPECT_TRUE(Read_Window_Placement(path).isEmpty());
  Write_Window_Placement(path, QByteArray("\x01\xd9\xd0\xcb", 4));
  EXPECT_EQ(Read_Window_Placement(path), QByteArray("\x01\xd9\xd0\xcb", 4));
  EXPECT_EQ(Read_Layouts(path, current).Language, 0);
  EXPECT_FALSE(Read_Layouts(path, current).Inject);
}

TEST(StationStartLogicTest, TheCaptionCarriesTheShortVersion) {
  EXPECT_EQ(Station_Caption(QStringLiteral("ZENTO CS"), QStringLiteral("3.2.1")), u"ZENTO CS [3.2.1]");
}

}  // namespace
}  // namespace zento

// The autostart entry: where it lives, how its Exec line quotes the program, and that
// setting and removing it is what the label reads.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "admin/windows/autostart.h"

namespace zento {
namespace {

// Checks the quoting of a program path as text in, text out, then the entry file's life on disk.
// The second test is one story in which each step relies on the state the last one left.
// XDG_CONFIG_HOME has to point at the temporary folder before the first autostart call.
TEST(AutostartTest, ExecQuotesByTheDesktopEntryRules) {
  const struct {
    const char* path;
    // Behind the C++ escapes, a$b comes out quoted with two backslashes before the dollar sign,
    // and a percent sign is doubled without quotes.
    const char* exec;
  } cases[] = {{"/opt/zento/ZENTO_CS", "/opt/zento/ZENTO_CS"},
               {"/opt/my zento/ZENTO_CS", "\"/opt/my zento/ZENTO_CS\""},
               {"/opt/a$b/x", "\"/opt/a\\\\$b/x\""},
               {"/opt/q\"uote/x", "\"/opt/q\\\\\"uote/x\""},
               {"/opt/100%/x", "/opt/100%%/x"},
               {"/opt/line\nbreak", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(Desktop_Exec_Of(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec)) << c.path;
}

TEST(AutostartTest, SetAndRemoveTheEntryUnderTheConfigFolder) {
  QTemporaryDir config;
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  EXPECT_EQ(Autostart_File(), config.path() + QStringLiteral("/autostart/zentonet.desktop"));
  EXPECT_FALSE(Autostart_Exists());
  EXPECT_TRUE(Remove_Autostart());  // nothing to remove
  ASSERT_TRUE(Set_Autostart(QStringLiteral("/opt/my zento/ZENTO_CS")));
  EXPECT_TRUE(Autostart_Exists());
  QFile entry(Autostart_File());
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  EXPECT_TRUE(entry.readAll().contains("\nExec=\"/opt/my zento/ZENTO_CS\"\n"));
  EXPECT_TRUE(Autostart_Label(Autostart_Exists()).contains(QStringLiteral("will run")));
  EXPECT_TRUE(Remove_Autostart());
  EXPECT_FALSE(Autostart_Exists());
  EXPECT_TRUE(Autostart_Label(false).contains(QStringLiteral("NOT")));
  EXPECT_FALSE(Set_Autostart(QStringLiteral("/bad\npath")));
  EXPECT_FALSE(Autostart_Exists());
  // A relative value is ignored in favour of the .config folder.
  qputenv("XDG_CONFIG_HOME", QByteArray("relative/dir"));
  EXPECT_TRUE(Autostart_File().endsWith(QStringLiteral("/.config/autostart/zentonet.desktop")));
  // A null array means the variable was unset, so it is removed again rather than left empty.
  if (saved.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", saved);
}

}  // namespace
}  // namespace zento

// "destroy.log": rewritten at the start, one line a shutdown step, each written at once.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "mainwindow/destroy_log.h"
#include "platform/cp1253.h"

namespace zento {
namespace {

QString Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? Cp1253_Decode(file.readAll()) : QStringLiteral("<none>");
}

TEST(DestroyLogTest, TheStartRewritesTheFileAndEachStepAppendsItsTime) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TDestroy_Log log(dir.filePath(QStringLiteral("destroy.log")));
  ASSERT_TRUE(log.Start(QStringLiteral("3.2"), QDateTime(QDate(2026, 1, 9), QTime(7, 8, 9))));
  // The caller's text ends with the opening bracket; Step adds the time and the closing one.
  // Milliseconds take three digits, so 5 becomes .005.
  ASSERT_TRUE(log.Step(QStringLiteral("FormDestroy begin ["), QTime(7, 9, 1, 5)));
  EXPECT_EQ(Read(log.Path()), u"Zento net Version: 3.2\n09/01/2026 07:08:09\nFormDestroy begin [07:09:01.005]\n");

  ASSERT_TRUE(log.Step(QStringLiteral("  Πριν το Kill_All_Threads ["), QTime(7, 9, 1, 120)));
  EXPECT_TRUE(Read(log.Path()).endsWith(u"  Πριν το Kill_All_Threads [07:09:01.120]\n"));

  ASSERT_TRUE(log.Start(QStringLiteral("3.3"), QDateTime(QDate(2026, 1, 10), QTime(0, 0, 0))));
  EXPECT_EQ(Read(log.Path()), u"Zento net Version: 3.3\n10/01/2026 00:00:00\n") << "the next start begins anew";
}

TEST(DestroyLogTest, AFileThatCannotBeWrittenIsSkipped) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TDestroy_Log log(dir.filePath(QStringLiteral("missing/destroy.log")));
  // The folder does not exist, so both calls report false and the caller can carry on with the
  // shutdown.
  EXPECT_FALSE(log.Start(QStringLiteral("3.2"), QDateTime::currentDateTime()));
  EXPECT_FALSE(log.Step(QStringLiteral("FormDestroy begin [")));
}

}  // namespace
}  // namespace zento

// The blocks of "db_errors.log" and its rotation.

#include "database/db_error_log.h"

#include "platform/format_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zento {
namespace {

TEST(DbErrorLog, ABlockNamesTheErrorAndItsSenderButNoStatement) {
  ScopedFormatSettings english(QLocale(QLocale::English, QLocale::UnitedKingdom));
  FbError error;
  error.iscCode = 335544665;
  error.sqlCode = -803;
  error.sqlMessage = QStringLiteral("Attempt to store duplicate value (visible to active transactions) in unique index \"PK\"");
  error.messages = {QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"INTEG_2\" on table \"ROOMS\""),
                    QStringLiteral("Problematic key value is (\"AA\" = 7)."), QStringLiteral("  ")};
  error.constraintName = QStringLiteral("INTEG_2");
  const TDateTime time = Encode_Date_Time(2024, 6, 3, 14, 5, 9);  // a Monday

  EXPECT_EQ(Db_Error_Log_Block(time, QStringLiteral("ZENTO_CS"), QStringLiteral("1.2.3.4"), error,
                               QStringLiteral("FbStatement"), QStringLiteral("dm1.Q1")),
            QStringLiteral("Mon 03/06/2024 14:05:09 ZENTO_CS 1.2.3.4\r\n"
                           "-----------------------------------------------------\r\n"
                           "Attempt to store duplicate value (visible to active transactions) in unique index \"PK\"\r\n"
                           "############\r\n"
                           "violation of PRIMARY or UNIQUE KEY constraint \"INTEG_2\" on table \"ROOMS\".\r\n"
                           "Problematic key value is (\"AA\" = 7).\r\n"
                           "\r\n"
                           "Sender.ClassName = FbStatement\r\n"
                           "Sender.Name = Q1\r\n"
                           "Owner.Name = dm1\r\n"
                           "ConstraintName = INTEG_2\r\n"
                           "ExceptionNumber = 0\r\n"
                           "*****************************************************\r\n"
                           "\r\n"));
  // Connections and transactions have no owner line.
  const QString connection = Db_Error_Log_Block(time, QString(), QString(), FbError(),
                                                QStringLiteral("FbAttachment"), QStringLiteral("Database1"));
  EXPECT_TRUE(connection.contains(QStringLiteral("Sender.Name = Database1\r\nConstraintName = \r\n")));
  EXPECT_FALSE(connection.contains(QStringLiteral("Owner.Name")));
}

class DbErrorLogFile : public ::testing::Test {
 protected:
  QString folder() const { return dir.path() + QLatin1Char('/'); }
  QString log() const { return folder() + QStringLiteral("db_errors.log"); }
  QString old() const { return folder() + QStringLiteral("db_errors.old"); }
  void write(const QString& path, qint64 size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(size, 'a')), size);
  }
  QTemporaryDir dir;
};

TEST_F(DbErrorLogFile, RotatesOnlyAboveAMillionBytes) {
  EXPECT_TRUE(Append_Db_Error_Log(folder(), QStringLiteral("first\r\n")));  // made when missing
  EXPECT_EQ(QFileInfo(log()).size(), 7);

  write(log(), Db_Error_Log_Max_Size);
  EXPECT_TRUE(Append_Db_Error_Log(folder(), QStringLiteral("block\r\n")));
  EXPECT_EQ(QFileInfo(log()).size(), Db_Error_Log_Max_Size + 7);
  EXPECT_FALSE(QFileInfo::exists(old()));

  write(old(), 10);  // an older generation is replaced
  EXPECT_TRUE(Append_Db_Error_Log(folder(), QStringLiteral("next\r\n")));
  EXPECT_EQ(QFileInfo(old()).size(), Db_Error_Log_Max_Size + 7);
  QFile fresh(log());
  ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
  EXPECT_EQ(fresh.readAll(), QByteArray("next\r\n"));
}

TEST_F(DbErrorLogFile, AFolderThatCannotBeWrittenLosesTheBlockQuietly) {
  EXPECT_FALSE(Append_Db_Error_Log(folder() + QStringLiteral("missing/"), QStringLiteral("x")));
  EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("missing")));
}

}  // namespace
}  // namespace zento

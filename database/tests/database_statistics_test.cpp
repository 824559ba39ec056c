// The statistics page's facts of the engine and the database, checked against what
// Firebird's own command-line client reads from the file.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "database/database_statistics.h"
#include "database/tests/template_module_fixture.h"

namespace zento::test {
namespace {

class DatabaseStatisticsTest : public TemplateModuleTest {};

QString Isql_Output(const QString& path, const QByteArray& script) {
  const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
  if (isql.isEmpty()) return {};
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), path});
  if (!process.waitForStarted(10000)) return {};
  process.write(script);
  process.closeWriteChannel();
  process.waitForFinished(30000);
  return QString::fromLocal8Bit(process.readAll());
}

int Captured_Int(const QString& text, const char* pattern) {
  const auto match = QRegularExpression(QString::fromLatin1(pattern)).match(text);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

TEST_F(DatabaseStatisticsTest, TechnicalDataEqualTheFileAsIsqlReadsIt) {
  TDatabase_Statistics stats;
  ASSERT_TRUE(Read_Database_Statistics(*module, stats));
  EXPECT_TRUE(stats.Server_Version.contains(QStringLiteral("Firebird"))) << stats.Server_Version.toStdString();
  EXPECT_TRUE(stats.Engine_Version.startsWith(QStringLiteral("3."))) << stats.Engine_Version.toStdString();
  EXPECT_EQ(stats.Client_Major, 3);
  EXPECT_GE(stats.Attachments, 1);
  EXPECT_GT(stats.Memory_Used, 0);
  EXPECT_FALSE(stats.Read_Only);
  EXPECT_EQ(stats.Db_Ver, Schema_Version_Current);
  EXPECT_GE(stats.Next_Transaction, stats.Oldest_Active);
  EXPECT_GE(stats.Oldest_Active, stats.Oldest_Transaction);
  EXPECT_TRUE(stats.Database_Name.endsWith(QStringLiteral("data.fdb"))) << stats.Database_Name.toStdString();

  module.reset();  // the file for the other process alone
  const QString shown = Isql_Output(databaseFile(), "show database; show sql dialect; quit;\n");
  if (shown.isEmpty()) GTEST_SKIP() << "isql-fb (package firebird3.0-utils) is not installed";
  EXPECT_EQ(stats.Page_Size, Captured_Int(shown, "PAGE_SIZE (\\d+)")) << shown.toStdString();
  EXPECT_EQ(stats.Ods_Major, Captured_Int(shown, "ODS = (\\d+)\\."));
  EXPECT_EQ(stats.Ods_Minor, Captured_Int(shown, "ODS = \\d+\\.(\\d+)"));
  EXPECT_EQ(stats.Sweep_Interval, Captured_Int(shown, "Sweep interval = (\\d+)"));
  EXPECT_EQ(stats.Sql_Dialect, Captured_Int(shown, "database SQL dialect is: (\\d+)"));
  EXPECT_EQ(stats.Forced_Writes, shown.contains(QStringLiteral("Forced Writes are ON")));
}

TEST_F(DatabaseStatisticsTest, TimestampRowsAreReadByName) {
  exec(QStringLiteral("delete from TIMESTAMP_VARS"));
  TDateTime value = 0;
  EXPECT_FALSE(Read_Timestamp_Var(*module, QStringLiteral("INSTALL"), value));
  std::vector<std::pair<QString, TDateTime>> rows;
  ASSERT_TRUE(Read_Timestamp_Vars(*module, rows));
  EXPECT_TRUE(rows.empty());

  const TDateTime install = Encode_Date(2025, 1, 2) + Encode_Time(3, 4, 5);
  const TDateTime upgrade = Encode_Date(2026, 6, 7);
  exec(QStringLiteral("insert into TIMESTAMP_VARS (VAR_NAME, VAR_VALUE) values (?, ?)"),
       {FbValue::text(QStringLiteral("1.0.0.0")), FbValue::timestamp(upgrade)});
  exec(QStringLiteral("insert into TIMESTAMP_VARS (VAR_NAME, VAR_VALUE) values (?, ?)"),
       {FbValue::text(QStringLiteral("INSTALL")), FbValue::timestamp(install)});
  // A name that would change the statement's text stays a value.
  EXPECT_FALSE(Read_Timestamp_Var(*module, QStringLiteral("X' or '1'='1"), value));
  ASSERT_TRUE(Read_Timestamp_Var(*module, QStringLiteral("INSTALL"), value));
  EXPECT_DOUBLE_EQ(value, install);
  ASSERT_TRUE(Read_Timestamp_Vars(*module, rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].first, QStringLiteral("INSTALL"));
  EXPECT_EQ(rows[1].first, QStringLiteral("1.0.0.0"));
  EXPECT_DOUBLE_EQ(rows[1].second, upgrade);
}

}  // namespace
}  // namespace zento::test

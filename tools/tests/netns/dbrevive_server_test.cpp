// The maintenance tool against a Firebird server of the test's own on 127.0.0.1:3050, in a
// network namespace of its own, reached as "TCP - localhost": the server's properties,
// a check refused while another attachment holds the database, a backup and a restore
// through the server with gbak, and no password on gbak's command line.

#include "tools/dbrevive/dbrevive_operations.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "testkit/fb_test_server.h"
#include "testkit/gbak_restore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zento::tools {
namespace {

class TServer_Output final : public TDbrevive_Output {
 public:
  void Log_Clear() override { log.clear(); }
  void Log_Add(const QString& line) override { log << line; }
  void Show_Message(const QString& text, const QString& caption) override { messages << caption + QStringLiteral(": ") + text; }
  void Show_Bar(const TBackup_Bar&) override {}
  void Show_Wait_Box(bool) override {}
  QString All() const { return log.join(QLatin1Char('\n')) + QLatin1Char('\n') + messages.join(QLatin1Char('\n')); }
  QStringList log, messages;
};

// Notes a release as 254 and a taking back as 253 in one list, so a comparison shows the number of
// calls and their order together.
class TServer_Lending final : public TAuthgate_Lending {
 public:
  void Release() override { datagrams << 254; }
  void Take_Back() override { datagrams << 253; }
  QList<int> datagrams;
};

class DbreviveServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a failed ASSERT in SetUp keeps the test's body from running, so the tests can rely
    // on a running server and a filled job.
    if (testkit::FbTestServer::serverBinary().isEmpty())
      GTEST_SKIP() << "the Firebird server (package firebird3.0-server) is not installed";
    // The job names a host but no port, so the server has to listen on 3050, Firebird's default,
    // and the port is set before the start.
    server.setFixedPort(3050);
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    database = QDir(server.dataFolder()).filePath(QStringLiteral("DATA.FDB"));
    FbAttachment attachment;
    ASSERT_TRUE(attachment.create(server.connectParams(QStringLiteral("DATA.FDB"))));
    FbTransaction transaction(attachment);
    ASSERT_TRUE(transaction.start());
    ASSERT_TRUE(attachment.executeImmediate(transaction, QStringLiteral("create table T_ROWS (N integer)")));
    ASSERT_TRUE(transaction.commit());
    // The fixture's own attachment must be gone before a test begins, or it would count as another
    // holder of the database in the check below.
    attachment.detach();
    job.Settings.Protocol = TDbrevive_Protocol::Tcp;
    job.Settings.Server_Name = QStringLiteral("localhost");
    job.Settings.User_Name = QStringLiteral("SYSDBA");
    job.Settings.Password = server.sysdbaPassword();
    job.Settings.Gbak_Path = testkit::Gbak_Binary();
    job.Settings.Gbak_Valid = !job.Settings.Gbak_Path.isEmpty();
    job.Database = database;
  }

  TDbrevive_Operations Operations() { return TDbrevive_Operations(job, output, lending); }

  testkit::FbTestServer server;
  QString database;
  TDbrevive_Job job;
  TServer_Output output;
  TServer_Lending lending;
};

TEST_F(DbreviveServer, ServerPropertiesThroughLocalhost) {
  Operations().Statistics_Click();
  const QString all = output.All();
  EXPECT_TRUE(output.log.contains(QStringLiteral("**** SERVER configuration ****"))) << all.toStdString();
  EXPECT_FALSE(output.log.filter(QRegularExpression(QStringLiteral("^Server Version: LI-V3\\.0"))).isEmpty()) << all.toStdString();
  EXPECT_FALSE(output.log.filter(QRegularExpression(QStringLiteral("^Number of Attachments: "))).isEmpty()) << all.toStdString();
  EXPECT_FALSE(all.contains(server.sysdbaPassword()));
  EXPECT_TRUE(lending.datagrams.isEmpty());
}

TEST_F(DbreviveServer, CheckWhileAnotherAttachmentHoldsTheDatabase) {
  FbAttachment holder;
  ASSERT_TRUE(holder.attach(server.connectParams(QStringLiteral("DATA.FDB"))));
  // The item is taken by its place in the table; the caption assertion stops the test if another
  // operation stands there.
  const TValidation_Item& check = Validation_Items()[1];
  ASSERT_STREQ(check.Caption, "Check DB");
  Operations().Validation_Click(check);
  EXPECT_TRUE(output.log.contains(QStringLiteral("Check DB: Couldn't start"))) << output.All().toStdString();
  // The refused check still takes back what it released: 254 first, then 253.
  EXPECT_EQ(lending.datagrams, (QList<int>{254, 253}));
  holder.detach();
  // With an empty log, the "ok" line below can come from the second run alone.
  output = TServer_Output();
  Operations().Validation_Click(check);
  EXPECT_TRUE(output.log.contains(QStringLiteral("Check DB: ok"))) << output.All().toStdString();
}

TEST_F(DbreviveServer, GbakBackupAndRestoreThroughTheServer) {
  if (!job.Settings.Gbak_Valid) GTEST_SKIP() << "gbak is not installed";
  job.Use_Gbak = true;
  Operations().Backup_Click();
  const QDir backups(QFileInfo(database).absolutePath() + QStringLiteral("/backup"));
  const QStringList made = backups.entryList({QStringLiteral("Day_*.gbk")}, QDir::Files);
  ASSERT_EQ(made.size(), 1) << output.All().toStdString();
  const QStringList lines = output.log.filter(QStringLiteral(" -v -g -t "));
  ASSERT_EQ(lines.size(), 1) << output.All().toStdString();
  // For a database /x/DATA.FDB the line must hold: -v -g -t localhost:"/x/DATA.FDB" " with the
  // backup's quoted name beginning at the last quote.
  EXPECT_TRUE(lines[0].contains(QStringLiteral(" -v -g -t localhost:\"") + database + QStringLiteral("\" \"")))
      << lines[0].toStdString();
  EXPECT_FALSE(output.All().contains(server.sysdbaPassword()));

  output = TServer_Output();
  job.Backup_File = backups.filePath(made[0]);
  Operations().Restore_Click();
  EXPECT_TRUE(output.messages.isEmpty()) << output.All().toStdString();
  EXPECT_TRUE(output.log.contains(QStringLiteral("*** FOUND existing database \"") + database + QLatin1Char('"')));
  // The old database is kept under its set-aside name, while the attachment below shows that a
  // usable one stands at the original path.
  EXPECT_TRUE(QFileInfo::exists(Set_Aside_Name(database, false)));
  EXPECT_FALSE(output.All().contains(server.sysdbaPassword()));
  FbAttachment after;
  EXPECT_TRUE(after.attach(server.connectParams(QStringLiteral("DATA.FDB"))));
}

}  // namespace
}  // namespace zento::tools

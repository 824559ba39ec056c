// Backups, sweeps and the server's properties through the services interface, on the
// embedded engine (with the database attached meanwhile) and through a test server;
// every backup is read back by Debian's gbak.

#include "database/tests/fb_test_support.h"

#include "database/fb/fb_service.h"
#include "database/schema_upgrade.h"
#include "testkit/fb_test_server.h"
#include "testkit/gbak_restore.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace zento {
namespace {

using test::text;

class FbBackupServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testkit::Gbak_Binary().isEmpty()) GTEST_SKIP() << "gbak (package firebird3.0-utils) is not installed";
    QString why;
    ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
    // The program's own attachment stays open while the services work.
    ASSERT_TRUE(station.attach(db.params())) << text(station.lastError());
    ASSERT_TRUE(service.attach(FbServiceParams())) << text(service.lastError());
  }

  int32_t restoredVersion(const QString& backup) {
    int32_t version = 0;
    QString why;
    EXPECT_TRUE(testkit::Restored_Schema_Version(backup, out.path(), version, &why)) << why.toStdString();
    return version;
  }

  testkit::TempDatabase db;
  FbAttachment station;
  FbService service;
  QTemporaryDir out;
};

TEST_F(FbBackupServiceTest, VerboseBackupListsItsLinesAndRestores) {
  const QString file = out.filePath(QStringLiteral("day.gbk"));
  QStringList lines;
  ASSERT_TRUE(service.backup(db.path(), file, [&](const QString& line) { lines << line; }))
      << text(service.lastError());
  EXPECT_GT(lines.size(), 20);
  EXPECT_TRUE(lines.filter(QStringLiteral("writing")).size() > 0) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(restoredVersion(file), Schema_Version_Current);
}

TEST_F(FbBackupServiceTest, BackupToTheClientIsWrittenHereAndRestores) {
  const QString file = out.filePath(QStringLiteral("client.gbk"));
  QFile target(file);
  ASSERT_TRUE(target.open(QIODevice::WriteOnly));
  ASSERT_TRUE(service.backupToClient(db.path(), target)) << text(service.lastError());
  target.close();
  EXPECT_GT(QFileInfo(file).size(), 10000);
  EXPECT_EQ(restoredVersion(file), Schema_Version_Current);
}

TEST_F(FbBackupServiceTest, FailuresOfTheServicesAreReported) {
  const QString missing = out.filePath(QStringLiteral("no-such.fdb"));
  EXPECT_FALSE(service.backup(missing, out.filePath(QStringLiteral("x.gbk")), {}));
  EXPECT_TRUE(service.lastError().isSet());
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  EXPECT_FALSE(service.backupToClient(missing, sink));
  EXPECT_TRUE(service.lastError().isSet());
  // The manager serves the next action after a failed one.
  QStringList lines;
  EXPECT_TRUE(service.sweep(db.path(), [&](const QString& line) { lines << line; })) << text(service.lastError());
  EXPECT_FALSE(service.sweep(missing));
}

TEST_F(FbBackupServiceTest, TheEmbeddedEngineTellsItsProperties) {
  FbServerProperties properties;
  ASSERT_TRUE(service.serverProperties(properties)) << text(service.lastError());
  EXPECT_TRUE(properties.version.contains(QStringLiteral("Firebird"))) << properties.version.toStdString();
  EXPECT_FALSE(properties.implementation.isEmpty());
  EXPECT_FALSE(properties.baseLocation.isEmpty());
  EXPECT_GE(properties.attachments, 1);
  EXPECT_GE(properties.databases, 1);
  EXPECT_EQ(properties.databaseNames.size(), properties.databases);
}

class FbBackupServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testkit::FbTestServer::serverBinary().isEmpty())
      GTEST_SKIP() << "the Firebird server (package firebird3.0-server) is not installed";
    if (testkit::Gbak_Binary().isEmpty()) GTEST_SKIP() << "gbak is not installed";
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
  }
  testkit::FbTestServer server;
  QTemporaryDir out;
};

TEST_F(FbBackupServerTest, TheServerStreamsTheBackupToTheClient) {
  FbAttachment owner;
  ASSERT_TRUE(owner.create(server.connectParams(QStringLiteral("hotel.fdb")))) << text(owner.lastError());
  FbTransaction transaction(owner);
  ASSERT_TRUE(transaction.start());
  ASSERT_TRUE(owner.executeImmediate(transaction, QStringLiteral("create table T (A integer)")));
  ASSERT_TRUE(transaction.commit());

  FbService service;
  ASSERT_TRUE(service.attach(server.serviceParams())) << text(service.lastError());
  const QString file = out.filePath(QStringLiteral("server.gbk"));
  QFile target(file);
  ASSERT_TRUE(target.open(QIODevice::WriteOnly));
  ASSERT_TRUE(service.backupToClient(server.dataFolder() + QStringLiteral("/hotel.fdb"), target))
      << text(service.lastError());
  target.close();
  ASSERT_TRUE(testkit::Gbak_Restore(file, out.filePath(QStringLiteral("again.fdb"))));

  FbServerProperties properties;
  ASSERT_TRUE(service.serverProperties(properties)) << text(service.lastError());
  EXPECT_GE(properties.attachments, 1);
  EXPECT_TRUE(properties.databaseNames.join(QLatin1Char(' ')).contains(QStringLiteral("hotel.fdb")))
      << properties.databaseNames.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(properties.securityDatabase.isEmpty());
}

TEST_F(FbBackupServerTest, AStoppedServerCannotBeAttached) {
  FbServiceParams params = server.serviceParams();
  server.stop();
  FbService service;
  EXPECT_FALSE(service.attach(params));
  EXPECT_NE(service.lastError().iscCode, 0);
  EXPECT_FALSE(service.lastError().message().isEmpty());
}

}  // namespace
}  // namespace zento

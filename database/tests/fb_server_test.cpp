// Server mode, against a Firebird server the test starts itself on a free port of
// 127.0.0.1 with its own configuration, security database and lock folder.

#include "database/tests/fb_test_support.h"

#include "database/fb/fb_service.h"
#include "testkit/fb_test_server.h"

using namespace zento;
using zento::test::text;

namespace {

class FbServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (testkit::FbTestServer::serverBinary().isEmpty()) return;
    server = new testkit::FbTestServer;
    if (!server->start(&startProblem)) {
      delete server;
      server = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    if (testkit::FbTestServer::serverBinary().isEmpty())
      GTEST_SKIP() << "the Firebird server (package firebird3.0-server) is not installed";
    ASSERT_NE(server, nullptr) << "the test server did not start: " << startProblem.toStdString();
  }

  static testkit::FbTestServer* server;
  static QString startProblem;
};

testkit::FbTestServer* FbServerTest::server = nullptr;
QString FbServerTest::startProblem;

TEST_F(FbServerTest, CreatesAndUsesADatabaseThroughTheServer) {
  const FbConnectParams params = server->connectParams(QStringLiteral("server.fdb"));
  EXPECT_FALSE(params.isEmbedded());
  FbAttachment attachment;
  ASSERT_TRUE(attachment.create(params)) << text(attachment.lastError());
  EXPECT_FALSE(attachment.isEmbedded());

  FbTransaction transaction(attachment);
  ASSERT_TRUE(transaction.start());
  ASSERT_TRUE(attachment.executeImmediate(transaction, QStringLiteral("create table T (A integer, S varchar(40))")));
  ASSERT_TRUE(transaction.commit());
  ASSERT_TRUE(transaction.start());
  FbStatement insert(attachment);
  ASSERT_TRUE(insert.prepare(transaction, QStringLiteral("insert into T values (?, ?) returning A")));
  ASSERT_TRUE(insert.execute(transaction, {7, QStringLiteral("Καλημέρα")})) << text(insert.lastError());
  EXPECT_EQ(insert.row().value(0).toInt(), 7);
  FbStatement select(attachment);
  ASSERT_TRUE(select.prepare(transaction,
                             QStringLiteral("select S, (select MON$REMOTE_PROTOCOL from MON$ATTACHMENTS "
                                            "where MON$ATTACHMENT_ID = current_connection) from T")));
  ASSERT_TRUE(select.execute(transaction));
  EXPECT_EQ(select.row().value(0).toString(), QStringLiteral("Καλημέρα"));
  EXPECT_EQ(select.row().value(1).toString().trimmed(), QStringLiteral("TCPv4"));
  ASSERT_TRUE(transaction.commit());
  EXPECT_TRUE(attachment.dropDatabase()) << text(attachment.lastError());
}

TEST_F(FbServerTest, WrongPasswordIsRefused) {
  FbAttachment creator;
  ASSERT_TRUE(creator.create(server->connectParams(QStringLiteral("login.fdb")))) << text(creator.lastError());
  FbConnectParams wrong = server->connectParams(QStringLiteral("login.fdb"));
  wrong.password = QStringLiteral("not-the-password");
  FbAttachment attachment;
  EXPECT_FALSE(attachment.attach(wrong));
  EXPECT_TRUE(attachment.lastError().hasCode(fb_code::Login)) << text(attachment.lastError());
  EXPECT_FALSE(attachment.lastError().message().contains(wrong.password));
  EXPECT_FALSE(attachment.lastError().isLostConnection());
}

TEST_F(FbServerTest, ServicesManageUsersAndSweep) {
  FbService service;
  ASSERT_TRUE(service.attach(server->serviceParams())) << text(service.lastError());
  bool found = true;
  ASSERT_TRUE(service.findUser(QStringLiteral("ZOZAVUDID"), found)) << text(service.lastError());
  EXPECT_FALSE(found);
  ASSERT_TRUE(service.addUser(QStringLiteral("ZOZAVUDID"), QStringLiteral("first-pass"))) << text(service.lastError());
  ASSERT_TRUE(service.findUser(QStringLiteral("ZOZAVUDID"), found));
  EXPECT_TRUE(found);
  // Adding the same user again is an error, not a silent success.
  EXPECT_FALSE(service.addUser(QStringLiteral("ZOZAVUDID"), QStringLiteral("other")));
  QStringList users;
  ASSERT_TRUE(service.listUsers(users)) << text(service.lastError());
  EXPECT_TRUE(users.contains(QStringLiteral("SYSDBA"))) << users.join(QLatin1Char(',')).toStdString();
  EXPECT_TRUE(users.contains(QStringLiteral("ZOZAVUDID")));
  ASSERT_TRUE(service.modifyUser(QStringLiteral("ZOZAVUDID"), QStringLiteral("second-pass"))) << text(service.lastError());

  // The new user logs in with the changed password only.
  FbAttachment owner;
  ASSERT_TRUE(owner.create(server->connectParams(QStringLiteral("users.fdb")))) << text(owner.lastError());
  FbConnectParams asUser = server->connectParams(QStringLiteral("users.fdb"));
  asUser.user = QStringLiteral("ZOZAVUDID");
  asUser.password = QStringLiteral("first-pass");
  FbAttachment user;
  EXPECT_FALSE(user.attach(asUser));
  asUser.password = QStringLiteral("second-pass");
  EXPECT_TRUE(user.attach(asUser)) << text(user.lastError());

  EXPECT_TRUE(service.sweep(server->dataFolder() + QStringLiteral("/users.fdb"))) << text(service.lastError());
  EXPECT_FALSE(service.sweep(server->dataFolder() + QStringLiteral("/no-such.fdb")));
  EXPECT_TRUE(service.lastError().isSet());
  EXPECT_TRUE(service.detach());
}

TEST_F(FbServerTest, AServerThatDiesIsALostConnection) {
  // A server of its own, which goes away under an open attachment.
  testkit::FbTestServer doomed;
  QString why;
  ASSERT_TRUE(doomed.start(&why)) << why.toStdString();
  FbAttachment attachment;
  ASSERT_TRUE(attachment.create(doomed.connectParams(QStringLiteral("lost.fdb")))) << text(attachment.lastError());
  ASSERT_TRUE(attachment.ping());
  doomed.kill();
  EXPECT_FALSE(attachment.ping());
  EXPECT_TRUE(attachment.lastError().isLostConnection()) << text(attachment.lastError());
  FbTransaction transaction(attachment);
  EXPECT_FALSE(transaction.start());
  EXPECT_TRUE(transaction.lastError().isLostConnection()) << text(transaction.lastError());
  attachment.detach();

  // Nobody listens any more: connecting fails with a network error, classified as lost.
  FbAttachment again;
  EXPECT_FALSE(again.attach(doomed.connectParams(QStringLiteral("lost.fdb"))));
  EXPECT_TRUE(again.lastError().isLostConnection()) << text(again.lastError());
}

}  // namespace

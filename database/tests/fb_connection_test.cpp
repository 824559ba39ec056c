#include "database/tests/fb_test_support.h"

#include "database/fb/fb_client.h"
#include "database/fb/fb_service.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

using namespace zento;
using zento::test::text;

namespace {

TEST(FbConnectParams, TheDatabaseNameChoosesEmbeddedOrServer) {
  struct Case {
    const char* name;
    bool embedded;
    const char* host;
    const char* path;
  };
  const Case cases[] = {
      {"/var/lib/zento/data.fdb", true, "", "/var/lib/zento/data.fdb"},
      {"data.fdb", true, "", "data.fdb"},
      {"localhost:/var/lib/zento/data.fdb", false, "localhost", "/var/lib/zento/data.fdb"},
      {"127.0.0.1/3051:/tmp/a.fdb", false, "127.0.0.1/3051", "/tmp/a.fdb"},
      {"server.hotel:/srv/d:1.fdb", false, "server.hotel", "/srv/d:1.fdb"},
      {"/srv/odd:name.fdb", true, "", "/srv/odd:name.fdb"},  // a colon after the first '/'
      {"/3050:x.fdb", true, "", "/3050:x.fdb"},
  };
  for (const Case& c : cases) {
    FbConnectParams params;
    params.database = QString::fromUtf8(c.name);
    EXPECT_EQ(params.isEmbedded(), c.embedded) << c.name;
    EXPECT_EQ(fbDatabaseHost(params.database), QString::fromUtf8(c.host)) << c.name;
    EXPECT_EQ(fbDatabasePath(params.database), QString::fromUtf8(c.path)) << c.name;
  }
}

TEST(FbError, LostConnectionCodes) {
  for (intptr_t code : {fb_code::Network_Error, fb_code::Unavailable, fb_code::Bad_Db_Handle,
                        fb_code::Net_Read_Err, fb_code::Net_Write_Err, fb_code::Lost_Db_Connection,
                        fb_code::Att_Shutdown, fb_code::Shutdown, fb_code::Conn_Lost})
    EXPECT_TRUE(fbIsLostConnectionCode(code)) << code;
  for (intptr_t code : {fb_code::Deadlock, fb_code::Lock_Conflict, fb_code::Login, fb_code::Unique_Key_Violation,
                        fb_code::Net_Connect_Err, intptr_t{0}})
    EXPECT_FALSE(fbIsLostConnectionCode(code)) << code;
}

TEST(FbAttachment, MissingDatabaseIsAnErrorWithItsCode) {
  testkit::TempDatabase db;  // never created
  FbAttachment attachment;
  EXPECT_FALSE(attachment.attach(db.params()));
  EXPECT_FALSE(attachment.isAttached());
  EXPECT_EQ(attachment.lastError().iscCode, fb_code::Io_Error) << text(attachment.lastError());
  EXPECT_TRUE(attachment.lastError().message().contains(db.path())) << text(attachment.lastError());
}

// The engine makes a file its user's group may read; the file holds the guests' secrets.
TEST(FbAttachment, ANewDatabaseIsTheUsersAloneOrItsSharedFoldersGroupsWhateverTheUmask) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  struct Case {
    const char* folder;
    mode_t folder_mode;
    bool shared;  // set-group-ID, of a group of its own (as a package makes it)
    mode_t file_mode;
  };
  const Case cases[] = {
      {"own", 0755, false, 0600},
      {"package", 02770, true, 0660},
  };
  const gid_t installation = 64997;
  const auto umask_back = qScopeGuard([old = ::umask(0)] { ::umask(old); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    if (c.shared && ::geteuid() != 0) continue;
    const QString folder = root.filePath(QString::fromLatin1(c.folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray native = QFile::encodeName(folder);
    if (c.shared) {
      ASSERT_EQ(::chown(native.constData(), 0, installation), 0);
    }
    ASSERT_EQ(::chmod(native.constData(), c.folder_mode), 0);
    FbConnectParams params;
    params.database = folder + QStringLiteral("/data.fdb");
    params.forcedWrites = false;
    FbAttachment attachment;
    ASSERT_TRUE(attachment.create(params)) << text(attachment.lastError());
    ASSERT_TRUE(attachment.detach());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(params.database).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.file_mode);
    if (c.shared) {
      EXPECT_EQ(info.st_gid, installation);
    }
    // Opening it again changes nothing.
    ASSERT_TRUE(attachment.attach(params)) << text(attachment.lastError());
    ASSERT_TRUE(attachment.detach());
    ASSERT_EQ(::stat(QFile::encodeName(params.database).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.file_mode);
  }
}

class FbConnectionTest : public test::FbDatabaseTest {
 protected:
  void SetUp() override { openDatabase({QStringLiteral("create table T (A integer)")}); }
};

TEST_F(FbConnectionTest, NewDatabaseHasItsSettings) {
  const FbRow row = firstRow(QStringLiteral(
      "select MON$PAGE_SIZE, MON$FORCED_WRITES, MON$SQL_DIALECT, "
      "(select RDB$CHARACTER_SET_NAME from RDB$DATABASE), "
      "(select MON$REMOTE_PROTOCOL from MON$ATTACHMENTS where MON$ATTACHMENT_ID = current_connection) "
      "from MON$DATABASE"));
  EXPECT_EQ(row.value(0).toInt(), 8192);
  EXPECT_EQ(row.value(1).toInt(), 0);  // test databases run without forced writes
  EXPECT_EQ(row.value(2).toInt(), 3);
  EXPECT_EQ(row.value(3).toString().trimmed(), QStringLiteral("WIN1253"));
  EXPECT_TRUE(row.value(4).isNull());  // in this process, not over a network protocol
  EXPECT_TRUE(attachment.isEmbedded());
  EXPECT_TRUE(attachment.ping());
}

TEST_F(FbConnectionTest, AKilledAttachmentReportsALostConnection) {
  const int victimId = firstRow(QStringLiteral("select current_connection from RDB$DATABASE")).value(0).toInt();
  FbAttachment killer;
  ASSERT_TRUE(killer.attach(db.params()));
  {
    FbTransaction transaction(killer);
    ASSERT_TRUE(transaction.start());
    FbStatement kill(killer);
    ASSERT_TRUE(kill.prepare(transaction, QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?")));
    ASSERT_TRUE(kill.execute(transaction, {victimId})) << text(kill.lastError());
    ASSERT_TRUE(transaction.commit());
  }
  EXPECT_FALSE(attachment.ping());
  EXPECT_TRUE(attachment.lastError().isLostConnection()) << text(attachment.lastError());

  FbTransaction transaction(attachment);
  EXPECT_FALSE(transaction.start());
  EXPECT_TRUE(transaction.lastError().isLostConnection()) << text(transaction.lastError());
  // Closing what is gone does not hang or crash, and a new attachment works.
  attachment.detach();
  EXPECT_FALSE(attachment.isAttached());
  ASSERT_TRUE(attachment.attach(db.params())) << text(attachment.lastError());
  EXPECT_TRUE(attachment.ping());
}

TEST_F(FbConnectionTest, TheErrorObserverHearsOfEveryError) {
  struct Heard {
    intptr_t code;
    QString className;
    QString objectName;
  };
  std::mutex mutex;
  std::vector<Heard> heard;
  FbClient::setErrorObserver([&](const FbError& error, const QString& className, const QString& objectName) {
    std::lock_guard lock(mutex);
    heard.push_back({error.iscCode, className, objectName});
  });
  FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait(), QStringLiteral("Exec_Trans"));
  ASSERT_TRUE(transaction.start());
  FbStatement query(attachment, QStringLiteral("Q1"));
  EXPECT_FALSE(query.prepare(transaction, QStringLiteral("select * from NO_SUCH_TABLE")));
  EXPECT_TRUE(query.prepare(transaction, QStringLiteral("select A from T")));
  EXPECT_FALSE(transaction.start());
  FbClient::setErrorObserver(nullptr);
  EXPECT_FALSE(query.prepare(transaction, QStringLiteral("select * from NO_SUCH_TABLE")));  // unheard

  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].className, QStringLiteral("FbStatement"));
  EXPECT_EQ(heard[0].objectName, QStringLiteral("Q1"));
  EXPECT_NE(heard[0].code, 0);
  EXPECT_EQ(heard[1].className, QStringLiteral("FbTransaction"));
  EXPECT_EQ(heard[1].objectName, QStringLiteral("Exec_Trans"));
}

// Several programs on one computer open the same file through the embedded engine: a
// second process (Firebird's own command-line client) works on it while we hold it open.
TEST_F(FbConnectionTest, TwoProcessesShareTheFileEmbedded) {
  const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
  if (isql.isEmpty()) GTEST_SKIP() << "isql-fb (package firebird3.0-utils) is not installed";
  run(QStringLiteral("insert into T values (1)"));

  QProcess second;
  second.setProcessChannelMode(QProcess::MergedChannels);
  second.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), db.path()});
  ASSERT_TRUE(second.waitForStarted(10000));
  second.write("insert into T values (2); commit; select 'COUNT=' || count(*) from T; quit;\n");
  second.closeWriteChannel();
  ASSERT_TRUE(second.waitForFinished(30000));
  const QString output = QString::fromLocal8Bit(second.readAll());
  EXPECT_EQ(second.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("COUNT=2"))) << output.toStdString();
  // Our attachment, open all along, sees the other process's row.
  EXPECT_EQ(firstRow(QStringLiteral("select count(*) from T")).value(0).toInt(), 2);
}

}  // namespace

namespace {

TEST_F(FbConnectionTest, EmbeddedServiceSweepsTheFile) {
  FbService service;
  ASSERT_TRUE(service.attach(FbServiceParams{})) << text(service.lastError());
  EXPECT_TRUE(service.sweep(db.path())) << text(service.lastError());
  EXPECT_FALSE(service.sweep(db.folder() + QStringLiteral("/missing.fdb")));
  EXPECT_TRUE(service.lastError().isSet());
}

}  // namespace

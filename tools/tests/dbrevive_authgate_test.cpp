// The maintenance tool's release and take back of the database: the datagrams byte for
// byte on a port of the test's own, and the real authgate program on another port than
// its default, with radclient as the gateway.

#include "authgate/tests/daemon_fixture.h"
#include "core/notices/radius_control.h"
#include "database/fb/fb_service.h"
#include "tools/dbrevive/dbrevive_operations.h"

#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zento::tools {
namespace {

using radius::test::processUntil;

// Sixteen characters, which fill the sixteen bytes after the four-byte head of the datagrams
// expected below.
const char* const Test_Control_Key = "7303945218664027";

// A UDP port of 127.0.0.1 that nobody holds now.
uint16_t Free_Udp_Port() {
  // Binding to port 0 lets the system choose. The probe closes when the function returns, which
  // frees the port for authgate or for the capturing socket; 0 is the answer when the bind fails.
  QUdpSocket probe;
  if (!probe.bind(QHostAddress(QHostAddress::LocalHost), 0)) return 0;
  return probe.localPort();
}

class DbreviveAuthgate : public radius::test::DaemonTest {
 protected:
  void SetUp() override {
    DaemonTest::SetUp();
    port = Free_Udp_Port();
    ASSERT_NE(port, 0);
  }
  void TearDown() override {
    // A failed assertion can leave a test with authgate still running, so it is killed and waited
    // for before the base fixture tears down.
    if (authgate.state() != QProcess::NotRunning) {
      authgate.kill();
      authgate.waitForFinished(5000);
    }
    DaemonTest::TearDown();
  }

  // radius.ini of the test's folder with the key and the port the tool reads too.
  void Write_Radius_Ini(int mode) {
    // The tool learns the port from this file while authgate also gets it on its command line;
    // both come from the same member, so the datagrams reach the process under test.
    writeIni(mode, QStringLiteral("CONTROL_KEY=%1\nAUTH_PORT=%2\n").arg(QLatin1String(Test_Control_Key)).arg(port));
  }

  // Points authgate at the fixture's folder, so that it works with the radius.ini written there,
  // and merges its two output channels into the one text that the tests search. An ASSERT in here
  // returns from this helper alone, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void Start_Authgate() {
    QString bin = qEnvironmentVariable("ZENTO_BIN_DIR");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZENTO_PROGRAM_FOLDER"), programFolder());
    authgate.setProcessEnvironment(environment);
    authgate.setProcessChannelMode(QProcess::MergedChannels);
    authgate.start(bin + QStringLiteral("/authgate"),
                   {QStringLiteral("--auth-port"), QString::number(port), QStringLiteral("--acct-port"),
                    QStringLiteral("0"), QStringLiteral("--verbose")});
    ASSERT_TRUE(authgate.waitForStarted(5000));
    // The space after the number stops a shorter port from matching a longer one: "ports 1234 " is
    // not found in "ports 12345 ".
    ASSERT_TRUE(Wait_For_Output(QStringLiteral("listening on UDP ports %1 ").arg(port))) << output.toStdString();
  }

  // Collects output until the text appears, the process ends or the time runs out. The collected
  // text is never cleared, so a line that came before the call counts too. The last check tells a
  // found text from a process that merely ended.
  bool Wait_For_Output(const QString& text, int timeout_ms = 20000) {
    return processUntil(
        [&] {
          output += QString::fromLocal8Bit(authgate.readAll());
          return output.contains(text) || authgate.state() == QProcess::NotRunning;
        },
        timeout_ms) &&
           output.contains(text);
  }

  // The answer radclient received for an Access-Request of `user`: "Access-Accept",
  // "Access-Reject" or empty.
  QString Access(const QString& user, const QString& password = QStringLiteral("whatever")) {
    QProcess radclient;
    radclient.setProcessChannelMode(QProcess::MergedChannels);
    // One attempt with a three-second timeout, so an unanswered request ends well inside the
    // fifteen seconds allowed below. Closing the write channel marks the end of the request for
    // radclient.
    radclient.start(QStringLiteral("radclient"),
                    {QStringLiteral("-x"), QStringLiteral("-r"), QStringLiteral("1"), QStringLiteral("-t"),
                     QStringLiteral("3"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("auth"),
                     QString::fromStdString(radius::test::Secret)});
    if (!radclient.waitForStarted(5000)) return QString();
    radclient.write(QStringLiteral("User-Name = \"%1\", User-Password = \"%2\"\n").arg(user, password).toUtf8());
    radclient.closeWriteChannel();
    radclient.waitForFinished(15000);
    const QString text = QString::fromLocal8Bit(radclient.readAll());
    // With no answer nothing matches and the result is empty, so silence cannot pass for a
    // rejection.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Received (Access-\\w+) Id")).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
  }

  uint16_t port = 0;
  QProcess authgate;
  QString output;
};

// The test's own socket holds the port in authgate's place. Both datagrams can be sent before the
// first is read, since the system queues them on the bound socket.
TEST_F(DbreviveAuthgate, TheDatagramsAsTheyLeave) {
  Write_Radius_Ini(2);
  QUdpSocket capture;
  ASSERT_TRUE(capture.bind(QHostAddress(QHostAddress::LocalHost), port));
  TRadius_Lending lending(programFolder());
  lending.Release();
  lending.Take_Back();
  const QByteArray tail = QByteArray::fromHex("1B06000000001C0600000000");
  const QByteArray key(Test_Control_Key);
  for (const char* mode : {"E006000000FE", "E006000000FD"}) {
    ASSERT_TRUE(processUntil([&] { return capture.hasPendingDatagrams(); }));
    const QNetworkDatagram datagram = capture.receiveDatagram();
    // Four bytes of head, sixteen of key, six of mode and twelve of tail make 38, which is the
    // 0026 in hexadecimal inside the head. The loop also fixes the order: the release ends in FE,
    // the take back in FD.
    EXPECT_EQ(datagram.data(), QByteArray::fromHex("FB030026") + key + QByteArray::fromHex(mode) + tail);
    EXPECT_EQ(datagram.data().size(), 38);
    EXPECT_EQ(datagram.senderAddress(), QHostAddress(QHostAddress::LocalHost));
  }
  // Nothing is left over, so Release and Take_Back sent one datagram each.
  EXPECT_FALSE(capture.hasPendingDatagrams());
}

TEST_F(DbreviveAuthgate, TheServiceLetsGoAndTakesBack) {
  if (QStandardPaths::findExecutable(QStringLiteral("radclient")).isEmpty())
    GTEST_SKIP() << "radclient (freeradius-utils) is not installed";
  makeDatabase();
  attachment.detach();
  Write_Radius_Ini(2);
  ASSERT_NO_FATAL_FAILURE(Start_Authgate());
  // The starting point: an unknown user is refused. Without this, the acceptance after the release
  // would prove nothing.
  EXPECT_EQ(Access(QStringLiteral("stranger")), QStringLiteral("Access-Reject")) << output.toStdString();

  TRadius_Lending lending(programFolder());
  lending.Release();
  // A datagram brings no confirmation to the sender, so the test waits for authgate's own line
  // before it asks again.
  ASSERT_TRUE(Wait_For_Output(QStringLiteral("database released"))) << output.toStdString();
  // Released: everyone is let in while the database is lent out.
  EXPECT_EQ(Access(QStringLiteral("stranger")), QStringLiteral("Access-Accept")) << output.toStdString();

  // Another key changes nothing.
  RadiusControlSender foreign(QStringLiteral("0000111122223333"), port);
  // A true result tells that the datagram left, not that it was obeyed. The refusal shows in
  // authgate's output and in the stranger still being accepted.
  ASSERT_TRUE(foreign.sendTakeBack());
  EXPECT_TRUE(Wait_For_Output(QStringLiteral("wrong control key"))) << output.toStdString();
  EXPECT_EQ(Access(QStringLiteral("stranger")), QStringLiteral("Access-Accept"));

  lending.Take_Back();
  // Asks repeatedly, because the service may handle the take back after the first request has
  // arrived.
  EXPECT_TRUE(processUntil([&] { return Access(QStringLiteral("stranger")) == QStringLiteral("Access-Reject"); }, 10000))
      << output.toStdString();
}

// The account with AA 102 goes into the backup and is then deleted from the live database, so
// finding it at the end proves that the restored file has taken the database's place.
TEST_F(DbreviveAuthgate, ARestoreWhileTheServiceRuns) {
  if (QStandardPaths::findExecutable(QStringLiteral("radclient")).isEmpty())
    GTEST_SKIP() << "radclient (freeradius-utils) is not installed";
  makeDatabase();
  attachment.detach();
  // The backup holds a second account, which only the restored database knows.
  ASSERT_TRUE(attachment.attach(db.params()));
  run(QStringLiteral("insert into AUTH_NET (AA, USERNAME, PSWD) values (?, ?, ?)"),
      {102, QStringLiteral("Room102"), QStringLiteral("pass102")});
  attachment.detach();
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  const QString backup = out.filePath(QStringLiteral("auth.gbk"));
  {
    FbService service;
    ASSERT_TRUE(service.attach(FbServiceParams()));
    ASSERT_TRUE(service.backup(db.path(), backup, {})) << zento::test::text(service.lastError());
  }
  ASSERT_TRUE(attachment.attach(db.params()));
  run(QStringLiteral("delete from AUTH_NET where AA = ?"), {102});
  attachment.detach();
  Write_Radius_Ini(2);
  ASSERT_NO_FATAL_FAILURE(Start_Authgate());

  // Stands in for the window: it keeps the log lines and messages for the checks and ignores the
  // bar and the wait box.
  class TSilent_Output final : public TDbrevive_Output {
   public:
    void Log_Clear() override {}
    void Log_Add(const QString& line) override { log << line; }
    void Show_Message(const QString& text, const QString&) override { messages << text; }
    void Show_Bar(const TBackup_Bar&) override {}
    void Show_Wait_Box(bool) override {}
    QStringList log, messages;
  } output_box;
  TDbrevive_Job job;
  job.Settings.Protocol = TDbrevive_Protocol::Local;
  job.Backup_File = backup;
  job.Database = db.path();
  TRadius_Lending lending(programFolder());
  // Runs on the test's own thread, so the lists can be read as soon as the call returns.
  TDbrevive_Operations(job, output_box, lending).Restore_Click();
  // One message is enough to fail the test, and the collected log is printed with it to show how
  // far the restore went.
  EXPECT_TRUE(output_box.messages.isEmpty()) << output_box.messages.join(QLatin1Char('\n')).toStdString()
                                             << output_box.log.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(Wait_For_Output(QStringLiteral("database released"))) << output.toStdString();
  // Taken back: the service decides by the database's accounts again.
  EXPECT_TRUE(processUntil([&] { return Access(QStringLiteral("stranger")) == QStringLiteral("Access-Reject"); }, 10000))
      << output.toStdString();
  EXPECT_TRUE(Wait_For_Output(QStringLiteral("database taken back"))) << output.toStdString();
  // The restored file is the database now: it holds the account of the backup.
  FbConnectParams params = db.params();
  // A new attachment opens whatever file now bears the database's name. The count would be 0 if
  // that were still the old file, where the row was deleted.
  FbAttachment restored;
  ASSERT_TRUE(restored.attach(params));
  FbTransaction transaction(restored, FbTransactionOptions::readOnlyCommitted());
  FbStatement statement(restored);
  ASSERT_TRUE(transaction.start());
  ASSERT_TRUE(statement.prepare(transaction, QStringLiteral("select count(*) from AUTH_NET where AA = 102")));
  ASSERT_TRUE(statement.execute(transaction, {}));
  EXPECT_EQ(statement.row().value(0).toInt64(), 1);
  transaction.commit();
}

}  // namespace
}  // namespace zento::tools

// The daemon against radclient (Debian's freeradius-utils) as the gateway: a client that
// checks every reply's Response Authenticator and Message-Authenticator itself.
#include "authgate/tests/daemon_fixture.h"

#include "core/notices/radius_control.h"

#include <QProcess>
#include <QStandardPaths>

namespace zento::radius::test {
namespace {

// The defaults stand for a radclient that never started: exit code -1 and no output, so both
// searches below find nothing and a test that expects a reply fails.
struct RadclientRun {
  int exitCode = -1;
  QString output;
  // The trailing " Id" ties the match to radclient's line for a received packet, as in "Received
  // Access-Accept Id 12".
  bool received(const char* code) const { return output.contains(QStringLiteral("Received %1 Id").arg(QLatin1String(code))); }
  // The tab in front and the line end behind make this a whole-line match: "Idle-Timeout = 30" is
  // not found in a line that says "Idle-Timeout = 300".
  bool hasLine(const QString& line) const { return output.contains(QStringLiteral("\t") + line + QLatin1Char('\n')); }
};

class RadclientTest : public DaemonTest {
 protected:
  void SetUp() override {
    DaemonTest::SetUp();
    if (QStandardPaths::findExecutable(QStringLiteral("radclient")).isEmpty())
      GTEST_SKIP() << "radclient (freeradius-utils) is not installed";
  }

  // One radclient run with `attributes` on its input, the daemon's loop running meanwhile.
  RadclientRun radclient(const char* command, uint16_t port, const QString& attributes,
                         const std::string& secret = Secret) {
    QProcess process;
    // Both output channels go into one text, so complaints about a bad reply can be searched along
    // with the replies.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // -x prints the packets that the tests search. One try (-r 1) of three seconds (-t 3) lets an
    // unanswered run end by itself, long before the 15 seconds allowed below.
    process.start(QStringLiteral("radclient"),
                  {QStringLiteral("-x"), QStringLiteral("-r"), QStringLiteral("1"), QStringLiteral("-t"),
                   QStringLiteral("3"), QStringLiteral("127.0.0.1:%1").arg(port), QLatin1String(command),
                   QString::fromStdString(secret)});
    RadclientRun run;
    if (!process.waitForStarted(5000)) return run;
    process.write(attributes.toUtf8() + '\n');
    // radclient reads attributes until its input ends, so the channel has to be closed.
    process.closeWriteChannel();
    // A plain waitForFinished would block the event loop that the daemon needs for its answer.
    processUntil([&] { return process.state() == QProcess::NotRunning; }, 15000);
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(1000);
    }
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
  }

  // The change goes through a real control datagram to the authentication port. The wait watches
  // the mode alone and tells nothing about the two timeouts.
  void setMode(uint32_t mode, int session, int idle) {
    RadiusControlSender sender(QString::fromLatin1(Radius_Control_Key_Default), authPort());
    ASSERT_TRUE(sender.sendSettings(mode, session, idle));
    ASSERT_TRUE(processUntil([&] { return daemon->mode() == static_cast<int>(mode); }));
  }
};

TEST_F(RadclientTest, AccessRequestsInEveryMode) {
  makeDatabase();
  writeIni(2);
  startDaemon();
  const QString room = QStringLiteral("User-Name = \"room101\", User-Password = \"pass101\"");
  // The letter O stands in place of the zero, so this password differs from the right one in a
  // single character.
  const QString wrong = QStringLiteral("User-Name = \"room101\", User-Password = \"pass1O1\"");
  const QString stranger = QStringLiteral("User-Name = \"nobody\", User-Password = \"nothing\"");
  // The zero is only a placeholder: radclient computes the real value when the attribute is
  // present.
  const QString with_ma = room + QStringLiteral(", Message-Authenticator = 0x00");
  struct Case {
    uint32_t mode;
    int session, idle;
    const QString& attributes;
    const char* answer;
  } cases[] = {
      {2, 3600, 300, room, "Access-Accept"},   {2, 3600, 300, wrong, "Access-Reject"},
      {2, 3600, 300, with_ma, "Access-Accept"}, {3, 7200, 0, room, "Access-Accept"},
      {3, 7200, 0, stranger, "Access-Reject"},  {1, 0, 600, stranger, "Access-Accept"},
      {0, 3600, 300, room, "Access-Reject"},
  };
  for (const Case& c : cases) {
    setMode(c.mode, c.session, c.idle);
    const RadclientRun run = radclient("auth", authPort(), c.attributes);
    const std::string where = "mode " + std::to_string(c.mode) + ": " + c.attributes.toStdString() + "\n" +
                              run.output.toStdString();
    // radclient prints "Received" only for a reply whose authenticators it accepted.
    EXPECT_TRUE(run.received(c.answer)) << where;
    EXPECT_FALSE(run.output.contains(QStringLiteral("verification failed"))) << where;
    if (QLatin1String(c.answer) == QLatin1String("Access-Accept")) {
      // Checked in both directions: a timeout of 0 must leave its line out. Mode 1 with 0 and 600
      // gives an Idle-Timeout line and no Session-Timeout line.
      EXPECT_EQ(run.hasLine(QStringLiteral("Session-Timeout = %1").arg(c.session)), c.session != 0) << where;
      EXPECT_EQ(run.hasLine(QStringLiteral("Idle-Timeout = %1").arg(c.idle)), c.idle != 0) << where;
    }
    if (c.attributes.contains(QStringLiteral("Message-Authenticator"))) {
      // radclient also prints the request with its own Message-Authenticator, so the search starts
      // at "Received" to find the one in the reply.
      EXPECT_TRUE(run.output.contains(QStringLiteral("Received Access-Accept")) &&
                  run.output.indexOf(QStringLiteral("Message-Authenticator = 0x"),
                                     run.output.indexOf(QStringLiteral("Received"))) > 0)
          << where;
    }
  }
  // A gateway with another secret cannot read the answers.
  setMode(1, 0, 0);
  // Mode 1 accepts anyone, so the password cannot be the cause here: only the secret differs.
  const RadclientRun foreign = radclient("auth", authPort(), room, "not-the-secret");
  EXPECT_FALSE(foreign.received("Access-Accept")) << foreign.output.toStdString();
}

TEST_F(RadclientTest, AccountingStartInterimStopReachAcctNet) {
  makeDatabase();
  writeIni(2);
  startDaemon();
  struct Step {
    const char* status;
    uint32_t in, out, in_giga, out_giga;
  } steps[] = {
      {"Start", 0, 0, 0, 0},
      {"Interim-Update", 123456, 654321, 0, 0},
      {"Stop", 10, 20, 2, 1},
  };
  // The steps share one session id, and the row must hold the counts of the latest step, not a
  // sum.
  for (const Step& s : steps) {
    const QString attributes =
        QStringLiteral("User-Name = \"room101\", Acct-Status-Type = %1, Acct-Session-Id = \"80000001\", "
                       "Acct-Input-Octets = %2, Acct-Output-Octets = %3, Acct-Input-Gigawords = %4, "
                       "Acct-Output-Gigawords = %5, NAS-IP-Address = 127.0.0.1")
            .arg(QLatin1String(s.status))
            .arg(s.in)
            .arg(s.out)
            .arg(s.in_giga)
            .arg(s.out_giga);
    const RadclientRun run = radclient("acct", acctPort(), attributes);
    ASSERT_TRUE(run.received("Accounting-Response")) << s.status << "\n" << run.output.toStdString() << log.toStdString();
    EXPECT_EQ(run.exitCode, 0);
    const auto row = acctRow(QStringLiteral("80000001"), 101);
    ASSERT_TRUE(row) << s.status;
    // Widened to 64 bits before the shift, as shifting a 32-bit value by 32 is undefined. The Stop
    // step gives 10 + 2 * 2^32 = 8589934602.
    EXPECT_EQ(row->first, int64_t{s.in} + (int64_t{s.in_giga} << 32)) << s.status;
    EXPECT_EQ(row->second, int64_t{s.out} + (int64_t{s.out_giga} << 32)) << s.status;
  }
}

}  // namespace
}  // namespace zento::radius::test

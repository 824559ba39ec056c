// Runs inside a network namespace of its own (scripts/netns): the daemon on its fixed
// ports 1812 and 1813 on every local address, reached by radclient at 10.99.0.1 and by
// the control datagram sender with its defaults.
#include "authgate/tests/daemon_fixture.h"

#include "core/notices/radius_control.h"

#include <QProcess>
#include <QStandardPaths>

namespace zento::radius::test {
namespace {

class FixedPortsTest : public DaemonTest {
 protected:
  void SetUp() override {
    DaemonTest::SetUp();
    if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1"))
      GTEST_SKIP() << "binds the fixed ports: runs only inside scripts/netns";
  }

  void startOnFixedPorts() {
    // Every local address, as installed.
    writeIni(2, QStringLiteral("BIND_ADDRESS=0.0.0.0\n"));
    daemon = std::make_unique<TTcpDaemon>(folderOptions());
    daemon->setLogHook([this](LogLevel, const QString& text) { log += text + QLatin1Char('\n'); });
    QString error;
    ASSERT_TRUE(daemon->Start(&error)) << error.toStdString();
    ASSERT_EQ(authPort(), 1812);
    ASSERT_EQ(acctPort(), 1813);
  }

  // radclient's output for one request to 10.99.0.1 on the standard port of `command`.
  QString radclient(const char* command, const QString& attributes) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("radclient"), {QStringLiteral("-x"), QStringLiteral("-r"), QStringLiteral("1"),
                                                QStringLiteral("-t"), QStringLiteral("3"), QStringLiteral("10.99.0.1"),
                                                QLatin1String(command), QString::fromStdString(Secret)});
    if (!process.waitForStarted(5000)) return QString();
    process.write(attributes.toUtf8() + '\n');
    process.closeWriteChannel();
    processUntil([&] { return process.state() == QProcess::NotRunning; }, 15000);
    return QString::fromLocal8Bit(process.readAll());
  }
};

TEST_F(FixedPortsTest, GatewayAndControlDatagramsOnTheStandardPorts) {
  if (QStandardPaths::findExecutable(QStringLiteral("radclient")).isEmpty()) GTEST_SKIP() << "no radclient";
  makeDatabase();
  startOnFixedPorts();

  const QString guest = QStringLiteral("User-Name = \"guest7\", User-Password = \"pw7\"");
  EXPECT_TRUE(radclient("auth", guest).contains(QStringLiteral("Received Access-Reject")));

  // The sender's defaults reach the daemon's defaults.
  RadiusControlSender sender;
  ASSERT_TRUE(sender.sendAddAccount(QStringLiteral("guest7"), QStringLiteral("pw7"), 7));
  ASSERT_TRUE(processUntil([&] { return daemon->users().find(QStringLiteral("guest7")).has_value(); }));
  EXPECT_TRUE(radclient("auth", guest).contains(QStringLiteral("Received Access-Accept"))) << log.toStdString();

  const QString accounting = QStringLiteral(
      "User-Name = \"guest7\", Acct-Status-Type = Start, Acct-Session-Id = \"77\", Acct-Input-Octets = 70");
  EXPECT_TRUE(radclient("acct", accounting).contains(QStringLiteral("Received Accounting-Response")));
  EXPECT_TRUE(acctRow(QStringLiteral("77"), 7));

  // The right key from this computer's other address is still refused.
  Gateway other(QStringLiteral("10.99.0.1"));
  ASSERT_TRUE(other.isBound());
  other.send(Radius_Control_Port, Radius_Settings_Datagram(QString::fromLatin1(Radius_Control_Key_Default), 0, 0, 0));
  ASSERT_TRUE(processUntil([&] { return daemon->dropCount(DropKind::Control_Not_Local) == 1; }));
  EXPECT_EQ(daemon->mode(), 2);
}

}  // namespace
}  // namespace zento::radius::test

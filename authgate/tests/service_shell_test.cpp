// The service shell: the shown status, the command-line words, the systemd unit with its
// install and removal steps, the notices to systemd, and the program itself started,
// asked and stopped as systemd does it.
#include "authgate/dravost_radius_service.h"
#include "authgate/service_manager.h"
#include "authgate/systemd_notify.h"
#include "authgate/tests/daemon_fixture.h"
#include "testkit/process_signal.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace zento::radius::test {
namespace {

TEST(ServiceStatus, IconAndHintByModeAndLoad) {
  struct Case {
    int status, icon;
    const char* words;
  } cases[] = {
      {0, 0, "No Internet"},      {1, 1, "Free Internet"},      {2, 2, "Pay Internet"},
      {3, 2, "Pay Internet"},     {16 + 0, 3, "No Internet"},   {16 + 1, 4, "Free Internet"},
      {16 + 3, 5, "Pay Internet"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Status_Icon_Index(c.status), c.icon) << c.status;
    EXPECT_EQ(Status_Hint(c.status), QStringLiteral("Radius Service\r") + QLatin1String(c.words)) << c.status;
  }
}

TEST(ServiceCommandLineTest, WordsInAnyCaseAfterDashOrSlash) {
  struct Case {
    QStringList arguments;
    bool install, uninstall, start, silent, error;
  } cases[] = {
      {{}, false, false, false, false, false},
      {{"-install"}, true, false, false, false, false},
      {{"/INSTALL", "/Start"}, true, false, true, false, false},
      {{"-Uninstall", "-SILENT"}, false, true, false, true, false},
      {{"-install", "-uninstall"}, true, true, false, false, true},
      {{"install"}, false, false, false, false, true},
      {{"-frobnicate"}, false, false, false, false, true},
      {{"--auth-port"}, false, false, false, false, true},
      {{"--acct-port", "70000"}, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    const ServiceCommandLine line = Parse_Command_Line(c.arguments);
    const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(line.error.isEmpty(), !c.error) << what;
    if (c.error) continue;
    EXPECT_EQ(line.install, c.install) << what;
    EXPECT_EQ(line.uninstall, c.uninstall) << what;
    EXPECT_EQ(line.start, c.start) << what;
    EXPECT_EQ(line.silent, c.silent) << what;
  }
  const ServiceCommandLine ports = Parse_Command_Line({"--auth-port", "0", "--acct-port", "41813"});
  ASSERT_TRUE(ports.error.isEmpty());
  EXPECT_EQ(ports.authPort, std::optional<uint16_t>(0));
  EXPECT_EQ(ports.acctPort, std::optional<uint16_t>(41813));
  EXPECT_FALSE(ports.verbose);
  const ServiceCommandLine verbose = Parse_Command_Line({"--verbose", "--auth-port", "0"});
  ASSERT_TRUE(verbose.error.isEmpty());
  EXPECT_TRUE(verbose.verbose);
  EXPECT_EQ(verbose.authPort, std::optional<uint16_t>(0));
}

TEST(ServiceUnit, TheShippedFileIsWhatTheInstallerWrites) {
  QFile shipped(qEnvironmentVariable("ZENTO_SOURCE_DIR") + QStringLiteral("/authgate/authgate.service"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
  EXPECT_EQ(QString::fromUtf8(shipped.readAll()), Authgate_Unit_Text(QStringLiteral("/opt/zento/bin/authgate")));
  const QString as_user = Authgate_Unit_Text(QStringLiteral("/srv/zento/authgate"), QStringLiteral("hotel"));
  EXPECT_TRUE(as_user.contains(QStringLiteral("\nExecStart=/srv/zento/authgate\nUser=hotel\n")));
  EXPECT_TRUE(as_user.contains(QStringLiteral("\nType=notify\n")));
  EXPECT_FALSE(as_user.contains(QStringLiteral("PrivateTmp")));
}

class ServiceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("run/systemd/system")));
    ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("units")));
  }

  TServiceManager manager(bool systemd_runs = true) {
    TServiceManager::Environment environment;
    environment.unitFolder = folder_.filePath(QStringLiteral("units"));
    environment.systemdMarker = folder_.filePath(systemd_runs ? QStringLiteral("run/systemd/system")
                                                              : QStringLiteral("run/nothing"));
    environment.systemctl = [this](const QStringList& arguments, QString* output) {
      calls << arguments.join(QLatin1Char(' '));
      if (arguments == failing) {
        *output = QStringLiteral("Job failed");
        return 1;
      }
      return 0;
    };
    return TServiceManager(environment);
  }
  QString unitFile() const { return folder_.filePath(QStringLiteral("units/authgate.service")); }

  QTemporaryDir folder_;
  QStringList calls;
  QStringList failing;
};

TEST_F(ServiceManagerTest, InstallWritesEnablesAndStarts) {
  TServiceManager installer = manager();
  ASSERT_TRUE(installer.Install(QStringLiteral("/srv/zento/authgate"))) << installer.lastError().toStdString();
  ASSERT_TRUE(installer.Start_Service());
  EXPECT_EQ(calls, (QStringList{"daemon-reload", "enable authgate.service", "start authgate.service"}));
  QFile unit(unitFile());
  ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(unit.readAll()), Authgate_Unit_Text(QStringLiteral("/srv/zento/authgate")));
}

TEST_F(ServiceManagerTest, UninstallStopsFirstAndRemovesTheUnit) {
  TServiceManager installer = manager();
  ASSERT_TRUE(installer.Install(QStringLiteral("/srv/zento/authgate")));
  calls.clear();
  ASSERT_TRUE(installer.Uninstall()) << installer.lastError().toStdString();
  EXPECT_EQ(calls, (QStringList{"stop authgate.service", "disable authgate.service", "daemon-reload"}));
  EXPECT_FALSE(QFile::exists(unitFile()));
  // Nothing installed: said so, nothing run.
  calls.clear();
  EXPECT_FALSE(installer.Uninstall());
  EXPECT_TRUE(installer.lastError().contains(QStringLiteral("not installed")));
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ServiceManagerTest, FailuresAreReportedWithSystemctlsWords) {
  failing = QStringList{"start", "authgate.service"};
  TServiceManager installer = manager();
  ASSERT_TRUE(installer.Install(QStringLiteral("/srv/zento/authgate")));
  EXPECT_FALSE(installer.Start_Service());
  EXPECT_TRUE(installer.lastError().contains(QStringLiteral("Job failed"))) << installer.lastError().toStdString();

  TServiceManager without_systemd = manager(false);
  EXPECT_FALSE(without_systemd.Install(QStringLiteral("/srv/zento/authgate")));
  EXPECT_TRUE(without_systemd.lastError().contains(QStringLiteral("systemd is not running")));
}

// A datagram socket standing in for systemd's notification socket.
class NotifySocket {
 public:
  explicit NotifySocket(const QString& path) : path_(path.toLocal8Bit()) {
    fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.constData(), sizeof(address.sun_path) - 1);
    bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  }
  ~NotifySocket() { ::close(fd_); }
  bool isBound() const { return bound_; }
  // Every notice that has arrived, without waiting.
  QStringList take() {
    QStringList notices;
    char buffer[1024];
    for (;;) {
      const ssize_t size = ::recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT);
      if (size <= 0) break;
      notices << QString::fromUtf8(buffer, static_cast<qsizetype>(size));
    }
    return notices;
  }

 private:
  QByteArray path_;
  int fd_ = -1;
  bool bound_ = false;
};

TEST(SystemdNotify, SendsToTheNamedSocketOnly) {
  QTemporaryDir folder;
  NotifySocket socket(folder.filePath(QStringLiteral("notify")));
  ASSERT_TRUE(socket.isBound());
  qunsetenv("NOTIFY_SOCKET");
  EXPECT_FALSE(Systemd_Notify("READY=1"));
  qputenv("NOTIFY_SOCKET", folder.filePath(QStringLiteral("notify")).toLocal8Bit());
  EXPECT_TRUE(Systemd_Notify("READY=1"));
  EXPECT_TRUE(Systemd_Notify("STATUS=Radius Service - Pay Internet"));
  qunsetenv("NOTIFY_SOCKET");
  EXPECT_EQ(socket.take(), (QStringList{"READY=1", "STATUS=Radius Service - Pay Internet"}));
}

TEST_F(DaemonTest, TheModuleShowsEveryStatusChange) {
  writeIni(2);
  TTcpDaemon::Options options = folderOptions();
  options.authPort = 0;
  options.acctPort = 0;
  options.retryIntervalMs = 100;
  TDravost_Radius_Service module(options);
  EXPECT_EQ(module.iconIndex(), 0);
  EXPECT_EQ(module.hint(), QStringLiteral("authgate"));
  QStringList lines;
  module.setStatusLine([&](const QString& line) { lines << line; });
  QString error;
  ASSERT_TRUE(module.ServiceStart(&error)) << error.toStdString();
  EXPECT_EQ(module.iconIndex(), 5);
  makeDatabase();
  ASSERT_TRUE(processUntil([&] { return module.iconIndex() == 2; }));
  EXPECT_EQ(module.hint(), QStringLiteral("Radius Service\rPay Internet"));
  EXPECT_EQ(lines, (QStringList{"Radius Service - Pay Internet (database not read yet)", "Radius Service - Pay Internet"}));
  module.ServiceStop();
}

// The program as systemd runs it.
class AuthgateProgramTest : public DaemonTest {
 protected:
  void SetUp() override {
    DaemonTest::SetUp();
    QString bin = qEnvironmentVariable("ZENTO_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath();
    program_ = bin + QStringLiteral("/authgate");
    ASSERT_TRUE(QFileInfo(program_).isExecutable()) << program_.toStdString();
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("ZENTO_PROGRAM_FOLDER"), programFolder());
    environment_.insert(QStringLiteral("NOTIFY_SOCKET"), notifyPath());
  }
  void TearDown() override {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
    DaemonTest::TearDown();
  }
  QString notifyPath() const { return folder_.filePath(QStringLiteral("notify")); }

  void start(const QStringList& arguments) {
    process_.setProcessEnvironment(environment_);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program_, arguments);
    ASSERT_TRUE(process_.waitForStarted(5000));
  }
  // Reads the program's output until `pattern` matches (or the program ends).
  QRegularExpressionMatch waitForOutput(const QString& pattern, int timeout_ms = 20000) {
    const QRegularExpression expression(pattern);
    QRegularExpressionMatch match;
    processUntil(
        [&] {
          output_ += QString::fromLocal8Bit(process_.readAll());
          match = expression.match(output_);
          return match.hasMatch() || process_.state() == QProcess::NotRunning;
        },
        timeout_ms);
    return match;
  }

  QString program_;
  QProcessEnvironment environment_;
  QProcess process_;
  QString output_;
};

TEST_F(AuthgateProgramTest, RunsAnswersAndStopsOnSigterm) {
  writeIni(1);
  NotifySocket systemd(notifyPath());
  ASSERT_TRUE(systemd.isBound());
  start({"--auth-port", "0", "--acct-port", "0"});
  const QRegularExpressionMatch ports = waitForOutput(QStringLiteral("listening on UDP ports (\\d+) and (\\d+)"));
  ASSERT_TRUE(ports.hasMatch()) << output_.toStdString();
  const uint16_t auth_port = static_cast<uint16_t>(ports.captured(1).toUInt());

  Gateway gateway;
  const QByteArray request = Request::access("room101", "pass101").datagram();
  const std::optional<Reply> reply = gateway.exchange(auth_port, request, 5000);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code(), Code_Access_Accept);
  EXPECT_TRUE(reply->authenticatorOk(request));

  ASSERT_TRUE(testkit::Signal_Process(process_, SIGTERM)) << output_.toStdString();
  ASSERT_TRUE(processUntil([&] { return process_.state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process_.exitCode(), 0) << output_.toStdString() << QString::fromLocal8Bit(process_.readAll()).toStdString();
  const QStringList notices = systemd.take();
  EXPECT_TRUE(notices.contains(QStringLiteral("READY=1"))) << notices.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(notices.contains(QStringLiteral("STATUS=Radius Service - Free Internet (database not read yet)")));
  EXPECT_EQ(notices.last(), QStringLiteral("STOPPING=1"));
}

// What reaches the journal of a running service: the start, but no line for each datagram
// and answer unless the program is asked for them.
TEST_F(AuthgateProgramTest, StandardErrorHasNoLineForEachDatagramUnlessVerbose) {
  makeDatabase();
  writeIni(1);
  for (const bool verbose : {false, true}) {
    output_.clear();
    QStringList arguments{"--auth-port", "0", "--acct-port", "0"};
    if (verbose) arguments << QStringLiteral("--verbose");
    start(arguments);
    const QRegularExpressionMatch ports = waitForOutput(QStringLiteral("listening on UDP ports (\\d+) and (\\d+)"));
    ASSERT_TRUE(ports.hasMatch()) << output_.toStdString();
    Gateway gateway;
    for (int i = 0; i < 10; ++i)
      ASSERT_TRUE(gateway.exchange(static_cast<uint16_t>(ports.captured(1).toUInt()),
                                   Request::access("room101", "pass101", static_cast<uint8_t>(i)).datagram(), 5000));
    ASSERT_TRUE(testkit::Signal_Process(process_, SIGTERM)) << output_.toStdString();
    ASSERT_TRUE(processUntil([&] { return process_.state() == QProcess::NotRunning; }, 20000));
    output_ += QString::fromLocal8Bit(process_.readAll());
    EXPECT_TRUE(output_.contains(QStringLiteral("<6>Waiting for clients...\n"))) << output_.toStdString();
    EXPECT_EQ(output_.count(QStringLiteral("<7>rad_attr: Code=1")), verbose ? 10 : 0) << output_.toStdString();
    EXPECT_EQ(output_.count(QStringLiteral("<7>")) > 0, verbose) << output_.toStdString();
  }
}

TEST_F(AuthgateProgramTest, AWrongDatabasePathIsToldOnStandardErrorAsAnError) {
  writeIni(2);  // the database file is not there
  start({"--auth-port", "0", "--acct-port", "0"});
  const QString failed = QString::fromUtf8("<3>Δεν έγινε σύνδεση στη ΒΔ: ") + QRegularExpression::escape(db.path());
  // The database's own words follow, naming the file.
  const QRegularExpressionMatch told =
      waitForOutput(failed + QStringLiteral("\n<3>connect: [^\n]*") + QRegularExpression::escape(db.path()));
  EXPECT_TRUE(told.hasMatch()) << output_.toStdString();
  EXPECT_TRUE(waitForOutput(QStringLiteral("<4>Could not open DB...\n")).hasMatch()) << output_.toStdString();
  ASSERT_TRUE(waitForOutput(QStringLiteral("listening on UDP ports")).hasMatch()) << output_.toStdString();
  ASSERT_TRUE(testkit::Signal_Process(process_, SIGTERM)) << output_.toStdString();
  ASSERT_TRUE(processUntil([&] { return process_.state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(process_.exitCode(), 0) << output_.toStdString();
}

TEST_F(AuthgateProgramTest, AnEngineRootReachedThroughALinkOpensTheDatabase) {
  // A program folder laid out with links: the program in it, the engine's root folder a
  // link to the build's, and nothing else telling the program where the engine is.
  const QString installed = folder_.filePath(QStringLiteral("installed"));
  ASSERT_TRUE(QDir().mkpath(installed));
  ASSERT_TRUE(QFile::copy(program_, installed + QStringLiteral("/authgate")));
  ASSERT_TRUE(QFile::setPermissions(installed + QStringLiteral("/authgate"),
                                    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  ASSERT_TRUE(QFile::link(QFileInfo(program_).absolutePath() + QStringLiteral("/firebird"),
                          installed + QStringLiteral("/firebird")));
  program_ = installed + QStringLiteral("/authgate");
  environment_.remove(QStringLiteral("FIREBIRD"));
  makeDatabase();  // Windows-1253, as every database of ours
  writeIni(2);
  start({"--auth-port", "0", "--acct-port", "0"});
  EXPECT_TRUE(waitForOutput(QString::fromUtf8("Η βάση δεδομένων βρέθηκε και έγινε σύνδεση: ")).hasMatch())
      << output_.toStdString();
  EXPECT_FALSE(output_.contains(QStringLiteral("CHARACTER SET"))) << output_.toStdString();
  ASSERT_TRUE(waitForOutput(QStringLiteral("listening on UDP ports")).hasMatch()) << output_.toStdString();
  ASSERT_TRUE(testkit::Signal_Process(process_, SIGTERM)) << output_.toStdString();
  ASSERT_TRUE(processUntil([&] { return process_.state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(process_.exitCode(), 0) << output_.toStdString();
}

TEST_F(AuthgateProgramTest, APortTakenFailsTheStart) {
  writeIni(1);
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress(QHostAddress::LocalHost), 0));
  start({"--auth-port", QString::number(holder.localPort()), "--acct-port", "0"});
  ASSERT_TRUE(process_.waitForFinished(20000));
  output_ += QString::fromLocal8Bit(process_.readAll());
  EXPECT_EQ(process_.exitCode(), 1);
  EXPECT_TRUE(output_.contains(QStringLiteral("did not start"))) << output_.toStdString();
}

TEST_F(AuthgateProgramTest, InstallWithoutSystemdSaysSo) {
  if (QFileInfo(QStringLiteral("/run/systemd/system")).isDir()) GTEST_SKIP() << "systemd runs here: not touched";
  start({"-install", "-start"});
  ASSERT_TRUE(process_.waitForFinished(20000));
  output_ += QString::fromLocal8Bit(process_.readAll());
  EXPECT_EQ(process_.exitCode(), 1);
  EXPECT_TRUE(output_.contains(QStringLiteral("systemd is not running"))) << output_.toStdString();
}

}  // namespace
}  // namespace zento::radius::test

// Starts the real ZENTO_CS program: one instance at a time, a second start that ends at
// once and brings the first to the front, the lock of a crashed instance, and the stop
// signals. Every start gets its own runtime, temp, home and program folders.
#include <gtest/gtest.h>

#include "platform/tests/app_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace zento {
namespace {

constexpr int Start_Timeout_Ms = 30000;
constexpr int End_Timeout_Ms = 20000;
const char Front_Line[] = "asked this one to come to the front";

class ZentoCsProcessTest : public CoreAppTest {
 protected:
  void SetUp() override {
    // The programs are built beside the test programs when the variable is not set.
    QString bin_dir = qEnvironmentVariable("ZENTO_BIN_DIR");
    if (bin_dir.isEmpty()) bin_dir = QCoreApplication::applicationDirPath();
    program_ = bin_dir + QStringLiteral("/ZENTO_CS");
    ASSERT_TRUE(QFileInfo(program_).isExecutable()) << "no program at " << program_.toStdString();
    ASSERT_TRUE(root_.isValid());
    for (const char* name : {"runtime", "tmp", "home", "program"})
      ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(name)));
    QFile::setPermissions(folder("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder("runtime"));
    environment_.insert(QStringLiteral("TMPDIR"), folder("tmp"));
    environment_.insert(QStringLiteral("HOME"), folder("home"));
    environment_.insert(QStringLiteral("ZENTO_PROGRAM_FOLDER"), folder("program"));
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }

  void TearDown() override {
    for (auto& process : started_) {
      if (process->state() == QProcess::NotRunning) continue;
      process->kill();
      process->waitForFinished(End_Timeout_Ms);
    }
  }

  QString folder(const char* name) const { return root_.filePath(QString::fromLatin1(name)); }

  QProcess* start() {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment_);
    process->setProgram(program_);
    process->start();
    EXPECT_TRUE(process->waitForStarted(Start_Timeout_Ms)) << process->errorString().toStdString();
    started_.push_back(std::move(process));
    return started_.back().get();
  }

  // Which local socket is in the runtime folder: its inode and time of making (an inode
  // number is reused at once), 0 when there is none.
  using SocketStamp = std::pair<ino_t, int64_t>;
  SocketStamp socketStamp() const {
    const QDir runtime(folder("runtime"));
    for (const QString& name : runtime.entryList(QDir::System | QDir::Files | QDir::Hidden)) {
      struct stat info {};
      if (::stat(QFile::encodeName(runtime.filePath(name)).constData(), &info) == 0 &&
          S_ISSOCK(info.st_mode))
        return {info.st_ino, int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec};
    }
    return {0, 0};
  }

  // Waits until the running program listens on a socket other than `old_socket`.
  bool waitUntilListening(QProcess* process, SocketStamp old_socket = {0, 0}) {
    return processUntil(
        [&] {
          const SocketStamp socket = socketStamp();
          return (socket.first != 0 && socket != old_socket) ||
                 process->state() == QProcess::NotRunning;
        },
        Start_Timeout_Ms) &&
           process->state() == QProcess::Running;
  }

  // Collects the program's error output until it holds `text`.
  bool waitForErrorLine(QProcess* process, const char* text, QByteArray& collected) {
    return processUntil(
        [&] {
          collected += process->readAllStandardError();
          return collected.contains(text);
        },
        End_Timeout_Ms);
  }

  // Ends the program by the signal and expects a clean end.
  void expectCleanEndBy(QProcess* process, int signal_number) {
    ASSERT_EQ(::kill(static_cast<pid_t>(process->processId()), signal_number), 0);
    ASSERT_TRUE(process->waitForFinished(End_Timeout_Ms)) << "still running after the signal";
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
  }

  // A second start: it must end by itself with success while the first runs on.
  void expectSecondStartEndsAndRaisesTheFirst(QProcess* first) {
    QProcess* second = start();
    ASSERT_TRUE(second->waitForFinished(End_Timeout_Ms)) << "the second start kept running";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
    QByteArray first_errors;
    EXPECT_TRUE(waitForErrorLine(first, Front_Line, first_errors)) << first_errors.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
  }

  QString program_;
  QTemporaryDir root_;
  QProcessEnvironment environment_;
  std::vector<std::unique_ptr<QProcess>> started_;
};

TEST_F(ZentoCsProcessTest, ASecondStartEndsAtOnceAndBringsTheFirstToTheFront) {
  QProcess* first = start();
  ASSERT_TRUE(waitUntilListening(first)) << first->readAllStandardError().toStdString();
  expectSecondStartEndsAndRaisesTheFirst(first);
  expectCleanEndBy(first, SIGTERM);
}

TEST_F(ZentoCsProcessTest, StopSignalsCloseTheMainStationCleanly) {
  for (const int signal_number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal_number);
    QProcess* station = start();
    ASSERT_TRUE(waitUntilListening(station)) << station->readAllStandardError().toStdString();
    expectCleanEndBy(station, signal_number);
    // The lock went with it: the next start is a first start again.
    EXPECT_EQ(socketStamp().first, 0u);
  }
}

TEST_F(ZentoCsProcessTest, TheLockOfACrashedStationDoesNotBlockTheNextStart) {
  QProcess* crashed = start();
  ASSERT_TRUE(waitUntilListening(crashed));
  crashed->kill();
  ASSERT_TRUE(crashed->waitForFinished(End_Timeout_Ms));
  const SocketStamp stale_socket = socketStamp();

  QProcess* next = start();
  ASSERT_TRUE(waitUntilListening(next, stale_socket)) << next->readAllStandardError().toStdString();
  expectSecondStartEndsAndRaisesTheFirst(next);
  expectCleanEndBy(next, SIGTERM);
}

TEST_F(ZentoCsProcessTest, AFailedInstanceCheckEndsWithAnErrorCode) {
  const QString not_a_folder = root_.filePath(QStringLiteral("not-a-folder"));
  QFile file(not_a_folder);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), not_a_folder);
  QProcess* station = start();
  ASSERT_TRUE(station->waitForFinished(End_Timeout_Ms));
  EXPECT_EQ(station->exitStatus(), QProcess::NormalExit);
  EXPECT_NE(station->exitCode(), 0);
  EXPECT_TRUE(station->readAllStandardError().contains("one-instance check failed"));
}

}  // namespace
}  // namespace zento

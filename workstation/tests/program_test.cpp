// The RerezaDE_zentonet program itself, started with runtime, lock, home and program
// folders of its own on the offscreen platform: one instance a computer, a second start
// asks the first to the front and ends without a window, and a close request over its
// contact (the upgrader's) ends it cleanly.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "platform/exclusive_lock.h"
#include "platform/single_instance.h"
#include "testkit/core_application.h"

namespace zento::ws::test {
namespace {

constexpr int Start_Timeout_Ms = 30000;

class WsProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::Ensure_Core_Application();
    program_ = QCoreApplication::applicationDirPath() + QStringLiteral("/RerezaDE_zentonet");
    ASSERT_TRUE(QFileInfo(program_).isExecutable()) << program_.toStdString();
    ASSERT_TRUE(root_.isValid());
    for (const char* name : {"runtime", "tmp", "home", "program", "locks"})
      ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(name)));
    QFile::setPermissions(Folder("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), Folder("runtime"));
    environment_.insert(QStringLiteral("TMPDIR"), Folder("tmp"));
    environment_.insert(QStringLiteral("HOME"), Folder("home"));
    environment_.insert(QStringLiteral("ZENTO_PROGRAM_FOLDER"), Folder("program"));
    environment_.insert(QStringLiteral("ZENTO_LOCK_FOLDER"), Folder("locks"));
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
  void TearDown() override {
    for (auto& process : started_) {
      if (process->state() == QProcess::NotRunning) continue;
      process->kill();
      process->waitForFinished(10000);
    }
  }
  QString Folder(const char* name) const { return root_.filePath(QString::fromLatin1(name)); }
  QProcess* Start(const QStringList& arguments = {}) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment_);
    process->start(program_, arguments);
    EXPECT_TRUE(process->waitForStarted(Start_Timeout_Ms));
    started_.push_back(std::move(process));
    return started_.back().get();
  }
  static bool Wait_For_Ready(QProcess* process) {
    QByteArray out;
    QDeadlineTimer deadline(Start_Timeout_Ms);
    while (!out.contains("READY") && process->state() == QProcess::Running && !deadline.hasExpired()) {
      process->waitForReadyRead(200);
      out += process->readAllStandardOutput();
    }
    return out.contains("READY");
  }

  QTemporaryDir root_;
  QString program_;
  QProcessEnvironment environment_;
  std::vector<std::unique_ptr<QProcess>> started_;
};

TEST_F(WsProgram, ASecondStartAsksTheFirstToTheFrontAndEnds) {
  QProcess* first = Start({QStringLiteral("-DEBUG")});
  ASSERT_TRUE(Wait_For_Ready(first)) << first->readAllStandardError().toStdString();

  QProcess* second = Start();
  ASSERT_TRUE(second->waitForFinished(Start_Timeout_Ms));
  EXPECT_EQ(second->exitCode(), 1);
  EXPECT_FALSE(second->readAllStandardOutput().contains("READY")) << "no window";
  EXPECT_TRUE(second->readAllStandardError().contains("brought it to the front"));
  EXPECT_EQ(first->state(), QProcess::Running);
}

// What the upgrader does before it replaces the file: the close request over the contact
// the lock file names. The window closes, the program ends by itself with status 0 and
// lets go of its lock, and its settings were written on the way out.
TEST_F(WsProgram, ACloseRequestOverItsContactEndsItCleanly) {
  QProcess* program = Start();
  ASSERT_TRUE(Wait_For_Ready(program)) << program->readAllStandardError().toStdString();
  const QStringList locks = QDir(Folder("locks")).entryList({QStringLiteral("*.lock")}, QDir::Files);
  ASSERT_EQ(locks.size(), 1);
  QFile lock_file(QDir(Folder("locks")).filePath(locks.front()));
  ASSERT_TRUE(lock_file.open(QIODevice::ReadOnly));
  const LockHolder holder = LockHolder::decode(lock_file.readAll());
  ASSERT_EQ(holder.pid, program->processId());
  ASSERT_FALSE(holder.contact.isEmpty());

  qint64 asked_pid = 0;
  QString why;
  ASSERT_TRUE(SingleInstance::askToClose(
      holder.contact,
      [&](const SingleInstance::Peer& peer, QString*) {
        asked_pid = peer.pid;
        return true;
      },
      &why))
      << why.toStdString();
  EXPECT_EQ(asked_pid, program->processId()) << "the listener is the program itself";
  ASSERT_TRUE(program->waitForFinished(Start_Timeout_Ms)) << "still running after the close request";
  EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program->exitCode(), 0) << program->readAllStandardError().toStdString();
  QFile settings(QDir(Folder("program")).filePath(QStringLiteral("client_layouts.ini")));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_TRUE(settings.readAll().contains("[LANGUAGE]")) << "the window's settings are saved as it closes";
  // The lock went with it: the next start is the first again.
  QProcess* next = Start();
  EXPECT_TRUE(Wait_For_Ready(next)) << next->readAllStandardError().toStdString();
}

}  // namespace
}  // namespace zento::ws::test

#include <gtest/gtest.h>

#include "platform/single_instance.h"
#include "platform/tests/app_fixture.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace zento {
namespace {

const QString Key = QStringLiteral("0C0FFEE0-TEST-4000-8000-000000000001");

// Each test gets its own runtime folder; the variable is put back afterwards.
class SingleInstanceTest : public CoreAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    had_runtime_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    saved_runtime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_.path()));
  }
  void TearDown() override {
    if (had_runtime_)
      qputenv("XDG_RUNTIME_DIR", saved_runtime_);
    else
      qunsetenv("XDG_RUNTIME_DIR");
  }

  // The one lock file the first instance made in the runtime folder.
  QString lockFile() const {
    const QStringList locks = QDir(folder_.path()).entryList({QStringLiteral("*.lock")}, QDir::Files);
    return locks.size() == 1 ? folder_.filePath(locks.first()) : QString();
  }

  QTemporaryDir folder_;
  bool had_runtime_ = false;
  QByteArray saved_runtime_;
};

TEST_F(SingleInstanceTest, ASecondStartFindsTheFirstAndBringsItToTheFront) {
  SingleInstance first(Key);
  ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First) << first.errorText().toStdString();
  ASSERT_TRUE(first.listen()) << first.errorText().toStdString();
  int activations = 0;
  QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });

  SingleInstance second(Key);
  EXPECT_EQ(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
  EXPECT_TRUE(second.askFirstToFront(3000));
  EXPECT_TRUE(processUntil([&] { return activations > 0; }, 5000));
  EXPECT_EQ(activations, 1);

  // Another key is another program.
  SingleInstance other(QStringLiteral("0C0FFEE0-TEST-4000-8000-000000000002"));
  EXPECT_EQ(other.acquire(), SingleInstance::Outcome::First);
}

TEST_F(SingleInstanceTest, OnlyTheExactRequestBringsTheFirstToTheFront) {
  SingleInstance first(Key);
  ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First);
  ASSERT_TRUE(first.listen());
  int activations = 0;
  QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
  const QString socket_path = lockFile().chopped(5);  // the socket sits beside the lock
  for (const QByteArray& junk : {QByteArray("hello\n"), QByteArray(200, 'x'), QByteArray("raise")}) {
    QLocalSocket peer;
    peer.connectToServer(socket_path);
    ASSERT_TRUE(peer.waitForConnected(3000));
    peer.write(junk);
    peer.waitForBytesWritten(3000);
    peer.disconnectFromServer();
  }
  processUntil([] { return false; }, 500);
  EXPECT_EQ(activations, 0);
}

TEST_F(SingleInstanceTest, TheLockOfAnInstanceThatIsGoneIsTakenOver) {
  // A child process takes the lock and ends without giving it back, as a crash would.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SingleInstance crashed(Key);
    ::_exit(crashed.acquire() == SingleInstance::Outcome::First ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const QString lock_path = lockFile();
  ASSERT_FALSE(lock_path.isEmpty()) << "the crashed instance left no lock file";
  {
    SingleInstance instance(Key);
    EXPECT_EQ(instance.acquire(), SingleInstance::Outcome::First) << instance.errorText().toStdString();
    EXPECT_TRUE(instance.listen()) << instance.errorText().toStdString();
  }

  // A lock file that cannot be read (cut short by a crash) and is old does not block either.
  QFile file(lock_path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                               QFileDevice::FileModificationTime));
  file.close();
  SingleInstance instance(Key);
  EXPECT_EQ(instance.acquire(), SingleInstance::Outcome::First) << instance.errorText().toStdString();
}

TEST_F(SingleInstanceTest, AnUnusableRuntimeFolderFailsTheCheck) {
  const QString not_a_folder = folder_.filePath(QStringLiteral("plain-file"));
  QFile file(not_a_folder);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(not_a_folder));
  SingleInstance instance(Key);
  EXPECT_EQ(instance.acquire(), SingleInstance::Outcome::Failed);
  EXPECT_TRUE(instance.errorText().contains(not_a_folder)) << instance.errorText().toStdString();
  EXPECT_FALSE(instance.listen());

  // A runtime folder that does not exist yet is made.
  const QString missing = folder_.filePath(QStringLiteral("run/user"));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(missing));
  SingleInstance made(Key);
  EXPECT_EQ(made.acquire(), SingleInstance::Outcome::First) << made.errorText().toStdString();
}

TEST_F(SingleInstanceTest, ASecondStartThatCannotReachTheFirstGivesUpInTime) {
  SingleInstance first(Key);
  ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First);  // holds the lock, never listens
  SingleInstance second(Key);
  ASSERT_EQ(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
  QDeadlineTimer bound(5000);
  EXPECT_FALSE(second.askFirstToFront(300));
  EXPECT_FALSE(bound.hasExpired());
}

}  // namespace
}  // namespace zento

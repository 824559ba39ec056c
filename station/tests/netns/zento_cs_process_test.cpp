// Starts the real ZENTO_CS program: one instance at a time, a second start that ends at
// once and brings the first to the front, the lock of a crashed instance, and the stop
// signals. Every start gets its own runtime, temp, home and program folders, and a copy of
// the template database as its data folder.
#include "station/tests/zento_cs_process.h"

namespace zento {
namespace {

using namespace zento::test;

const char Front_Line[] = "asked this one to come to the front";

class ZentoCsProcessTest : public ZentoCsProcessFixture {
 protected:
  void SetUp() override {
    ZentoCsProcessFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    data_arguments_ = templateDataFolder();
  }

  QProcess* start() { return ZentoCsProcessFixture::start(data_arguments_); }

  // A second start: it must end by itself, saying it did not run, while the first runs on.
  void expectSecondStartEndsAndRaisesTheFirst(QProcess* first) {
    QProcess* second = start();
    ASSERT_TRUE(second->waitForFinished(End_Timeout_Ms)) << "the second start kept running";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second->exitCode(), 0) << second->readAllStandardError().toStdString();
    QByteArray first_errors;
    EXPECT_TRUE(waitForErrorLine(first, Front_Line, first_errors)) << first_errors.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
  }

  QStringList data_arguments_;
};

TEST_F(ZentoCsProcessTest, ASecondStartEndsAtOnceAndBringsTheFirstToTheFront) {
  QProcess* first = start();
  ASSERT_TRUE(waitUntilListening(first)) << first->readAllStandardError().toStdString();
  expectSecondStartEndsAndRaisesTheFirst(first);
  expectCleanEndBy(first, SIGTERM);
}

// A second station of the same user with another runtime folder, and then one that does
// not even share the computer's lock folder (as another computer on the same data folder):
// each ends by itself with a message that names what is taken and a status that is not
// success, and the first, reached through the lock, comes to the front and runs on.
TEST_F(ZentoCsProcessTest, OneMainStationPerComputerAndPerDatabaseWhateverTheRuntimeFolder) {
  QProcess* first = start();
  ASSERT_TRUE(waitUntilListening(first)) << first->readAllStandardError().toStdString();
  struct Case {
    const char* lock_folder;
    QString message;
  } cases[] = {
      {"locks", QStringLiteral("a main station already runs on this computer")},
      {"other-locks", QStringLiteral("the database in %1/ is in use by another main station").arg(folder("data"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    const QString runtime = folder("runtime") + QStringLiteral("-") + QString::fromLatin1(c.lock_folder);
    ASSERT_TRUE(QDir().mkpath(runtime) && QDir().mkpath(folder(c.lock_folder)));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment_.insert(QStringLiteral("ZENTO_LOCK_FOLDER"), folder(c.lock_folder));
    QProcess* second = start();
    ASSERT_TRUE(second->waitForFinished(End_Timeout_Ms)) << "the second station kept running";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second->exitCode(), 0);
    const QByteArray said = second->readAllStandardError();
    EXPECT_TRUE(said.contains(c.message.toUtf8())) << said.toStdString();
    EXPECT_TRUE(said.contains("brought it to the front")) << said.toStdString();
    QByteArray first_errors;
    EXPECT_TRUE(waitForErrorLine(first, Front_Line, first_errors)) << first_errors.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
  }
  expectCleanEndBy(first, SIGTERM);
}

TEST_F(ZentoCsProcessTest, ADisplayThatDoesNotAnswerLeavesTheStationRunningOffscreen) {
  environment_.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));  // nothing there
  QProcess* station = start();
  ASSERT_TRUE(waitUntilListening(station)) << station->readAllStandardError().toStdString();
  QByteArray said;
  EXPECT_TRUE(waitForErrorLine(station, "the display :99 cannot be reached: running offscreen", said))
      << said.toStdString();
  expectCleanEndBy(station, SIGTERM);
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

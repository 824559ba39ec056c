#pragma once
// Starts the real ZENTO_CS program for a test: each start gets its own runtime, temp, home
// and program folders, and the test's own folder in place of the computer's lock folder;
// the program folder is an embedded installation (the engine's root folder of the build
// linked into it). Bounded waits on the running program. The program
// opens the fixed controller and module ports and broadcasts its MAC query, so these
// tests run only inside a network namespace of their own (scripts/netns).

#include <gtest/gtest.h>

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/tests/app_fixture.h"
#include "testkit/temp_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "testkit/process_signal.h"

namespace zento::test {

constexpr int Start_Timeout_Ms = 30000;
constexpr int End_Timeout_Ms = 20000;
// A first start makes its database and brings it to the current version.
constexpr int Database_Start_Timeout_Ms = 90000;

// Runs one statement with its values on a program's database while the program does not
// hold it; the first column of the first row goes to first_value (null without a row).
// A failure is the test's.
inline bool runStatement(const FbConnectParams& params, const QString& sql, const FbParams& values,
                         FbValue* first_value = nullptr) {
  FbAttachment attachment;
  if (!attachment.attach(params)) {
    ADD_FAILURE() << attachment.lastError().message().toStdString();
    return false;
  }
  FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait());
  FbStatement statement(attachment);
  if (!transaction.start() || !statement.prepare(transaction, sql) || !statement.execute(transaction, values)) {
    ADD_FAILURE() << statement.lastError().message().toStdString();
    return false;
  }
  if (first_value) *first_value = statement.hasRow() ? statement.row().value(0) : FbValue();
  return transaction.commit();
}

class ZentoCsProcessFixture : public CoreAppTest {
 protected:
  void SetUp() override {
    if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1"))
      GTEST_SKIP() << "the program opens the fixed controller and module ports: runs only inside scripts/netns";
    // The programs are built beside the test programs when the variable is not set.
    bin_dir_ = qEnvironmentVariable("ZENTO_BIN_DIR");
    if (bin_dir_.isEmpty()) bin_dir_ = QCoreApplication::applicationDirPath();
    program_ = bin_dir_ + QStringLiteral("/ZENTO_CS");
    ASSERT_TRUE(QFileInfo(program_).isExecutable()) << "no program at " << program_.toStdString();
    ASSERT_TRUE(root_.isValid());
    for (const char* name : {"runtime", "tmp", "home", "program", "locks"})
      ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(name)));
    QFile::setPermissions(folder("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(QFile::link(bin_dir_ + QStringLiteral("/firebird"),
                            folder("program") + QStringLiteral("/firebird")));
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder("runtime"));
    environment_.insert(QStringLiteral("TMPDIR"), folder("tmp"));
    environment_.insert(QStringLiteral("HOME"), folder("home"));
    environment_.insert(QStringLiteral("ZENTO_PROGRAM_FOLDER"), folder("program"));
    environment_.insert(QStringLiteral("ZENTO_LOCK_FOLDER"), folder("locks"));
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

  // A data folder "data" holding a copy of the build's template database (at the current
  // version); the arguments that name it.
  QStringList templateDataFolder() {
    const QString data = folder("data");
    EXPECT_TRUE(QDir().mkpath(data));
    const QString source = testkit::TempDatabase::templatePath();
    const QString target = data + QStringLiteral("/data.fdb");
    EXPECT_TRUE(QFile::copy(source, target)) << "no template database at " << source.toStdString();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return {data};
  }

  QProcess* start(const QStringList& arguments = {}) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment_);
    process->setProgram(program_);
    process->setArguments(arguments);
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

  // Collects the program's error output until it holds `text` (or the program ended).
  bool waitForErrorLine(QProcess* process, const char* text, QByteArray& collected,
                        int timeout_ms = End_Timeout_Ms) {
    return processUntil(
        [&] {
          collected += process->readAllStandardError();
          return collected.contains(text) || process->state() == QProcess::NotRunning;
        },
        timeout_ms) &&
           (collected += process->readAllStandardError()).contains(text);
  }

  // Ends the program by the signal and expects a clean end.
  void expectCleanEndBy(QProcess* process, int signal_number) {
    ASSERT_TRUE(testkit::Signal_Process(*process, signal_number))
        << "the program is not running: " << process->readAllStandardError().toStdString();
    ASSERT_TRUE(process->waitForFinished(End_Timeout_Ms)) << "still running after the signal";
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
  }

  QString bin_dir_;
  QString program_;
  QTemporaryDir root_;
  QProcessEnvironment environment_;
  std::vector<std::unique_ptr<QProcess>> started_;
};

// The program on a copy of the template database in its data folder, with the statements a
// test prepares or reads that database with while the program does not hold it.
class ZentoCsOnTemplateFixture : public ZentoCsProcessFixture {
 protected:
  void SetUp() override {
    ZentoCsProcessFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    arguments_ = templateDataFolder();
    params_.database = folder("data") + QStringLiteral("/data.fdb");
  }

  // The first column of the first row into first_value (null without a row).
  bool Run(const QString& sql, const FbParams& values, FbValue* first_value) {
    return runStatement(params_, sql, values, first_value);
  }
  // The same as a number, -1 without a row.
  bool Run(const QString& sql, const FbParams& values, int* first_value = nullptr) {
    FbValue value;
    const bool ran = runStatement(params_, sql, values, &value);
    if (first_value) *first_value = value.isNull() ? -1 : value.toInt();
    return ran;
  }
  FbValue Value(const QString& sql, const FbParams& values) {
    FbValue value;
    Run(sql, values, &value);
    return value;
  }

  QStringList arguments_;
  FbConnectParams params_;
};

}  // namespace zento::test

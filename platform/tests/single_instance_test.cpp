#include <gtest/gtest.h>

#include "platform/single_instance.h"
#include "platform/tests/app_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zento {
namespace {

const QString Key = QStringLiteral("0C0FFEE0-TEST-4000-8000-000000000001");

// Puts an environment variable back as it was.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name)) {}
  ~SavedVariable() {
    if (had_)
      qputenv(name_, value_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray value_;
};

// Each test gets its own runtime folder and its own computer-wide lock folder.
class SingleInstanceTest : public CoreAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("lock")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_.path()));
    qputenv("ZENTO_LOCK_FOLDER", QFile::encodeName(lockFolder()));
  }

  QString lockFolder() const { return folder_.filePath(QStringLiteral("lock")); }
  // The one lock file the first instance made in the lock folder.
  QString lockFile() const {
    const QStringList locks = QDir(lockFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files);
    return locks.size() == 1 ? QDir(lockFolder()).filePath(locks.first()) : QString();
  }

  QTemporaryDir folder_;
  SavedVariable runtime_{"XDG_RUNTIME_DIR"};
  SavedVariable lock_folder_{"ZENTO_LOCK_FOLDER"};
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
  const QString socket_path = first.serverPath();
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

  // A lock file whose text was cut short by a crash does not block either.
  QFile file(lock_path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.close();
  SingleInstance instance(Key);
  EXPECT_EQ(instance.acquire(), SingleInstance::Outcome::First) << instance.errorText().toStdString();
}

TEST_F(SingleInstanceTest, OneInstancePerComputerWhateverTheRuntimeFolderAndTheFirstIsFoundThroughTheLock) {
  SingleInstance first(Key);
  ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First) << first.errorText().toStdString();
  ASSERT_TRUE(first.listen()) << first.errorText().toStdString();
  int activations = 0;
  QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });

  // A start with a runtime folder of its own still finds the first one.
  const QString other_runtime = folder_.filePath(QStringLiteral("other-runtime"));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(other_runtime));
  SingleInstance second(Key);
  ASSERT_EQ(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
  EXPECT_EQ(second.holder().pid, ::getpid());
  EXPECT_EQ(second.holder().contact, first.serverPath());
  EXPECT_TRUE(second.holder().describe().startsWith(QStringLiteral("process %1 of user ").arg(::getpid())))
      << second.holder().describe().toStdString();
  EXPECT_TRUE(second.askFirstToFront(3000));
  EXPECT_TRUE(processUntil([&] { return activations == 1; }, 5000));
}

TEST_F(SingleInstanceTest, TheLockFileIsTheUsersAloneAndAFolderOthersMayWriteHoldsNoLock) {
  {
    const auto umask_back = qScopeGuard([old = ::umask(0)] { ::umask(old); });
    SingleInstance first(Key);
    ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First) << first.errorText().toStdString();
  }
  const QString lock_path = lockFile();
  ASSERT_FALSE(lock_path.isEmpty());
  const QByteArray native = QFile::encodeName(lock_path);
  struct stat info {};
  ASSERT_EQ(::stat(native.constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u) << "whatever the umask";

  // A file of ours that an older version left open to every user is closed again.
  ASSERT_EQ(::chmod(native.constData(), 0666), 0);
  {
    SingleInstance again(Key);
    ASSERT_EQ(again.acquire(), SingleInstance::Outcome::First) << again.errorText().toStdString();
  }
  ASSERT_EQ(::stat(native.constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);

  // A folder every user may write (as /run/lock itself) is refused.
  ASSERT_EQ(::chmod(QFile::encodeName(lockFolder()).constData(), 01777), 0);
  SingleInstance refused(Key);
  EXPECT_EQ(refused.acquire(), SingleInstance::Outcome::Failed);
  EXPECT_TRUE(refused.errorText().contains(QStringLiteral("may be written by every user")))
      << refused.errorText().toStdString();

  // A lock folder that is not there yet is made, for this user alone.
  const QString missing = folder_.filePath(QStringLiteral("new-lock"));
  qputenv("ZENTO_LOCK_FOLDER", QFile::encodeName(missing));
  SingleInstance made(Key);
  EXPECT_EQ(made.acquire(), SingleInstance::Outcome::First) << made.errorText().toStdString();
  ASSERT_EQ(::stat(QFile::encodeName(missing).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0007, 0u) << "other users reach the new lock folder";
}

// A child process that becomes another user (root may become anyone) with the given
// supplementary groups, takes the lock with its own runtime folder and tells the parent how
// that went (0 first, 1 already running, 2 failed, with the reason) over a pipe; then it
// ends at once, as a crash would, or holds on until it is killed.
//
// The child enters the test's folder while it is still root and names the runtime and
// lock folders relative to it: the folders above (a temporary folder of root's own, say)
// need not let other users through.
class OtherUser {
 public:
  OtherUser(const QString& test_folder, uid_t uid, std::vector<gid_t> groups, mode_t umask_bits, bool hold) {
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0) return;
    const QByteArray folder = QFile::encodeName(test_folder);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[0]);
      ::umask(umask_bits);
      char outcome = 3;
      const QByteArray runtime = "run-" + QByteArray::number(uid);
      if (::chdir(folder.constData()) == 0 && (::mkdir(runtime.constData(), 0700) == 0 || errno == EEXIST) &&
          ::chown(runtime.constData(), uid, uid) == 0 && ::setgroups(groups.size(), groups.data()) == 0 &&
          ::setgid(uid) == 0 && ::setuid(uid) == 0) {
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("ZENTO_LOCK_FOLDER", "lock");
        SingleInstance instance(Key);
        const SingleInstance::Outcome taken = instance.acquire();
        outcome = taken == SingleInstance::Outcome::First ? 0 : taken == SingleInstance::Outcome::AlreadyRunning ? 1 : 2;
        const QByteArray said = outcome + instance.errorText().toUtf8();
        (void)!::write(ends[1], said.constData(), static_cast<size_t>(said.size()));
        ::close(ends[1]);
        if (hold) ::pause();
      } else {
        (void)!::write(ends[1], &outcome, 1);
      }
      ::_exit(0);
    }
    ::close(ends[1]);
    char said[512];
    const ssize_t size = pid_ > 0 ? ::read(ends[0], said, sizeof(said)) : -1;
    if (size >= 1) {
      outcome_ = said[0];
      why_ = QString::fromUtf8(said + 1, static_cast<qsizetype>(size - 1));
    }
    ::close(ends[0]);
  }
  ~OtherUser() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  int outcome() const { return outcome_; }
  std::string why() const { return why_.toStdString(); }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  char outcome_ = -1;
  QString why_;
};

// The lock folder of an installation (its group's, set-group-ID, as a package makes it):
// its members share the lock whoever made the file, a crash of one keeps no other out,
// and a user outside the group can neither hold the lock nor write the file.
TEST_F(SingleInstanceTest, MembersOfTheInstallationsGroupShareTheLockAndNoOtherUserCanHoldIt) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  const gid_t installation = 64999;  // a group none of the users below has of its own
  ASSERT_EQ(::chmod(QFile::encodeName(folder_.path()).constData(), 0755), 0);
  ASSERT_EQ(::chown(QFile::encodeName(lockFolder()).constData(), 0, installation), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(lockFolder()).constData(), 02770), 0);

  // One member makes the lock file under a strict umask and ends without letting go.
  {
    OtherUser crashed(folder_.path(), 65534, {installation}, 077, false);
    ASSERT_EQ(crashed.outcome(), 0) << crashed.why();
  }
  const QString lock_path = lockFile();
  ASSERT_FALSE(lock_path.isEmpty());
  struct stat made {};
  ASSERT_EQ(::stat(QFile::encodeName(lock_path).constData(), &made), 0);
  EXPECT_EQ(made.st_uid, 65534u);
  EXPECT_EQ(made.st_gid, installation);
  EXPECT_EQ(made.st_mode & 07777, 0660u) << "the group's, whatever the maker's umask";

  // Another member takes it over and is the one instance of the computer, for root too.
  OtherUser holder(folder_.path(), 65533, {installation}, 077, true);
  ASSERT_EQ(holder.outcome(), 0) << holder.why();
  SingleInstance mine(Key);
  ASSERT_EQ(mine.acquire(), SingleInstance::Outcome::AlreadyRunning) << mine.errorText().toStdString();
  EXPECT_EQ(mine.holder().pid, holder.pid());
  // That user's socket is its own: not reached, and the later start gives up in time.
  EXPECT_FALSE(mine.askFirstToFront(300));

  // A user outside the group reaches neither the folder nor the file: its start fails,
  // and it holds nothing.
  OtherUser outsider(folder_.path(), 65532, {}, 022, true);
  EXPECT_EQ(outsider.outcome(), 2) << outsider.why();
  EXPECT_NE(outsider.why().find("Permission denied"), std::string::npos) << outsider.why();
  const QByteArray test_folder = QFile::encodeName(folder_.path());
  const QByteArray relative_lock = QFile::encodeName(QDir(folder_.path()).relativeFilePath(lock_path));
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    const bool dropped = ::chdir(test_folder.constData()) == 0 && ::setgroups(0, nullptr) == 0 &&
                         ::setgid(65532) == 0 && ::setuid(65532) == 0;
    ::_exit(dropped && ::open(relative_lock.constData(), O_WRONLY) < 0 && errno == EACCES ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another user could write the lock file";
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

#include "platform/exclusive_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/private_files.h"

namespace zento {

namespace {

constexpr mode_t Owner_Read_Write = S_IRUSR | S_IWUSR;
// What is read of a holder's text: a few short lines.
constexpr qsizetype Max_Holder_Bytes = 4096;
// Opening and making race with another process doing the same: a few rounds settle it.
constexpr int Open_Rounds = 5;

QString systemError(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

QString userName() {
  const passwd* entry = ::getpwuid(::getuid());
  if (entry && entry->pw_name) return QString::fromLocal8Bit(entry->pw_name);
  return QString::number(::getuid());
}

}  // namespace

QByteArray LockHolder::encode() const {
  auto line = [](const QString& text) {
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return flat.toUtf8() + '\n';
  };
  return "pid=" + QByteArray::number(pid) + '\n' + "user=" + line(user) + "host=" + line(host) +
         "contact=" + line(contact);
}

LockHolder LockHolder::decode(const QByteArray& text) {
  LockHolder holder;
  for (const QByteArray& line : text.split('\n')) {
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0) continue;
    const QByteArray key = line.left(equals);
    const QString value = QString::fromUtf8(line.mid(equals + 1));
    if (key == "pid")
      holder.pid = value.toLongLong();
    else if (key == "user")
      holder.user = value;
    else if (key == "host")
      holder.host = value;
    else if (key == "contact")
      holder.contact = value;
  }
  return holder;
}

QString LockHolder::describe() const {
  QString text = pid > 0 ? QStringLiteral("process %1").arg(pid) : QStringLiteral("a process");
  if (!user.isEmpty()) text += QStringLiteral(" of user ") + user;
  if (!host.isEmpty()) text += QStringLiteral(" on ") + host;
  return text;
}

LockHolder LockHolder::thisProcess(const QString& contact) {
  LockHolder holder;
  holder.pid = ::getpid();
  holder.user = userName();
  holder.host = QSysInfo::machineHostName();
  holder.contact = contact;
  return holder;
}

ExclusiveLock::ExclusiveLock(QString path) : path_(std::move(path)) {}

ExclusiveLock::~ExclusiveLock() { release(); }

int ExclusiveLock::openFile() {
  // As named (not made absolute): a relative path needs no way through the folders above.
  const QString folder = QFileInfo(path_).path();
  // Whoever may write the folder could make or swap the file before us.
  error_ = lockFolderProblem(folder);
  if (!error_.isEmpty()) return -1;
  const QByteArray native = QFile::encodeName(path_);
  for (int round = 0; round < Open_Rounds; ++round) {
    writable_ = true;
    bool made = false;
    int fd = ::open(native.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
      // The file of another user of the group that we may only read: an flock works on a
      // read-only descriptor all the same.
      writable_ = false;
      fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0 && errno == ENOENT) {
      writable_ = true;
      fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Owner_Read_Write);
      if (fd < 0 && errno == EEXIST) continue;  // made by another process just now
      made = fd >= 0;
    }
    if (fd < 0) {
      error_ = QStringLiteral("cannot open the lock file %1: %2").arg(path_, systemError(errno));
      return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      error_ = QStringLiteral("the lock file %1 is not a plain file").arg(path_);
      return -1;
    }
    // A new file, or one of ours that an older version left open to every user, gets the
    // modes of the folder's rule (whatever this process's umask took away or left).
    const mode_t wanted = privateFileMode(folder);
    if (made || (info.st_uid == ::geteuid() && (info.st_mode & 07777) != wanted)) restrictNewFile(fd, folder);
    return fd;
  }
  error_ = QStringLiteral("cannot open the lock file %1: it keeps coming and going").arg(path_);
  return -1;
}

ExclusiveLock::Outcome ExclusiveLock::tryLock() {
  if (locked_) return Outcome::Acquired;
  error_.clear();
  holder_ = LockHolder();
  const int fd = openFile();
  if (fd < 0) return Outcome::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    locked_ = true;
    return Outcome::Acquired;
  }
  const int failure = errno;
  if (failure == EWOULDBLOCK) {
    QByteArray text(Max_Holder_Bytes, '\0');
    const ssize_t size = ::pread(fd, text.data(), static_cast<size_t>(text.size()), 0);
    holder_ = LockHolder::decode(text.left(size > 0 ? size : 0));
    ::close(fd);
    return Outcome::Held;
  }
  ::close(fd);
  error_ = QStringLiteral("cannot lock %1: %2").arg(path_, systemError(failure));
  return Outcome::Failed;
}

void ExclusiveLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
  fd_ = -1;
  locked_ = false;
}

bool ExclusiveLock::setHolder(const LockHolder& holder) {
  if (!locked_ || !writable_) return false;
  const QByteArray text = holder.encode();
  return ::ftruncate(fd_, 0) == 0 &&
         ::pwrite(fd_, text.constData(), static_cast<size_t>(text.size()), 0) == text.size();
}

}  // namespace zento

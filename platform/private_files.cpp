/*
 * Decides from a folder's modes and group whether it is shared, and gives new files and lock
 * folders their group and modes to match. A new file is changed through its descriptor, group
 * first and modes second, since the modes depend on whether the group could be given. The lock
 * folder goes through the same check whether it was found or just made.
 */
#include "platform/private_files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zento {

namespace {

constexpr mode_t Owner_Only = S_IRUSR | S_IWUSR;
constexpr mode_t Owner_And_Group = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
constexpr mode_t Owner_Only_Folder = S_IRWXU;
constexpr mode_t Shared_Folder = S_ISGID | S_IRWXU | S_IRWXG;

QString systemErrorText(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

bool isInstallationGroup(gid_t gid) {
  const group* entry = ::getgrgid(gid);
  return entry && entry->gr_name && std::strcmp(entry->gr_name, Installation_Group_Name) == 0;
}

// Whether this process acts with the rights of group `gid`.
bool inGroup(gid_t gid) {
  // getgroups need not list the effective group, so it is compared on its own.
  if (::getegid() == gid) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int got = ::getgroups(count, groups.data());
  // A failed second call gives -1, so the loop does not run and the answer is no.
  for (int i = 0; i < got; ++i)
    if (groups[static_cast<size_t>(i)] == gid) return true;
  return false;
}

// The group of a shared folder; false for any other folder.
bool sharedGroupOf(const struct stat& folder, gid_t& group) {
  // Set even when the answer is false, so callers use it only after true.
  group = folder.st_gid;
  if (folder.st_mode & S_ISGID) return true;
  return folder.st_gid != ::getgid() && isInstallationGroup(folder.st_gid);
}

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

mode_t privateFileMode(const QString& folder) {
  struct stat info {};
  gid_t group = 0;
  // A folder that cannot be examined gets the narrower mode, 0600.
  if (::stat(QFile::encodeName(folder).constData(), &info) != 0) return Owner_Only;
  return sharedGroupOf(info, group) ? Owner_And_Group : Owner_Only;
}

bool restrictNewFile(int fd, const QString& folder, QString* error) {
  struct stat folder_info {};
  struct stat file_info {};
  gid_t group = 0;
  bool shared = ::stat(QFile::encodeName(folder).constData(), &folder_info) == 0 &&
                sharedGroupOf(folder_info, group) && ::fstat(fd, &file_info) == 0;
  // A group this user is not in cannot be given: the file then stays the owner's alone.
  if (shared && file_info.st_gid != group) shared = ::fchown(fd, static_cast<uid_t>(-1), group) == 0;
  // The group is settled before this: 0660 set first would open the file to the group it had until
  // then. fchmod also ignores the umask.
  if (::fchmod(fd, shared ? Owner_And_Group : Owner_Only) != 0)
    return fail(error, QStringLiteral("cannot set the modes of a new file in %1: %2").arg(folder, systemErrorText(errno)));
  return true;
}

bool restrictNewFile(const QString& path, QString* error) {
  // The checks and changes below work on this one descriptor, so they concern the same file even
  // if the name is given to another meanwhile.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return fail(error, QStringLiteral("cannot open %1: %2").arg(path, systemErrorText(errno)));
  struct stat info {};
  bool done = false;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    fail(error, QStringLiteral("%1 is not a plain file").arg(path));
  else if (info.st_uid != ::geteuid())
    fail(error, QStringLiteral("%1 belongs to another user").arg(path));
  else
    done = restrictNewFile(fd, QFileInfo(path).path(), error);
  ::close(fd);
  return done;
}

QString lockFolderProblem(const QString& folder) {
  struct stat info {};
  // lstat shows a link itself, so a link to a folder is refused by the next test.
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
    return QStringLiteral("the lock folder %1 cannot be reached: %2").arg(folder, systemErrorText(errno));
  if (!S_ISDIR(info.st_mode)) return QStringLiteral("the lock folder %1 is not a folder").arg(folder);
  // The sticky bit does not help: a folder with mode 01777 is refused.
  if (info.st_mode & S_IWOTH)
    return QStringLiteral("the lock folder %1 may be written by every user").arg(folder);
  if (info.st_uid != ::geteuid() && info.st_uid != 0 && !inGroup(info.st_gid))
    return QStringLiteral("the lock folder %1 belongs to another user (%2)").arg(folder).arg(info.st_uid);
  return {};
}

bool makeLockFolder(const QString& folder, QString* error) {
  const QByteArray native = QFile::encodeName(folder);
  struct stat existing {};
  if (::lstat(native.constData(), &existing) == 0) {
    // There already: checked below.
  } else if (::mkdir(native.constData(), Owner_Only_Folder) == 0) {
    // Made by this start: whatever the umask, the modes are ours to give.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fail(error, QStringLiteral("cannot open the lock folder %1: %2").arg(folder, systemErrorText(errno)));
    // With no such group, or when it cannot be given, the folder becomes 0700 and the work still
    // goes on.
    const group* installation = ::getgrnam(Installation_Group_Name);
    bool shared = installation && (::geteuid() == 0 || inGroup(installation->gr_gid)) &&
                  ::fchown(fd, static_cast<uid_t>(-1), installation->gr_gid) == 0;
    const bool moded = ::fchmod(fd, shared ? Shared_Folder : Owner_Only_Folder) == 0;
    // Kept before close, which may change errno.
    const int failure = errno;
    ::close(fd);
    if (!moded) return fail(error, QStringLiteral("cannot set the modes of the lock folder %1: %2").arg(folder, systemErrorText(failure)));
  } else if (errno != EEXIST) {
    // EEXIST does not end here: another process made the folder between lstat and mkdir, and it is
    // checked below like one found there.
    return fail(error, QStringLiteral("cannot make the lock folder %1: %2").arg(folder, systemErrorText(errno)));
  }
  const QString problem = lockFolderProblem(folder);
  return problem.isEmpty() || fail(error, problem);
}

}  // namespace zento

// The modes of the files made for the hotel's data and locks, and which folders may hold
// locks.
#include <gtest/gtest.h>

#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zento {
namespace {

// Sets the process's umask for a scope.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t bits) : old_(::umask(bits)) {}
  ~ScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

struct stat Stat_Of(const QString& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
  return info;
}

// A group the test process is not in by its own primary group.
constexpr gid_t Other_Group = 64998;

TEST(PrivateFiles, ANewFileIsItsOwnersAloneUnlessItsFolderIsSharedWhateverTheUmask) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  struct Case {
    const char* name;
    mode_t folder_mode;
    bool other_group;     // the folder belongs to Other_Group
    bool installation;    // the folder belongs to the group named "zento" (when there is one)
    mode_t file_mode;
    bool takes_folder_group;
  };
  const bool root_user = ::geteuid() == 0;
  const group* zento_group = ::getgrnam(Installation_Group_Name);
  const Case cases[] = {
      {"the user's own folder", 0755, false, false, 0600, false},
      {"a group-writable folder of the user's own group", 0775, false, false, 0600, false},
      {"another group's folder without the set-group-ID bit", 0775, true, false, 0600, false},
      {"a package's set-group-ID folder", 02775, true, false, 0660, true},
      {"a folder of the installation's group", 0775, false, true, 0660, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if ((c.other_group && !root_user) || (c.installation && (!zento_group || !root_user))) continue;
    const QString folder = root.filePath(QString::fromLatin1(c.name));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray native = QFile::encodeName(folder);
    const gid_t group = c.installation ? zento_group->gr_gid : Other_Group;
    if (c.other_group || c.installation) {
      ASSERT_EQ(::chown(native.constData(), 0, group), 0);
    }
    ASSERT_EQ(::chmod(native.constData(), c.folder_mode), 0);
    EXPECT_EQ(privateFileMode(folder), c.file_mode);

    // A permissive umask changes nothing, and neither does the mode the file was made with.
    ScopedUmask open_umask(0);
    const QString path = folder + QStringLiteral("/data.fdb");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(fd, 0);
    ::close(fd);
    QString error;
    EXPECT_TRUE(restrictNewFile(path, &error)) << error.toStdString();
    const struct stat info = Stat_Of(path);
    EXPECT_EQ(info.st_mode & 07777, c.file_mode);
    if (c.takes_folder_group) {
      EXPECT_EQ(info.st_gid, group);
    }
  }
}

TEST(PrivateFiles, OnlyAFileOfTheUsersOwnIsRestricted) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QString error;
  EXPECT_FALSE(restrictNewFile(root.filePath(QStringLiteral("missing")), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("missing"))) << error.toStdString();

  // A link is not followed: the file it names keeps its modes.
  const QString target = root.filePath(QStringLiteral("target"));
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
  const QString link = root.filePath(QStringLiteral("link"));
  ASSERT_TRUE(QFile::link(target, link));
  EXPECT_FALSE(restrictNewFile(link, &error));
  EXPECT_EQ(Stat_Of(target).st_mode & 07777, 0644u);

  if (::geteuid() != 0) return;
  ASSERT_EQ(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
  EXPECT_FALSE(restrictNewFile(target, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("another user"))) << error.toStdString();
  EXPECT_EQ(Stat_Of(target).st_mode & 07777, 0644u);
}

TEST(PrivateFiles, AFolderThatOthersMayWriteHoldsNoLocks) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const bool root_user = ::geteuid() == 0;
  struct Case {
    const char* name;
    mode_t mode;
    uid_t owner;  // 0: left as made
    gid_t group;
    const char* problem;  // empty: it may
  };
  const Case cases[] = {
      {"own folder", 0755, 0, 0, ""},
      {"own folder for the group", 02770, 0, 0, ""},
      {"world-writable", 0777, 0, 0, "may be written by every user"},
      {"sticky and world-writable as /run/lock", 01777, 0, 0, "may be written by every user"},
      {"another user's folder", 0755, 65534, 65534, "belongs to another user"},
      {"another user's folder of one of our groups", 0770, 65534, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.owner != 0 && !root_user) continue;
    const QString folder = root.filePath(QString::fromLatin1(c.name));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray native = QFile::encodeName(folder);
    if (c.owner != 0) {
      ASSERT_EQ(::chown(native.constData(), c.owner, c.group), 0);
    }
    ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
    const QString problem = lockFolderProblem(folder);
    if (*c.problem == '\0') {
      EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    } else {
      EXPECT_TRUE(problem.contains(QString::fromLatin1(c.problem))) << problem.toStdString();
      EXPECT_TRUE(problem.contains(folder)) << problem.toStdString();
    }
  }

  // A link is no folder, whatever it points to; a missing folder cannot be reached.
  const QString link = root.filePath(QStringLiteral("link"));
  ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("own folder")), link));
  EXPECT_TRUE(lockFolderProblem(link).contains(QStringLiteral("is not a folder")));
  EXPECT_TRUE(lockFolderProblem(root.filePath(QStringLiteral("missing"))).contains(QStringLiteral("cannot be reached")));
}

TEST(PrivateFiles, AMissingLockFolderIsMadeForTheUserOrTheInstallationsGroup) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ScopedUmask open_umask(0);
  const QString folder = root.filePath(QStringLiteral("zento"));
  QString error;
  ASSERT_TRUE(makeLockFolder(folder, &error)) << error.toStdString();
  const struct stat made = Stat_Of(folder);
  const group* installation = ::getgrnam(Installation_Group_Name);
  if (installation && ::geteuid() == 0) {
    EXPECT_EQ(made.st_mode & 07777, 02770u);
    EXPECT_EQ(made.st_gid, installation->gr_gid);
  } else {
    EXPECT_EQ(made.st_mode & 07777, 0700u);
  }

  // One that is there stays as it is; one that others may write is refused.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0750), 0);
  EXPECT_TRUE(makeLockFolder(folder, &error)) << error.toStdString();
  EXPECT_EQ(Stat_Of(folder).st_mode & 07777, 0750u);
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
  EXPECT_FALSE(makeLockFolder(folder, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("may be written by every user"))) << error.toStdString();

  // Its parent is not made.
  EXPECT_FALSE(makeLockFolder(root.filePath(QStringLiteral("no/such")), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("no/such"))) << error.toStdString();
}

}  // namespace
}  // namespace zento

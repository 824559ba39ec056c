#include "platform/drive_kind.h"
#include "platform/file_move.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace zento {
namespace {

// A mount table as the kernel writes it: the root disk, a RAM disk, network shares, an
// sshfs mount and a USB stick (8:17, a partition of a removable disk).
const QByteArray Mount_Info =
    "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw,errors=remount-ro\n"
    "23 22 0:30 / /tmp rw,nosuid,nodev shared:5 - tmpfs tmpfs rw\n"
    "30 22 0:45 / /mnt/nas rw,relatime shared:7 - nfs4 srv:/export rw,vers=4.2\n"
    "31 22 0:46 / /mnt/win\\040share rw,relatime - cifs //srv/share rw\n"
    "32 22 0:47 / /mnt/smb rw - smb3 //srv/other rw\n"
    "33 22 0:48 / /srv/remote rw,nosuid - fuse.sshfs anna@host:/home rw\n"
    "34 22 8:17 / /media/usb rw,nosuid,nodev - vfat /dev/sdb1 rw,fmask=0022\n"
    "35 22 8:33 / /media/disk2 rw - ext4 /dev/sdc1 rw\n"
    "not a mount line\n"
    "36 22 x:y / /broken rw - ext4 /dev/sdd rw\n";

bool Test_Removable(int major, int minor) { return major == 8 && minor == 17; }

TEST(DriveKind, ParsesTheMountTableAndDecodesEscapedNames) {
  const std::vector<TMount_Entry> table = Parse_Mount_Info(Mount_Info);
  ASSERT_EQ(table.size(), 8u);  // the two malformed lines are skipped
  EXPECT_EQ(table[3].Mount_Point, QStringLiteral("/mnt/win share"));
  EXPECT_EQ(table[3].Fs_Type, QStringLiteral("cifs"));
  EXPECT_EQ(table[6].Major, 8);
  EXPECT_EQ(table[6].Minor, 17);
  EXPECT_EQ(table[6].Source, QStringLiteral("/dev/sdb1"));
}

TEST(DriveKind, TheLongestMountPointDecides) {
  const std::vector<TMount_Entry> table = Parse_Mount_Info(Mount_Info);
  const struct {
    const char* path;
    TDrive_Kind kind;
  } cases[] = {
      {"/var/backups", TDrive_Kind::Fixed},
      {"/tmp/zento", TDrive_Kind::Fixed},  // a RAM disk is written in place
      {"/mnt/nas", TDrive_Kind::Network},
      {"/mnt/nas/hotel/backup", TDrive_Kind::Network},
      {"/mnt/nasty", TDrive_Kind::Fixed},  // a name that only begins like a mount point
      {"/mnt/win share/zento", TDrive_Kind::Network},
      {"/mnt/smb/x", TDrive_Kind::Network},
      {"/srv/remote/backups", TDrive_Kind::Network},
      {"/media/usb/backups", TDrive_Kind::Removable},
      {"/media/usb", TDrive_Kind::Removable},
      {"/media/disk2/backups", TDrive_Kind::Fixed},  // a second fixed disk
  };
  for (const auto& c : cases)
    EXPECT_EQ(Drive_Kind_Of(QString::fromUtf8(c.path), table, Test_Removable), c.kind) << c.path;
}

TEST(DriveKind, NetworkFileSystemTypes) {
  for (const char* type : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse", "fuse.sshfs", "fuse.rclone"})
    EXPECT_TRUE(Is_Network_Fs_Type(QString::fromLatin1(type))) << type;
  for (const char* type : {"ext4", "vfat", "tmpfs", "btrfs", "xfs", "fusectl-not"})
    EXPECT_FALSE(Is_Network_Fs_Type(QString::fromLatin1(type))) << type;
}

TEST(DriveKind, AFolderReachedThroughALinkIsJudgedWhereItIs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = QFileInfo(dir.path()).canonicalFilePath();
  ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("stick")));
  ASSERT_TRUE(QFile::link(root + QStringLiteral("/stick"), root + QStringLiteral("/shortcut")));
  const QByteArray table = "22 1 8:2 / / rw - ext4 /dev/sda2 rw\n34 22 8:17 / " + QFile::encodeName(root) +
                           "/stick rw - vfat /dev/sdb1 rw\n";
  const std::vector<TMount_Entry> mounts = Parse_Mount_Info(table);
  EXPECT_EQ(Drive_Kind_Of(root + QStringLiteral("/shortcut/new/folder"), mounts, Test_Removable),
            TDrive_Kind::Removable);
  EXPECT_EQ(Drive_Kind_Of(root + QStringLiteral("/elsewhere"), mounts, Test_Removable), TDrive_Kind::Fixed);
}

QByteArray Read_Move_Test_File(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write_Move_Test_File(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(FileMove, ReplacesTheTargetOnOneFileSystemAndAcrossTwo) {
  QTemporaryDir here;
  ASSERT_TRUE(here.isValid());
  const QString source = here.filePath(QStringLiteral("a.gbk"));
  const QString target = here.filePath(QStringLiteral("b.gbk"));
  ASSERT_TRUE(Write_Move_Test_File(source, "new backup"));
  ASSERT_TRUE(Write_Move_Test_File(target, "old"));
  QString why;
  ASSERT_TRUE(Move_File_Replacing(source, target, &why)) << why.toStdString();
  EXPECT_EQ(Read_Move_Test_File(target), QByteArray("new backup"));
  EXPECT_FALSE(QFile::exists(source));

  // /dev/shm is a RAM disk of its own: the move there copies.
  QTemporaryDir there(QStringLiteral("/dev/shm/zento_move_XXXXXX"));
  struct stat a {}, b {};
  if (!there.isValid() || ::stat(QFile::encodeName(here.path()).constData(), &a) != 0 ||
      ::stat(QFile::encodeName(there.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second file system to move to";
  const QString far = there.filePath(QStringLiteral("b.gbk"));
  ASSERT_TRUE(Write_Move_Test_File(far, "older"));
  ASSERT_TRUE(Move_File_Replacing(target, far, &why)) << why.toStdString();
  EXPECT_EQ(Read_Move_Test_File(far), QByteArray("new backup"));
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_FALSE(QFile::exists(far + QStringLiteral(".part")));
  EXPECT_EQ(QFileInfo(far).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
}

TEST(FileMove, AFailedMoveKeepsTheSource) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = dir.filePath(QStringLiteral("a.zip"));
  ASSERT_TRUE(Write_Move_Test_File(source, "zip"));
  QString why;
  EXPECT_FALSE(Move_File_Replacing(source, dir.filePath(QStringLiteral("no/such/folder/a.zip")), &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(Read_Move_Test_File(source), QByteArray("zip"));
  EXPECT_FALSE(Move_File_Replacing(dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("x")), &why));
}

}  // namespace
}  // namespace zento

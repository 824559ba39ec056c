/*
 * Collects the facts about this computer from Qt and, on Linux, from sysfs and sysinfo().
 * Host_Disks joins two sources for each volume: its file-system type and the removable flag of its
 * device, from which Disk_Kind picks the kind. Apart from the computer name, which is kept after
 * the first call, the values are read anew on each call.
 */
#include "admin/windows/system_information.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QStorageInfo>
#include <QSysInfo>

#include <sys/sysinfo.h>

namespace zento {

namespace {

// The removable flag of the block device behind a device path ("/dev/sdb1" reads
// /sys/block/sdb/removable, through the partition's own entry).
bool Is_Removable(const QByteArray& device) {
  // Network shares and memory file systems have no device path and count as not removable.
  if (!device.startsWith("/dev/")) return false;
  // Resolves symbolic links first, since sysfs knows a device only by its kernel name. The path is
  // empty when the device does not exist.
  const QString name = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath().section(QLatin1Char('/'), -1);
  if (name.isEmpty()) return false;
  // /sys/class/block/<name> links into the device tree; a partition's parent holds the flag.
  QFileInfo entry(QStringLiteral("/sys/class/block/") + name);
  QString folder = entry.canonicalFilePath();
  // Two levels are enough. For sdb1 the first pass looks in .../sdb/sdb1, finds no flag and moves
  // up to .../sdb, where it is; a whole disk has it at the first pass.
  for (int up = 0; up < 2 && !folder.isEmpty(); ++up) {
    QFile flag(folder + QStringLiteral("/removable"));
    // sysfs ends the value with a line feed, so it must be trimmed before comparing.
    if (flag.open(QIODevice::ReadOnly)) return flag.readAll().trimmed() == "1";
    folder = folder.section(QLatin1Char('/'), 0, -2);
  }
  return false;
}

}  // namespace

// The static makes the returned reference valid for the life of the program, but a host name
// changed later is not noticed.
const QString& Server_Computer_Name() {
  static const QString name = QSysInfo::machineHostName();
  return name;
}

std::vector<TStats_Address> Host_Addresses() {
  std::vector<TStats_Address> out;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    if (interface.flags() & QNetworkInterface::IsLoopBack) continue;
    const bool up = interface.flags() & QNetworkInterface::IsUp;
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
      TStats_Address address;
      address.Address = entry.ip().toString();
      // An entry without a netmask gives an empty string here.
      address.Mask = entry.netmask().toString();
      address.Down = !up || address.Address == QLatin1String("0.0.0.0");
      out.push_back(address);
    }
  }
  return out;
}

// The file-system type is tested before the flag: iso9660 on a removable stick is Cdrom, and an
// empty type is Unknown either way. Only types not listed reach the flag, so vfat with true is
// Removable and ext4 with false is Fixed.
TStats_Disk_Kind Disk_Kind(const QString& type, bool removable) {
  static const QStringList remote{QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"),
                                  QStringLiteral("smb3"), QStringLiteral("smbfs"), QStringLiteral("sshfs"),
                                  QStringLiteral("fuse.sshfs")};
  if (remote.contains(type)) return TStats_Disk_Kind::Remote;
  if (type == QLatin1String("iso9660") || type == QLatin1String("udf")) return TStats_Disk_Kind::Cdrom;
  if (type == QLatin1String("tmpfs") || type == QLatin1String("ramfs")) return TStats_Disk_Kind::Ramdisk;
  if (type.isEmpty()) return TStats_Disk_Kind::Unknown;
  return removable ? TStats_Disk_Kind::Removable : TStats_Disk_Kind::Fixed;
}

std::vector<TStats_Disk> Host_Disks() {
  static const QStringList pseudo{QStringLiteral("proc"), QStringLiteral("sysfs"), QStringLiteral("devtmpfs"),
                                  QStringLiteral("devpts"), QStringLiteral("cgroup"), QStringLiteral("cgroup2"),
                                  QStringLiteral("securityfs"), QStringLiteral("debugfs"), QStringLiteral("tracefs"),
                                  QStringLiteral("pstore"), QStringLiteral("bpf"), QStringLiteral("mqueue"),
                                  QStringLiteral("hugetlbfs"), QStringLiteral("configfs"), QStringLiteral("fusectl"),
                                  QStringLiteral("binfmt_misc"), QStringLiteral("autofs"), QStringLiteral("nsfs"),
                                  QStringLiteral("efivarfs"), QStringLiteral("squashfs")};
  std::vector<TStats_Disk> out;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString type = QString::fromLatin1(volume.fileSystemType());
    if (!volume.isValid() || !volume.isReady() || pseudo.contains(type)) continue;
    TStats_Disk disk;
    disk.Name = volume.rootPath();
    // The space this user may use, which can be less than the free space of the volume.
    disk.Free = volume.bytesAvailable();
    disk.Kind = Disk_Kind(type, Is_Removable(volume.device()));
    out.push_back(disk);
  }
  return out;
}

QString Os_Text() { return QSysInfo::prettyProductName() + QStringLiteral(" ") + QSysInfo::kernelVersion(); }

QString Kernel_Text() { return QSysInfo::kernelVersion(); }

int64_t Total_Ram() {
  // The keyword struct is required, as the function of the same name hides the type.
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts units of mem_unit bytes. Both are widened before multiplying, so 4,194,304
  // units of 4096 bytes give 17,179,869,184 without a 32-bit overflow.
  return static_cast<int64_t>(info.totalram) * static_cast<int64_t>(info.mem_unit);
}

}  // namespace zento

#include "platform/drive_kind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace zento {

namespace drive_kind {

// "\040" (a blank) and the other three-digit octal escapes of mountinfo names.
QString Decode_Mount_Name(const QByteArray& field) {
  QByteArray out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c == '\\' && i + 3 < field.size()) {
      const QByteArray digits = field.mid(i + 1, 3);
      bool ok = digits.size() == 3;
      int value = 0;
      for (char d : digits) {
        if (d < '0' || d > '7') ok = false;
        value = value * 8 + (d - '0');
      }
      if (ok && value < 256) {
        out.append(static_cast<char>(value));
        i += 3;
        continue;
      }
    }
    out.append(c);
  }
  return QString::fromUtf8(out);
}

// Whether `path` is `mount_point` or lies below it.
bool Contains(const QString& mount_point, const QString& path) {
  if (mount_point == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
  return path == mount_point || path.startsWith(mount_point + QLatin1Char('/'));
}

// The path with its existing part resolved (links and ".."), so that a folder reached
// through a link is judged by where it really is; the part that does not exist yet is
// kept as written.
QString Resolved_Path(const QString& path) {
  QString existing = QDir::cleanPath(QDir(path).absolutePath());
  QString rest;
  while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
    const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) break;
    rest = existing.mid(slash) + rest;
    existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
  }
  const QString canonical = QFileInfo(existing).canonicalFilePath();
  if (canonical.isEmpty()) return QDir::cleanPath(path);
  return QDir::cleanPath(canonical + rest);
}

}  // namespace drive_kind

std::vector<TMount_Entry> Parse_Mount_Info(const QByteArray& text) {
  std::vector<TMount_Entry> table;
  for (const QByteArray& line : text.split('\n')) {
    // id parent major:minor root mount-point options [optional...] - fstype source super
    const QList<QByteArray> fields = line.simplified().split(' ');
    const qsizetype dash = fields.indexOf(QByteArray("-"));
    if (dash < 6 || dash + 2 >= fields.size()) continue;
    const QList<QByteArray> device = fields[2].split(':');
    if (device.size() != 2) continue;
    bool major_ok = false;
    bool minor_ok = false;
    TMount_Entry entry;
    entry.Major = device[0].toInt(&major_ok);
    entry.Minor = device[1].toInt(&minor_ok);
    if (!major_ok || !minor_ok) continue;
    entry.Mount_Point = drive_kind::Decode_Mount_Name(fields[4]);
    entry.Fs_Type = QString::fromUtf8(fields[dash + 1]);
    entry.Source = drive_kind::Decode_Mount_Name(fields[dash + 2]);
    table.push_back(entry);
  }
  return table;
}

bool System_Device_Is_Removable(int major, int minor) {
  if (major <= 0) return false;
  const QString device =
      QFileInfo(QStringLiteral("/sys/dev/block/%1:%2").arg(major).arg(minor)).canonicalFilePath();
  if (device.isEmpty()) return false;
  // A partition's own folder has no "removable"; its disk is the folder above.
  const QString disk = QFileInfo::exists(device + QStringLiteral("/partition"))
                           ? QFileInfo(device).absolutePath()
                           : device;
  QFile flag(disk + QStringLiteral("/removable"));
  if (!flag.open(QIODevice::ReadOnly)) return false;
  return flag.readAll().trimmed() == "1";
}

bool Is_Network_Fs_Type(const QString& fs_type) {
  static const QStringList network{QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"),
                                   QStringLiteral("smb3"), QStringLiteral("smbfs"), QStringLiteral("sshfs")};
  return network.contains(fs_type) || fs_type == QLatin1String("fuse") ||
         fs_type.startsWith(QLatin1String("fuse."));
}

TDrive_Kind Drive_Kind_Of(const QString& path, const std::vector<TMount_Entry>& table,
                          const TRemovable_Lookup& is_removable) {
  const QString where = drive_kind::Resolved_Path(path);
  const TMount_Entry* best = nullptr;
  for (const TMount_Entry& entry : table) {
    if (!drive_kind::Contains(entry.Mount_Point, where)) continue;
    // The longest mount point wins; of equal ones the later mount, which hides the other.
    if (!best || entry.Mount_Point.size() >= best->Mount_Point.size()) best = &entry;
  }
  if (!best) return TDrive_Kind::Fixed;
  if (Is_Network_Fs_Type(best->Fs_Type)) return TDrive_Kind::Network;
  if (is_removable && is_removable(best->Major, best->Minor)) return TDrive_Kind::Removable;
  return TDrive_Kind::Fixed;
}

TDrive_Kind System_Drive_Kind_Of(const QString& path) {
  QFile file(QStringLiteral("/proc/self/mountinfo"));
  if (!file.open(QIODevice::ReadOnly)) return TDrive_Kind::Fixed;
  return Drive_Kind_Of(path, Parse_Mount_Info(file.readAll()), System_Device_Is_Removable);
}

}  // namespace zento

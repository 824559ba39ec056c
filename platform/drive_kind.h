#pragma once
// Which kind of drive a folder lives on, read from the kernel's mount table
// (/proc/self/mountinfo): a folder on a network file system (nfs, cifs, smb3, sshfs and
// other fuse mounts) or on a removable block device (/sys/block/<dev>/removable is 1)
// is not written in place by long jobs such as a backup, which go through a local copy.
//
// Tests hand in a table of their own and a removable lookup instead of the system's.

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace zento {

enum class TDrive_Kind { Fixed, Removable, Network };

// One line of the mount table.
struct TMount_Entry {
  int Major = 0;
  int Minor = 0;
  QString Mount_Point;
  QString Fs_Type;
  QString Source;
};

// The entries of a mountinfo text, in its order (later mounts hide earlier ones on the
// same point). Malformed lines are skipped; "\040" and the other octal escapes of names
// are decoded.
std::vector<TMount_Entry> Parse_Mount_Info(const QByteArray& text);

// Whether the block device major:minor (or the disk it is a partition of) is removable.
using TRemovable_Lookup = std::function<bool(int major, int minor)>;

// The system's answer from /sys/dev/block/<major>:<minor>.
bool System_Device_Is_Removable(int major, int minor);

// The file system types taken for network drives.
bool Is_Network_Fs_Type(const QString& fs_type);

// The kind of drive that holds `path` (an absolute path; it need not exist yet): the
// entry whose mount point is the longest one containing it decides. A path no entry
// contains counts as fixed.
TDrive_Kind Drive_Kind_Of(const QString& path, const std::vector<TMount_Entry>& table,
                          const TRemovable_Lookup& is_removable);

// Drive_Kind_Of on this process's mount table and the system's lookup.
TDrive_Kind System_Drive_Kind_Of(const QString& path);

}  // namespace zento

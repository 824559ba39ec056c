#include "core/routines/file_version.h"

#include <QFile>

namespace zento {

// core/version_stamp.cpp. Its contents are known only there, so the marker bytes exist
// once in a program: code here never holds a copy of them as a constant.
extern const unsigned char Version_Stamp[Version_Stamp_Size];

namespace {

constexpr int Marker_Size = 16;
constexpr qint64 Chunk_Size = 1 << 20;

QByteArrayView marker() { return QByteArrayView(reinterpret_cast<const char*>(Version_Stamp), Marker_Size); }

uint16_t readLittle16(const char* p) {
  return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

FileVersion decodeStamp(const char* stamp) {
  const char* numbers = stamp + Marker_Size;
  return FileVersion{readLittle16(numbers), readLittle16(numbers + 2), readLittle16(numbers + 4),
                     readLittle16(numbers + 6)};
}

bool versionOf(const QString& file_name, FileVersion& version) {
  if (file_name.isEmpty()) return Get_Exe_Version(version);
  return Get_File_Version(file_name, version);
}

}  // namespace

bool Get_File_Version(const QString& file_name, FileVersion& version) {
  version = FileVersion{};
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The window holds the last Version_Stamp_Size - 1 bytes of the previous chunk, so a
  // stamp that straddles two chunks is seen whole in the second window.
  QByteArray window;
  for (;;) {
    const QByteArray chunk = file.read(Chunk_Size);
    if (chunk.isEmpty()) return false;
    window += chunk;
    const qsizetype at = window.indexOf(marker());
    // A marker too close to the end is found again, whole, in the next window.
    if (at >= 0 && window.size() - at >= Version_Stamp_Size) {
      version = decodeStamp(window.constData() + at);
      return true;
    }
    window = window.right(Version_Stamp_Size - 1);
  }
}

bool Get_Exe_Version(FileVersion& version) {
  static const FileVersion exe_version = [] {
    FileVersion found;
    // The program's own stamp is also in memory, should its file not be readable.
    if (!Get_File_Version(QStringLiteral("/proc/self/exe"), found)) {
      found = decodeStamp(reinterpret_cast<const char*>(Version_Stamp));
    }
    return found;
  }();
  version = exe_version;
  return true;
}

QString Version_Str(const QString& file_name) {
  FileVersion v;
  if (!versionOf(file_name, v)) return QString();
  return QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build);
}

QString Version_Str_2(const QString& file_name) {
  FileVersion v;
  if (!versionOf(file_name, v)) return QString();
  return QStringLiteral("%1.%2").arg(v.major).arg(v.minor);
}

QString Version_Str_Short(const QString& file_name) {
  FileVersion v;
  if (!versionOf(file_name, v)) return QString();
  if (v.build != 0) return QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build);
  if (v.release != 0) return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.release);
  return QStringLiteral("%1.%2").arg(v.major).arg(v.minor);
}

QByteArray Version_Stamp_Bytes(const FileVersion& version) {
  QByteArray bytes(reinterpret_cast<const char*>(Version_Stamp), Marker_Size);
  for (uint16_t n : {version.major, version.minor, version.release, version.build}) {
    bytes.append(static_cast<char>(n & 0xFF));
    bytes.append(static_cast<char>(n >> 8));
  }
  return bytes;
}

}  // namespace zento

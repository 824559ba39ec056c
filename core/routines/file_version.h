#pragma once
// Version numbers of program files, for the about texts, the logs and the check for a
// newer program. Linux executables carry no version resource, so our programs carry a
// stamp of their own: a fixed 16-byte marker followed by major, minor, release and build
// as 16-bit little-endian numbers (24 bytes in all), placed by core/version_stamp.cpp
// from the build's ZENTO_VERSION_TEXT. A file is scanned for the first stamp.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zento {

struct FileVersion {
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t release = 0;
  uint16_t build = 0;
};

constexpr int Version_Stamp_Size = 24;

// true and the file's four numbers; false and all 0 when the file cannot be read or
// holds no stamp.
bool Get_File_Version(const QString& file_name, FileVersion& version);
// The version of the running program (read once).
bool Get_Exe_Version(FileVersion& version);

// "%d.%d.%d.%d" of the file's version (empty file name: the running program); empty
// when there is no version, as for the two forms below.
QString Version_Str(const QString& file_name = QString());
// "%d.%d" of major and minor.
QString Version_Str_2(const QString& file_name = QString());
// "%d.%d.%d.%d" when build is not 0, else "%d.%d.%d" when release is not 0, else "%d.%d".
QString Version_Str_Short(const QString& file_name = QString());

// The 24 stamp bytes of a version, for files that are to carry it.
QByteArray Version_Stamp_Bytes(const FileVersion& version);

}  // namespace zento

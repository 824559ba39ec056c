#pragma once
// The files a workstation takes from the main station in the text phase: only the public
// names of this list are ever asked for, each saved under the workstation's own local
// name for it in the program folder (never a path the station sends), through a
// temporary file that is flushed and renamed over the old one. Executables (the program
// and the upgrader) only over the TLS link. The native libraries the station also lists
// (the Firebird client, the sound library) come from Debian packages here and are never
// asked for. Report templates are data, never run.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace zento::ws {

enum class TServed_Kind { Program, Upgrader, Template };

struct TServed_File {
  const char* Public_Name;  // as the station lists it
  const char* Local_Name;   // the file the workstation keeps; empty: the program's new copy
  TServed_Kind Kind;
};

// The entry of a public name (any case), or nothing for a name that is never asked for.
std::optional<TServed_File> Served_File_Of(const QString& public_name);

// The longest file the workstation takes; a larger size is refused before any buffer. The
// program itself is the largest file served: a few MB optimised, but past 64 MiB in the
// sanitized test build, which the upgrade test serves.
constexpr int64_t Max_Served_File_Size = 256ll * 1024 * 1024;

// The base name of a name line (after the last '/' or '\').
QString Served_Base_Name(const QString& line);

// The local path a served file is saved as: the program's new copy gets a name of its
// own beside the program, which the upgrader moves into place.
QString Served_Local_Path(const TServed_File& file, const QString& program_folder);
inline constexpr char New_Program_Name[] = "RerezaDE_zentonet.new";

// Writes bytes as path through a temporary file beside it (flushed, renamed), with mode
// 0755 for executables and 0644 otherwise; false and the error text on a failure, which
// leaves an old file as it was.
bool Save_Served_File(const QString& path, const QByteArray& bytes, bool executable, QString* error);

}  // namespace zento::ws

#pragma once
// The files and parameters the station offers to its workstations in the text phase.

#include <QString>

namespace zento {

class Ttcp_dm;

// Registers, in order, the workstation program, the upgrader, the Firebird client and
// sound library names (their "#VER" answers only: on Linux the workstations take those
// from their own packages, so no file is served for them), the four report templates
// and the database path. server_version: the connected Firebird server's version text.
void Register_Station_Downloads(Ttcp_dm& server, const QString& program_folder, const QString& database_path,
                                const QString& server_version);

// "%d.%d.%d.%d" when the build number is not 0, "%d.%d.%d" when the release is not 0,
// else "%d.%d"; empty when the file has no version.
QString Upgrader_Version_Text(const QString& path);

}  // namespace zento

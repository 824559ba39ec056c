/*
 * Fills the server's download table at registration: each entry joins a local path, a version text
 * and the name a workstation asks for. The version texts are worked out when the registration
 * runs.
 */
#include "wsserver/download_list.h"

#include <QDir>

#include "core/routines/file_version.h"
#include "wsserver/tcp_dm.h"

namespace zento {

QString Upgrader_Version_Text(const QString& path) { return Version_Str_Short(path); }

void Register_Station_Downloads(Ttcp_dm& server, const QString& program_folder, const QString& database_path,
                                const QString& server_version) {
  const QDir folder(program_folder);
  auto file = [&](const char* local) { return folder.filePath(QLatin1String(local)); };
  // Registered with an empty version text, unlike the upgrader, whose version is read from its
  // file.
  server.Add_Download_File(file("RerezaDE_zentonet.foo"), QString(), QStringLiteral("RerezaDE_zentonet.foo"));
  server.Add_Download_File(file("zento_upgrader"), Upgrader_Version_Text(file("zento_upgrader")),
                           QStringLiteral("ZENTO_UPGRADER.EXE"));
  server.Add_Download_File(QString(), server_version, QStringLiteral("FBCLIENT.DLL"));
  server.Add_Download_File(QString(), QString(), QStringLiteral("B.DLL"));
  // Local and offered names are separate: hmerolo.frf is offered as HMEROLOG.FRF and gr_print.frf
  // as GROUPS.FRF. Renaming a file on disk must leave the offered name alone.
  server.Add_Download_File(file("hmerolo.frf"), QStringLiteral("0"), QStringLiteral("HMEROLOG.FRF"));
  server.Add_Download_File(file("internet.frf"), QStringLiteral("0"), QStringLiteral("INTERNET.FRF"));
  server.Add_Download_File(file("internet1.frf"), QStringLiteral("0"), QStringLiteral("INTERNET1.FRF"));
  server.Add_Download_File(file("gr_print.frf"), QStringLiteral("0"), QStringLiteral("GROUPS.FRF"));
  server.Add_Download_Param(QStringLiteral("DATABASEPATH"), database_path);
}

}  // namespace zento

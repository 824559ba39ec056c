#pragma once
// What a database connection needs. The database name chooses the mode: a plain path
// opens the file in this process through the embedded engine; "host:path" or
// "host/port:path" goes through a Firebird server on that host.

#include <QString>

namespace zento {

struct FbConnectParams {
  QString database;
  QString user = QStringLiteral("SYSDBA");
  // Sent only to a server; the embedded engine trusts the user name. Never logged.
  QString password;
  QString role;
  // For a new database only.
  int pageSize = 8192;
  // For a new database only: off for throw-away test databases, where speed matters
  // more than surviving a power cut.
  bool forcedWrites = true;

  bool isEmbedded() const;
};

// The host part ("host" or "host/port") of a database name; empty for a plain path.
QString fbDatabaseHost(const QString& database);
// The file part of a database name.
QString fbDatabasePath(const QString& database);

}  // namespace zento

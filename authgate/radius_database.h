#pragma once
// What authgate reads of the shared database: the rooms' Internet accounts (AUTH_NET)
// and the main station's Internet settings (INTER_TYPE, INTER_SESS, INTER_IDLE in
// INT_VARS), through a short read-only connection of its own; and the statement that
// its accounting worker stores a record with.

#include "authgate/user_cache.h"
#include "database/fb/fb_connect_params.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zento::radius {

// The connection for a database path from "radius.ini": a plain path is opened by the
// embedded engine in an embedded installation and through the server on this computer
// ("localhost:" + path) otherwise; a name that already names a host is taken as it is.
FbConnectParams Radius_Connect_Params(const QString& database_path, bool embedded,
                                      const QString& user, const QString& password);

// An installation is embedded when the engine's root folder lies beside the programs.
bool Is_Embedded_Installation(const QString& program_folder);

struct RadiusDatabaseContent {
  UserCache users;
  // Missing rows stay empty: the values of "radius.ini" stand then.
  std::optional<int64_t> mode;
  std::optional<int64_t> sessionTimeout;
  std::optional<int64_t> idleTimeout;
};

// Reads the accounts and settings in one read-only transaction. False when the database
// cannot be opened or a query fails (a missing table, say); `error` says why (never with
// a password). Passwords are cut to their cached length.
bool Load_Radius_Content(const FbConnectParams& params, RadiusDatabaseContent& content,
                         QString* error);

// One accounting record through the procedure ACCT_UPD_INS, its values bound in this
// order: the session key, the room's AA (null when unknown), the input and the output
// byte counters.
QString Accounting_Record_Sql();

}  // namespace zento::radius

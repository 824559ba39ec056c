#pragma once
// The database user of outside programs that read room states (the view ROOM_STATUS and
// nothing else). It lives in the server's security database; in embedded mode there is
// no server to log in through, so the user is not needed there.

#include "database/fb/fb_service.h"

#include <QString>

namespace zento {

// Makes sure the security database of `service` has the reader user (Db_Reader_User).
// Answers true when the user was there already, and also when the service or its user
// list cannot be reached (nothing to grant then); false when the user was just added
// with `password`, or adding it failed: the caller then grants the view again.
bool Ensure_Db_User(const FbServiceParams& service, const QString& password);

}  // namespace zento

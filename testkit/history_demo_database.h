#pragma once
// A small database of the event history's part of the shared database (ROOMS, NEW_LOG and
// the views LOG_VIEW and WS_ROOMS, with the reader user's grants), three rooms and a dozen
// events of two days, for the gallery's history scene.

#include <QString>

namespace zento::testkit {

// Makes the database file at `path` (embedded); false when that failed.
bool Make_History_Demo_Database(const QString& path);

}  // namespace zento::testkit

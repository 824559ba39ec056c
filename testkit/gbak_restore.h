#pragma once
// Debian's gbak as an independent reader of backup files: it restores a backup into a
// new database, which the test then opens. gbak runs on the embedded engine of the
// FIREBIRD root folder the tests are given.

#include <QString>

#include <cstdint>

namespace zento::testkit {

// The gbak program; empty when it is not installed (tests skip themselves then).
QString Gbak_Binary();

// Restores `backup` into the new database file `database` (bounded in time).
bool Gbak_Restore(const QString& backup, const QString& database, QString* why = nullptr);

// Restores `backup` into a new database in `folder` and reads its DB_VER.
bool Restored_Schema_Version(const QString& backup, const QString& folder, int32_t& version,
                             QString* why = nullptr);

}  // namespace zento::testkit

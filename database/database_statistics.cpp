/*
 * Collects figures about the open database and its server for display, and reads the
 * TIMESTAMP_VARS table. The statistics come from the connection, the client library and two
 * queries on Firebird's monitoring and system tables, filled into one structure step by step.
 * Single lookups go through the module's QFind, while the full list of variables runs its own
 * read-only transaction and cursor. The readers report failure by returning false.
 */
#include "database/database_statistics.h"

#include <QVariant>
#include <QVariantList>

#include <memory>

#include <firebird/Interface.h>

#include "database/data_module.h"
#include "database/fb/fb_result_set.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "database/fb/fb_client.h"

namespace zento {

namespace {

// A column missing from the row counts as 0, as does a null, so a zero in the statistics may also
// mean that the engine gave no value.
int64_t At(const QVariantList& row, int index) { return index < row.size() ? row[index].toLongLong() : 0; }

}  // namespace

// The structure is filled as the steps succeed, so after false it may hold a mix of new and
// earlier figures and should not be shown.
bool Read_Database_Statistics(Tdm1& module, TDatabase_Statistics& out) {
  if (!DB_INIT) return false;
  QString path;
  if (!module.Database1().serverInfo(path, out.Server_Version)) return false;
  const unsigned client = FbClient::util()->getClientVersion();
  // Firebird packs the client version as major * 256 + minor: 1025 gives 4 and 1.
  out.Client_Major = static_cast<int>(client >> 8);
  out.Client_Minor = static_cast<int>(client & 0xFF);

  bool ok = false;
  const QVariantList db = module
                              .QFind(QStringLiteral(
                                         "select MON$PAGE_SIZE, MON$PAGE_BUFFERS, MON$ODS_MAJOR, MON$ODS_MINOR, "
                                         "MON$FORCED_WRITES, MON$SQL_DIALECT, MON$OLDEST_ACTIVE, "
                                         "MON$OLDEST_TRANSACTION, MON$OLDEST_SNAPSHOT, MON$NEXT_TRANSACTION, "
                                         "MON$SWEEP_INTERVAL, MON$READ_ONLY, MON$DATABASE_NAME from MON$DATABASE"),
                                     {}, true, false, &ok)
                              .toList();
  // The numbers passed to At below are positions in the select list, so a column added or moved
  // there must be matched here. The size test also guards the direct access to db[12].
  if (!ok || db.size() < 13) return false;
  out.Page_Size = static_cast<int>(At(db, 0));
  out.Page_Buffers = static_cast<int>(At(db, 1));
  out.Ods_Major = static_cast<int>(At(db, 2));
  out.Ods_Minor = static_cast<int>(At(db, 3));
  out.Forced_Writes = At(db, 4) != 0;
  out.Sql_Dialect = static_cast<int>(At(db, 5));
  out.Oldest_Active = At(db, 6);
  out.Oldest_Transaction = At(db, 7);
  out.Oldest_Snapshot = At(db, 8);
  out.Next_Transaction = At(db, 9);
  out.Sweep_Interval = At(db, 10);
  out.Read_Only = At(db, 11) != 0;
  out.Database_Name = db[12].toString().trimmed();

  // The database's memory (stat group 0); an engine in SuperClassic mode counts it by
  // attachment only (group 1), so then their sum. And the attachments the user sees.
  const QVariantList engine =
      module
          .QFind(QStringLiteral("select (select coalesce(nullif(max(case when MON$STAT_GROUP = 0 then MON$MEMORY_USED end), 0), "
                                "sum(case when MON$STAT_GROUP = 1 then MON$MEMORY_USED end)) from MON$MEMORY_USAGE), "
                                "(select count(*) from MON$ATTACHMENTS), "
                                "RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') from RDB$DATABASE"),
                 {}, true, false, &ok)
          .toList();
  // In the query above, nullif turns a zero total of group 0 into null, which makes coalesce take
  // the sum: with 0 in group 0 and attachments of 300 and 500 the result is 800. RDB$DATABASE has
  // exactly one row, so the query yields one too.
  if (!ok || engine.size() < 3) return false;
  out.Memory_Used = At(engine, 0);
  out.Attachments = static_cast<int>(At(engine, 1));
  out.Engine_Version = engine[2].toString().trimmed();
  out.Db_Ver = module.Get_Int_Var(QStringLiteral("DB_VER"), 0);
  return true;
}

// Has no order by, unlike the query in Read_Timestamp_Vars, so rows may come in any order.
QString Timestamp_Vars_Select() { return QStringLiteral("select VAR_NAME, VAR_VALUE from TIMESTAMP_VARS"); }

bool Read_Timestamp_Var(Tdm1& module, const QString& name, TDateTime& value) {
  bool ok = false;
  const QVariant found = module.QFind(QStringLiteral("select first 1 VAR_VALUE from TIMESTAMP_VARS where VAR_NAME = ?"),
                                      {FbValue::text(name)}, false, false, &ok);
  // A missing name and a null value both end here, and `value` is left untouched, so a caller can
  // set a default beforehand.
  if (!ok || found.isNull() || !found.canConvert<double>()) return false;
  value = found.toDouble();
  return true;
}

bool Read_Timestamp_Vars(Tdm1& module, std::vector<std::pair<QString, TDateTime>>& rows) {
  rows.clear();
  if (!DB_INIT) return false;
  FbTransaction transaction(module.Database1(), FbTransactionOptions::readOnlyCommitted());
  FbStatement statement(module.Database1(), QStringLiteral("Read_Timestamp_Vars"));
  if (!transaction.start() ||
      !statement.prepare(transaction, QStringLiteral("select VAR_NAME, VAR_VALUE from TIMESTAMP_VARS order by VAR_VALUE")))
    return false;
  std::unique_ptr<FbResultSet> cursor = statement.openCursor(transaction);
  if (!cursor) return false;
  while (cursor->next()) {
    const FbRow& row = cursor->row();
    rows.emplace_back(row.value(0).toString().trimmed(), row.value(1).toDateTime());
  }
  // next() returns false at the end of the rows and the loop cannot tell that from an error, so
  // the cursor is asked, and this must happen before it is destroyed. After an error `rows` still
  // holds what was read up to then.
  const bool read = !cursor->lastError().isSet();
  // The cursor runs inside the transaction, so it is released before the commit ends it.
  cursor.reset();
  transaction.commit();
  return read;
}

}  // namespace zento

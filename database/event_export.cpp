/*
 * Moves a period of events out of the main database into a newly created archive, over two
 * attachments opened for the run. Run goes forward step by step: schema, highest AA, copy,
 * indexes, count of the archived rows, delete, and a last read of the emptied range. The
 * transaction named read spans from the highest AA to the delete, while the archive work is
 * committed in transactions beside it. A failure up to the commit of the delete ends the run with
 * Ok false.
 */
#include "database/event_export.h"

#include <QElapsedTimer>

#include <memory>

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_result_set.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

namespace zento {

namespace {

struct TArchive_Ddl {
  const char* Sql;
  const char* Done;
};

// The order counts: NEW_LOG is declared with the domains, so they come before it. D_INT is NOT
// NULL, so Run must write ROOM_AA and STAFF_ID as plain numbers and leave null to the dates and
// texts.
constexpr TArchive_Ddl Archive_Ddl[] = {
    {"create DOMAIN D_VCHAR100 AS VARCHAR(100) CHARACTER SET WIN1253 COLLATE PXW_GREEK", "domain d_vchar100 created"},
    {"CREATE DOMAIN D_INT AS INTEGER NOT NULL", "domain D_INT created"},
    {"CREATE DOMAIN D_DATE AS DATE", "domain D_DATE created"},
    {"CREATE DOMAIN D_TIME AS TIME", "domain D_TIME created"},
    {"create DOMAIN D_VCHAR50 AS VARCHAR(50) CHARACTER SET WIN1253 COLLATE PXW_GREEK", "domain D_VCHAR50 created"},
    {"create DOMAIN D_VCHAR20 AS VARCHAR(20) CHARACTER SET WIN1253 COLLATE PXW_GREEK", "domain D_VCHAR20 created"},
    {"create TABLE NEW_LOG (AA D_INT NOT NULL,ROOM_AA D_INT,HMERA D_DATE,ORA D_TIME,GEGONOS SMALLINT,"
     "DATA0 D_VCHAR100,DATA1 D_VCHAR100,GEG_STR D_VCHAR50,ROOM_NAME D_VCHAR20,STAFF_ID D_INT,PRIMARY KEY (AA) )",
     "create table NEW_LOG finished"},
};

// Firebird reads an index in one direction, so the descending one serves pages sorted newest
// first, while the primary key serves ascending order. The others end in AA, so that the rows of
// one room, code or employee lie in AA order inside the index.
constexpr const char* Archive_Indexes[] = {
    "create DESCENDING INDEX IDX_NEW_LOG_AA_DESC ON NEW_LOG (AA)",
    "create INDEX IDX_NEW_LOG_HMERAS_ASC ON NEW_LOG (HMERA,ORA,AA)",
    "create INDEX IDX_NEW_LOG_ROOM ON NEW_LOG (ROOM_AA,AA)",
    "create INDEX IDX_NEW_LOG_GEGONOS ON NEW_LOG (GEGONOS,AA)",
    "create INDEX IDX_NEW_STAFF ON NEW_LOG (STAFF_ID,AA)",
};

// A text cut to the column's length; an empty text is stored as null.
FbValue Archive_Text(const QString& text, int length) {
  return text.isEmpty() ? FbValue::null() : FbValue::text(text.left(length));
}

QString Error_Of(const FbError& error, const QString& fallback) {
  return error.isSet() ? error.message() : fallback;
}

}  // namespace

// Starts from a copy of the main parameters, so the user and password carry over. With host srv
// and file /data/old.fdb the name becomes srv:/data/old.fdb; without a host it stays
// /data/old.fdb.
FbConnectParams Event_Archive_Params(const FbConnectParams& main, const QString& file) {
  FbConnectParams params = main;
  const QString host = fbDatabaseHost(main.database);
  params.database = host.isEmpty() ? file : host + QLatin1Char(':') + file;
  params.pageSize = Event_Archive_Page_Size;
  // With forced writes a commit reaches the disk before it returns; the main rows are later
  // deleted on the strength of this file.
  params.forcedWrites = true;
  return params;
}

TEvent_Export_Result TEvent_Export::Run(const FbConnectParams& main, const FbConnectParams& archive_params,
                                        const TLog_Filter& period) {
  TEvent_Export_Result result;
  if (!period.Ok) {
    result.Error = QStringLiteral("No period");
    return result;
  }
  FbAttachment source(QStringLiteral("event export"));
  if (!source.attach(main)) {
    result.Error = Error_Of(source.lastError(), QStringLiteral("Cannot open the database"));
    return result;
  }
  FbAttachment archive(QStringLiteral("event archive"));
  if (!archive.create(archive_params)) {
    result.Error = Error_Of(archive.lastError(), QStringLiteral("Cannot create the archive"));
    return result;
  }
  // The domains and the table.
  {
    FbTransaction ddl(archive, FbTransactionOptions::writeNoWait());
    if (!ddl.start()) {
      result.Error = Error_Of(ddl.lastError(), QString());
      return result;
    }
    for (const TArchive_Ddl& step : Archive_Ddl) {
      if (!archive.executeImmediate(ddl, QString::fromLatin1(step.Sql))) {
        result.Error = Error_Of(archive.lastError(), QString::fromLatin1(step.Sql));
        return result;
      }
      // The callbacks are optional: calling an empty std::function would throw, hence the test
      // before each one.
      if (Debug) Debug(QString::fromLatin1(step.Done));
    }
    // Firebird lets rows into a new table only once its creation is committed.
    if (!ddl.commit()) {
      result.Error = Error_Of(ddl.lastError(), QString());
      return result;
    }
  }
  // One snapshot for the highest AA, the copy and the delete: the delete then takes
  // exactly the rows the copy read (an event committed meanwhile, even with a lower AA,
  // is not in the snapshot and stays). The highest AA bounds both as well.
  FbTransactionOptions snapshot_options;
  snapshot_options.isolation = FbTransactionOptions::Isolation::Concurrency;
  // Without waiting, a row locked by another transaction fails the delete at once instead of
  // holding up the run.
  snapshot_options.wait = false;
  FbTransaction read(source, snapshot_options);
  FbStatement max_aa(source);
  if (!read.start() || !max_aa.prepare(read, QStringLiteral("select max(AA) from NEW_LOG where ") + period.Where) ||
      !max_aa.execute(read, period.Params)) {
    result.Error = Error_Of(max_aa.lastError(), Error_Of(read.lastError(), QString()));
    return result;
  }
  const FbValue highest = max_aa.row().value(0);
  // max over no rows still returns one row, holding null.
  if (highest.isNull()) {
    // An empty period: the archive without indexes, nothing deleted.
    read.rollback();
    archive.detach();
    result.Ok = true;
    return result;
  }
  const int32_t bound = highest.toInt();
  // The bound goes in last because its placeholder is appended after those of the period's
  // condition.
  FbParams bounded = period.Params;
  bounded.push_back(FbValue::int32(bound));
  const QString range = period.Where + QStringLiteral(" and (AA <= ?)");

  // The copy.
  QElapsedTimer phase;
  phase.start();
  FbStatement select(source);
  std::unique_ptr<FbResultSet> rows;
  if (!select.prepare(read, QStringLiteral("select AA, ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1, STAFF_ID from "
                                           "NEW_LOG where ") + range) ||
      !(rows = select.openCursor(read, bounded))) {
    result.Error = Error_Of(select.lastError(), QString());
    return result;
  }
  FbTransaction write(archive, FbTransactionOptions::writeNoWait());
  FbStatement insert(archive);
  if (!write.start() ||
      !insert.prepare(write, QStringLiteral("insert into NEW_LOG (AA,ROOM_AA,HMERA,ORA,GEGONOS,DATA0,DATA1,GEG_STR,"
                                            "ROOM_NAME,STAFF_ID) values (?,?,?,?,?,?,?,?,?,?)"))) {
    result.Error = Error_Of(insert.lastError(), Error_Of(write.lastError(), QString()));
    return result;
  }
  while (rows->next()) {
    const FbRow& row = rows->row();
    const int code = row.value(3).toInt();
    const int32_t room_aa = row.value(1).toInt();
    // The single timestamp is split into the archive's two columns: an event of 3 May at 18:30
    // gets HMERA 3 May and ORA 18:30. A null timestamp leaves both null, and the 0 here is not
    // stored.
    const TDateTime when = row.value(2).isNull() ? 0 : row.value(2).toDateTime();
    const FbParams values = {FbValue::int32(row.value(0).toInt()),
                             FbValue::int32(room_aa),
                             row.value(2).isNull() ? FbValue::null() : FbValue::date(Date_Of(when)),
                             row.value(2).isNull() ? FbValue::null() : FbValue::time(when - Date_Of(when)),
                             FbValue::int16(static_cast<int16_t>(code)),
                             Archive_Text(row.value(4).toString(), 100),
                             Archive_Text(row.value(5).toString(), 100),
                             Archive_Text(Event_Text ? Event_Text(code) : QString(), 50),
                             Archive_Text(room_aa > 0 && Room_Text ? Room_Text(room_aa) : QString(), 20),
                             FbValue::int32(row.value(6).toInt())};
    if (!insert.execute(write, values)) {
      result.Error = Error_Of(insert.lastError(), QString());
      return result;
    }
    // With 650 rows this commits at 300 and 600, and the commit after the loop takes the last 50.
    // The insert is prepared once and goes on being used after write is started again.
    if (++result.Copied % Event_Export_Commit_Rows == 0) {
      if (!write.commit() || !write.start()) {
        result.Error = Error_Of(write.lastError(), QString());
        return result;
      }
      if (Progress) Progress(result.Copied);
    }
  }
  // next returns false at the end and on an error alike; without this test a broken read would
  // look like the end of the rows.
  if (rows->lastError().isSet()) {
    result.Error = rows->lastError().message();
    return result;
  }
  rows->close();
  // A prepared statement keeps NEW_LOG in use, which would get in the way of creating indexes on
  // it.
  insert.free();
  if (!write.commit()) {
    result.Error = Error_Of(write.lastError(), QString());
    return result;
  }
  if (Progress) Progress(result.Copied);
  result.Copy_Ms = phase.restart();

  // The indexes, after the rows.
  FbTransaction index(archive, FbTransactionOptions::writeNoWait());
  if (!index.start()) {
    result.Error = Error_Of(index.lastError(), QString());
    return result;
  }
  int step = 0;
  for (const char* sql : Archive_Indexes) {
    if (Indexing) Indexing(++step);
    if (!archive.executeImmediate(index, QString::fromLatin1(sql))) {
      result.Error = Error_Of(archive.lastError(), QString::fromLatin1(sql));
      return result;
    }
  }
  if (!index.commit()) {
    result.Error = Error_Of(index.lastError(), QString());
    return result;
  }
  result.Indexed = true;
  result.Index_Ms = phase.restart();

  // Only an archive that holds every copied row lets the rows go.
  {
    FbTransaction check(archive, FbTransactionOptions::readOnlyCommitted());
    FbStatement count(archive);
    if (!check.start() || !count.prepare(check, QStringLiteral("select count(*) from NEW_LOG")) ||
        !count.execute(check)) {
      result.Error = Error_Of(count.lastError(), QString());
      return result;
    }
    const int64_t archived = count.row().value(0).toInt64();
    check.commit();
    if (archived != result.Copied) {
      result.Error = QStringLiteral("The archive holds %1 events of %2 copied: nothing deleted")
                         .arg(archived)
                         .arg(result.Copied);
      return result;
    }
  }
  archive.detach();

  if (Erasing) Erasing();
  FbStatement remove(source);
  // The delete runs in read, the transaction that selected the rows, with the same condition and
  // values. In a transaction started now it could also reach events committed since the copy.
  if (!remove.prepare(read, QStringLiteral("delete from NEW_LOG where ") + range) || !remove.execute(read, bounded)) {
    result.Error = Error_Of(remove.lastError(), QString());
    read.rollback();
    return result;
  }
  if (remove.affectedRows() != result.Copied) {
    result.Error = QStringLiteral("%1 events to delete of %2 copied: nothing deleted")
                       .arg(remove.affectedRows())
                       .arg(result.Copied);
    read.rollback();
    return result;
  }
  if (!read.commit()) {
    result.Error = Error_Of(read.lastError(), QString());
    return result;
  }
  result.Deleted = remove.affectedRows();
  // The check of the archive and its detach count in this time too, as the clock was last
  // restarted after the indexes.
  result.Delete_Ms = phase.restart();
  // Read the deleted range once, so that its old versions are collected now and not by
  // the viewer's next Show.
  {
    FbTransaction sweep(source, FbTransactionOptions::readOnlyCommitted());
    FbStatement count(source);
    // Firebird drops old row versions when a later read comes across them. A failure here is
    // ignored, because the events are already archived and deleted.
    if (sweep.start() && count.prepare(sweep, QStringLiteral("select count(*) from NEW_LOG where ") + range))
      count.execute(sweep, bounded);
    if (sweep.isActive()) sweep.commit();
  }
  result.Clean_Ms = phase.elapsed();
  result.Ok = true;
  return result;
}

}  // namespace zento

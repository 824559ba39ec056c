/*
 * Builds the selects and deletes for the event log and runs them on the main data module. Paging
 * goes by AA instead of an offset: the caller passes the last AA it holds as the next bound. The
 * text builders are shared with TEvent_Log_Reader, which runs the same statements on another
 * attachment, so a change to a column or to the placeholder order reaches both.
 */
#include "database/event_log_pages.h"

#include <algorithm>

#include "database/data_module.h"
#include "database/read_rows.h"

namespace zento {

namespace {

// Fields are found by name here, so the page select has to give DATA0 or DATA1 the common name
// DATA.
QList<TLog_Row> Log_Rows(Tdm1& module, const QString& sql, const FbParams& params) {
  QList<TLog_Row> rows;
  Read_Rows(module, sql, params, [&rows](const TQueryDataSet& set) {
    TLog_Row row;
    row.AA = intField(set, "AA");
    row.ROOM_AA = intField(set, "ROOM_AA");
    row.HMERA_ORA = set.FieldValue(QStringLiteral("HMERA_ORA")).toDateTime();
    row.GEGONOS = intField(set, "GEGONOS");
    row.DATA = set.FieldValue(QStringLiteral("DATA")).toString();
    row.STAFF_ID = intField(set, "STAFF_ID");
    rows << row;
  });
  return rows;
}

}  // namespace

QString Log_Page_Sql(int data_column, int limit, const QString& where, bool newest_first) {
  // The limit and the column are the viewer's own numbers, range-checked here.
  const int rows = std::clamp(limit, 1, Log_Page_Max);
  const QString data = data_column == 1 ? QStringLiteral("DATA1") : QStringLiteral("DATA0");
  // The three texts go in through one arg call, which does not scan inserted text again, so a
  // percent sign and digit inside where stay untouched.
  return QStringLiteral("select first %1 AA, ROOM_AA, HMERA_ORA, GEGONOS, %2 as DATA, STAFF_ID from LOG_VIEW "
                        "where %3 order by AA %4")
      .arg(rows)
      .arg(data, where, newest_first ? QStringLiteral("desc") : QStringLiteral("asc"));
}

// With bound 1200 the newest-first page gets AA < 1200 and the oldest-first page AA > 1200. The
// value is pushed last, matching the placeholder appended at the end.
TLog_Page_Where Log_Page_Where(const TLog_Filter& filter, int32_t bound, bool newest_first) {
  TLog_Page_Where page{filter.Where, filter.Params};
  if (bound > 0) {
    page.Where += newest_first ? QStringLiteral(" and (AA < ?)") : QStringLiteral(" and (AA > ?)");
    page.Params.push_back(FbValue::int32(bound));
  }
  return page;
}

// The column order is a contract: TEvent_Log_Reader::Read takes these values by position. STAFF_ID
// is not selected, as older archives lack the column.
QString Log_Archive_Page_Sql(int data_column, int limit, const QString& where, bool newest_first) {
  const int rows = std::clamp(limit, 1, Log_Page_Max);
  const QString data = data_column == 1 ? QStringLiteral("DATA1") : QStringLiteral("DATA0");
  return QStringLiteral("select first %1 AA, ROOM_AA, HMERA, ORA, GEGONOS, %2 as DATA, GEG_STR, ROOM_NAME "
                        "from NEW_LOG where %3 order by AA %4")
      .arg(rows)
      .arg(data, where, newest_first ? QStringLiteral("desc") : QStringLiteral("asc"));
}

// Yields a row when the column exists and none otherwise; the system tables hold unquoted names in
// upper case.
QString Log_Archive_Staff_Column_Sql() {
  return QStringLiteral("select RDB$RELATION_FIELDS.RDB$FIELD_NAME from RDB$RELATION_FIELDS "
                        "where RDB$RELATION_FIELDS.RDB$RELATION_NAME = UPPER(?) "
                        "and RDB$RELATION_FIELDS.RDB$FIELD_NAME = UPPER(?)");
}

FbParams Log_Archive_Staff_Column_Params() {
  return {FbValue::text(QStringLiteral("NEW_LOG")), FbValue::text(QStringLiteral("STAFF_ID"))};
}

QString Log_Delete_Sql(const TLog_Filter& filter) {
  // The view's names are the table's: the same condition deletes what was shown.
  return QStringLiteral("delete from NEW_LOG where ") + filter.Where + QStringLiteral(" and (AA <= ?)");
}

FbParams Log_Delete_Params(const TLog_Filter& filter, int32_t max_aa) {
  FbParams params = filter.Params;
  params.push_back(FbValue::int32(max_aa));
  return params;
}

QList<TLog_Row> Read_Log_Page(Tdm1& module, const TLog_Filter& filter, int data_column, int32_t before_aa, int limit) {
  if (!filter.Ok) return {};
  const TLog_Page_Where page = Log_Page_Where(filter, before_aa, true);
  return Log_Rows(module, Log_Page_Sql(data_column, limit, page.Where, true), page.Params);
}

QList<TLog_Row> Read_Log_Page_Oldest(Tdm1& module, const TLog_Filter& filter, int data_column, int32_t after_aa,
                                     int limit) {
  if (!filter.Ok) return {};
  const TLog_Page_Where page = Log_Page_Where(filter, after_aa, false);
  return Log_Rows(module, Log_Page_Sql(data_column, limit, page.Where, false), page.Params);
}

int32_t Log_Max_AA(Tdm1& module, const TLog_Filter& filter) {
  if (!filter.Ok) return 0;
  return module.QFind(QStringLiteral("select max(AA) from LOG_VIEW where ") + filter.Where, filter.Params).toInt();
}

int64_t Delete_Log_Events(Tdm1& module, const TLog_Filter& filter, int32_t max_aa) {
  // Log_Max_AA gives 0 when nothing matches, so handing its result on ends here without a
  // statement.
  if (!filter.Ok || max_aa <= 0) return 0;
  int64_t rows = 0;
  if (!module.Exec_In_Trans_Rows(Log_Delete_Sql(filter), Log_Delete_Params(filter, max_aa), false, rows))
    return -1;
  return rows;
}

}  // namespace zento

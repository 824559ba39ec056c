#pragma once
// The event log read a page at a time and deleted within what the viewer saw. The
// viewer never counts the rows of a filter nor skips by an offset (both read the whole
// range on a million events): it keeps at most a window of pages and asks for the rows
// before the oldest AA it holds, or after the newest. A delete is bounded by the highest
// AA the viewer's query saw, so an event logged meanwhile survives it.

#include <QList>
#include <QString>

#include <cstdint>

#include "database/log_filter.h"
#include "platform/date_time.h"

namespace zento {

class Tdm1;

// The most rows a page holds.
constexpr int Log_Page_Max = 500;

struct TLog_Row {
  int32_t AA = 0;
  int32_t ROOM_AA = 0;
  TDateTime HMERA_ORA = 0;
  int GEGONOS = 0;
  QString DATA;
  int32_t STAFF_ID = 0;
  // An archive's rows: the event and room texts stored at the export (HMERA_ORA holds
  // its HMERA plus ORA).
  QString GEG_STR;
  QString ROOM_NAME;
};

// The select of a page: the filter's condition (with (AA < ?) or (AA > ?) appended by the
// caller) newest first or oldest first, at most limit rows (1..Log_Page_Max).
QString Log_Page_Sql(int data_column, int limit, const QString& where, bool newest_first);
// The filter's condition and values with a page's bound appended: (AA < ?) for the page
// newest first before `bound`, (AA > ?) for the page oldest first after it; no bound for
// 0 or below (the page from the newest, or from the oldest).
struct TLog_Page_Where {
  QString Where;
  FbParams Params;
};
TLog_Page_Where Log_Page_Where(const TLog_Filter& filter, int32_t bound, bool newest_first);
// The same over an archive's NEW_LOG (its filter built for an archive): AA, ROOM_AA,
// HMERA, ORA, GEGONOS, DATA, GEG_STR, ROOM_NAME.
QString Log_Archive_Page_Sql(int data_column, int limit, const QString& where, bool newest_first);
// Whether an archive's NEW_LOG has the STAFF_ID column: its select and values.
QString Log_Archive_Staff_Column_Sql();
FbParams Log_Archive_Staff_Column_Params();
// The delete of the filter's rows up to a bound AA: its text and values.
QString Log_Delete_Sql(const TLog_Filter& filter);
FbParams Log_Delete_Params(const TLog_Filter& filter, int32_t max_aa);

// The filter's rows newest first, older than before_aa (0: from the newest), at most
// limit (1..Log_Page_Max). data_column 0 reads DATA0, 1 DATA1. Empty for a filter that
// failed and on an error (logged).
QList<TLog_Row> Read_Log_Page(Tdm1& module, const TLog_Filter& filter, int data_column, int32_t before_aa,
                              int limit = Log_Page_Max);
// The filter's rows oldest first, newer than after_aa (0: from the oldest).
QList<TLog_Row> Read_Log_Page_Oldest(Tdm1& module, const TLog_Filter& filter, int data_column, int32_t after_aa,
                                     int limit = Log_Page_Max);
// The highest AA of the filter's rows, 0 for none.
int32_t Log_Max_AA(Tdm1& module, const TLog_Filter& filter);
// Deletes the filter's rows up to max_aa in one transaction; the rows deleted, -1 on an
// error (nothing deleted then).
int64_t Delete_Log_Events(Tdm1& module, const TLog_Filter& filter, int32_t max_aa);

}  // namespace zento

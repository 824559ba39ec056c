#include "database/log_history.h"

namespace zento {

TLog_Statement Log_History_Rows(const TLog_Filter& filter, int data_column) {
  if (!filter.Ok) return {};
  // The condition names LOG_VIEW's own columns, which the rooms view does not have.
  const QString data = data_column == 0 ? QStringLiteral("DATA0") : QStringLiteral("DATA1");
  return {QStringLiteral("select LOG_VIEW.AA, LOG_VIEW.ROOM_AA, WS_ROOMS.XPORT_TYPE, WS_ROOMS.CUSTOMER_NAME, "
                         "WS_ROOMS.ROOM_NAME as DB_ROOM_NAME, WS_ROOMS.RLETTER, LOG_VIEW.HMERA_ORA, LOG_VIEW.D, "
                         "LOG_VIEW.T, LOG_VIEW.GEGONOS, LOG_VIEW.%1 as DATA "
                         "from LOG_VIEW left join WS_ROOMS on (WS_ROOMS.AA = LOG_VIEW.ROOM_AA) "
                         "where %2 order by LOG_VIEW.AA desc")
              .arg(data, filter.Where),
          filter.Params};
}

TLog_Statement Log_History_Count(const TLog_Filter& filter) {
  if (!filter.Ok) return {};
  return {QStringLiteral("select count(AA) as COUNT123 from NEW_LOG where ") + filter.Where, filter.Params};
}

TLog_Statement Log_History_Delete(const TLog_Filter& filter, int32_t max_aa) {
  if (!filter.Ok || max_aa < 1) return {};
  // The view's names are the table's: the same condition deletes what was shown.
  FbParams params = filter.Params;
  params.push_back(FbValue::int32(max_aa));
  return {QStringLiteral("delete from NEW_LOG where ") + filter.Where + QStringLiteral(" and (AA <= ?)"), params};
}

}  // namespace zento

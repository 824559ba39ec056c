#pragma once
// The event history as the workstation reads it from the shared database: the rows of a
// filter (LOG_VIEW left-joined with the rooms view WS_ROOMS, newest first), their count
// and their delete. Each is a statement of fixed text around the filter's condition with
// the filter's bound values (database/log_filter.h), so that nothing the operator chose
// becomes SQL text. The rooms view holds only the ROOMS columns the workstations show,
// and the reader user the workstations log in as may read it, LOG_VIEW and NEW_LOG and
// delete NEW_LOG rows, nothing more.

#include <QString>

#include <cstdint>

#include "database/fb/fb_value.h"
#include "database/log_filter.h"

namespace zento {

struct TLog_Statement {
  QString Sql;
  FbParams Params;
};

// The rows: AA, ROOM_AA, XPORT_TYPE, CUSTOMER_NAME, DB_ROOM_NAME, RLETTER, HMERA_ORA, D, T,
// GEGONOS, DATA (DATA0 for data_column 0, else DATA1), newest first. Empty for a filter
// that failed.
TLog_Statement Log_History_Rows(const TLog_Filter& filter, int data_column);
// One row, one column: the number of the filter's events.
TLog_Statement Log_History_Count(const TLog_Filter& filter);
// Deletes the filter's events up to max_aa, the newest the history showed: an event
// logged after the rows were read is kept although it matches. Empty for a filter that
// failed or no row shown (max_aa below 1).
TLog_Statement Log_History_Delete(const TLog_Filter& filter, int32_t max_aa);

}  // namespace zento

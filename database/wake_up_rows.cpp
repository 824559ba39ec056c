/*
 * Runs one select over WS_ROOMS and copies each record into a TWake_Up_Row by column position. A
 * failure at any stage ends the read with false and the database's message in `why`.
 */
#include "database/wake_up_rows.h"

#include <memory>

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_result_set.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

namespace zento {

// An error in mid-read leaves the rows read so far in `rows`, so they count only when the answer
// is true.
bool Read_Wake_Up_Rows(FbAttachment& db, FbTransaction& tr, std::vector<TWake_Up_Row>& rows, QString& why) {
  rows.clear();
  // A transaction already running is used as it is; this function never commits or rolls back.
  if (!tr.isActive() && !tr.start()) {
    why = tr.lastError().message();
    return false;
  }
  FbStatement q(db);
  // The column order here is what the indexes 0 to 6 below rely on.
  if (!q.prepare(tr, QStringLiteral("select CUSTOMER_NAME, ROOM_NAME, RLETTER, IN_MSG, WAKE_HMERA_ORA, WAKE_DAILY, "
                                    "WAKE_MSG from WS_ROOMS where XPORT_TYPE = ?"))) {
    why = q.lastError().message();
    return false;
  }
  const std::unique_ptr<FbResultSet> cursor = q.openCursor(tr, {FbValue::int32(0)});
  if (!cursor) {
    why = q.lastError().message();
    return false;
  }
  while (cursor->next()) {
    const FbRow& r = cursor->row();
    TWake_Up_Row row;
    row.CUSTOMER_NAME = r.value(0).toString();
    row.ROOM_NAME = r.value(1).toInt();
    row.RLETTER = r.value(2).toString();
    row.IN_MSG = r.value(3).toString();
    if (!r.value(4).isNull()) row.WAKE_HMERA_ORA = r.value(4).toDateTime();
    row.WAKE_DAILY = r.value(5).toInt() == 1;
    row.WAKE_MSG = r.value(6).toString();
    rows.push_back(row);
  }
  // next() ends the loop on an error as well as after the last row; only this check tells them
  // apart.
  if (cursor->lastError().isSet()) {
    why = cursor->lastError().message();
    return false;
  }
  return true;
}

}  // namespace zento

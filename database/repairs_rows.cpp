#include "database/repairs_rows.h"

#include <QStringList>

#include <cmath>
#include <memory>

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_result_set.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

namespace zento {

namespace {

constexpr char Repairs_Columns[] = "select AA, ROOM_DB_AA, DATE_CREATED, DATE_FIXED, PERIGRAFI, IS_FIXED from REPAIRS";
// The last moment of a day: its faults are listed up to it.
constexpr double Last_Millisecond = 1.0 - 1.0 / (24.0 * 60 * 60 * 1000);

bool Run_Repairs(FbAttachment& db, FbTransaction& tr, const QString& sql, const FbParams& params, QString& why,
                 FbStatement* kept = nullptr) {
  FbStatement own(db);
  FbStatement& q = kept ? *kept : own;
  if (!tr.isActive() && !tr.start()) {
    why = tr.lastError().message();
    return false;
  }
  if (!q.prepare(tr, sql) || !q.execute(tr, params)) {
    why = q.lastError().message();
    return false;
  }
  return true;
}

FbValue Date_Value(const std::optional<TDateTime>& when) {
  return when ? FbValue::timestamp(*when) : FbValue::null();
}

}  // namespace

TRepairs_Where Repairs_Where(const TRepairs_Filter& filter) {
  TRepairs_Where where;
  QStringList parts;
  if (filter.Room_AA != 0) {
    parts << QStringLiteral("(ROOM_DB_AA = ?)");
    where.Params.push_back(FbValue::int32(filter.Room_AA));
  }
  if (filter.Fixed == TRepairs_Fixed::No) parts << QStringLiteral("(IS_FIXED <> 1 or IS_FIXED is null)");
  if (filter.Fixed == TRepairs_Fixed::Yes) parts << QStringLiteral("(IS_FIXED = 1)");
  if (filter.From) {
    parts << QStringLiteral("(DATE_CREATED >= ?)");
    where.Params.push_back(FbValue::timestamp(std::trunc(*filter.From)));
  }
  if (filter.Until) {
    parts << QStringLiteral("(DATE_CREATED <= ?)");
    where.Params.push_back(FbValue::timestamp(std::trunc(*filter.Until) + Last_Millisecond));
  }
  if (!parts.isEmpty()) where.Where = QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
  switch (filter.Order) {
    case TRepairs_Order::Room_List: where.Order_By = QStringLiteral(" order by DATE_CREATED"); break;
    case TRepairs_Order::Print_By_Room: where.Order_By = QStringLiteral(" order by ROOM_DB_AA, DATE_CREATED"); break;
    case TRepairs_Order::Print_By_Date: where.Order_By = QStringLiteral(" order by DATE_CREATED, ROOM_DB_AA"); break;
  }
  return where;
}

bool Read_Repairs(FbAttachment& db, FbTransaction& tr, const TRepairs_Filter& filter, std::vector<TRepair_Row>& rows,
                  QString& why) {
  rows.clear();
  const TRepairs_Where where = Repairs_Where(filter);
  if (!tr.isActive() && !tr.start()) {
    why = tr.lastError().message();
    return false;
  }
  FbStatement q(db);
  if (!q.prepare(tr, QString::fromLatin1(Repairs_Columns) + where.Where + where.Order_By)) {
    why = q.lastError().message();
    return false;
  }
  const std::unique_ptr<FbResultSet> cursor = q.openCursor(tr, where.Params);
  if (!cursor) {
    why = q.lastError().message();
    return false;
  }
  while (cursor->next()) {
    const FbRow& r = cursor->row();
    TRepair_Row row;
    row.AA = r.value(0).toInt();
    row.ROOM_DB_AA = r.value(1).toInt();
    if (!r.value(2).isNull()) row.DATE_CREATED = r.value(2).toDateTime();
    if (!r.value(3).isNull()) row.DATE_FIXED = r.value(3).toDateTime();
    row.PERIGRAFI = r.value(4).toString();
    row.IS_FIXED = r.value(5).toInt() == 1;
    rows.push_back(row);
  }
  if (cursor->lastError().isSet()) {
    why = cursor->lastError().message();
    return false;
  }
  return true;
}

std::optional<int64_t> Count_Repairs(FbAttachment& db, FbTransaction& tr, const TRepairs_Filter& filter, QString& why) {
  const TRepairs_Where where = Repairs_Where(filter);
  FbStatement q(db);
  if (!Run_Repairs(db, tr, QStringLiteral("select count(*) from REPAIRS") + where.Where, where.Params, why, &q))
    return std::nullopt;
  if (!q.hasRow()) return 0;
  return q.row().value(0).toInt64();
}

int32_t Insert_Repair(FbAttachment& db, FbTransaction& tr, const TRepair_Row& row, QString& why) {
  FbStatement q(db);
  if (!Run_Repairs(db, tr,
                   // The key's trigger takes the faults' own generator.
                   QStringLiteral("insert into REPAIRS (ROOM_DB_AA, DATE_CREATED, DATE_FIXED, PERIGRAFI, IS_FIXED) "
                                  "values (?, ?, ?, ?, ?) returning AA"),
                   {FbValue::int32(row.ROOM_DB_AA), Date_Value(row.DATE_CREATED), Date_Value(row.DATE_FIXED),
                    row.PERIGRAFI.isEmpty() ? FbValue::null() : FbValue::text(row.PERIGRAFI),
                    FbValue::int16(row.IS_FIXED ? 1 : 0)},
                   why, &q))
    return 0;
  return q.hasRow() ? q.row().value(0).toInt() : 0;
}

bool Update_Repair(FbAttachment& db, FbTransaction& tr, const TRepair_Row& row, QString& why) {
  return Run_Repairs(db, tr,
                     QStringLiteral("update REPAIRS set DATE_CREATED = ?, DATE_FIXED = ?, PERIGRAFI = ?, IS_FIXED = ? "
                                    "where AA = ?"),
                     {Date_Value(row.DATE_CREATED), Date_Value(row.DATE_FIXED),
                      row.PERIGRAFI.isEmpty() ? FbValue::null() : FbValue::text(row.PERIGRAFI),
                      FbValue::int16(row.IS_FIXED ? 1 : 0), FbValue::int32(row.AA)},
                     why);
}

bool Delete_Repair(FbAttachment& db, FbTransaction& tr, int32_t aa, QString& why) {
  return Run_Repairs(db, tr, QStringLiteral("delete from REPAIRS where AA = ?"), {FbValue::int32(aa)}, why);
}

bool Delete_Room_Repairs(FbAttachment& db, FbTransaction& tr, int32_t room_aa, QString& why) {
  return Run_Repairs(db, tr, QStringLiteral("delete from REPAIRS where ROOM_DB_AA = ?"), {FbValue::int32(room_aa)},
                     why);
}

}  // namespace zento

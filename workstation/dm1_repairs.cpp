// The data module's room faults: the bound routines of database/repairs_rows.h, which the
// station's faults list calls too, each in a transaction of its own.
#include <algorithm>

#include <QDateTime>

#include "database/db_error_log.h"
#include "database/fb/fb_transaction.h"
#include "platform/date_time.h"
#include "database/repairs_rows.h"
#include "workstation/dm1.h"

namespace zento::ws {

// The work reports failure by returning false and puts its reason in the second argument, which is
// the text that gets logged. It is not called when the transaction fails to start. Without a
// connection the result is false and no log line is written.
bool Tdm1::In_Transaction(const std::function<bool(FbTransaction&, QString&)>& work) {
  if (!DB_Connected) return false;
  Busy(true);
  FbTransaction transaction(Database1_, FbTransactionOptions::writeNoWait(), QStringLiteral("dm1.Repairs"));
  QString why;
  bool ok = transaction.start();
  if (!ok) why = transaction.lastError().message();
  if (ok) ok = work(transaction, why);
  // Work that has already ended the transaction itself is not committed again. A failed commit
  // turns the whole call into a failure and goes on to the rollback below.
  if (ok && transaction.isActive() && !transaction.commit()) {
    ok = false;
    why = transaction.lastError().message();
  }
  if (!ok) {
    if (transaction.isActive()) transaction.rollback();
    // The engine's reason only, never the statement's values.
    Append_Db_Error_Log(program_folder_,
                        To_QDateTime(Now()).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QLatin1Char(' ') +
                            App_Title + QStringLiteral(": ") + why + QLatin1Char('\n'),
                        Ws_Db_Error_Log_Max_Size);
  }
  Busy(false);
  return ok;
}

bool Tdm1::Read_Repairs(const TRepairs_Filter& filter, std::vector<TRepair_Row>& rows) {
  return In_Transaction(
      [&](FbTransaction& tr, QString& why) { return zento::Read_Repairs(Database1_, tr, filter, rows, why); });
}

// Reads all faults the filter gives for the room and picks the one with the wanted AA. A failed
// read and a missing row both come back as nullopt, so the caller cannot tell them apart.
std::optional<TRepair_Row> Tdm1::Find_Repair(int32_t room_aa, int32_t aa) {
  TRepairs_Filter filter;
  filter.Room_AA = room_aa;
  std::vector<TRepair_Row> rows;
  if (!Read_Repairs(filter, rows)) return std::nullopt;
  const auto found = std::find_if(rows.begin(), rows.end(), [aa](const TRepair_Row& row) { return row.AA == aa; });
  if (found == rows.end()) return std::nullopt;
  return *found;
}

int32_t Tdm1::Insert_Repair(const TRepair_Row& row) {
  int32_t aa = 0;
  In_Transaction([&](FbTransaction& tr, QString& why) {
    aa = zento::Insert_Repair(Database1_, tr, row, why);
    // An AA of 0 marks a refused insert, which makes In_Transaction roll back and log the reason.
    return aa != 0;
  });
  return aa;
}

bool Tdm1::Update_Repair(const TRepair_Row& row) {
  return In_Transaction([&](FbTransaction& tr, QString& why) { return zento::Update_Repair(Database1_, tr, row, why); });
}

bool Tdm1::Delete_Repair(int32_t aa) {
  return In_Transaction([&](FbTransaction& tr, QString& why) { return zento::Delete_Repair(Database1_, tr, aa, why); });
}

bool Tdm1::Delete_Room_Repairs(int32_t room_aa) {
  return In_Transaction(
      [&](FbTransaction& tr, QString& why) { return zento::Delete_Room_Repairs(Database1_, tr, room_aa, why); });
}

}  // namespace zento::ws

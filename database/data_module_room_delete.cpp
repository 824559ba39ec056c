// The rows of a room or special device that is deleted from the main window: every
// statement in one transaction, each only after the one before succeeded, so that a
// failure leaves every table as it was. With "SQL time" ticked each statement gives a
// debug line with its rows and milliseconds, the room as its source.

#include "database/data_module.h"

#include <QElapsedTimer>

#include <mutex>

#include "core/routines/text_routines.h"
#include "core/services/debug_log.h"
#include "core/services/main_window_flags.h"

namespace zento {

namespace {

struct TDelete_Step {
  const char* name;  // as the debug line names it
  const char* sql;   // every ? is the record's AA
};

// The rows of a room, in their order.
constexpr TDelete_Step Room_Delete_Steps[] = {
    {"delete from new_log", "delete from NEW_LOG where ROOM_AA = ?"},
    {"delete from REPAIRS", "delete from REPAIRS where ROOM_DB_AA = ?"},
    {"delete from AUTH_NET", "delete from AUTH_NET where AA = ?"},
    {"delete from ACCT_NET", "delete from ACCT_NET where AA = ?"},
    {"delete from NET_KEYS", "delete from NET_KEYS where ROOM_AA = ?"},
    {"update STAFF ROOM_DB_AA", "update STAFF set ROOM_DB_AA = 0 where ROOM_DB_AA = ?"},
    {"update STAFF ROOM_DB_AA2", "update STAFF set ROOM_DB_AA2 = 0 where ROOM_DB_AA2 = ?"},
    {"delete from EXTRA_KEYS", "delete from EXTRA_KEYS where (ROOM_DB_AA = ?) or (MASTER_DB_AA = ?)"},
    {"delete from FAM_ROOMS", "delete from FAMROOMS where (PARENT_AA = ?) or (ROOM_AA = ?)"},
    {"delete from IOS_SLAVE", "delete from IOS_SLAVE where (ROOM_DB_AA = ?)"},
    {"delete from ROOMS", "delete from ROOMS where AA = ?"},
};

// The rows of a special device; its output names go in the same transaction.
constexpr TDelete_Step Device_Delete_Steps[] = {
    {"delete from new_log", "delete from NEW_LOG where ROOM_AA = ?"},
    {"delete from AUTO_COL_NAMES", "delete from AUTO_COL_NAMES where ROOM_DB_AA = ?"},
    {"delete from ROOMS", "delete from ROOMS where AA = ?"},
    {"delete from NET_KEYS", "delete from NET_KEYS where ROOM_AA = ?"},
    {"delete from IOS_SLAVE", "delete from IOS_SLAVE where ROOM_DB_AA = ?"},
    {"delete from IO_NAMES", "delete from IO_NAMES where (ROOM_DB_AA = ?) and (IO_IDX between 1 and 9)"},
};

QString Delete_Timing_Line(const QString& colour, const QString& text, qint64 ms) {
  return Font_Color_Tag(colour) + text + QStringLiteral(" in <b>") + QString::number(ms) + QStringLiteral("</b> ms");
}

template <size_t N>
bool Delete_Rows_In_Trans(Tdm1& dm, const TDelete_Step (&steps)[N], int32_t aa) {
  if (!DB_INIT) return false;
  const bool timed = Main_Window_Flags().Show_SQL_Time();
  QElapsedTimer all;
  all.start();
  QElapsedTimer timer;
  timer.start();
  std::lock_guard<std::recursive_mutex> lock(dm.Main_Lock);
  dm.Prepare_Exec_In_Trans();
  if (timed) Debug_Line(Delete_Timing_Line(QStringLiteral("clGreen"), QStringLiteral("Prepare_Exec_In_Trans"), timer.elapsed()), aa);
  bool ok = true;
  try {
    for (const TDelete_Step& step : steps) {
      const QString sql = QString::fromLatin1(step.sql);
      FbParams params;
      for (qsizetype i = sql.count(QLatin1Char('?')); i > 0; --i) params.push_back(FbValue::int32(aa));
      timer.restart();
      int64_t rows = 0;
      ok = dm.Exec_In_Trans_Rows(sql, params, true, rows);
      if (!ok) break;
      if (timed)
        Debug_Line(QStringLiteral(" > ") + QString::fromLatin1(step.name) + QLatin1Char(' ') + QString::number(rows) +
                       QStringLiteral(" rows in <b>") + QString::number(timer.elapsed()) + QStringLiteral("</b> ms"),
                   aa);
    }
  } catch (...) {
    ok = false;
  }
  timer.restart();
  dm.Finalize_Exec_In_Trans(!ok);
  if (ok && timed) {
    Debug_Line(Delete_Timing_Line(QStringLiteral("clBlue"), QStringLiteral(" > Finalize_Exec_In_Trans"), timer.elapsed()), aa);
    Debug_Line(Delete_Timing_Line(QStringLiteral("clRed"), QStringLiteral(" > All process"), all.elapsed()), aa);
  }
  return ok;
}

}  // namespace

bool Tdm1::Delete_Room_Rows(int32_t room_aa) { return Delete_Rows_In_Trans(*this, Room_Delete_Steps, room_aa); }

void Tdm1::Delete_Room_PMS_Custs(int32_t room_aa) {
  if (!DB_INIT) return;
  std::lock_guard main_lock(Main_Lock);
  QFind(QStringLiteral("delete from PMS_CUSTS where ROOM_AA = ?"), {FbValue::int32(room_aa)});
}

bool Tdm1::Delete_Device_Rows(int32_t device_aa) { return Delete_Rows_In_Trans(*this, Device_Delete_Steps, device_aa); }

}  // namespace zento

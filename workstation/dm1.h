#pragma once
// The workstation's data module Tdm1: its own connection to the shared database (the event
// history reads and deletes there directly), the private datasets of the windows that read
// it, the database error log "db_errors.log", and the logged-in operator's rights with the
// check every window consults before it offers an action. One instance for the program's
// life; main thread only.
//
// The mode follows the program folder, as for every program of the installation: with the
// embedded engine's root folder "firebird/" beside the program, the DATABASEPATH the station
// serves opens as a plain path in this process; without it, ADDR + ":" + DATABASEPATH opens
// through the database server. Either way it logs in as the reader user (Db_Reader_User),
// never as the administrator: the reader may read the history and the rooms view and delete
// history rows, nothing else. Its password comes from "database.ini" beside the program
// and is sent to a server only; no message or log line holds it.
//
// The SQL text lives in database/ (log_history.h); statements run only through the named
// routines here, which hand the filter's values over as bound parameters.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_error.h"
#include "database/fb/fb_transaction.h"
#include "database/fb/fb_value.h"
#include "database/log_filter.h"
#include "database/query_data_set.h"
#include "database/repairs_rows.h"
#include "wsserver/wire/srv_room.h"

namespace zento {
struct TLog_Statement;
}

namespace zento::ws {

// The connection is open and usable; every routine of Tdm1 does nothing while it is false.
extern bool DB_Connected;
// The rights for the room grid's cleaning switch (34) and out-of-order switch (35),
// refreshed with every rights record.
extern bool Can_Set_Clean;
extern bool Can_Set_Out_Of_Order;
constexpr int Right_Set_Clean = 34;
constexpr int Right_Set_Out_Of_Order = 35;
// Back to false (tests, a new program start).
void Reset_Dm1_Globals();

// The logged-in operator as the login keeps it (0: nobody).
struct TCur_User {
  int32_t AA = 0;
  bool Is_Admin = false;
};

class Tdm1 {
 public:
  // `program_folder` ends with a separator: "db_errors.log", "database.ini" and the
  // engine's root folder "firebird/" are looked for there.
  explicit Tdm1(QString program_folder);
  ~Tdm1();
  Tdm1(const Tdm1&) = delete;
  Tdm1& operator=(const Tdm1&) = delete;

  // --- what the module asks of the program
  // The logged-in operator (the login's globals); empty: nobody is logged in.
  std::function<TCur_User()> Cur_User;
  // The hourglass cursor on (true) and off around the longer calls; may stay empty.
  std::function<void(bool busy)> Busy_Cursor;
  // The program's title and version in the error log's blocks.
  QString App_Title = QStringLiteral("RerezaDE_zentonet");
  QString App_Version;

  // Opens the connection anew (closing one that is open). False without a message when no
  // database path or station address is known; false with the message box of the failure
  // otherwise.
  bool Connect_Database();
  // Closes the connection (the history panel closes); DB_Connected is false afterwards.
  void Disconnect();
  bool Embedded_Mode() const;
  // The database name the last Connect_Database used (never a password).
  const QString& Database_Name() const { return database_name_; }

  // A new transaction ("write, nowait, rec_version, read_committed") and a new dataset of
  // type TSet (TQueryDataSet or a kind of it) on the connection using it for reading, with
  // no update kinds allowed and an empty select text. False when not connected. The caller
  // owns both and frees the dataset first.
  template <class TSet = TQueryDataSet>
  bool Make_DataSet(std::unique_ptr<TSet>& data_set, std::unique_ptr<FbTransaction>& transaction);
  // Opens a dataset of Make_DataSet; a failure goes to the error log. False when not
  // connected or the select failed.
  bool Open_DataSet(TQueryDataSet& data_set);
  // Closes and reopens the dataset (committing its transaction) with the current row kept:
  // the row of `aa` when it is given (not -1) and found, else the row that was current.
  void Reopen_Keep_Position(TQueryDataSet& data_set, int32_t aa);

  // The event history's count and delete (database/log_history.h). The count is -1 and
  // the delete -1 on an error (nothing deleted then); the delete runs in one transaction.
  int64_t Log_History_Count(const TLog_Filter& filter);
  int64_t Delete_Log_History(const TLog_Filter& filter, int32_t max_aa);

  // The room faults (database/repairs_rows.h), each in a transaction of its own; false
  // (0 for an insert) on an error, which goes to the error log.
  bool Read_Repairs(const TRepairs_Filter& filter, std::vector<TRepair_Row>& rows);
  std::optional<TRepair_Row> Find_Repair(int32_t room_aa, int32_t aa);
  int32_t Insert_Repair(const TRepair_Row& row);
  bool Update_Repair(const TRepair_Row& row);
  bool Delete_Repair(int32_t aa);
  bool Delete_Room_Repairs(int32_t room_aa);

  // Rights: record 18 (operator id, clear-first flag, ids up to the first <= 0).
  void Load_Rights(const TSrv_Rec& rec);
  bool Is_Action_Allowed(int action_id) const;
  // The ids held; nullopt while the rights table is closed.
  const std::optional<std::vector<int32_t>>& User_Access() const { return MEM_USER_ACCESS_DB; }

  // --- handlers of the connection's events
  // Every database error: logged; a lost connection closes the history and says so once.
  void pFibErrorHandler1FIBErrorEvent(const FbError& error);
  void Database1Timeout();
  void Database1LostConnect();
  void Database1ErrorRestoreConnect();
  void Database1AfterDisconnect();

  FbAttachment& Database1() { return Database1_; }

 private:
  struct TExec_Result {
    bool Ok = false;
    std::vector<FbValue> Values;  // one row's values (empty strings as null); none for none
    int64_t Rows = 0;             // rows read, or rows deleted, inserted or updated
  };
  // The general statement runner, for the statements of database/ only: a text that
  // starts with "select" (any case, after blanks) reads, any other executes.
  TExec_Result Exec_SQL(const TLog_Statement& statement, bool want_values);
  void Lost_Connection(bool show_message);
  // Runs `work` in a transaction of its own: committed when it succeeds, else rolled back
  // and its reason logged.
  bool In_Transaction(const std::function<bool(FbTransaction&, QString&)>& work);
  void Busy(bool on) const {
    if (Busy_Cursor) Busy_Cursor(on);
  }

  QString program_folder_;
  QString database_name_;
  FbAttachment Database1_;
  std::optional<std::vector<int32_t>> MEM_USER_ACCESS_DB;
  bool destroying_ = false;
};

template <class TSet>
bool Tdm1::Make_DataSet(std::unique_ptr<TSet>& data_set, std::unique_ptr<FbTransaction>& transaction) {
  data_set.reset();
  transaction.reset();
  if (!DB_Connected) return false;
  transaction = std::make_unique<FbTransaction>(Database1_, FbTransactionOptions::writeNoWait());
  data_set = std::make_unique<TSet>(Database1_, *transaction);
  data_set->ReadOnly = true;
  return true;
}

}  // namespace zento::ws

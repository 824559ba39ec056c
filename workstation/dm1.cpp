/*
 * Runs the workstation's own database work over one attachment, with DB_Connected as the flag that
 * gates it. Connect_Database must succeed before Open_DataSet, Reopen_Keep_Position or Exec_SQL
 * reach the database; the history count and delete are built on Exec_SQL. Their errors meet in
 * pFibErrorHandler1FIBErrorEvent, which logs them and, on a lost connection, goes through
 * Lost_Connection to Database1LostConnect: WM_EVENT_DB_LOST is posted to the main window, the flag
 * falls and the attachment is detached. From then on those calls do nothing until Connect_Database
 * succeeds again.
 */
#include "workstation/dm1.h"

#include <QDir>
#include <QFileInfo>

#include "core/routines/file_version.h"
#include "database/db_error_log.h"
#include "database/db_install_settings.h"
#include "database/fb/fb_result_set.h"
#include "database/fb/fb_statement.h"
#include "database/log_history.h"
#include "database/services/message_box.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "workstation/client_settings.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

bool DB_Connected = false;
bool Can_Set_Clean = false;
bool Can_Set_Out_Of_Order = false;

void Reset_Dm1_Globals() {
  DB_Connected = false;
  Can_Set_Clean = false;
  Can_Set_Out_Of_Order = false;
}

namespace {

const QString Db_Error_Caption = QStringLiteral("DATABASE ERROR");
const QString Error_Caption = QStringLiteral("ERROR");

bool Starts_With_Word(const QString& sql, const char* word) {
  return sql.trimmed().startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// An empty text reads as no value, as the statement runner gives it.
FbValue Null_If_Empty(const FbValue& value) {
  // Only the text kind is tested, so a number 0 stays a value and does not become null.
  if (value.kind() == FbValue::Kind::Text && value.toString().isEmpty()) return FbValue::null();
  return value;
}

}  // namespace

Tdm1::Tdm1(QString program_folder)
    : App_Version(Version_Str()), program_folder_(std::move(program_folder)), Database1_(QStringLiteral("dm1.Database1")) {
  // File names are appended to the folder directly, so a missing slash is added here. An empty
  // folder stays empty, which leaves the names relative instead of pointing at the root.
  if (!program_folder_.isEmpty() && !program_folder_.endsWith(QLatin1Char('/'))) program_folder_ += QLatin1Char('/');
}

Tdm1::~Tdm1() {
  // Set before the detach, so that a timeout event arriving during teardown returns at once and
  // posts nothing to the main window.
  destroying_ = true;
  if (Database1_.isAttached()) Database1_.detach();
  DB_Connected = false;
}

bool Tdm1::Embedded_Mode() const { return QFileInfo(program_folder_ + QStringLiteral("firebird")).isDir(); }

bool Tdm1::Connect_Database() {
  DB_Connected = false;
  if (Database1_.isAttached()) Database1_.detach();
  if (DB_Path.isEmpty() || Server_Addr == QLatin1String(Unset_Server_Addr)) return false;

  FbConnectParams params;
  params.user = QString::fromLatin1(Db_Reader_User);
  if (Embedded_Mode()) {
    params.database = DB_Path;  // the program's start pointed the engine at firebird/
  } else {
    // Server form of the name: the address, a colon and the path as the server sees it. The
    // password is read afresh from the settings at each attempt and does not enter database_name_.
    params.database = Server_Addr + QLatin1Char(':') + DB_Path;
    params.password = TDb_Install_Settings::Load(program_folder_).Db_User_Password;
  }
  database_name_ = params.database;
  if (Database1_.attach(params)) {
    DB_Connected = true;
    return true;
  }
  const FbError error = Database1_.lastError();
  // DB_Connected is still false here, so even a lost-connection error is only logged:
  // Lost_Connection returns early and the operator sees just the one message box below.
  pFibErrorHandler1FIBErrorEvent(error);
  QString text;
  QString caption = Db_Error_Caption;
  if (error.hasCode(fb_code::Unavailable) || error.hasCode(fb_code::Network_Error) ||
      error.hasCode(fb_code::Bad_Db_Handle)) {
    text = QStringLiteral("Failed to connect to database.\rFile ") + params.database + QStringLiteral("\r") +
           QStringLiteral("does not exist OR firebird server is not installed properly.");
  } else if (error.iscCode != 0) {
    // An engine error outside the connection group shows both code pairs, the SQL code with its
    // text and then the engine code with its message.
    text = QStringLiteral("(%1): %2").arg(error.sqlCode).arg(error.sqlMessage) + QStringLiteral("\r") +
           QStringLiteral("(%1): %2").arg(error.iscCode).arg(error.message());
  } else {
    text = QStringLiteral("Error while opening data\r\r") + error.message();
    caption = Error_Caption;
  }
  Message_Box().Show_Message(text, caption, Msg_Icon_Error);
  return false;
}

void Tdm1::Disconnect() {
  if (Database1_.isAttached()) Database1_.detach();
  Database1AfterDisconnect();
}

bool Tdm1::Open_DataSet(TQueryDataSet& data_set) {
  if (!DB_Connected) return false;
  Busy(true);
  const bool ok = data_set.Open();
  Busy(false);
  if (!ok) pFibErrorHandler1FIBErrorEvent(data_set.Last_Error());
  return ok;
}

void Tdm1::Reopen_Keep_Position(TQueryDataSet& data_set, int32_t aa) {
  if (!DB_Connected) return;
  // There is no early return after this point, so DisableControls and Busy(true) are matched by
  // the calls at the end, also when the reopen fails.
  data_set.DisableControls();
  Busy(true);
  std::optional<int64_t> remembered;
  // The key must be read before Close. A null AA, or a dataset without that field, leaves nothing
  // to return to.
  if (data_set.Active() && data_set.Has_Field(QStringLiteral("AA"))) {
    const FbValue current = data_set.FieldValue(QStringLiteral("AA"));
    if (!current.isNull()) remembered = current.toInt64();
  }
  data_set.Close();
  if (data_set.Transaction().isActive()) data_set.Transaction().commit();
  if (!data_set.Open()) {
    pFibErrorHandler1FIBErrorEvent(data_set.Last_Error());
  } else if (remembered) {
    // With row 7 current, aa 12 moves to row 12 if the new rows hold it and back to row 7 if not;
    // aa -1 goes straight to row 7.
    if (aa == -1 || !data_set.Locate(QStringLiteral("AA"), aa)) data_set.Locate(QStringLiteral("AA"), *remembered);
  }
  Busy(false);
  data_set.EnableControls();
}

Tdm1::TExec_Result Tdm1::Exec_SQL(const TLog_Statement& statement, bool want_values) {
  TExec_Result result;
  if (!DB_Connected || statement.Sql.isEmpty()) return result;
  Busy(true);
  FbTransaction transaction(Database1_, FbTransactionOptions::writeNoWait(), QStringLiteral("dm1.pFIBTransaction1"));
  FbError error;
  // Keeps the error outside the lambda and answers false, so that each failing step can leave with
  // one return while the statement that held the error is destroyed.
  const auto fail = [&](const FbError& e) {
    error = e;
    return false;
  };
  const bool ok = [&] {
    if (!transaction.start()) return fail(transaction.lastError());
    if (Starts_With_Word(statement.Sql, "select")) {
      FbStatement T1(Database1_, QStringLiteral("dm1.T1"));
      if (!T1.prepare(transaction, statement.Sql)) return fail(T1.lastError());
      std::unique_ptr<FbResultSet> rows = T1.openCursor(transaction, statement.Params);
      if (!rows) return fail(T1.lastError());
      std::vector<FbValue> first;
      while (rows->next()) {
        // Only the first row is kept; the others are read just to be counted.
        if (result.Rows == 0) first = rows->row().values();
        ++result.Rows;
      }
      // next() also ends the loop on a failure, so the error has to be asked for, or a broken read
      // would pass as a short result.
      if (rows->lastError().isSet()) return fail(rows->lastError());
      rows->close();
      // Without want_values the values are given only for a single row: a select that finds three
      // rows returns Rows 3 and no Values.
      if (want_values || result.Rows == 1)
        for (const FbValue& value : first) result.Values.push_back(Null_If_Empty(value));
    } else {
      FbStatement Q1(Database1_, QStringLiteral("dm1.Q1"));
      if (!Q1.prepare(transaction, statement.Sql) || !Q1.execute(transaction, statement.Params))
        return fail(Q1.lastError());
      // Any other kind of statement succeeds with Rows left at 0.
      if (Starts_With_Word(statement.Sql, "delete") || Starts_With_Word(statement.Sql, "insert") ||
          Starts_With_Word(statement.Sql, "update"))
        result.Rows = Q1.affectedRows();
    }
    if (!transaction.commit()) return fail(transaction.lastError());
    return true;
  }();
  if (!ok) {
    // The rollback comes before the error handler, which may detach the database the transaction
    // belongs to.
    if (transaction.isActive()) transaction.rollback();
    // Drops rows and values gathered before the failure, so a failed call never hands out a
    // partial result.
    result = TExec_Result();
    pFibErrorHandler1FIBErrorEvent(error);
  }
  result.Ok = ok;
  Busy(false);
  return result;
}

int64_t Tdm1::Log_History_Count(const TLog_Filter& filter) {
  // The qualified name picks the free function that builds the statement; unqualified, the name
  // would find this method.
  const TExec_Result result = Exec_SQL(zento::Log_History_Count(filter), true);
  if (!result.Ok || result.Values.empty()) return -1;
  return result.Values.front().toInt64();
}

int64_t Tdm1::Delete_Log_History(const TLog_Filter& filter, int32_t max_aa) {
  const TLog_Statement statement = Log_History_Delete(filter, max_aa);
  // No statement means nothing to delete, which is 0 and not an error. Exec_SQL would answer an
  // empty text with Ok false, and the caller would get -1.
  if (statement.Sql.isEmpty()) return 0;
  const TExec_Result result = Exec_SQL(statement, false);
  return result.Ok ? result.Rows : -1;
}

void Tdm1::pFibErrorHandler1FIBErrorEvent(const FbError& error) {
  // Never the statement nor its values: the block holds the engine's texts only.
  Append_Db_Error_Log(program_folder_,
                      Db_Error_Log_Block(Now(), App_Title, App_Version, error, QString(), QString(),
                                         TDb_Error_Log_Format::Short),
                      Ws_Db_Error_Log_Max_Size);
  if (error.isLostConnection()) Lost_Connection(true);
}

void Tdm1::Lost_Connection(bool show_message) {
  // The flag falls before the message box opens, so another database error raised while the box is
  // up finds it false and does not show a second message.
  const bool was_connected = DB_Connected;
  DB_Connected = false;
  if (!was_connected) return;
  if (show_message) Message_Box().Show_Message(QStringLiteral("Database connection lost."), Error_Caption, Msg_Icon_Info);
  Database1LostConnect();
}

void Tdm1::Database1Timeout() {
  if (destroying_) return;
  // Unlike the two handlers below, this one leaves the attachment as it is; Connect_Database
  // detaches it if it is still attached.
  PostMessage(Window_Of(WIN_MAIN), WM_EVENT_DB_LOST, 0, 0);
  DB_Connected = false;
}

void Tdm1::Database1LostConnect() {
  PostMessage(Window_Of(WIN_MAIN), WM_EVENT_DB_LOST, 0, 0);
  DB_Connected = false;
  if (Database1_.isAttached()) Database1_.detach();
}

void Tdm1::Database1ErrorRestoreConnect() {
  PostMessage(Window_Of(WIN_MAIN), WM_EVENT_DB_LOST, 0, 0);
  DB_Connected = false;
  if (Database1_.isAttached()) Database1_.detach();
}

void Tdm1::Database1AfterDisconnect() { DB_Connected = false; }

}  // namespace zento::ws

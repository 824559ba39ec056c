// The connection of the data module: connect or create, the start-up messages, the error
// hook with its log, a lost connection followed until it is back, the connections of
// worker threads and the database user of outside readers.

#include "core/events/language.h"
#include "core/services/debug_log.h"
#include "database/data_module.h"
#include "database/column_values.h"
#include "database/db_error_log.h"
#include "database/db_reader_user.h"
#include "database/fb/fb_client.h"
#include "database/services/message_box.h"

#include <QFileInfo>

namespace zento {

namespace {

// Guards dm1 against the error hook of a worker thread while the module goes.
std::mutex hook_mutex;
// Set while the restore loop makes its attempts: their errors are expected, and logging
// each one every 1500 ms would only bury the block of the loss itself.
thread_local bool restoring_on_this_thread = false;

class RestoringScope {
 public:
  RestoringScope() { restoring_on_this_thread = true; }
  ~RestoringScope() { restoring_on_this_thread = false; }
  RestoringScope(const RestoringScope&) = delete;
  RestoringScope& operator=(const RestoringScope&) = delete;
};

const QString Cr = QStringLiteral("\r");

}  // namespace

void Tdm1::Install_Error_Hook() {
  FbClient::setErrorObserver([](const FbError& error, const QString& class_name, const QString& object_name) {
    std::lock_guard lock(hook_mutex);
    if (dm1) dm1->pFibErrorHandler1FIBErrorEvent(error, class_name, object_name);
  });
}

void Tdm1::Remove_Error_Hook() {
  FbClient::setErrorObserver(nullptr);
  std::lock_guard lock(hook_mutex);
  dm1 = nullptr;
}

void Tdm1::pFibErrorHandler1FIBErrorEvent(const FbError& error, const QString& class_name,
                                          const QString& object_name) {
  if (error.isLostConnection()) {
    DB_INIT = false;
    connection_lost_ = true;
  }
  if (restoring_on_this_thread) return;
  try {
    Append_Db_Error_Log(setup_.Program_Folder,
                        Db_Error_Log_Block(Now(), setup_.App_Title, setup_.App_Version, error,
                                           class_name, object_name));
  } catch (...) {
    // Logging never disturbs the work that met the error.
  }
}

TDb_Start_Result Tdm1::Connect_And_Upgrade() {
  const QString file = setup_.Data_Folder + QStringLiteral("data.fdb");
  const bool made = !QFileInfo::exists(file);
  if (made ? !Create_Database() : !database1_.attach(connect_params_)) {
    if (!made) Show_Start_Error(database1_.lastError());
    return TDb_Start_Result::No_Connection;
  }
  DB_INIT = true;

  bool read = false;
  const QVariant version = QFind(QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = ?"),
                                 {QStringLiteral("DB_VER")}, true, false, &read);
  bool upgraded = read;
  if (!read) {
    Show_Start_Error(last_sql_error_);
  } else {
    start_version_ = Found_Int(version, 0);
    if (setup_.Upgrade_Schema) upgraded = setup_.Upgrade_Schema(*this);
  }
  if (!upgraded) {
    // Every later statement would meet a schema it does not know: the program runs as
    // one without a database instead.
    DB_INIT = false;
    Close_Connection();
    return TDb_Start_Result::Upgrade_Failed;
  }
  return TDb_Start_Result::Connected;
}

bool Tdm1::Run_Schema_Upgrade(Tdm1& module) {
  SchemaUpgradeOptions options;
  options.ensureDbUser = [&module] { return module.Ensure_Db_User(); };
  // Each step with a wait text shows it, each data conversion its progress; both close
  // after their step, also after a failing one.
  SchemaUpgradeObserver& windows = options.observer;
  windows.waitStarted = [](const QString& text, const QString& caption) { Message_Box().Show_Wait(text, caption); };
  windows.waitEnded = [] { Message_Box().Close_Wait(); };
  windows.progressStarted = [](const QString& text, const QString& caption, int range) {
    Message_Box().Show_Progress(text, caption, range);
  };
  windows.progressStep = [] { Message_Box().Step_Progress(); };
  windows.progressEnded = [] { Message_Box().Close_Progress(); };
  const SchemaUpgradeResult result = Upgrade_Schema(module.Database1(), options);
  if (!result.ok()) {
    // What the failing statement met, then which version was not reached.
    if (result.error.isSet() && !result.error.isLostConnection())
      Message_Box().Show_Message(result.error.message(), QString(), Msg_Icon_Error);
    Message_Box().Show_Message(result.failureText(), SchemaUpgradeResult::failureCaption(), Msg_Icon_Error);
    return false;
  }
  if (result.moved())
    Message_Box().Show_Message(result.doneText(), SchemaUpgradeResult::upgradeCaption(), Msg_Icon_Info);
  return true;
}

bool Tdm1::Create_Database() {
  FbConnectParams params = connect_params_;
  params.forcedWrites = setup_.Forced_Writes;
  if (!database1_.create(params)) {
    Show_Start_Error(database1_.lastError());
    return false;
  }
  if (setup_.Create_Schema && !setup_.Create_Schema(database1_)) {
    // A file without its schema would be taken for a database at the next start.
    database1_.dropDatabase();
    database1_.detach();
    Message_Box().Show_Message(Lang_Table[3] + Cr + Cr + QStringLiteral("The new database could not be made: ") +
                        setup_.Data_Folder + QStringLiteral("data.fdb"),
                               Lang_Table[LANG_ERROR], Msg_Icon_Error);
    return false;
  }
  return true;
}

void Tdm1::Show_Start_Error(const FbError& error) {
  if (error.hasCode(fb_code::Unavailable) || error.hasCode(fb_code::Network_Error) ||
      error.hasCode(fb_code::Bad_Db_Handle)) {
    Message_Box().Show_Message(Lang_Table[0] + Cr + setup_.Data_Folder + QStringLiteral("data.fdb") + Cr +
                        Lang_Table[1] + Cr + QStringLiteral("------------------------------------------") +
                        Cr + error.message(),
                               Lang_Table[2], Msg_Icon_Error);
  } else if (error.iscCode != 0) {
    Message_Box().Show_Message(QStringLiteral("(%1): %2").arg(error.sqlCode).arg(error.sqlMessage) + Cr +
                        QStringLiteral("(%1): %2").arg(error.iscCode).arg(error.message()),
                               Lang_Table[2], Msg_Icon_Error);
  } else {
    Message_Box().Show_Message(Lang_Table[3] + Cr + Cr + error.message(), Lang_Table[LANG_ERROR], Msg_Icon_Error);
  }
}

void Tdm1::Close_Connection() {
  Q1_.free();
  T1_.free();
  Exec_Q_.free();
  if (pFIBTransaction1_.isActive()) pFIBTransaction1_.rollback();
  if (Exec_Trans_.isActive()) Exec_Trans_.rollback();
  database1_.detach();
}

void Tdm1::Restore_Connection_Tick() {
  // A module that never started has nothing to restore: its schema was never checked.
  if (!connection_lost_ || start_result_ != TDb_Start_Result::Connected) return;
  RestoringScope quiet;
  if (database1_.isAttached() && database1_.ping()) {
    // Another connection met the loss (a worker's, an archive's); the main one works.
    connection_lost_ = false;
    DB_INIT = true;
    return;
  }
  if (!loss_reported_) {
    Debug_Line(QStringLiteral("Database1LostConnect"), -1, 1);
    loss_reported_ = true;
  }
  Close_Connection();
  if (!database1_.attach(connect_params_)) {
    Debug_Line(QStringLiteral("ErrorRestoreConnect laWaitRestore"));
    return;
  }
  Debug_Line(QStringLiteral("Database1AfterRestoreConnect"));
  loss_reported_ = false;
  connection_lost_ = false;
  DB_INIT = true;
}

bool Tdm1::New_Connection(TDb_Connection& connection) {
  connection = TDb_Connection();
  if (!DB_INIT) return false;
  auto database = std::make_unique<FbAttachment>(QStringLiteral("New_Connection"));
  if (!database->attach(connect_params_)) {
    Debug_Line(QStringLiteral("ΛΑΘΟΣ κατά τη δημιουργία σύνδεσης με ΒΔ."), -1, 1);
    return false;
  }
  connection.Transaction = std::make_unique<FbTransaction>(*database, FbTransactionOptions::writeNoWait());
  connection.Database = std::move(database);
  return true;
}

bool Tdm1::Ensure_Db_User() {
  if (setup_.Embedded) return true;
  return zento::Ensure_Db_User(Service_Params(), setup_.Install.Db_User_Password);
}

}  // namespace zento

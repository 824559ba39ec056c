#pragma once
// The data module `Tdm1` (one instance, dm1): the main station's connection to its
// database "data.fdb" in the data folder, the routines that run its SQL, the settings
// variables and the schema upgrade. It is made by the main window during its own
// creation and freed at the end of its shutdown; its objects belong to the main thread.
//
// One class, implemented across several files by role:
//   data_module.cpp             creation and destruction, the installation's settings
//   data_module_connection.cpp  connect or create, the error log, lost connections,
//                               extra connections for worker threads, the database user
//   data_module_sql.cpp         QFind, the Exec series, the query and dataset factories
//   data_module_settings.cpp    the settings variables
// Each area keeps its declarations in its own section below (each section opens with its
// own access specifier, so that it can hold public and private members of its own).
//
// SQL text never carries a value from outside the code: every value is a bound parameter
// ('?' in the text, its value in an FbParams list).

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_connect_params.h"
#include "database/fb/fb_error.h"
#include "database/fb/fb_service.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "database/fb/fb_value.h"
#include "database/schema_upgrade.h"

#include <QString>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class QTimer;

namespace zento {

class TDbDataSet;
class TDbQuery;

// True while the main connection is usable. Written only by the data module (after a
// connect and a restored connection; cleared at its destruction and on every error of the
// kind "lost connection", whichever connection met it); read by every thread. Every
// database routine and the SQL thread do nothing while it is false.
extern std::atomic<bool> DB_INIT;

// The database passwords of the installation. Shared by every program that opens the
// database; kept in "database.ini" in the program folder (readable by the programs'
// user only), with the shipped values as defaults. Never logged.
struct TDb_Install_Settings {
  // The server's SYSDBA password; the embedded engine needs none.
  QString Admin_Password = QStringLiteral("quillbrow");
  // The password of the database user that outside readers of room states log in as.
  QString Db_User_Password = QString::fromLatin1(Db_Reader_Default_Password);

  // The settings of "database.ini" in the folder ([Database] AdminPassword,
  // DbUserPassword); a missing file or key keeps the default.
  static TDb_Install_Settings Load(const QString& program_folder);
};

// What the start of the data module came to.
enum class TDb_Start_Result {
  Connected,         // connected, schema at the current version
  No_Connection,     // the database could not be opened or made (a message was shown)
  Upgrade_Failed,    // opened, but the schema upgrade failed: the connection is closed
};

// A connection of a worker thread's own (New_Connection); the thread owns and frees it.
struct TDb_Connection {
  std::unique_ptr<FbAttachment> Database;
  // "write, nowait, rec_version, read_committed", not started.
  std::unique_ptr<FbTransaction> Transaction;
};

class Tdm1 {
 public:
  // ===== creation, connection and error log (data_module.cpp, data_module_connection.cpp)
  struct TSetup {
    // With a trailing separator. The program folder holds "db_errors.log" and, in an
    // embedded installation, the engine's root folder "firebird/"; the data folder
    // holds "data.fdb".
    QString Program_Folder;
    QString Data_Folder;
    // Embedded (the database file is opened in this process) or through the server on
    // Server_Name. Default_Setup decides by the "firebird/" folder beside the programs.
    bool Embedded = true;
    QString Server_Name = QStringLiteral("localhost");
    TDb_Install_Settings Install;
    // For a database made new: forced writes (off only for throw-away databases).
    bool Forced_Writes = true;
    // The application title and version text at the head of every error-log block.
    QString App_Title;
    QString App_Version;
    // Makes the baseline schema in a database just created (no "data.fdb" was found);
    // false when it could not, the new file is then removed again.
    std::function<bool(FbAttachment&)> Create_Schema;
    // Brings the schema of the open database to the current version; false on failure
    // (it has told the user why).
    std::function<bool(Tdm1&)> Upgrade_Schema;
  };
  // The setup of this installation: Program_Folder, Data_Folder, the mode by the
  // "firebird/" folder, "database.ini", the schema routines.
  static TSetup Default_Setup();
  // An installation is embedded when the program folder holds the engine's root folder.
  static bool Is_Embedded_Installation(const QString& program_folder);

  // The schema upgrade of Default_Setup: runs the version steps and shows how it ended
  // ("Database upgraded to version 173", or the error and the version not reached).
  static bool Run_Schema_Upgrade(Tdm1& module);

  // Connects (making "data.fdb" first when there is none), runs the schema upgrade and
  // sets DB_INIT; on failure shows the message the start rules give. dm1 is this object
  // from here on.
  explicit Tdm1(TSetup setup = Default_Setup());
  // DB_INIT false first, then the connection is closed.
  ~Tdm1();
  Tdm1(const Tdm1&) = delete;
  Tdm1& operator=(const Tdm1&) = delete;

  TDb_Start_Result Start_Result() const { return start_result_; }
  // DB_VER as it was found before the upgrade (0 until then); every version gate of the
  // program compares against it.
  int32_t Start_Version() const { return start_version_; }

  const TSetup& Setup() const { return setup_; }
  bool Is_Embedded() const { return setup_.Embedded; }
  // The host part of database names in server mode ("localhost").
  QString Server_Name() const { return setup_.Server_Name; }
  // How another database file (an archive) is opened the same way as the main one: the
  // plain path embedded, Server_Name + ":" + path through the server.
  QString Database_Name_For(const QString& file) const;
  // The main database's name and connection settings (the password inside is never to
  // be logged).
  QString Database_Name() const { return connect_params_.database; }
  const FbConnectParams& Connect_Params() const { return connect_params_; }
  // The services interface of the same engine or server.
  FbServiceParams Service_Params() const;

  // The main connection (main thread).
  FbAttachment& Database1() { return database1_; }

  // Serialises the users of the shared query objects (QFind when its caller asks, the
  // room and event writers). Taken before a staff record's lock and Write_Lock.
  std::recursive_mutex Main_Lock;
  // Held by a series of statements from Prepare_Exec_In_Trans to Finalize_Exec_In_Trans.
  std::recursive_mutex Write_Lock;

  // A connection of a worker thread's own to the same database, connected. False at
  // once while DB_INIT is false, and false (with the debug line for it) when it cannot
  // be made. Callable from any thread.
  bool New_Connection(TDb_Connection& connection);

  // Makes sure the database user of outside readers (Db_Reader_User) exists on the
  // server, with the installation's password. True when it was there, or when users
  // cannot be listed (nothing to grant); false when it was just made or could not be
  // made. Embedded: true, as the engine trusts user names and no account is needed.
  bool Ensure_Db_User();

  // The error hook: every database error of every connection of the process ends here,
  // on the thread that met it. It appends one block to "db_errors.log" and clears
  // DB_INIT on an error of the kind "lost connection".
  void pFibErrorHandler1FIBErrorEvent(const FbError& error, const QString& class_name,
                                      const QString& object_name);

  // Follows a lost connection of a module that had started: while the main connection
  // is lost it is made again, every Restore_Interval_Ms by the module's timer (when the
  // program has an event loop). Each call is one attempt: the main connection is
  // checked, made again when gone, and DB_INIT raised once it works. Main thread.
  void Restore_Connection_Tick();
  static constexpr int Restore_Interval_Ms = 1500;

 private:
  TDb_Start_Result Connect_And_Upgrade();
  bool Create_Database();
  void Show_Start_Error(const FbError& error);
  void Close_Connection();
  void Install_Error_Hook();
  void Remove_Error_Hook();
  void Start_Restore_Timer();

  TSetup setup_;
  FbConnectParams connect_params_;
  FbAttachment database1_{QStringLiteral("Database1")};
  TDb_Start_Result start_result_ = TDb_Start_Result::No_Connection;
  int32_t start_version_ = 0;
  // Set by the error hook on any thread; taken up by Restore_Connection_Tick.
  std::atomic<bool> connection_lost_{false};
  bool loss_reported_ = false;
  std::unique_ptr<QTimer> restore_timer_;
  // ===== end of creation, connection and error log

 public:
  // ===== SQL routines (data_module_sql.cpp)
  // One statement on the shared query objects, committed at once. With lock, Main_Lock is
  // held meanwhile. The result:
  //  - a text that begins with "select" (lower case, as the first characters): with one
  //    row, or with one_row set, the first row: its one value, or a QVariantList of its
  //    values (a null text column gives the empty text; with one_row and no row, every
  //    value is null or, for text columns, empty); otherwise null for no row, and the
  //    row count (int) for two rows or more;
  //  - any other text runs as a statement: "delete..." gives the rows affected;
  //    "insert..." and "update..." with a "returning" clause the returned value (or a
  //    QVariantList of them), without one the rows affected; anything else null.
  // Null while DB_INIT is false and on an error (logged); *ok is false then.
  // Dates and times come as TDateTime values (double).
  QVariant QFind(const QString& sql, const FbParams& params = {}, bool one_row = false,
                 bool lock = false, bool* ok = nullptr);
  // A select or an executed procedure in the shared write transaction Exec_Trans, kept
  // open with keep_open (for a series). The kind is read from the text's beginning
  // ("SELECT", "EXECUTE PROCEDURE" in any case); any other kind shows a message and
  // fails. The result: the first row's (or the procedure's) one value, or a QVariantList
  // of them, nulls as null; null for no row. success false on an error (rolled back).
  QVariant QFind_In_Trans(const QString& sql, const FbParams& params, bool keep_open, bool& success);
  // One statement in Exec_Trans; rows: the rows affected of a delete, insert or update.
  // On an error Exec_Trans is rolled back (ending the caller's series) and the error shown.
  bool Exec_In_Trans_Rows(const QString& sql, const FbParams& params, bool keep_open, int64_t& rows);
  bool Exec_In_Trans(const QString& sql, const FbParams& params = {}, bool keep_open = false);
  // A series of statements in one transaction:
  //   Prepare_Exec_In_Trans();
  //   ok = Exec_In_Trans(a, {...}, true) && Exec_In_Trans(b, {...}, true);
  //   Finalize_Exec_In_Trans(!ok);
  // Prepare takes Write_Lock (not while DB_INIT is false) and rolls back an open
  // Exec_Trans; Finalize commits or rolls back and leaves Write_Lock when Prepare took it.
  void Prepare_Exec_In_Trans();
  void Finalize_Exec_In_Trans(bool rollback);

  // Factories (main thread; false while DB_INIT is false). The caller owns what it gets.
  // A transaction on the main connection: "write, nowait, rec_version, read_committed".
  bool New_Trans(std::unique_ptr<FbTransaction>& transaction);
  // A query on the main connection with a transaction of its own / on the given one;
  // with auto_commit each statement it runs is committed at once.
  bool New_Query_And_Trans(bool auto_commit, std::unique_ptr<TDbQuery>& query,
                           std::unique_ptr<FbTransaction>& transaction);
  bool New_Query_On_Trans(FbTransaction& transaction, bool auto_commit,
                          std::unique_ptr<TDbQuery>& query);
  // A read-only dataset on the main connection (empty select text) with a transaction of
  // its own / on the given one.
  bool New_DataSet_And_Trans(std::unique_ptr<TDbDataSet>& data_set,
                             std::unique_ptr<FbTransaction>& transaction);
  bool New_DataSet_On_Trans(FbTransaction& transaction, std::unique_ptr<TDbDataSet>& data_set);
  // Opens the dataset again (its transaction committed in between) and goes back to the
  // row it was on (by its field "AA"), or to wanted_aa when that is not -1 and found.
  void Refresh_DataSet(TDbDataSet& data_set, int32_t wanted_aa);

  // Start-up loaders of the output names and the automation column captions (each only
  // when the start version has the table).
  void Load_IO_Names();
  void Load_Auto_Col_Names();

  // The error of the last failed QFind, QFind_In_Trans or Exec_In_Trans_Rows.
  const FbError& Last_Sql_Error() const { return last_sql_error_; }

 private:
  bool Begin_Exec_Trans();
  void End_Exec_Trans(bool commit);
  void After_Execute(const QString& sql);

  FbTransaction pFIBTransaction1_{database1_, FbTransactionOptions::writeNoWait(),
                                  QStringLiteral("pFIBTransaction1")};
  FbTransaction Exec_Trans_{database1_, FbTransactionOptions::writeNoWait(),
                            QStringLiteral("Exec_Trans")};
  FbStatement Q1_{database1_, QStringLiteral("dm1.Q1")};
  FbStatement T1_{database1_, QStringLiteral("dm1.T1")};
  FbStatement Exec_Q_{database1_, QStringLiteral("dm1.Exec_Q")};
  FbError last_sql_error_;
  // ===== end of SQL routines

 public:
  // ===== settings variables (data_module_settings.cpp)
  // ===== end of settings variables

 public:
  // ===== schema upgrade
  // ===== end of schema upgrade

 public:
  // ===== calls of the core model and the table routines
  // ===== end of calls of the core model and the table routines
};

// The data module, while it exists.
extern Tdm1* dm1;

}  // namespace zento

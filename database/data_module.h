#pragma once
// The data module `Tdm1` (one instance, dm1): the main station's connection to its
// database "data.fdb" in the data folder, the routines that run its SQL, the settings
// variables and the schema upgrade. It is made by the main window during its own
// creation and freed at the end of its shutdown; its objects belong to the main thread.
//
// One class, implemented across several files by role:
//   data_module.cpp               creation and destruction, the installation's settings,
//                                 the database name and the services' parameters
//   data_module_connection.cpp    connect or create and the schema upgrade at start, the
//                                 start-up messages, the error hook and its log, lost
//                                 connections, extra connections for worker threads, the
//                                 database user of outside readers
//   data_module_sql.cpp           QFind, the Exec series, the query and dataset factories,
//                                 the start-up loaders of output names and column captions
//   data_module_sql_thread.cpp    the writes queued on the SQL thread (Queue_SQL)
//   data_module_settings.cpp      the settings variables
//   data_module_outputs.cpp       the outputs (IOS_SLAVE) and automation relations
//                                 (AUTO_REL), their names and column captions
//   data_module_keys.cpp          the rows of the keys the key writers wrote
//   data_module_devices.cpp       the card encoders, the KO map and the terminals
//   data_module_events.cpp        the event log writes, the operator's room state actions,
//                                 the daily dirty job, the Internet accounts and e-mail
//                                 recipients at start
//   data_module_room_delete.cpp   deleting a room's or device's rows
//   data_module_rooms.cpp         the room table: the load, the saves, the key columns,
//                                 the family members and the shared keys (EXTRA_KEYS)
//   data_module_thread_writes.cpp the room columns the connection threads write
//   data_module_staff.cpp         the staff and Internet account tables
//   data_module_guests.cpp        check-in, guest change and check-out, the PMS guests
//   data_module_core_calls.cpp    the extra rooms of an arrival-list key (ARRIVAL_SI_KEYS)
//   data_module_login.cpp         operator login, rights and install records
//   data_module_arrivals.cpp      the arriving groups and customers the workstations
//                                 receive, and the open database's server information
//   data_module_ws_requests.cpp   what the workstations' requests read and write
//   data_module_zip_logs.cpp      the archive of the program's logs for support
//   data_module_group_editors.cpp the group and customer editors' rows and lists
// Each area keeps its declarations in its own section below (each section opens with its
// own access specifier, so that it can hold public and private members of its own).
// The values of one column as the SQL reads and writes them: database/column_values.h.
//
// SQL text never carries a value from outside the code: every value is a bound parameter
// ('?' in the text, its value in an FbParams list).

#include "database/arrival_rows.h"
#include "database/db_install_settings.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_connect_params.h"
#include "database/fb/fb_error.h"
#include "database/fb/fb_service.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "database/fb/fb_value.h"
#include "core/services/data_module.h"
#include "database/schema_upgrade.h"
#include "core/events/gegonos.h"

#include <QString>
#include <QVariant>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

class QTimer;

namespace zento {

class TQueryDataSet;
class TDbQuery;
struct TRoom;
struct TStaffRec;
struct TPMS_Guest;
struct TTerminal_Rec;
struct Who_Ref;
class TGS_Object;
struct TRoom;

// True while the main connection is usable. Written only by the data module (after a
// connect and a restored connection; cleared at its destruction and on every error of the
// kind "lost connection", whichever connection met it); read by every thread. Every
// database routine and the SQL thread do nothing while it is false.
extern std::atomic<bool> DB_INIT;

// The dates of a room's ROOMS row the packet debug window shows; none where null.
struct TRoom_Dates_Row {
  std::optional<double> CREATED, LAST_CLEANED, LAST_SERVICE;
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

class Tdm1 : public TDataModuleService {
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
  // A dataset on the main connection (empty select text) with a transaction of its own
  // ("write, nowait, rec_version, read_committed", or the options a window names: a
  // grid reads in FbTransactionOptions::readOnlyCommitted() and posts in a write
  // transaction of the dataset's own) / on the given one.
  bool New_DataSet_And_Trans(std::unique_ptr<TQueryDataSet>& data_set,
                             std::unique_ptr<FbTransaction>& transaction);
  bool New_DataSet_And_Trans(std::unique_ptr<TQueryDataSet>& data_set,
                             std::unique_ptr<FbTransaction>& transaction, const FbTransactionOptions& options);
  bool New_DataSet_On_Trans(FbTransaction& transaction, std::unique_ptr<TQueryDataSet>& data_set);
  // Opens the dataset again (its transaction committed in between) and goes back to the
  // row it was on (by its field "AA"), or to wanted_aa when that is not -1 and found.
  void Refresh_DataSet(TQueryDataSet& data_set, int32_t wanted_aa);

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
  // Runs one statement in the exec transaction under the write lock: read_result sees the
  // executed query; the transaction is committed unless keep_open. On failure the
  // transaction is ended, the error kept as Last_Sql_Error and false answered.
  bool Run_In_Exec_Trans(const QString& sql, const FbParams& params, bool keep_open,
                         const std::function<void(FbStatement&)>& read_result);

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
  // Reads every setting into Settings (core/settings.h): a missing row keeps the built-in
  // default and nothing is inserted. Only while connected and with a start version above
  // 1. Then the derived clean-state tables, the log-data languages, the events-list mask,
  // the master key template and the PC_IP check against the computer's addresses. False
  // when nothing or not everything could be read (Last_Settings_Error).
  bool Load_Settings();

  // Group saves of the settings windows. Each writes its rows in one transaction, so a
  // failure leaves every row as it was; false then (Last_Settings_Error tells why; a
  // database error is logged as well). Save_Settings and Save_Internet_Settings need the
  // start version above 1 and a connection, Save_Port_Settings and Save_FIAS_Settings a
  // connection; the others run whenever the database is connected.
  bool Save_Settings();           // the main settings; then the derived values as at load
  bool Save_Multi_User();         // MULTI_USER, inside Main_Lock
  bool Save_Hotel_Code();         // HOTEL1..HOTEL3
  bool Save_Master_Settings();    // MASTER1..MASTER8
  bool Save_FIAS_Settings();      // the PMS link; then the RADIUS settings notice
  bool Save_Internet_Settings();  // INTER_*; then the RADIUS settings notice
  bool Save_Port_Settings();      // TCP_PORT, CLI_PORT and the socket options
  bool Save_IO_Settings();        // output logging switches, output kind and device names
  bool Save_PLC_Names();          // PLC_IN1..8, PLC_OUT1..8
  bool Save_SMTP_Settings();      // SMTP_*, the password in its protected form
  const FbError& Last_Settings_Error() const { return settings_error_; }

  // One setting at a time (the name is upper-cased; at most 10 characters). Reads give
  // the default for a missing row, a null value and while not connected. Writes update
  // the row or insert it; false when nothing was written. An empty text is stored as
  // null; a timestamp of 0 deletes the row.
  int32_t Get_Int_Var(const QString& name, int32_t default_value);
  double Get_Float_Var(const QString& name, double default_value);
  QString Get_Str_Var(const QString& name, const QString& default_value);
  TDateTime Get_Timestamp_Var(const QString& name, TDateTime default_value);
  bool Set_Int_Var(const QString& name, int32_t value) override;
  bool Set_Float_Var(const QString& name, double value) override;
  bool Set_Str_Var(const QString& name, const QString& text);
  bool Set_Timestamp_Var(const QString& name, TDateTime value);

  // The next card serial (key id) from the counter in L_SERIAL (low 16 bits) and
  // H_SERIAL (high 16 bits), written back; missing rows count as 0 and are made. Never 0:
  // after 0xFFFFFFFF comes 1. 0 only when the counter could not be read or written.
  uint32_t Next_Card_Serial() override;

  // One row of a group save (data_module_settings.cpp).
  struct TSetting_Row;

 private:
  bool Settings_Connected(bool need_version);
  bool Write_Settings(const std::vector<TSetting_Row>& rows);
  FbError settings_error_;

 public:
  // A room or event write (data_module_sql_thread.cpp): queued with its values on the SQL
  // thread while it runs (DB_Thread, database/db_thread.h), else run at once on the main
  // connection inside Main_Lock. Any thread; nothing happens while DB_INIT is false.
  void Queue_SQL(const QString& sql, const FbParams& params = {});
  // ===== end of settings variables

 public:
  // ===== schema upgrade: run at start by the connection (Run_Schema_Upgrade above;
  // database/schema_upgrade.h)
  // ===== end of schema upgrade

 public:
  // ===== outputs and automation relations (data_module_outputs.cpp)
  // Fills outputs 1..9 of the record from its IOS_SLAVE rows, read on the given
  // transaction (a step of the room load). Rows of IO_IDX outside 1..9 are skipped and
  // outputs without a row keep their values. A configured output (kind not 0) starts
  // off; the timer of an automation controller's output of kind 2 or 7 does not apply.
  // False when the rows could not be read.
  bool Load_Room_IOs(TRoom* room, FbTransaction& transaction);
  // The same for every loaded record at once, in one query (Rooms_List sorted by AA).
  bool Load_All_Room_IOs(FbTransaction& transaction);
  // Writes output n (1..9) of the record, or all nine for 0 (anything else: nothing), one
  // "update or insert" a row, at once. Only while connected and for a saved record.
  void Save_Room_IOs(TRoom* device, int output) override;
  // Writes IO_ON alone of output n (1..9), or of all nine for 0, inside Main_Lock.
  void Save_Room_IO_On(TRoom* device, int output);
  // Links the automation controllers of Devices_List to the rooms their AUTO_REL rows
  // name, on both sides. Rows naming a room that is gone or an output outside 1..9 are
  // left out (and so dropped by the controller's next save).
  void Load_Auto_Rel();
  // Rewrites the controller's AUTO_REL rows from its output lists in one transaction, so
  // a failure leaves the rows as they were. False when nothing was written.
  bool Save_Auto_Rel(TRoom* controller) override;
  // ===== end of outputs and automation relations

 public:
  // ===== written keys of the key writers (data_module_keys.cpp)
  // Key ids are stored as the 32-bit words they are (a key id above 2^31 reads negative).
  // The PMS guest's row of a written key: update or insert into PMS_KEYS matching
  // (PMS_AA, KEY1).
  void Save_PMS_Key_Row(int32_t pms_aa, uint32_t key_id, int32_t fac) override;
  // The first ARRIVAL_CUSTS entry of the PMS guest: its AA, ROOM_AA and KEY1..KEY7 (0
  // where null). False when there is none or its AA is not above 0.
  bool Read_Arrival_Cust_Keys(int32_t pms_aa, int32_t& aa, int32_t& room_aa,
                              std::array<uint32_t, 7>& keys) override;
  // A key written for slot 1..7 of an arrival entry: UPDATE_SI_KEY moves the entry's
  // extra-room rows to the new key id, then KEYn and the five BYTES_KEYn words (the key
  // bytes as big-endian words). Nothing for another slot.
  void Save_Arrival_Cust_Key(int32_t arrival_aa, int slot, uint32_t key_id,
                             const std::array<uint8_t, 20>& bytes) override;
  // Every key of the PMS guest's arrival entries: DEL_PMS_SI_KEYS, then KEY1..KEY7 and
  // their words set to 0.
  void Clear_Arrival_Cust_Keys(int32_t pms_aa) override;
  // The encoder table rewritten: every QUARLEN row deleted and the given rows (AA, DB_AA,
  // IS_HID) inserted, in one transaction; false, with the old rows kept, when any
  // statement failed or the database is not connected.
  struct TQuarlen_Row {
    int32_t aa = 0;
    int32_t db_aa = 0;
    bool is_hid = false;
  };
  bool Save_Quarlen_Rows(const QList<TQuarlen_Row>& rows);
  // A workstation's encoder ID: update TERMINALS set QUARLEN_ID = ? where PC_IP = ?.
  void Save_Terminal_Quarlen_Id(uint32_t pc_ip, int32_t quarlen_id);
  // The first arrival-list entry (ARRIVAL_CUSTS) whose KEY1..KEY7 holds the key id, for
  // the key card popup: its name, the slot 1..7 holding the key, the arrival date (0
  // when none) and its room's AA. None when no entry with an AA above 0 holds it, for
  // key id 0 and while the database is not connected.
  struct TArrival_Key_Entry {
    QString name;
    int slot = 0;
    TDateTime arrival = 0;
    int32_t room_aa = 0;
  };
  std::optional<TArrival_Key_Entry> Find_Arrival_Key_Entry(uint32_t key_id);
  // ===== end of written keys

 public:
  // ===== encoders, KO map and terminals (data_module_devices.cpp)
  // What the encoder table sets up in a key writer of the reception.
  class TKey_Writer_Setup {
   public:
    virtual ~TKey_Writer_Setup() = default;
    // The encoder's number and the AA of its network encoder's record (0: USB).
    virtual void Set_Device(int32_t encoder_number, int32_t device_aa) = 0;
    virtual void Set_Hid(bool hid) = 0;
  };
  // The two key writers, when they exist; the first two QUARLEN rows set them up.
  std::array<TKey_Writer_Setup*, 2> Key_Writers{};

  // Start-up loaders (nothing while not connected). Load_KO_Data appends to KO_List;
  // Load_Terminals empties Terminals_List and MAC_PIN_List first, and writes back hashed
  // any PIN found in clear.
  void Load_Quarlen_Table();
  void Load_KO_Data();
  void Load_Terminals();
  // A workstation connects or names itself. With a MAC (not 0) or a name, its row takes
  // them, and the live terminal too along with the port and the computer name; with
  // neither the live terminal takes the port. A workstation without a row gets one and a
  // new terminal record in Terminals_List. terminal: the record found or made. True only
  // when a row was inserted; false, with nothing changed, while not connected or when
  // the statement failed.
  bool Save_Terminal(TTerminal_Rec*& terminal, const Who_Ref& who, const QString& computer_name,
                     const QString& name, uint32_t mac_low, uint32_t mac_high);
  // The terminal list's writes (every value bound). Each is true when its statements ran;
  // false, with nothing written, while not connected or when one failed: the caller then
  // leaves its lists as they were.
  // The terminal's TERMINALS row (by PC_IP) and, with a client MAC, the TERM_PIN row of
  // that MAC, in one transaction.
  bool Delete_Terminal(uint32_t pc_ip, const QString& client_mac);
  // update or insert into TERM_PIN (CL_MAC, PIN, PIN_CREATED) matching (CL_MAC): the
  // PIN's stored form (core/guests/pin_hash.h), never the digits.
  bool Save_Term_PIN(const QString& client_mac, const QString& pin_hash, TDateTime created);
  // delete from TERM_PIN where CL_MAC = ?
  bool Delete_Term_PIN(const QString& client_mac);
  // update TERMINALS set XPORT_MAC = 0 where PC_IP = ?: the terminal's module now connects
  // to another host.
  bool Clear_Terminal_Xport_MAC(uint32_t pc_ip);
  // ===== end of encoders, KO map and terminals

 public:
  // ===== event log writes and room state changes (data_module_events.cpp)
  // One event into NEW_LOG, queued on the SQL thread (Queue_SQL): both texts cut to their
  // column width, an empty text left out, staff 0 for none. Nothing while not connected,
  // below schema version 1, or for a code the log does not keep (Event_Is_Stored).
  void Save_Gegonos(int32_t room_aa, uint8_t code, const QString& data0, const QString& data1,
                    int32_t staff_id) override;
  // A list of events in one transaction, in order: either every kept event is stored or,
  // when one insert fails, none of them. Takes the list: it and its records are freed in
  // every case (list is null afterwards).
  void Save_Gegonos_List(TGegonos_List*& list) override;

  // The operator's room actions (main thread). Each changes the record, logs its event
  // with the "command from computer" texts, queues its e-mail notice and writes the
  // room's row; the result is the events-list line of the event, or none when nothing
  // changed or the database is not connected.
  // Out of order on (event 27) or off (28); the row is written at once.
  std::unique_ptr<TGS_Object> Toggle_Out_Of_Order(TRoom* room) override;
  // Maintenance needed (event 10); none when the room already needs it.
  std::unique_ptr<TGS_Object> Set_Need_Service(TRoom* room);
  // Maintenance done: NEED_SERVICE 0. Only a room that needed it (1) logs event 49 and
  // stores LAST_SERVICE; any other non-zero value is cleared without an event.
  std::unique_ptr<TGS_Object> Stop_Need_Service(TRoom* room) override;

  // The daily dirty job: every connected room that is let, or vacant long enough
  // (Settings.B_EMPTY, B_DAYS), and not dirty yet gets the dirty command from its
  // connection thread (requester automatic). The controller's answer sets NEED_CLEAN.
  void Mark_Rooms_Dirty();

  // Start-up readers. The Internet accounts (AUTH_NET, from schema version 39) into the
  // rooms of Rooms_List they name; the e-mail recipients (EMAILS) into Email_Rcpt_List.
  void Load_Auth_Net();
  void Load_Email_Recipients();
  // ===== end of event log writes and room state changes

  // ===== the room window's reads and the fault dialog (data_module_room_window.cpp)
  // CREATED, LAST_CLEANED and LAST_SERVICE of a room's ROOMS row; none when there is no
  // row or the database is not connected.
  std::optional<TRoom_Dates_Row> Read_Room_Dates(int32_t room_aa);
  // The key of a new REPAIRS row, from the generator ROOMS_AA_GEN; 0 when none was given.
  int32_t Next_Repair_AA();
  // The fault dialog's dataset: the REPAIRS row of the id (none: a new row is appended),
  // its posts by AA. Main thread.
  void Setup_Repair_Data_Set(TQueryDataSet& data_set, int32_t repair_aa);
  // ===== end of the room window's reads

  // ===== the group and customer editors (data_module_group_editors.cpp)
  // The editors' datasets: the ARRIVAL_GROUPS or ARRIVAL_CUSTS row of the id, or none for
  // a new row (a negative id), posted by AA; an edit locks the row at once (a protected
  // edit without wait). Main thread.
  void Setup_Arrival_Group_Data_Set(TQueryDataSet& data_set, int32_t group_aa);
  void Setup_Arrival_Cust_Data_Set(TQueryDataSet& data_set, int32_t cust_aa);
  // The recipient groups (EMAILS): the list window's rows (every column, by AA), their
  // number (-1 when it could not be read), one group, and the erase in one transaction
  // (true when the row went).
  struct TEmail_Group_Row {
    int32_t AA = 0;
    QString NAME;
    QString ADDRESS;
    int32_t GS_SHOW = 0;
    bool ENABLED = false;
  };
  void Setup_Email_Groups_Data_Set(TQueryDataSet& data_set);
  int Count_Email_Groups();
  bool Read_Email_Group(int32_t aa, TEmail_Group_Row& row);
  bool Delete_Email_Group(int32_t aa);
  // The operators window's list: every operator but the built-in one (AA above -1), by
  // USERNAME; the password column is not read.
  void Setup_Operators_Data_Set(TQueryDataSet& data_set);
  // The key of a new row, from ARRIVAL_GROUPS_AA_GEN or ARRIVAL_CUSTS_AA_GEN; 0 when none.
  int32_t Next_Arrival_Group_AA();
  int32_t Next_Arrival_Cust_AA();
  // The group's name; false when there is no such group (or no database).
  bool Read_Arrival_Group_Name(int32_t group_aa, QString& name);
  // The customers of the group with their rooms (ROOM_AA null as 0), by AA.
  struct TGroup_Room_Given {
    int32_t AA = 0;
    int32_t ROOM_AA = 0;
  };
  std::vector<TGroup_Room_Given> Read_Group_Rooms_Given(int32_t group_aa);
  // The groups window's tree in two reads: every group (the built-in group 0 too), then
  // every customer with his room's ROOM_NAME and RLETTER (0 and empty without a room), by
  // GROUP_AA.
  std::vector<TArrival_Group_Row> Read_Arrival_Tree_Groups();
  struct TArrival_Tree_Cust {
    TArrival_Cust_Row Row;
    int32_t ROOM_NAME = 0;
    QString RLETTER;
  };
  std::vector<TArrival_Tree_Cust> Read_Arrival_Tree_Custs();
  // Another PMS sharer of the customer's group and room with a lower PMS_AA (the sharer
  // whose keys are written); 0 when there is none.
  int32_t Find_Lower_PMS_Sharer(int32_t group_aa, int32_t cust_aa, int32_t room_aa, int32_t pms_aa);
  // The prepared key of slot 1..7 erased: its extra-room rows (ARRIVAL_SI_KEYS of the key
  // id), then KEYn and its five words, each statement committed by itself. False when a
  // statement failed (the ones before it stay done) or the slot is out of range.
  bool Erase_Arrival_Cust_Key(int32_t cust_aa, int slot, int32_t key_id);
  // ===== end of the group and customer editors

  // ===== deleting rooms and devices (data_module_room_delete.cpp)
  // Every row of a room the main window deletes: its events, repairs, Internet accounts,
  // network keys, extra keys, family rows, output rows and the room, and the staff's
  // links to it; of a special device: its events, column captions, room row, network
  // keys, output rows and output names. One transaction, each statement only after the
  // one before succeeded: false, and every table as it was, when one failed or the
  // database is not connected. Main thread.
  bool Delete_Room_Rows(int32_t room_aa) override;
  bool Delete_Device_Rows(int32_t device_aa) override;
  // The PMS_CUSTS rows of the guests stored for one room (a deleted room or its twin, a
  // workstation's check-out), deleted at once.
  void Delete_Room_PMS_Custs(int32_t room_aa) override;
  // ===== end of deleting rooms and devices

 public:
  // ===== room table (data_module_rooms.cpp)
  // Builds the live model from ROOMS at start (main thread, once): the records into
  // Rooms_List (by AA), Devices_List and Grid_Rooms_List, their wake-up calls into
  // Wake_Up_List, the Internet accounts, twins, families, PMS guests with their keys and
  // shared keys. A one-off wake-up call that has passed is cleared in the row at once.
  // False when not connected or on a database error (the records loaded so far stay in
  // the lists).
  bool Load_Rooms();
  // Single columns of a stored record (AA above 0), queued on the SQL thread.
  void Save_Room_In_Msg(TRoom* room) override;
  void Save_Room_Orofos(TRoom* room) override;
  void Save_Room_PMS_Enabled(TRoom* room) override;
  void Save_Room_Temp_Ofs(TRoom* room) override;
  // The open room window is told that the room changed, when it shows the room or its
  // twin (core/rooms/room_window_ref.h), so that it closes and is opened again on the live
  // record. Any thread.
  static void Notify_Room_Window(TRoom* room);
  // ===== end of room table

 public:
  // ===== room columns of the connection threads (data_module_thread_writes.cpp)
  // What a controller's report or answer changes in the room's row, queued on the SQL
  // thread (Queue_SQL) from the connection thread or the main thread; a connection
  // thread queues them only while the SQL thread runs. Nothing for an AA not above 0.
  void Save_Clean_Room_Status(int32_t room_aa, uint8_t status);
  void Save_Minibar_Alarm(int32_t room_aa, bool alarm);
  void Save_Need_Service(int32_t room_aa, uint8_t value);
  // Key slot n (1..7) was programmed at the door: KEYn 0, KEYn_LOCAL 1.
  void Save_Key_Programmed_At_Door(int32_t room_aa, int slot);
  void Save_Saved_Id(int32_t room_aa, bool saved);
  // The controller took the key of slot n (1..7): its key id, local flag and access
  // flags are stored, its package columns and package flag cleared.
  void Save_Written_Key(int32_t room_aa, int slot, int32_t key_id, bool local, int32_t flags);
  // The controller erased its keys: every slot but the reserved one is emptied.
  void Save_Cleared_Keys(int32_t room_aa);
  // The room became clean (with its clean state and the time), or dirty.
  void Save_Room_Cleaned(int32_t room_aa, uint8_t clean_status, TDateTime last_cleaned);
  void Save_Room_Dirty(int32_t room_aa, uint8_t clean_status);
  // ===== end of room columns of the connection threads

  // ===== staff and Internet account tables (data_module_staff.cpp)
  // Fills Staff_List from STAFF at start (after the rooms): each member with a key owns
  // the first slot of each lodging room that holds his key and no staff owner yet (a
  // lodging room without such a slot is cleared in the record, not in the table), and
  // gets his NET_KEYS rooms; a member without a key lodges nowhere. Sorted by number.
  // Nothing while not connected.
  void Load_Staff();
  // Writes the member's STAFF row (update when the row of stored_aa, or of his own AA for
  // -1, exists and force_insert is off; otherwise insert with HMERA_CREATED now), and
  // with save_rooms his NET_KEYS rows. A given stored_aa that differs moves the row and
  // its rooms to his new AA. Inside Main_Lock. True only when the STAFF row was written.
  bool Save_Staff(TStaffRec* staff, bool save_rooms, int32_t stored_aa = -1,
                  bool force_insert = false);
  // The member's NET_KEYS rows and his STAFF row in one transaction; false, with both
  // kept, when a statement failed.
  bool Delete_Staff_Rows(int32_t staff_aa);
  // His network key and both lodging rooms: KEY1, ROOM_DB_AA and ROOM_DB_AA2 := 0.
  bool Clear_Staff_Key_Row(int32_t staff_aa);
  // Save_Staff with his NET_KEYS rows, for the core model.
  bool Save_Staff_With_Net_Keys(TStaffRec* staff) override { return Save_Staff(staff, true); }
  // Replaces the NET_KEYS rows stored under stored_aa by the member's room list under
  // his AA, in one transaction: a failure leaves the rows as they were. False then.
  bool Save_Net_Keys(TStaffRec* staff, int32_t stored_aa);
  // The core model's save of a member's STAFF row (its lodging rooms are columns of it);
  // the NET_KEYS rows stay.
  void Save_Staff_Record(TStaffRec* staff) override;
  bool Database_Ready() const override { return DB_INIT; }
  // The room's Internet account into AUTH_NET (a room with an empty user name or
  // password gets none). The RADIUS service hears of it only once the row is stored.
  // False when nothing was stored.
  bool Insert_Auth_Net(TRoom* room);
  // Deletes the room's account and its accounting rows (ACCT_NET) in one transaction;
  // once that is done the RADIUS service is told and the record's user name and password
  // are emptied. On a failure the record and the rows stay. False then.
  bool Delete_Auth_Net(TRoom* room);
  // A guest's Internet password: Net_Password_Length characters drawn from the password
  // alphabet by the cryptographic generator. Empty when the generator fails.
  static constexpr int Net_Password_Length = 10;
  static QString New_Net_Password();
  // ===== end of staff and Internet account tables

  // ===== check-in, guest change and check-out (data_module_guests.cpp)
  // The time rule of an arrival (with R_TIME) or a departure (with L_TIME): with standard
  // times the day of value at the setting's time of day; without, value itself, at the
  // setting's time of day when it has none.
  static TDateTime Apply_Time_Rule(TDateTime value, TDateTime time_of_day, bool standard_times);
  // Lets the room. With a PMS guest (pms_aa not 0) or a sharer the guest joins the room's
  // guest list, its PMS_CUSTS row is written and the workstations hear of it; the first
  // guest gives the room its name and dates, a later one leaves them alone. The twin and
  // a family's members follow the room. Event 1 is logged (" (sharing)" added to the name
  // of a PMS sharer).
  void Room_Check_In(TRoom* room, int32_t pms_aa, const QString& name, TDateTime arrival,
                     TDateTime departure, bool standard_times, bool sharing,
                     int32_t share_gaa) override;
  // The same, and with forward (and DO_FC) the other FIAS interfaces hear of it: as a
  // guest move when previous_room_aa names a room, else as a check-in made on the
  // workstation named (empty: this station).
  void Room_Check_In(TRoom* room, int32_t pms_aa, const QString& name, TDateTime arrival,
                     TDateTime departure, bool standard_times, bool sharing, int32_t share_gaa,
                     bool forward, int32_t previous_room_aa, const QString& workstation);
  // The room's guest name and dates change; with keep_times the new days keep the times
  // of day the room had. The twin, a family's members and, for a member of a let family,
  // its parent and the other members follow.
  void Change_Room_Customer(TRoom* room, const QString& name, TDateTime arrival,
                            TDateTime departure, bool keep_times);
  // The check-out of a room (a member of a let family empties the whole family through
  // its parent). With all_guests every guest goes; otherwise guest (one of the room's
  // guests, or none for the room's own rental) leaves, and while others remain the room
  // stays let with the next guest's name (event 63). The last guest out vacates the room
  // (event 2): staff lodging ends, keys are erased (ADEL_KEY), the room may become dirty
  // and the twin and members follow. With delete_rows the guests' rows go too; without,
  // the guest taken out of the list is handed back in removed.
  // 1 done; 0 refused with nothing changed: a guest who is not one of the room's guests,
  // or, with refuse_with_staff, a let room whose key slot belongs to a staff member.
  // With forward (and DO_FC) the other FIAS interfaces hear of the check-outs.
  int room_adeiasma_room(TRoom* room, bool refuse_with_staff, bool all_guests, TPMS_Guest* guest,
                         bool delete_rows, std::unique_ptr<TPMS_Guest>& removed, bool mark_dirty,
                         bool forward = false);
  // The core model's vacate step of one guest (pms_aa) or of every guest (0): the rows are
  // deleted and the room may become dirty.
  bool room_adeiasma_room(TRoom* room, int32_t pms_aa, bool clear_staff, bool forward,
                          std::unique_ptr<TPMS_Guest>& taken) override;
  // One guest who moves to another room: his rows stay and his record is handed back.
  bool Vacate_Room_For_Moving_Guest(TRoom* room, int32_t pms_aa, bool clear_staff,
                                    std::unique_ptr<TPMS_Guest>& taken) override;
  void Delete_PMS_Guest_Rows(int32_t pms_aa) override;
  void Delete_PMS_Key_Row(int32_t key_id) override;
  void Save_Gone_PMS_Guest_Row(const TPMS_Guest& guest, int gone_how) override;
  bool Is_Gone_PMS_Guest_Row(int32_t pms_aa) override;
  // The guest's PMS_CUSTS row, written at once; false when it failed.
  bool Save_PMS_Guest_Row(const TPMS_Guest& guest);

 private:
  // The PMS_KEYS and PMS_CUSTS rows of every guest stored for the room, inside Main_Lock.
  void Delete_Room_Guest_Rows(int32_t room_aa);
  // The guest part of Load_Rooms: the PMS_CUSTS rows into the guest lists of the let rooms
  // they name (one list shared by twins and by a let family's members), then each list's
  // keys from PMS_KEYS. rows is a dataset on the load's transaction. False on a database
  // error.
  bool Load_PMS_Guests(TQueryDataSet& rows);

 public:
  // ===== end of check-in, guest change and check-out

  // ===== calls of the core model and the table routines
  // The calls of TDataModuleService (core/services/data_module.h). Each is implemented
  // in the file of its table area; data_module_core_calls.cpp holds the ones not yet
  // backed by a table routine (they do nothing).
  // key slots and shared keys (data_module_rooms.cpp)
  void DB_ROOM_SAVE_KEYS(TRoom* room, int slot) override;
  void Delete_Extra_Key(int32_t key_id, int32_t member_aa, int owner_slot, int32_t owner_aa,
                        bool notify, int member_slot) override;
  void Set_Extra_Key_Master(int32_t key_id, int32_t member_aa, int32_t new_owner_aa) override;
  void Move_Extra_Key(int32_t key_id, int32_t old_member_aa, int32_t new_member_aa, int old_slot,
                      int new_slot) override;
  void Save_Extra_Key(int32_t key_id, int32_t member_aa, int32_t owner_aa, int member_slot,
                      int owner_slot) override;
  // twin and family rooms, PMS guests
  int32_t Save_Room(TRoom* room) override;
  void Save_Family_Member(int32_t parent_aa, int32_t member_aa) override;
  void Delete_Family_Member(int32_t parent_aa, int32_t member_aa) override;
  // PMS guests (data_module_guests.cpp)
  void Move_PMS_Guests_To_Room(int32_t from_room_aa, int32_t to_room_aa) override;
  void Move_PMS_Guest_To_Room(int32_t pms_aa, int32_t room_aa) override;
  void Delete_PMS_Guest_Keys(int32_t pms_aa) override;
  bool room_adeiasma(TRoom* room, bool refuse_with_staff, bool delete_rows, bool mark_dirty,
                     bool forward) override;
  // outputs and automation links
  void Delete_Auto_Rel_Row(int32_t controller_aa, int32_t room_aa, int which_io) override;
  void Delete_Auto_Rel_Rows(int32_t controller_aa) override;
  void Save_IO_Name_Row(int32_t room_aa, int32_t io_idx, const QString& name) override;
  void Delete_IO_Name_Row(int32_t room_aa, int32_t io_idx) override;
  void Insert_Auto_Col_Names_Row(int32_t controller_aa, int column, const QString& line1,
                                 const QString& line2) override;
  void Update_Auto_Col_Names_Row(int32_t controller_aa, int column, const QString& line1,
                                 const QString& line2) override;
  void Delete_Auto_Col_Names_Row(int32_t controller_aa, int column) override;
  // extra rooms of a PMS key request
  void Update_KO_Data_Row(int32_t aa, int32_t room1_aa, int32_t room2_aa, int32_t pos_idx,
                          QChar symbol, int32_t access_idx) override;
  void Update_KO_Data_Rooms_Row(int32_t aa, int32_t room1_aa, int32_t room2_aa) override;
  void Delete_KO_Data_Row(int32_t aa) override;
  int32_t Insert_KO_Data_Row(int32_t pos_idx, QChar symbol, int32_t room1_aa, int32_t room2_aa,
                             int32_t access_idx) override;
  void Save_Arrival_SI_Key_Row(int32_t key_id, int32_t room_aa) override;
  bool Arrival_SI_Key_Rooms(int32_t key_id, QList<int32_t>& room_aas) override;
  // ===== end of calls of the core model and the table routines

 public:
  // ===== operator login, rights and install records (data_module_login.cpp)
  // Main thread. The login state itself is in core/guests/logged_user.h.
  enum class TLogin_Code : uint8_t {
    Accepted = 0,
    // An unknown or erased name and a wrong password answer alike, so that a login
    // window or a workstation cannot find out which names exist.
    Refused = 1,
    // The built-in operator of a new installation has no password yet: the login is
    // good, but nothing else is allowed before Set_Operator_Password has given one.
    New_Password_Needed = 3,
  };
  struct TLogin_Result {
    TLogin_Code Code = TLogin_Code::Refused;
    int32_t User_AA = 0;
    bool Is_Admin = false;
    QString User_Name;  // the given name, at most 10 characters
    uint32_t GS_SHOW = 0;
  };
  // Login names and passwords hold at most this many characters.
  static constexpr int Login_Text_Width = 10;

  // Users_Count := the ordinary operators (AA above 0, not erased); taken once at start.
  void Count_Users();
  // Checks a login against USERS by the first 10 characters of the name. Passwords are
  // kept as salted hashes; a password still found in clear is checked once and replaced
  // by its hash. The built-in operator (AA not above 0) is accepted only while no
  // ordinary operator existed at start.
  TLogin_Result Check_Login(const QString& name, const QString& password);
  // Stores the operator's new password as a salted hash: lower case as the login window
  // takes it, 1 to 10 characters. False for an empty or longer password, an unknown
  // operator or a failed write.
  bool Set_Operator_Password(int32_t user_aa, const QString& password);
  // 0 with operators and an administrator among them, 1 with no ordinary operator, 2
  // with operators but no administrator.
  int Users_State();
  // An operator (AA above 0) other than ignore_aa (0: none) has the name (its first 10
  // characters).
  bool User_Name_Exists(const QString& name, int32_t ignore_aa);

  // The commands the logged-in operator may run (ENERGEIES.COMMAND_ID).
  void Clear_User_Access();
  // Fills the allowed commands of the logged-in operator and the two command flags.
  void Load_User_Rights();
  bool Is_Allowed(int command_id) const;
  const std::set<int>& User_Access() const { return MEM_USER_ACCESS_DB_; }
  // The command ids (ENERGEIES.COMMAND_ID) allowed to an operator; empty while not connected.
  std::vector<int32_t> Allowed_Command_Ids(int32_t user_aa);

  // The arriving groups (AA above 0) and the customers of one group, each read on a query
  // of its own transaction; empty while not connected (data_module_arrivals.cpp, as the
  // server information below).
  std::vector<TArrival_Group_Row> Read_Arrival_Groups();
  std::vector<TArrival_Cust_Row> Read_Arrival_Custs(int32_t group_aa);
  // ----- the arrival list of the main station (data_module_arrivals.cpp). Main thread;
  // every routine finds nothing and stores nothing while not connected.
  // One customer by AA, or (by_pms_aa) the first one of the PMS guest; false for none.
  bool Read_Arrival_Cust(int32_t id, bool by_pms_aa, TArrival_Cust_Stored& row);
  // The customers of the room whose group arrives on the day, as the database gives them.
  std::vector<TArrival_Cust_Stored> Read_Room_Arrivals_Of_Day(int32_t room_aa, TDateTime day);
  // The group's dates and mark; false when there is no such group.
  bool Read_Arrival_Group_Days(int32_t group_aa, TArrival_Group_Days& days);
  // The customers of the group (with room_aa not 0: those of that room; with except_aa
  // not 0: but him): their number (-1 when it could not be read) or their AAs in AA order.
  int Count_Arrival_Custs(int32_t group_aa, int32_t room_aa = 0, int32_t except_aa = 0);
  std::vector<int32_t> Read_Arrival_Cust_AAs(int32_t group_aa, int32_t room_aa = 0, int32_t except_aa = 0);
  // The groups (AA above 0) that arrived before the day, in AA order.
  std::vector<int32_t> Read_Arrival_Groups_Before(TDateTime day);
  // In one transaction: with with_pms_rows the guest's PMS_KEYS and PMS_CUSTS rows (of a
  // customer with a PMS_AA), the extra-room rows of his keys (DEL_SI_KEYS) and the
  // customer. False, with everything rolled back, when a statement failed.
  bool Delete_Arrival_Cust_Rows(int32_t customer_aa, bool with_pms_rows);
  // The automatic PMS group of the arrival day (IS_AUTO_PMS 1); 0 when there is none.
  int32_t Find_PMS_Day_Group(TDateTime day);
  // A new automatic group of the day, in one transaction: its AA is the one OLD_GROUPS
  // keeps for the day (that row is taken) or the generator's next, and the insert must
  // store exactly one row. The new AA, or 0 with everything rolled back.
  int32_t Insert_PMS_Day_Group(TDateTime day, const QString& name, TDateTime ora_in, TDateTime departure,
                               TDateTime ora_out);
  // A PMS guest's customer in the group: without a room (room_aa 0) ON_HOLD is 0 and
  // IS_SHARE stays unset. The new AA, or 0.
  int32_t Insert_PMS_Arrival_Cust(int32_t group_aa, int32_t pms_aa, const QString& name, TDateTime arrival,
                                  TDateTime departure, int32_t room_aa, bool share, int on_hold, const QString& ws,
                                  int32_t ro_aa);
  // The PMS guest sent again for the same day: name, departure, room and share mark.
  bool Update_PMS_Arrival_Cust(int32_t aa, const QString& name, TDateTime departure, int32_t room_aa, bool share);
  // The customer in another group: name, dates, room, group and share mark.
  bool Move_Arrival_Cust_Row(int32_t aa, const QString& name, TDateTime arrival, TDateTime departure,
                             int32_t room_aa, int32_t group_aa, bool share);
  bool Set_Arrival_Cust_Share(int32_t aa, bool share);
  bool Set_Arrival_Cust_On_Hold(int32_t aa, int value);
  // The prepared keys of the PMS guest's customers: KEYn and the five BYTES_KEYn words of
  // each key's slot n. False, and nothing written, for a slot outside 1..7 or when the
  // statement failed.
  bool Save_PMS_Arrival_Keys(int32_t pms_aa, const std::vector<TPrepared_Key_Columns>& keys);
  // The extra rooms (ARRIVAL_SI_KEYS) of each prepared key n = 1..7 the customer has, key
  // by key, a room once for every row. False when they could not be read.
  bool Read_Arrival_Cust_SI_Rooms(int32_t customer_aa, std::vector<int32_t>& room_aas);

  // The open database's path as the server sees it and the server's version as four
  // 4-digit upper-case hexadecimal groups joined by ":"; false while not connected.
  bool Read_Server_Info(QString& database_path, QString& version);

  // ===== what the workstations' requests read and write (data_module_ws_requests.cpp)
  // An arriving customer with his group's times, as a check-in from a workstation takes
  // him; false when there is no such customer (or group) or no database.
  struct TArrival_Check_In_Row {
    int32_t GROUP_AA = 0;
    int32_t PMS_AA = 0;
    QString ONOMA;             // empty for none
    TDateTime HMERA_IN = 0;    // 0 for none
    TDateTime HMERA_OUT = 0;
    int32_t ROOM_AA = 0;
    bool IS_SHARE = false;
    bool Has_ORA_IN = false;
    TDateTime ORA_IN = 0;
    bool Has_ORA_OUT = false;
    TDateTime ORA_OUT = 0;
  };
  bool Read_Arrival_Check_In(int32_t customer_aa, TArrival_Check_In_Row& row);
  // The operators (AA above -1) in AA order; empty while not connected.
  struct TOperator_Row {
    int32_t AA = 0;
    QString USERNAME;
    bool IS_ADMIN = false;
    bool IS_ERASED = false;
    int32_t GS_SHOW = 0;
  };
  std::vector<TOperator_Row> Read_Operators();
  // One operator; false when there is none.
  bool Read_Operator(int32_t aa, TOperator_Row& row);
  // A new operator with the next AA of USERS_AA_GEN, his password as its salted hash
  // (none for an empty one): the AA, or -1 when no row was inserted.
  int32_t Insert_Operator(const QString& name, const QString& password, bool is_admin, bool is_erased,
                          int32_t gs_show = 0);
  // The operator's row; an empty password keeps the stored one. True when exactly one
  // row changed.
  bool Update_Operator(int32_t aa, const QString& name, const QString& password, bool is_admin, bool is_erased,
                       int32_t gs_show);
  // IS_ERASED := 1; true when exactly one row changed.
  bool Erase_Operator(int32_t aa);

  // The windows and the commands of the rights lists, their names in Greek or English.
  struct TRights_Window_Row {
    int32_t AA = 0;
    QString Name;
  };
  std::vector<TRights_Window_Row> Read_Rights_Windows(bool greek);
  struct TRights_Command_Row {
    int32_t AA = 0;
    int32_t WIN_AA = 0;
    QString Name;
    int32_t COMMAND_ID = 0;
    bool ALLOWED = false;
  };
  // Every command with the operator's ALLOWED (false without a row), by window and AA.
  std::vector<TRights_Command_Row> Read_Rights_Commands(int32_t user_aa, bool greek);
  // The operator's USER_ALLOW row of the command, updated or inserted; false on a failure.
  bool Save_User_Allow(int32_t user_aa, int32_t energeia_aa, bool allowed);
  // Every changed command of the operator in one transaction: each row updated, inserted
  // when the update changed no row. False, with everything rolled back, when a statement
  // failed (its error has been shown); true for no change.
  struct TUser_Allow_Change {
    int32_t ENERGEIA_AA = 0;
    bool ALLOWED = false;
  };
  bool Save_User_Rights(int32_t user_aa, const std::vector<TUser_Allow_Change>& changes);
  // The operator's USER_ALLOW rows: ENERGEIA_AA and ALLOWED, by ENERGEIA_AA.
  std::vector<TUser_Allow_Change> Read_User_Allow(int32_t user_aa);
  // The operators whose rights the rights window may copy for the edited one: ordinary
  // operators (AA above 0) that are not administrators, erased ones too, but not him;
  // their AA, USERNAME and IS_ERASED by USERNAME.
  std::vector<TOperator_Row> Read_Rights_Copy_List(int32_t edited_aa);
  // The same list as the pick list's select (without ORDER BY).
  static QString Rights_Copy_List_Select(int32_t edited_aa);

  // Arriving groups and customers as a workstation edits them. Inserts answer the new AA
  // (0 when none was made); updates are true when the statement ran.
  int32_t Insert_Arrival_Group(const QString& onoma, TDateTime hmera_in, TDateTime ora_in, TDateTime hmera_out,
                               TDateTime ora_out) override;
  bool Update_Arrival_Group(int32_t aa, const QString& onoma, TDateTime hmera_in, TDateTime ora_in,
                            TDateTime hmera_out, TDateTime ora_out) override;
  // In one transaction: the PMS_KEYS rows of the group's PMS customers, its extra-room
  // rows (DEL_GROUP_SI_KEYS), its customers, with old_group_day (not 0) an OLD_GROUPS row,
  // and the group. False, with everything rolled back, when a statement failed.
  bool Delete_Arrival_Group(int32_t aa, TDateTime old_group_day) override;
  // The group's IS_AUTO_PMS; false when there is no such group.
  bool Read_Group_Auto_PMS(int32_t group_aa, bool& is_auto_pms) override;
  int32_t Insert_Arrival_Cust(int32_t group_aa, const QString& onoma, int32_t atoma, TDateTime hmera_in,
                              TDateTime hmera_out, int32_t room_aa, const QString& workstation) override;
  bool Update_Arrival_Cust(int32_t aa, int32_t group_aa, const QString& onoma, int32_t atoma, TDateTime hmera_in,
                           TDateTime hmera_out, int32_t room_aa) override;
  // ===== end of the workstations' requests

  // Records the first start of the installation ("INSTALL") and of this program version
  // in TIMESTAMP_VARS, both or neither. A version text longer than a VAR_NAME is
  // recorded under a short name made from it (Install_Version_Name).
  void Save_Install_Dates();
  static QString Install_Version_Name(const QString& version);
  // Install_GUID from STR_VARS "GUID0", made and stored on the first start.
  void Make_Install_GUID();

 private:
  std::set<int> MEM_USER_ACCESS_DB_;
  // ===== end of operator login, rights and install records

 public:
  // ===== log archive (data_module_zip_logs.cpp)
  // Packs every "*.log" file of the program folder and today's statistics page
  // "stats_" + ddmmyy + ".htm" into "zip_logs" + ddmmyy + ".zip" there, by their names.
  // Only regular files directly in the folder are taken: a symbolic link is never
  // followed out of it. The archive is readable by its owner only. Answers 0 or the
  // archive code of Zip_Error_Text; `file_name` gets the archive's full name.
  int Zip_Logs(QString& file_name);
  // ===== end of log archive
};

// The data module, while it exists.
extern Tdm1* dm1;

}  // namespace zento

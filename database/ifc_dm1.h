#pragma once
// Tifc_dm1: the second database "IFC_DB.fdb" beside the main one, which holds the other
// FIAS interfaces (FC_CLIENTS), its own settings variables (INT_VARS: DB_VER) and one queue
// table IFC_<AA> per interface for the records that wait while it is away. It is opened the
// way the main database is (embedded path or server), made when missing with its domains,
// brought up to date by numbered steps on every connect, and offers the named statements
// the links and the settings windows run on it. Main thread only.
//
// Every value from outside (interface settings, queued record fields) goes to SQL as a
// bound parameter; the names IFC_<AA>, IFC_<AA>_AA_GEN and BI_IFC_<AA> are made only from an
// interface number checked to lie in 1..255.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "database/db_query.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_connect_params.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/date_time.h"

namespace zento {

// One row of FC_CLIENTS: one other FIAS interface.
struct fc_cl_data_rec {
  int32_t AA = 0;
  QString NAME;  // up to 50 characters
  QString IP;    // up to 16
  uint16_t PORT = 0;
  bool IS_ACTIVE = false;
  int32_t DR_REC_PER_SEC = 1;  // rooms per tick in a resync, at least 1
  QString RE_EXEC;             // command template of exec requests
  bool DONT_ReDO = true;       // refuse door requests while a card is in the room's holder
};

// One row of a queue table: the fields of a waiting GI, GC or GO record.
struct TFC_Queue_Row {
  int32_t AA = 0;  // the row's number, oldest first
  int REC_ID = 0;
  int32_t DB_AA = 0;
  QString RN;
  bool GS = false;
  QString SI;
  int32_t OLD_DB_AA = 0;
  QString OLD_RN;
  bool OLD_GS = false;
  int32_t PMS_AA = 0;
  QString CUST_NAME;
  TDateTime DT_ARRIVED = No_Date;
  TDateTime DT_DEPARTURE = No_Date;
  bool SF = false;
  TDateTime DA_TI = No_Date;
  QString WS;
};

// The interface numbers a queue table may be named after.
constexpr int32_t FC_Min_Interface = 1;
constexpr int32_t FC_Max_Interface = 255;
// "IFC_7"; nothing for a number outside 1..255.
std::optional<QString> FC_Queue_Table_Name(int32_t aa);

// A transaction ("write, nowait, rec_version, read_committed") and a query on it, the
// caller's.
struct TIfc_Query_And_Trans {
  std::unique_ptr<FbTransaction> Transaction;
  std::unique_ptr<TDbQuery> Query;
};

class Tifc_dm1 {
 public:
  struct TSetup {
    // "IFC_DB.fdb" named as the main database is (Tdm1::Database_Name_For), and the
    // installation's administrator password for a server (none embedded).
    QString Database;
    QString Password;
    bool Forced_Writes = true;
    // Whether the main database is connected; every statement is refused while it is not.
    std::function<bool()> Main_Connected;
    // The domains a new database gets, in this order: name and definition (the system's
    // own set unless a test gives another).
    std::vector<std::pair<QString, QString>> Domains = IFC_Domains();
  };
  // The domains of a new "IFC_DB.fdb" (D_VCHAR40 comes with schema step 0).
  static std::vector<std::pair<QString, QString>> IFC_Domains();
  // The setup for the running data module dm1: the data folder's "IFC_DB.fdb".
  static TSetup Default_Setup();

  explicit Tifc_dm1(TSetup setup);
  ~Tifc_dm1();
  Tifc_dm1(const Tifc_dm1&) = delete;
  Tifc_dm1& operator=(const Tifc_dm1&) = delete;

  // Opens the database, making it (with its domains) when it cannot be opened; every
  // connect runs the schema upgrade. An error shows "Database creation" and the error and
  // answers false; a new file whose domains could not all be made is removed again.
  bool Connect_Or_Create();
  bool Connected() const { return db_ifc_.isAttached(); }
  const QString& Database_Name() const { return setup_.Database; }
  // The schema steps 0..5 from the stored DB_VER; shows a failed step once, and the new
  // version when any step ran. Answers the version reached.
  int Upgrade_IFC_Schema();
  static constexpr int IFC_Schema_Version = 6;

  // --- statements
  // A select gives its value, the first row's values or the row count, other statements
  // their outputs or the rows they touched (see the .cpp); null when refused or failed.
  QVariant Exec_SQL(const QString& sql, const FbParams& params = {}, bool single_row = false);
  // One statement in the schema transaction; committed unless kept open, rolled back on
  // an error. True for an empty text, false while the main database is not connected.
  bool Exec_Statement(const QString& sql, bool keep_transaction_open);
  void Rollback_Exec();
  void End_Exec(bool rollback);

  int32_t Get_Int_Var(const QString& name, int32_t default_value);
  bool Set_Int_Var(const QString& name, int32_t value);

  // A new transaction and query on this database; false, with nothing made, while the
  // main database is not connected. The data set form commits after each statement.
  bool New_Query_And_Trans(TIfc_Query_And_Trans& out);
  bool New_DataSet_And_Trans(TIfc_Query_And_Trans& out);

  bool Table_Exists(const QString& name);

  // --- queue tables
  bool Create_Queue_Table(int32_t aa);
  bool Drop_Queue_Table(int32_t aa);
  bool Queue_Table_Exists(int32_t aa);
  // One waiting GI, GC or GO; false (nothing stored) for another kind or a failed insert.
  bool Queue_Insert(int32_t aa, const TFC_Queue_Row& row);
  // The oldest `count` rows, oldest first; false when they cannot be read.
  bool Read_Queue(int32_t aa, int count, std::vector<TFC_Queue_Row>& rows);
  // Removes the rows up to and including `last_aa`; when `drained`, the table is empty
  // afterwards and its generator goes back to 0.
  bool Delete_Queued(int32_t aa, int32_t last_aa, bool drained);
  int Queue_Count(int32_t aa);

  // --- FC_CLIENTS
  bool Load_FC_Clients(std::vector<fc_cl_data_rec>& clients);
  bool Insert_FC_Client(const fc_cl_data_rec& rec, int32_t aa);
  bool Update_FC_Client(const fc_cl_data_rec& rec);
  bool Delete_FC_Client(int32_t aa);

  FbAttachment& DB_IFC() { return db_ifc_; }

 private:
  bool Main_Connected() const;
  // A new database with its domains, upgraded; false with the error (and no file left
  // when only its domains failed).
  bool Create_IFC_Database(FbError& error);
  FbConnectParams Params() const;
  // Runs the statements in the schema transaction and commits them together.
  bool Exec_All(const QStringList& statements);

  TSetup setup_;
  FbAttachment db_ifc_{QStringLiteral("DB_IFC")};
  FbTransaction exec_trans_{db_ifc_, FbTransactionOptions::writeNoWait(), QStringLiteral("Exec_Trans")};
  FbStatement exec_q_{db_ifc_, QStringLiteral("Exec_Q")};
};

}  // namespace zento

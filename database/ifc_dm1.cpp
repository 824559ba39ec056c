#include "database/ifc_dm1.h"

#include <QStringList>

#include "database/data_module.h"
#include "database/column_values.h"
#include "database/fb/fb_result_set.h"
#include "database/services/message_box.h"

namespace zento {
namespace {

// The schema steps; step k brings DB_VER to k + 1.
const QStringList& Schema_Step(int k) {
  static const std::vector<QStringList> steps{
      {QStringLiteral("CREATE DOMAIN D_VCHAR40 AS VARCHAR(40) CHARACTER SET WIN1253 COLLATE PXW_GREEK")},
      {QStringLiteral("CREATE TABLE FC_CLIENTS (AA D_INT NOT NULL,NAME D_VCHAR50 NOT NULL,IP D_VCHAR16 NOT NULL,"
                      "PORT D_INT NOT NULL,IS_ACTIVE FIB$BOOLEAN,DR_REC_PER_SEC D_SMALLINT DEFAULT 1,"
                      "RE_EXEC D_VCHAR80,WS D_VCHAR16,RO_AA D_INT2 DEFAULT 0)"),
       QStringLiteral("ALTER TABLE FC_CLIENTS ADD CONSTRAINT PK_FC_CLIENTS PRIMARY KEY (AA)"),
       QStringLiteral("CREATE GENERATOR FC_CLIENTS_AA_GEN"),
       QStringLiteral("CREATE TRIGGER BI_FC_CLIENTS FOR FC_CLIENTS ACTIVE\rBEFORE INSERT POSITION 0\rAS\r"
                      "BEGIN\r  IF (NEW.AA IS NULL) THEN\r      NEW.AA = GEN_ID(FC_CLIENTS_AA_GEN, 1);\rEND")},
      {QStringLiteral("DROP TRIGGER BI_FC_CLIENTS")},
      // The station numbers new interfaces itself from here on. The system tables are
      // read-only, so the generator goes by its own statement.
      {QStringLiteral("DROP SEQUENCE FC_CLIENTS_AA_GEN")},
      {QStringLiteral("ALTER TABLE FC_CLIENTS add DONT_ReDO FIB$BOOLEAN DEFAULT 1")},
      {QStringLiteral("UPDATE FC_CLIENTS set DONT_ReDO=1 where DONT_ReDO is null")},
  };
  return steps[std::size_t(k)];
}

// The queue table's columns, in order.
const QStringList& Queue_Columns() {
  static const QStringList columns{
      QStringLiteral("AA D_INT NOT NULL"),      QStringLiteral("REC_ID D_SMALLINT not NULL"),
      QStringLiteral("DB_AA D_INT"),            QStringLiteral("RN D_VCHAR8"),
      QStringLiteral("GS FIB$BOOLEAN DEFAULT 0"), QStringLiteral("SI D_VCHAR40"),
      QStringLiteral("OLD_DB_AA D_INT DEFAULT 0"), QStringLiteral("OLD_RN D_VCHAR8"),
      QStringLiteral("OLD_GS FIB$BOOLEAN DEFAULT 0"), QStringLiteral("PMS_AA D_INT DEFAULT 0"),
      QStringLiteral("CUST_NAME D_VCHAR30"),    QStringLiteral("DT_ARRIVED D_DATETIME"),
      QStringLiteral("DT_DEPARTURE D_DATETIME"), QStringLiteral("SF FIB$BOOLEAN DEFAULT 0"),
      QStringLiteral("DA_TI D_DATETIME"),       QStringLiteral("WS D_VCHAR16"),
  };
  return columns;
}

QString Starts_Upper(const QString& sql) { return sql.trimmed().toUpper(); }

// An empty text goes in as null, as the system's text literals do.
FbValue Stamp(TDateTime value) { return value == No_Date ? FbValue::null() : FbValue::timestamp(value); }

QVariant Value_Of(const FbValue& value) {
  if (value.isNull()) return QVariant();
  return value.toVariant();
}

// A null text column reads as an empty text.
QVariant Row_Value(const FbRow& row, int i) {
  const FbValue& v = row.value(i);
  return v.isNull() ? QVariant(QString()) : Value_Of(v);
}

}  // namespace

std::optional<QString> FC_Queue_Table_Name(int32_t aa) {
  if (aa < FC_Min_Interface || aa > FC_Max_Interface) return std::nullopt;
  return QStringLiteral("IFC_") + QString::number(aa);
}

std::vector<std::pair<QString, QString>> Tifc_dm1::IFC_Domains() {
  static const char* const domains[][2] = {
      {"D_BIGINT", "NUMERIC(18, 0) NOT NULL"},
      {"D_INT", "INTEGER NOT NULL"},
      {"D_INT2", "INTEGER"},
      {"D_SMALLINT", "SMALLINT"},
      {"D_FLOAT", "NUMERIC(18, 2) DEFAULT 0"},
      {"D_BIN", "BLOB sub_type 0 segment size 256 CHARACTER SET WIN1253"},
      {"D_MEMO", "BLOB sub_type 1 segment size 100 CHARACTER SET WIN1253"},
      {"D_HMERA", "DATE"},
      {"D_DATETIME", "TIMESTAMP"},
      {"D_TIME", "TIME"},
      {"D_VCHAR8", "VARCHAR(8) CHARACTER SET WIN1253 COLLATE PXW_GREEK"},
      {"D_VCHAR16", "VARCHAR(16) CHARACTER SET WIN1253 COLLATE PXW_GREEK"},
      {"D_VCHAR20", "VARCHAR(20) CHARACTER SET WIN1253 COLLATE PXW_GREEK"},
      {"D_VCHAR30", "VARCHAR(30) CHARACTER SET WIN1253 COLLATE PXW_GREEK"},
      {"D_VCHAR50", "VARCHAR(50) CHARACTER SET WIN1253 COLLATE PXW_GREEK"},
      {"D_VCHAR80", "VARCHAR(80) CHARACTER SET WIN1253 COLLATE PXW_GREEK"},
      {"D_GUID", "CHAR(36) CHARACTER SET WIN1253 COLLATE PXW_GREEK"},
      {"FIB$BOOLEAN", "SMALLINT DEFAULT 0 NOT NULL CHECK (VALUE IN (0,1))"},
  };
  std::vector<std::pair<QString, QString>> list;
  for (const auto& domain : domains) list.emplace_back(QLatin1String(domain[0]), QLatin1String(domain[1]));
  return list;
}

Tifc_dm1::TSetup Tifc_dm1::Default_Setup() {
  TSetup setup;
  setup.Main_Connected = [] { return DB_INIT.load(); };
  if (!dm1) return setup;
  setup.Database = dm1->Database_Name_For(dm1->Setup().Data_Folder + QStringLiteral("IFC_DB.fdb"));
  if (!dm1->Is_Embedded()) setup.Password = dm1->Setup().Install.Admin_Password;
  setup.Forced_Writes = dm1->Setup().Forced_Writes;
  return setup;
}

Tifc_dm1::Tifc_dm1(TSetup setup) : setup_(std::move(setup)) {}

Tifc_dm1::~Tifc_dm1() {
  exec_q_.free();
  if (exec_trans_.isActive()) exec_trans_.rollback();
  if (db_ifc_.isAttached()) db_ifc_.detach();
}

bool Tifc_dm1::Main_Connected() const { return !setup_.Main_Connected || setup_.Main_Connected(); }

FbConnectParams Tifc_dm1::Params() const {
  FbConnectParams params;
  params.database = setup_.Database;
  params.password = setup_.Password;
  params.forcedWrites = setup_.Forced_Writes;
  return params;
}

bool Tifc_dm1::Connect_Or_Create() {
  if (db_ifc_.isAttached()) return true;
  if (db_ifc_.attach(Params())) {
    Upgrade_IFC_Schema();
    return true;
  }
  FbError error;
  if (Create_IFC_Database(error)) return true;
  Message_Box().Show_Message(QStringLiteral("Database creation\r") + error.message(), QString(), Msg_Icon_Info);
  return false;
}

bool Tifc_dm1::Create_IFC_Database(FbError& error) {
  if (!db_ifc_.create(Params())) {
    error = db_ifc_.lastError();
    return false;
  }
  FbTransaction transaction(db_ifc_);
  const auto failed = [&](const FbError& cause) {
    error = cause;
    if (transaction.isActive()) transaction.rollback();
    // A file without all its domains would fail every later step: it goes, and the next
    // open makes it again.
    db_ifc_.dropDatabase();
    return false;
  };
  if (!transaction.start()) return failed(transaction.lastError());
  for (const auto& [name, definition] : setup_.Domains) {
    if (!db_ifc_.executeImmediate(transaction, QStringLiteral("CREATE DOMAIN ") + name + QStringLiteral(" AS ") + definition))
      return failed(db_ifc_.lastError());
  }
  if (!transaction.commit()) return failed(transaction.lastError());
  Upgrade_IFC_Schema();
  return true;
}

int Tifc_dm1::Upgrade_IFC_Schema() {
  if (!Main_Connected() || !db_ifc_.isAttached()) return 0;
  if (!Table_Exists(QStringLiteral("INT_VARS")))
    Exec_Statement(QStringLiteral("create table INT_VARS (VAR_NAME D_VCHAR20 NOT NULL, VAR_VALUE D_INT2)"), false);
  const int stored = Get_Int_Var(QStringLiteral("DB_VER"), 0);
  int reached = 0;
  for (int k = 0; k < IFC_Schema_Version; ++k) {
    if (!(stored == k || (reached == k && k != 0))) continue;
    if (!Exec_All(Schema_Step(k))) {
      Message_Box().Show_Message(
          QStringLiteral("Απέτυχε η προσπάθεια αναβάθμισης της βάσης στην έκδοση ") + QString::number(k + 1),
          QStringLiteral("ΛΑΘΟΣ"), Msg_Icon_Info);
      break;
    }
    reached = k + 1;
    Set_Int_Var(QStringLiteral("DB_VER"), reached);
  }
  if (reached > 0)
    Message_Box().Show_Message(
        QStringLiteral("Η Extra Βάση δεδομένων αναβαθμίστηκε στην έκδοση ") + QString::number(reached),
        QStringLiteral("ΑΝΑΒΑΘΜΙΣΗ"), Msg_Icon_Info);
  return reached > 0 ? reached : stored;
}

bool Tifc_dm1::Exec_All(const QStringList& statements) {
  Rollback_Exec();
  for (const QString& sql : statements) {
    if (!Exec_Statement(sql, true)) {
      Rollback_Exec();
      return false;
    }
  }
  End_Exec(false);
  return !exec_trans_.isActive();
}

bool Tifc_dm1::Exec_Statement(const QString& sql, bool keep_transaction_open) {
  if (!Main_Connected() || !db_ifc_.isAttached()) return false;
  if (sql.trimmed().isEmpty()) return true;
  if (!exec_trans_.isActive() && !exec_trans_.start()) return false;
  if (!exec_q_.prepare(exec_trans_, sql) || !exec_q_.execute(exec_trans_)) {
    exec_q_.free();
    exec_trans_.rollback();
    return false;
  }
  exec_q_.free();
  if (!keep_transaction_open && !exec_trans_.commit()) {
    exec_trans_.rollback();
    return false;
  }
  return true;
}

void Tifc_dm1::Rollback_Exec() {
  exec_q_.free();
  if (exec_trans_.isActive()) exec_trans_.rollback();
}

void Tifc_dm1::End_Exec(bool rollback) {
  exec_q_.free();
  if (!exec_trans_.isActive()) return;
  if (rollback || !exec_trans_.commit()) exec_trans_.rollback();
}

QVariant Tifc_dm1::Exec_SQL(const QString& sql, const FbParams& params, bool single_row) {
  if (!Main_Connected() || !db_ifc_.isAttached()) return QVariant();
  const QString head = Starts_Upper(sql);
  FbTransaction transaction(db_ifc_);
  if (!transaction.start()) return QVariant();
  FbStatement statement(db_ifc_, head.startsWith(QLatin1String("SELECT")) ? QStringLiteral("T1") : QStringLiteral("Q1"));
  if (!statement.prepare(transaction, sql)) {
    transaction.rollback();
    return QVariant();
  }
  QVariant result;
  if (head.startsWith(QLatin1String("SELECT"))) {
    std::unique_ptr<FbResultSet> cursor = statement.openCursor(transaction, params);
    if (!cursor) {
      transaction.rollback();
      return QVariant();
    }
    FbRow first;
    int rows = 0;
    while (cursor->next()) {
      if (rows == 0) first = cursor->row();
      ++rows;
      if (single_row) break;
    }
    const bool failed = !cursor->atEnd() && !single_row;
    cursor->close();
    const QStringList columns = statement.columnNames();
    if (failed) {
      result = QVariant();
    } else if ((single_row || rows == 1) && !columns.isEmpty()) {
      if (rows == 0) {
        result = QVariant();
      } else if (first.count() >= 2) {
        QVariantList values;
        for (int i = 0; i < first.count(); ++i) values << Row_Value(first, i);
        result = values;
      } else {
        result = Row_Value(first, 0);
      }
    } else {
      result = rows < 2 ? QVariant() : QVariant(rows);
    }
    transaction.commit();
    return result;
  }
  if (!statement.execute(transaction, params)) {
    transaction.rollback();
    return QVariant();
  }
  const bool returns = head.startsWith(QLatin1String("EXECUTE PROCEDURE")) ||
                       ((head.startsWith(QLatin1String("UPDATE OR INSERT")) || head.startsWith(QLatin1String("INSERT"))) &&
                        head.contains(QLatin1String("RETURNING")));
  if (returns) {
    const FbRow& row = statement.row();
    if (row.count() == 1) {
      result = Value_Of(row.value(0));
    } else if (row.count() > 1) {
      QVariantList values;
      for (const FbValue& v : row.values()) values << Value_Of(v);
      result = values;
    }
  } else if (head.startsWith(QLatin1String("DELETE")) || head.startsWith(QLatin1String("INSERT")) ||
             head.startsWith(QLatin1String("UPDATE"))) {
    result = QVariant(qlonglong(statement.affectedRows()));
  }
  if (!transaction.commit()) return QVariant();
  return result;
}

int32_t Tifc_dm1::Get_Int_Var(const QString& name, int32_t default_value) {
  return Found_Int(Exec_SQL(QStringLiteral("select FIRST 1 VAR_VALUE from INT_VARS where VAR_NAME = ?"),
                            {name.toUpper()}, true),
                   default_value);
}

bool Tifc_dm1::Set_Int_Var(const QString& name, int32_t value) {
  const QString key = name.toUpper();
  const QVariant found =
      Exec_SQL(QStringLiteral("select FIRST 1 VAR_NAME from INT_VARS where VAR_NAME = ?"), {key}, true);
  const QVariant done =
      (found.isValid() && !found.isNull())
          ? Exec_SQL(QStringLiteral("update INT_VARS set VAR_VALUE = ? where VAR_NAME = ?"), {int(value), key})
          : Exec_SQL(QStringLiteral("insert into INT_VARS (VAR_NAME, VAR_VALUE) VALUES (?, ?)"), {key, int(value)});
  return done.isValid() && done.toInt() == 1;
}

bool Tifc_dm1::New_Query_And_Trans(TIfc_Query_And_Trans& out) {
  if (!Main_Connected() || !db_ifc_.isAttached()) return false;
  out.Transaction = std::make_unique<FbTransaction>(db_ifc_, FbTransactionOptions::writeNoWait());
  out.Query = std::make_unique<TDbQuery>(db_ifc_, *out.Transaction, false);
  return true;
}

bool Tifc_dm1::New_DataSet_And_Trans(TIfc_Query_And_Trans& out) {
  if (!Main_Connected() || !db_ifc_.isAttached()) return false;
  out.Transaction = std::make_unique<FbTransaction>(db_ifc_, FbTransactionOptions::writeNoWait());
  out.Query = std::make_unique<TDbQuery>(db_ifc_, *out.Transaction, true);
  return true;
}

bool Tifc_dm1::Table_Exists(const QString& name) {
  const QVariant found = Exec_SQL(
      QStringLiteral("select first 1 rdb$relation_name from rdb$relations where (rdb$System_flag = 0) and "
                     "(rdb$relation_name = ?)"),
      {name.toUpper()}, true);
  return found.isValid() && found.toString().trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

bool Tifc_dm1::Queue_Table_Exists(int32_t aa) {
  const std::optional<QString> table = FC_Queue_Table_Name(aa);
  return table && Table_Exists(*table);
}

bool Tifc_dm1::Create_Queue_Table(int32_t aa) {
  const std::optional<QString> table = FC_Queue_Table_Name(aa);
  if (!table) return false;
  if (Table_Exists(*table)) return true;
  const QString& t = *table;
  return Exec_All({
      QStringLiteral("CREATE GENERATOR ") + t + QStringLiteral("_AA_GEN"),
      QStringLiteral("CREATE TABLE ") + t + QStringLiteral(" (") + Queue_Columns().join(QLatin1Char(',')) +
          QStringLiteral(")"),
      QStringLiteral("alter table ") + t + QStringLiteral(" add constraint PK_") + t + QStringLiteral(" primary key (AA)"),
      QStringLiteral("CREATE TRIGGER BI_") + t + QStringLiteral(" FOR ") + t +
          QStringLiteral(" ACTIVE\rBEFORE INSERT POSITION 0\rAS\rBEGIN\r  IF (NEW.AA IS NULL) THEN\r"
                         "      NEW.AA = GEN_ID(") +
          t + QStringLiteral("_AA_GEN, 1);\rEND"),
  });
}

bool Tifc_dm1::Drop_Queue_Table(int32_t aa) {
  const std::optional<QString> table = FC_Queue_Table_Name(aa);
  if (!table || !Table_Exists(*table)) return true;
  Exec_Statement(QStringLiteral("DROP TRIGGER BI_") + *table, false);
  Exec_Statement(QStringLiteral("DROP TABLE ") + *table, false);
  Exec_Statement(QStringLiteral("DROP GENERATOR ") + *table + QStringLiteral("_AA_GEN"), false);
  return true;
}

bool Tifc_dm1::Queue_Insert(int32_t aa, const TFC_Queue_Row& r) {
  const std::optional<QString> table = FC_Queue_Table_Name(aa);
  if (!table) return false;
  QString columns;
  FbParams values;
  switch (r.REC_ID) {
    case 1:  // GI
      columns = QStringLiteral("(REC_ID, DB_AA, RN, GS, PMS_AA, CUST_NAME, DT_ARRIVED, DT_DEPARTURE, SF, DA_TI, SI, WS)");
      values = {r.REC_ID, r.DB_AA, Text_Or_Null(r.RN), Flag_Value(r.GS), r.PMS_AA, Text_Or_Null(r.CUST_NAME),
                Stamp(r.DT_ARRIVED), Stamp(r.DT_DEPARTURE), Flag_Value(r.SF), Stamp(r.DA_TI), Text_Or_Null(r.SI),
                Text_Or_Null(r.WS)};
      break;
    case 2:  // GC
      columns = QStringLiteral("(REC_ID, DB_AA, RN, GS, OLD_DB_AA, OLD_RN, OLD_GS, PMS_AA, CUST_NAME, DT_ARRIVED, "
                               "DT_DEPARTURE, DA_TI, SI, WS)");
      values = {r.REC_ID, r.DB_AA, Text_Or_Null(r.RN), Flag_Value(r.GS), r.OLD_DB_AA, Text_Or_Null(r.OLD_RN),
                Flag_Value(r.OLD_GS), r.PMS_AA, Text_Or_Null(r.CUST_NAME), Stamp(r.DT_ARRIVED), Stamp(r.DT_DEPARTURE),
                Stamp(r.DA_TI), Text_Or_Null(r.SI), Text_Or_Null(r.WS)};
      break;
    case 3:  // GO
      columns = QStringLiteral("(REC_ID, DB_AA, RN, GS, PMS_AA, SF, DA_TI, SI, WS)");
      values = {r.REC_ID, r.DB_AA, Text_Or_Null(r.RN), Flag_Value(r.GS), r.PMS_AA, Flag_Value(r.SF), Stamp(r.DA_TI),
                Text_Or_Null(r.SI), Text_Or_Null(r.WS)};
      break;
    default:
      return false;
  }
  QString marks;
  for (std::size_t i = 0; i < values.size(); ++i) marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
  const QVariant done = Exec_SQL(QStringLiteral("insert into ") + *table + QLatin1Char(' ') + columns +
                                     QStringLiteral(" VALUES (") + marks + QLatin1Char(')'),
                                 values);
  return done.isValid() && done.toInt() == 1;
}

bool Tifc_dm1::Read_Queue(int32_t aa, int count, std::vector<TFC_Queue_Row>& rows) {
  rows.clear();
  const std::optional<QString> table = FC_Queue_Table_Name(aa);
  if (!table || count < 1 || !Main_Connected() || !db_ifc_.isAttached()) return false;
  FbTransaction transaction(db_ifc_, FbTransactionOptions::writeNoWait());
  if (!transaction.start()) return false;
  FbStatement select(db_ifc_, QStringLiteral("Replay"));
  if (!select.prepare(transaction, QStringLiteral("select first ? * from ") + *table + QStringLiteral(" order by AA"))) {
    transaction.rollback();
    return false;
  }
  std::unique_ptr<FbResultSet> cursor = select.openCursor(transaction, {count});
  if (!cursor) {
    transaction.rollback();
    return false;
  }
  while (cursor->next()) {
    const FbRow& f = cursor->row();
    TFC_Queue_Row r;
    r.AA = f.value(QStringLiteral("AA")).toInt();
    r.REC_ID = f.value(QStringLiteral("REC_ID")).toInt();
    r.DB_AA = f.value(QStringLiteral("DB_AA")).toInt();
    r.RN = f.value(QStringLiteral("RN")).toString();
    r.GS = f.value(QStringLiteral("GS")).toInt() != 0;
    r.SI = f.value(QStringLiteral("SI")).toString();
    r.OLD_DB_AA = f.value(QStringLiteral("OLD_DB_AA")).toInt();
    r.OLD_RN = f.value(QStringLiteral("OLD_RN")).toString();
    r.OLD_GS = f.value(QStringLiteral("OLD_GS")).toInt() != 0;
    r.PMS_AA = f.value(QStringLiteral("PMS_AA")).toInt();
    r.CUST_NAME = f.value(QStringLiteral("CUST_NAME")).toString();
    r.DT_ARRIVED = f.value(QStringLiteral("DT_ARRIVED")).toDateTime();
    r.DT_DEPARTURE = f.value(QStringLiteral("DT_DEPARTURE")).toDateTime();
    r.SF = f.value(QStringLiteral("SF")).toInt() != 0;
    r.DA_TI = f.value(QStringLiteral("DA_TI")).toDateTime();
    r.WS = f.value(QStringLiteral("WS")).toString();
    rows.push_back(r);
  }
  const bool complete = cursor->atEnd();
  cursor->close();
  transaction.commit();
  return complete;
}

bool Tifc_dm1::Delete_Queued(int32_t aa, int32_t last_aa, bool drained) {
  const std::optional<QString> table = FC_Queue_Table_Name(aa);
  if (!table) return false;
  const QVariant deleted = Exec_SQL(QStringLiteral("delete from ") + *table + QStringLiteral(" where AA <= ?"), {last_aa});
  if (!deleted.isValid()) return false;
  if (drained) Exec_Statement(QStringLiteral("SET GENERATOR ") + *table + QStringLiteral("_AA_GEN TO 0"), false);
  return true;
}

int Tifc_dm1::Queue_Count(int32_t aa) {
  const std::optional<QString> table = FC_Queue_Table_Name(aa);
  if (!table) return 0;
  return Exec_SQL(QStringLiteral("select count(*) from ") + *table, {}, true).toInt();
}

bool Tifc_dm1::Load_FC_Clients(std::vector<fc_cl_data_rec>& clients) {
  clients.clear();
  if (!Table_Exists(QStringLiteral("FC_CLIENTS"))) return false;
  FbTransaction transaction(db_ifc_, FbTransactionOptions::writeNoWait());
  if (!transaction.start()) return false;
  FbStatement select(db_ifc_, QStringLiteral("FC_CLIENTS"));
  std::unique_ptr<FbResultSet> cursor;
  if (select.prepare(transaction, QStringLiteral("select * from FC_CLIENTS"))) cursor = select.openCursor(transaction);
  if (!cursor) {
    transaction.rollback();
    return false;
  }
  while (cursor->next()) {
    const FbRow& f = cursor->row();
    fc_cl_data_rec rec;
    rec.AA = f.value(QStringLiteral("AA")).toInt();
    rec.NAME = f.value(QStringLiteral("NAME")).toString().left(50);
    rec.IP = f.value(QStringLiteral("IP")).toString().left(16);
    rec.PORT = static_cast<uint16_t>(f.value(QStringLiteral("PORT")).toInt());
    rec.IS_ACTIVE = f.value(QStringLiteral("IS_ACTIVE")).toInt() != 0;
    rec.DR_REC_PER_SEC = f.value(QStringLiteral("DR_REC_PER_SEC")).toInt();
    if (rec.DR_REC_PER_SEC <= 0) rec.DR_REC_PER_SEC = 1;
    rec.RE_EXEC = f.value(QStringLiteral("RE_EXEC")).toString();
    rec.DONT_ReDO = f.value(QStringLiteral("DONT_REDO")).toInt() != 0;
    clients.push_back(rec);
  }
  cursor->close();
  transaction.commit();
  return true;
}

bool Tifc_dm1::Insert_FC_Client(const fc_cl_data_rec& rec, int32_t aa) {
  if (!Main_Connected() || !Table_Exists(QStringLiteral("FC_CLIENTS"))) return false;
  const QVariant returned = Exec_SQL(
      QStringLiteral("insert into FC_CLIENTS(AA, NAME, IP, PORT, IS_ACTIVE, DR_REC_PER_SEC, RE_EXEC, DONT_ReDO) "
                     "values (?, ?, ?, ?, ?, ?, ?, ?) RETURNING AA"),
      {int(aa), Text_Or_Null(rec.NAME), Text_Or_Null(rec.IP), int(rec.PORT), Flag_Value(rec.IS_ACTIVE),
       FbValue::int16(int16_t(rec.DR_REC_PER_SEC)), Text_Or_Null(rec.RE_EXEC), Flag_Value(rec.DONT_ReDO)});
  return returned.isValid() && returned.toInt() == aa;
}

bool Tifc_dm1::Update_FC_Client(const fc_cl_data_rec& rec) {
  if (!Main_Connected() || !Table_Exists(QStringLiteral("FC_CLIENTS"))) return false;
  const QVariant done = Exec_SQL(
      QStringLiteral("update FC_CLIENTS set NAME = ?, IP = ?, PORT = ?, IS_ACTIVE = ?, DR_REC_PER_SEC = ?, "
                     "RE_EXEC = ?, DONT_ReDO = ? where AA = ?"),
      {Text_Or_Null(rec.NAME), Text_Or_Null(rec.IP), int(rec.PORT), Flag_Value(rec.IS_ACTIVE),
       FbValue::int16(int16_t(rec.DR_REC_PER_SEC)), Text_Or_Null(rec.RE_EXEC), Flag_Value(rec.DONT_ReDO), int(rec.AA)});
  return done.isValid();
}

bool Tifc_dm1::Delete_FC_Client(int32_t aa) {
  if (!Table_Exists(QStringLiteral("FC_CLIENTS"))) return false;
  return Exec_SQL(QStringLiteral("delete from FC_CLIENTS where AA = ?"), {int(aa)}).isValid();
}

}  // namespace zento

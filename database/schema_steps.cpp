#include "database/schema_steps.h"

#include "database/db_install_settings.h"
#include "database/room_key_columns.h"
#include "database/schema_conversions.h"
#include "database/schema_procedures.h"

namespace zento {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// "alter table T add C1 ..., add C2 ..."
QString addColumns(const char* table, const QStringList& columns) {
  return QStringLiteral("alter table %1 add %2").arg(qs(table), columns.join(QStringLiteral(", add ")));
}

QString dropColumns(const char* table, const QStringList& columns) {
  return QStringLiteral("alter table %1 drop %2").arg(qs(table), columns.join(QStringLiteral(", drop ")));
}

// The statements that give every null of the columns a value: columns added to a table
// with rows are null in those rows unless they may not be.
QStringList nullsTo(const char* table, const QStringList& columns, const char* value) {
  QStringList statements;
  for (const QString& column : columns)
    statements << QStringLiteral("update %1 set %2 = %3 where %2 is null").arg(qs(table), column, qs(value));
  return statements;
}

// The five words of a 20-byte key content: K3_D1D4 .. K3_D17D20, BYTES_KEY3_D1D4 ...
QStringList keyWords(const QString& prefix) { return Key_Word_Columns(prefix); }

QStringList keyWordsOfSlots(const char* pattern, int first, int last) {
  QStringList names;
  for (int n = first; n <= last; ++n) names << keyWords(qs(pattern).arg(n));
  return names;
}

// "NAME<n>" for n = first..last.
QStringList numbered(const char* pattern, int first, int last) {
  QStringList names;
  for (int n = first; n <= last; ++n) names << qs(pattern).arg(n);
  return names;
}

// Every name with a column type after it.
QStringList typed(const QStringList& names, const char* type) {
  QStringList columns;
  for (const QString& name : names) columns << name + QLatin1Char(' ') + qs(type);
  return columns;
}

// The columns of outputs 1..3 kept in ROOMS until step 130: "IO%1_KIND D_SMALLINT ...".
QStringList forOutputs(const QStringList& patterns) {
  QStringList columns;
  for (int n = 1; n <= 3; ++n)
    for (const QString& pattern : patterns) columns << pattern.arg(n);
  return columns;
}

// A table whose AA comes from its generator when an insert leaves it out.
QStringList keyGenerator(const char* table, const char* generator, const char* trigger) {
  return {QStringLiteral("create generator %1").arg(qs(generator)),
          QStringLiteral("create trigger %1 for %2 active before insert position 0 as\n"
                         "begin\n"
                         "  if (NEW.AA is null) then NEW.AA = gen_id(%3, 1);\n"
                         "end")
              .arg(qs(trigger), qs(table), qs(generator))};
}

QString primaryKey(const char* table, const char* columns) {
  return QStringLiteral("alter table %1 add constraint PK_%1 primary key (%2)").arg(qs(table), qs(columns));
}

QString windowRow(const char* name, const char* ukName) {
  return QStringLiteral("insert into WINDOWS (WIN_NAME, UK_WIN_NAME) values ('%1', '%2')").arg(qs(name), qs(ukName));
}

QString commandRow(int window, const char* name, int command, const char* ukName) {
  return QStringLiteral("insert into ENERGEIES (WIN_AA, NAME, COMMAND_ID, UK_NAME) values (%1, '%2', %3, '%4')")
      .arg(window)
      .arg(qs(name))
      .arg(command)
      .arg(qs(ukName));
}

QStringList operator+(QStringList list, const QString& more) {
  list << more;
  return list;
}

QStringList step10Columns() {
  return forOutputs({qs("IO%1_KIND D_SMALLINT DEFAULT 0"), qs("IO%1_OPEN_AT D_TIME DEFAULT '00:00'"),
                     qs("IO%1_CLOSE_AT D_TIME DEFAULT '00:00'"), qs("IO%1_OPEN_MINUTES D_SMALLINT DEFAULT 2"),
                     qs("IO%1_THERMO_LIMIT D_SMALLINT DEFAULT 250"), qs("IO%1_THERMO_KIND D_SMALLINT DEFAULT 1"),
                     qs("IO%1_PREPAY_ACTIVE FIB$BOOLEAN DEFAULT 0")});
}

QString step11Update() {
  return QStringLiteral("update ROOMS set ") +
         forOutputs({qs("IO%1_KIND = 0"), qs("IO%1_OPEN_AT = '00:00'"), qs("IO%1_CLOSE_AT = '00:00'"),
                     qs("IO%1_OPEN_MINUTES = 2"), qs("IO%1_THERMO_LIMIT = 250"), qs("IO%1_THERMO_KIND = 1"),
                     qs("IO%1_PREPAY_ACTIVE = 0")})
             .join(QStringLiteral(", "));
}

// The ROOMS columns of the outputs that step 130 moves into IOS_SLAVE, and the early key
// columns: step 131 drops them.
QStringList roomOutputColumns() {
  QStringList names = forOutputs({qs("IO%1_KIND"), qs("IO%1_OPEN_AT"), qs("IO%1_CLOSE_AT"), qs("IO%1_OPEN_MINUTES"),
                                  qs("IO%1_THERMO_LIMIT"), qs("IO%1_THERMO_KIND"), qs("IO%1_PREPAY_ACTIVE"),
                                  qs("IO%1_KEY_KIND"), qs("IO%1_KEY_DELAY"), qs("IO%1_STOP_BY_BALKON"),
                                  qs("IO%1_STOP_BY_DOOR"), qs("IO%1_PRE_WAIT"), qs("IO%1_PRE_EXEC"),
                                  qs("IO%1_PRE_OPEN_AT"), qs("IO%1_PRE_CLOSE_AT")});
  names << qs("IO_EFFECTIVES") << qs("IO_MAG_KINDS") << qs("IO_AMEA_KINDS") << qs("IO_MULTI_KINDS") << qs("L_KEY1")
        << qs("L_KEY2") << qs("L_KEY3");
  return names;
}

QString logView(bool withStaff) {
  return QStringLiteral("create view LOG_VIEW (AA, ROOM_AA, HMERA_ORA, D, T, GEGONOS, DATA0, DATA1%1) as "
                        "select AA, ROOM_AA, HMERA_ORA, cast(HMERA_ORA as date), cast(HMERA_ORA as time), "
                        "GEGONOS, DATA0, DATA1%2 from NEW_LOG")
      .arg(withStaff ? qs(", STAFF_ID") : QString(), withStaff ? qs(", STAFF_ID") : QString());
}

QStringList keyProcedures(int keys) {
  return {delSiKeysProcedure(keys), delGroupSiKeysProcedure(), updateSiKeyProcedure(keys),
          updatePmsSiKeyProcedure(keys), delPmsSiKeysProcedure(keys)};
}

std::vector<SchemaStep> buildSteps() {
  std::vector<SchemaStep> steps;
  const auto add = [&](int number, QStringList statements, SchemaStepRoutine routine = nullptr) {
    SchemaStep step;
    step.number = number;
    step.target = number + 1;
    step.statements = std::move(statements);
    step.routine = routine;
    steps.push_back(std::move(step));
  };
  const auto lostAndFound = qs("insert into ARRIVAL_GROUPS (AA, ONOMA) values (0, 'LOST AND FOUND')");

  add(5, {addColumns("ROOMS", {qs("ATOMA SMALLINT"), qs("RLETTER CHAR(1) CHARACTER SET WIN1253 COLLATE PXW_GREEK")})});
  add(6, {addColumns("ROOMS", typed({qs("FAC2"), qs("FAC3"), qs("KEY1"), qs("KEY2"), qs("KEY3")}, "D_INT DEFAULT 0"))});
  // Rows already there are devices that have not stored their identity yet: the
  // domain's default of 1 would say they had.
  add(7, {addColumns("ROOMS", {qs("SAVED_ID FIB$BOOLEAN DEFAULT 0")})});
  add(8, {addColumns("ROOMS", {qs("TEMP_OFS D_FLOAT DEFAULT 0")})});
  add(9, nullsTo("ROOMS", {qs("TEMP_OFS")}, "0"));
  add(10, {addColumns("ROOMS", step10Columns())});
  add(11, {step11Update()});
  add(12, {qs("create table AUTO_REL (A_AA D_INT NOT NULL, ROOM_DB_AA D_INT NOT NULL, WHICH_IO D_SMALLINT NOT NULL)")});
  add(13, {primaryKey("AUTO_REL", "A_AA, ROOM_DB_AA, WHICH_IO")});
  add(14, {qs("alter table LOG alter DATA to DATA0"), addColumns("LOG", {qs("DATA1 D_MEMO")})});
  add(15, QStringList{qs("create table REPAIRS (AA D_INT NOT NULL, ROOM_DB_AA D_INT NOT NULL, "
                         "DATE_CREATED D_DATETIME DEFAULT 'NOW', DATE_FIXED D_DATETIME, PERIGRAFI D_VCHAR50, "
                         "IS_FIXED FIB$BOOLEAN DEFAULT 0, CONSTRAINT PK_REPAIRS PRIMARY KEY (AA))")} +
              keyGenerator("REPAIRS", "REPAIRS_AA_GEN", "AI_REPAIRS_AA"));
  add(16, {addColumns("ROOMS", {qs("IN_MSG D_MEMO")})});
  add(17, {addColumns("ROOMS", forOutputs({qs("IO%1_KEY_KIND D_SMALLINT DEFAULT 0"),
                                           qs("IO%1_KEY_DELAY D_SMALLINT DEFAULT 60")}))});
  add(18, {addColumns("ROOMS", {qs("IO_EFFECTIVES D_INT DEFAULT 0")})});
  add(19, {addColumns("ROOMS", {qs("IO_MAG_KINDS D_SMALLINT DEFAULT 0")})});
  add(20, {}, convertAutomationDevices);
  add(21, {addColumns("ROOMS", {qs("IO_AMEA_KINDS D_SMALLINT DEFAULT 0")})});
  // Rooms already there are neither out of order nor in need of service (the domain's
  // default of 1 would mark every one of them).
  add(22, {addColumns("ROOMS", {qs("OUT_OF_ORDER FIB$BOOLEAN DEFAULT 0 NOT NULL"),
                                qs("NEED_SERVICE FIB$BOOLEAN DEFAULT 0 NOT NULL")})});
  steps.back().target = 24;
  add(23, {addColumns("ROOMS", {qs("NEED_SERVICE FIB$BOOLEAN DEFAULT 0 NOT NULL")})});
  // A settings row without a name can never be read; the key needs every name set. The
  // engine checks the names against the rows as they were before this transaction, so
  // the rows without a name go in a transaction of their own first.
  add(24, {qs("alter table TIMESTAMP_VARS alter VAR_NAME set not null"), primaryKey("TIMESTAMP_VARS", "VAR_NAME")});
  steps.back().committedFirst = {qs("delete from TIMESTAMP_VARS where VAR_NAME is null")};
  add(25, {qs("create table IO_NAMES (ROOM_DB_AA D_INT NOT NULL, IO_IDX D_SMALLINT NOT NULL, NAME D_VCHAR30)"),
           primaryKey("IO_NAMES", "ROOM_DB_AA, IO_IDX")});
  add(26, QStringList{qs("create DOMAIN D_VCHAR100 AS VARCHAR(100) CHARACTER SET WIN1253 COLLATE PXW_GREEK"),
                      qs("create table NEW_LOG (AA D_INT NOT NULL, ROOM_AA D_INT, HMERA_ORA D_DATETIME DEFAULT 'NOW', "
                         "GEGONOS D_SMALLINT, DATA0 D_VCHAR100, DATA1 D_VCHAR100, "
                         "CONSTRAINT PK_NEW_LOG PRIMARY KEY (AA))")} +
              keyGenerator("NEW_LOG", "NEW_LOG_AA_GEN", "AI_NEW_LOG_AA"));
  add(27, {}, copyEventLog);
  add(28, {qs("drop TABLE LOG")});
  add(29, {qs("create descending index IDX_NEW_LOG_HMERAS on NEW_LOG (HMERA_ORA)")});
  add(30, {}, repackIoEffectivesOfRooms);
  add(31, {qs("drop index IDX_NEW_LOG_HMERAS"),
           qs("create descending index IDX_NEW_LOG_HMERAS on NEW_LOG (HMERA_ORA, AA)")});
  add(32, {qs("create index IDX_NEW_LOG_GEGONOS on NEW_LOG (GEGONOS, AA)")});
  steps.back().waitText = qs("Δημιουργία ευρετηρίου");
  steps.back().waitCaption = qs("Αναβάθμιση");
  add(33, {qs("create index IDX_NEW_LOG_ROOM on NEW_LOG (ROOM_AA, AA)")});
  steps.back().waitText = qs("Δημιουργία ευρετηρίου2");
  steps.back().waitCaption = qs("Αναβάθμιση");
  add(34, {addColumns("ROOMS", typed(numbered("KEY%1_LOCAL", 1, 3), "FIB$BOOLEAN DEFAULT 0 NOT NULL"))});
  add(35, {addColumns("ROOMS", {qs("IO_MULTI_KINDS D_INT2 DEFAULT 0")})});
  add(36, {qs("create table AUTO_COL_NAMES (ROOM_DB_AA D_INT NOT NULL, COL_IDX D_SMALLINT NOT NULL, "
              "LINE1 D_VCHAR6, LINE2 D_VCHAR6)"),
           primaryKey("AUTO_COL_NAMES", "ROOM_DB_AA, COL_IDX")});
  add(37, {qs("alter table ROOMS alter IO1_PREPAY_ACTIVE type D_SMALLINT"),
           qs("alter table ROOMS alter IO2_PREPAY_ACTIVE type D_SMALLINT"),
           qs("alter table ROOMS alter IO3_PREPAY_ACTIVE type D_SMALLINT")});

  add(38, {qs("create table AUTH_NET (AA D_INT, USERNAME D_VCHAR16 NOT NULL, PSWD D_VCHAR10 NOT NULL)"),
           primaryKey("AUTH_NET", "AA"), qs("create unique index IDX_AUTH_NET on AUTH_NET (USERNAME)"),
           qs("create table ACCT_NET (SESSION D_VCHAR16 NOT NULL, AA D_INT NOT NULL, BYTES_IN BIGINT DEFAULT 0, "
              "BYTES_OUT BIGINT DEFAULT 0, DT_START D_DATETIME DEFAULT 'NOW', DT_END D_DATETIME DEFAULT 'NOW')"),
           primaryKey("ACCT_NET", "SESSION, AA")});
  add(39, {acctUpdInsProcedure()});
  add(40, {addColumns("ROOMS", forOutputs({qs("IO%1_STOP_BY_BALKON FIB$BOOLEAN DEFAULT 0 NOT NULL"),
                                           qs("IO%1_STOP_BY_DOOR FIB$BOOLEAN DEFAULT 0 NOT NULL")}))});
  add(41, {addColumns("ROOMS", {qs("OROFOS D_SMALLINT")})});
  add(42, {qs("UPDATE ROOMS SET OROFOS=-1")});
  add(43, {addColumns("ROOMS", forOutputs({qs("IO%1_PRE_WAIT INTEGER DEFAULT 0 NOT NULL"),
                                           qs("IO%1_PRE_EXEC INTEGER DEFAULT 0 NOT NULL")}))});
  add(44, {QStringLiteral("update ROOMS set ") +
           forOutputs({qs("IO%1_PRE_WAIT = 21600"), qs("IO%1_PRE_EXEC = 1800")}).join(QStringLiteral(", "))});
  add(45, {addColumns("ROOMS", forOutputs({qs("IO%1_PRE_OPEN_AT D_TIME DEFAULT '00:00'"),
                                           qs("IO%1_PRE_CLOSE_AT D_TIME DEFAULT '00:00'")}))});
  add(46, {QStringLiteral("update ROOMS set ") +
           forOutputs({qs("IO%1_PRE_OPEN_AT = '00:00'"), qs("IO%1_PRE_CLOSE_AT = '00:00'")}).join(QStringLiteral(", "))});
  add(47, {addColumns("ROOMS", {qs("TWIN_AA D_INT2 DEFAULT 0")})});
  add(48, QStringList{qs("create table ARRIVAL_GROUPS (AA D_INT NOT NULL, ONOMA D_VCHAR35, "
                         "HMERA_IN D_DATE DEFAULT 'NOW', ORA_IN D_TIME DEFAULT 'NOW', "
                         "HMERA_OUT D_DATE DEFAULT 'NOW', ORA_OUT D_TIME DEFAULT 'NOW', "
                         "CONSTRAINT PK_ARRIVAL_GROUPS PRIMARY KEY (AA))")} +
              keyGenerator("ARRIVAL_GROUPS", "ARRIVAL_GROUPS_AA_GEN", "BI_ARRIVAL_GROUPS"));
  add(49, QStringList{qs("create table ARRIVAL_CUSTS (AA D_INT NOT NULL, GROUP_AA D_INT, ONOMA D_VCHAR30, "
                         "ATOMA D_SMALLINT DEFAULT 1, KEY1 D_INT DEFAULT 0, KEY2 D_INT DEFAULT 0, "
                         "KEY3 D_INT DEFAULT 0, ROOM_AA D_INT, CONSTRAINT PK_ARRIVAL_CUSTS PRIMARY KEY (AA))")} +
              keyGenerator("ARRIVAL_CUSTS", "ARRIVAL_CUSTS_AA_GEN", "BI_ARRIVAL_CUSTS"));
  add(50, {qs("create table TERMINALS (PC_IP D_INT NOT NULL, XPORT_MAC D_MAC, ONOMA D_VCHAR30)"),
           primaryKey("TERMINALS", "PC_IP")});
  add(51, {addColumns("ARRIVAL_CUSTS", typed(keyWordsOfSlots("BYTES_KEY%1", 1, 3), "D_INT2 DEFAULT 0"))});
  add(52, nullsTo("ARRIVAL_CUSTS", keyWordsOfSlots("BYTES_KEY%1", 1, 3), "0"));
  add(53, {addColumns("STAFF", {qs("KEY1 D_INT DEFAULT 0")})});
  add(54, nullsTo("STAFF", {qs("KEY1")}, "0"));
  add(55, {addColumns("ROOMS", {qs("PMS_AA D_INT DEFAULT 0")})});
  add(56, nullsTo("ROOMS", {qs("PMS_AA")}, "0"));
  add(57, {addColumns("ARRIVAL_GROUPS", {qs("IS_AUTO_PMS FIB$BOOLEAN DEFAULT 0")})});
  add(58, nullsTo("ARRIVAL_GROUPS", {qs("IS_AUTO_PMS")}, "0"));
  add(59, {addColumns("ARRIVAL_CUSTS", {qs("PMS_AA D_INT2 DEFAULT 0")})});
  add(60, nullsTo("ARRIVAL_CUSTS", {qs("PMS_AA")}, "0"));
  add(61, {addColumns("ARRIVAL_CUSTS", {qs("HMERA_IN D_DATE DEFAULT 'NOW'"), qs("HMERA_OUT D_DATE DEFAULT 'NOW'")})});
  add(62, nullsTo("ARRIVAL_CUSTS", {qs("HMERA_IN"), qs("HMERA_OUT")}, "'NOW'"));
  add(63, {qs("CREATE DOMAIN D_VCHAR20 AS VARCHAR(20)  CHARACTER SET WIN1253 COLLATE PXW_GREEK")});
  add(64, {addColumns("ROOMS", typed(keyWordsOfSlots("K%1", 1, 3), "D_INT2 DEFAULT 0"))});
  add(65, nullsTo("ROOMS", keyWordsOfSlots("K%1", 1, 3), "0"));
  add(66, {qs("create table NET_KEYS (STAFF_AA D_INT NOT NULL, ROOM_AA D_INT NOT NULL)"),
           primaryKey("NET_KEYS", "STAFF_AA, ROOM_AA")});
  // The access window may not be null, but the members already there have none yet: the
  // columns are made not null by the next step, once it has filled them.
  add(67, {addColumns("STAFF", {qs("ACCESS_APO D_TIME"), qs("ACCESS_MEXRI D_TIME"), qs("ROOM_DB_AA D_INT DEFAULT 0")})});
  add(68, {qs("update STAFF set ACCESS_APO = '00:00:00', ACCESS_MEXRI = '23:59:59.999' where ACCESS_APO is null"),
           qs("update STAFF set ROOM_DB_AA = 0 where ROOM_DB_AA is null"),
           qs("alter table STAFF alter ACCESS_APO set not null"),
           qs("alter table STAFF alter ACCESS_MEXRI set not null")});
  add(69, {addColumns("ROOMS", typed(numbered("PKG%1_LOCAL", 1, 3), "FIB$BOOLEAN DEFAULT 0"))});
  add(70, nullsTo("ROOMS", numbered("PKG%1_LOCAL", 1, 3), "0"));
  add(71, {addColumns("STAFF", {qs("ACCESS_VALID_TILL D_DATE")})});
  add(72, {}, setStaffAccessValidity);
  add(73, {addColumns("ARRIVAL_CUSTS", {qs("TMP_AA D_INT2 DEFAULT 0")})});
  add(74, {qs("update ARRIVAL_CUSTS set TMP_AA = ROOM_AA")});
  add(75, {qs("alter table ARRIVAL_CUSTS drop ROOM_AA")});
  add(76, {qs("alter table ARRIVAL_CUSTS alter TMP_AA to ROOM_AA")});
  add(77, {qs("create table PMS_CUSTS (PMS_AA D_INT NOT NULL, NAME D_VCHAR30, ROOM_AA D_INT2, "
              "HMERA_RENTED D_DATETIME DEFAULT 'NOW', HMERA_TO_FREE D_DATETIME DEFAULT 'NOW', "
              "SHARE_GAA D_INT DEFAULT -1, CONSTRAINT PK_PMS_CUSTS PRIMARY KEY (PMS_AA))")});
  add(78, {addColumns("ARRIVAL_CUSTS", {qs("IS_SHARE FIB$BOOLEAN DEFAULT 0")})});
  add(79, nullsTo("ARRIVAL_CUSTS", {qs("IS_SHARE")}, "0"));
  add(80, {lostAndFound});
  add(81, {qs("create table OLD_GROUPS (HMERA_IN D_DATE NOT NULL, AA D_INT, "
              "CONSTRAINT PK_OLD_GROUPS PRIMARY KEY (HMERA_IN))")});
  add(82, {qs("create view ROOM_STATUS (ROOM_NAME, RLETTER, IS_RENTED, NEED_CLEAN) as "
              "select ROOM_NAME,RLETTER,IS_RENTED, NEED_CLEAN from ROOMS")});
  // The reader's grant comes before this step on every pass (schema_upgrade.cpp).
  add(83, {qs("delete from ARRIVAL_GROUPS where AA = 0"), lostAndFound});
  add(84, QStringList{qs("create table USERS (AA D_INT NOT NULL, USERNAME D_VCHAR10, PSWD D_VCHAR10, "
                         "IS_ERASED FIB$BOOLEAN DEFAULT 0)"),
                      primaryKey("USERS", "AA"),
                      qs("create table SESSIONS (AA D_INT NOT NULL, USER_AA D_INT, PC_NAME D_VCHAR30, PC_IP D_INT, "
                         "HMERAORA_IN D_DATETIME, HMERAORA_OUT D_DATETIME)"),
                      primaryKey("SESSIONS", "AA"),
                      qs("create table WINDOWS (AA D_INT NOT NULL, WIN_NAME D_VCHAR50, UK_WIN_NAME D_VCHAR50)"),
                      primaryKey("WINDOWS", "AA"),
                      qs("create table ENERGEIES (AA D_INT NOT NULL, WIN_AA D_INT, NAME D_VCHAR50, "
                         "COMMAND_ID D_SMALLINT NOT NULL, UK_NAME D_VCHAR50)"),
                      primaryKey("ENERGEIES", "AA")} +
              keyGenerator("USERS", "USERS_AA_GEN", "BI_USERS_AA") +
              keyGenerator("SESSIONS", "SESSIONS_AA_GEN", "BI_SESSIONS_AA") +
              keyGenerator("WINDOWS", "WINDOWS_AA_GEN", "BI_WINDOWS_AA") +
              keyGenerator("ENERGEIES", "ENERGEIES_AA_GEN", "BI_ENERGEIES_AA"));
  add(85, {
      qs("insert into users (AA, username) values (-1, 'admin')"),
      windowRow("Δωματίου", "Room"),
      windowRow("Συσκευής", "Device"),
      windowRow("Αυτοματισμού", "Automation"),
      windowRow("Ρυθμίσεων", "Settings"),
      windowRow("Αναζήτησης και ρύθμιση νέων συσκευών", "Search and setup new devices"),
      windowRow("Ομάδων", "Groups"),
      windowRow("Ημερολόγιο συμβάντων", "Events history"),
      windowRow("Υπάλληλοι", "Staff"),
      windowRow("Κλειδιών", "Keys"),
      windowRow("Γενικές λειτουργίες κυρίως παραθύρου", "General functions of main screen"),
  });
  add(86, {qs("create table USER_ALLOW (USER_AA D_INT NOT NULL, ENERGEIA_AA D_INT, ALLOWED FIB$BOOLEAN DEFAULT 0)"),
           primaryKey("USER_ALLOW", "USER_AA, ENERGEIA_AA")});
  add(87, {
      commandRow(1, "Πρόσβαση", 1, "Access"),
      commandRow(1, "Αλλαγές επιπέδου 1", 2, "Edit level 1"),
      commandRow(1, "Αλλαγές χωρίς περιορισμό", 3, "Unrestricted Edit"),
      commandRow(2, "Πρόσβαση", 4, "Access"),
      commandRow(2, "Αλλαγές", 5, "Edit"),
      commandRow(3, "Πρόσβαση", 6, "Access"),
      commandRow(3, "Αλλαγές", 7, "Edit"),
      commandRow(4, "Πρόσβαση", 8, "Access"),
      commandRow(5, "Πρόσβαση", 9, "Access"),
      commandRow(6, "Πρόσβαση", 10, "Access"),
      commandRow(6, "Λήψη λίστας", 11, "Get PMS List"),
      commandRow(6, "Διορθώσεις", 12, "Edit"),
      commandRow(6, "Εισαγωγή στοιχείων", 13, "Insert"),
      commandRow(6, "Διαγραφή στοιχείων", 14, "Erase data"),
      commandRow(6, "Move to rooms", 15, "Move to rooms"),
      commandRow(7, "Πρόσβαση", 16, "Access"),
      commandRow(7, "Διαγραφές", 17, "Erase data"),
      commandRow(8, "Πρόσβαση", 18, "Access"),
      commandRow(8, "Διορθώσεις", 19, "Edit"),
      commandRow(8, "Εισαγωγές", 20, "Insert"),
      commandRow(8, "Διαγραφές", 21, "Erase"),
      commandRow(8, "Προσβάσεις-Διαμονή", 22, "Accesses"),
      commandRow(9, "Κλειδιά 1,2 πελάτη", 23, "Customer Keys 1,2"),
      commandRow(9, "Κλειδιά προσωπικού", 24, "Staff Keys"),
      commandRow(9, "Ολων των Κλειδιών", 25, "All Keys"),
      commandRow(10, "Διαγραφή δωματίου", 26, "Erase room"),
      commandRow(10, "Διαγραφή συσκευής", 27, "Erase device"),
      commandRow(10, "Μετακίνηση σε άλλο δωμάτιο", 28, "Move to room (from main screen)"),
  });
  add(88, {addColumns("users", {qs("IS_ADMIN FIB$BOOLEAN DEFAULT 0")})});
  add(89, {qs("update users set IS_ADMIN = 1 where AA = -1")});
  add(90, {
      windowRow("Χειριστές", "Users"),
      commandRow(11, "Πρόσβαση", 29, "Users form Access"),
      commandRow(11, "Διορθώσεις", 30, "Edit data"),
      commandRow(11, "Εισαγωγές", 31, "Insert"),
      commandRow(11, "Διαγραφές", 32, "Erase data"),
      commandRow(11, "Δικαιώματα", 33, "Assign user rights"),
  });
  add(91, {addColumns("users", {qs("GS_SHOW D_INT DEFAULT 0")})});
  add(92, {qs("update ENERGEIES set NAME = 'Ολων των Κλειδιών', UK_NAME = 'All Keys' "
              "where (WIN_AA = 9) and (COMMAND_ID = 25)")});
  add(93, {addColumns("ROOMS", typed(numbered("PKG%1_LOCAL", 4, 6), "FIB$BOOLEAN DEFAULT 0") +
                                   typed(keyWordsOfSlots("K%1", 4, 6), "D_INT2 DEFAULT 0") +
                                   typed(numbered("KEY%1_LOCAL", 4, 6), "FIB$BOOLEAN DEFAULT 0 NOT NULL") +
                                   typed(numbered("FAC%1", 4, 6), "D_INT DEFAULT 0") +
                                   typed(numbered("KEY%1", 4, 6), "D_INT DEFAULT 0"))});
  add(94, nullsTo("ROOMS",
                  numbered("PKG%1_LOCAL", 4, 6) + keyWordsOfSlots("K%1", 4, 6) + numbered("KEY%1_LOCAL", 4, 6) +
                      numbered("FAC%1", 4, 6) + numbered("KEY%1", 4, 6),
                  "0"));
  add(95, {addColumns("ARRIVAL_CUSTS", typed(numbered("KEY%1", 4, 6), "D_INT DEFAULT 0") +
                                           typed(keyWordsOfSlots("BYTES_KEY%1", 4, 6), "D_INT2 DEFAULT 0"))});
  add(96, nullsTo("ARRIVAL_CUSTS", numbered("KEY%1", 4, 6) + keyWordsOfSlots("BYTES_KEY%1", 4, 6), "0"));
  add(97, {qs("create table QUARLEN (AA D_INT NOT NULL, DB_AA D_INT)"), primaryKey("QUARLEN", "AA")});
  add(98, {qs("create table PMS_KEYS (PMS_AA D_INT NOT NULL, KEY1 D_INT NOT NULL, FAC D_INT NOT NULL, "
              "GI_HMERA D_DATETIME, GO_HMERA D_DATETIME)"),
           primaryKey("PMS_KEYS", "PMS_AA, KEY1")});
  // Due whenever the database is at 99, whether or not step 98 ran in this same pass.
  add(99, {qs("alter table ROOMS drop PMS_AA")}, Migrate_PMS_Guests);
  add(100, {addColumns("TERMINALS", {qs("QUARLEN_ID D_SMALLINT DEFAULT 0")})});
  add(101, nullsTo("TERMINALS", {qs("QUARLEN_ID")}, "0"));
  add(102, {qs("alter table ROOMS alter NEED_SERVICE type D_SMALLINT")});
  add(103, {addColumns("ROOMS", {qs("CLEAN_ROOM_STATUS D_SMALLINT DEFAULT 6")})});
  add(104, {qs("update ROOMS set CLEAN_ROOM_STATUS = 6 where (CLEAN_ROOM_STATUS is null) and (NEED_CLEAN = 0)"),
            qs("update ROOMS set CLEAN_ROOM_STATUS = 1 where (CLEAN_ROOM_STATUS is null) and (NEED_CLEAN = 1)")});
  add(105, {addColumns("ARRIVAL_CUSTS", {qs("ON_HOLD D_SMALLINT DEFAULT 0")})});
  add(106, nullsTo("ARRIVAL_CUSTS", {qs("ON_HOLD")}, "0"));
  add(107, {qs("create index IDX_NEW_LOG_HMERAS_ASC on NEW_LOG (HMERA_ORA, AA)")});
  add(108, {logView(false)});
  add(109, {addColumns("ROOMS", {qs("PMS_ENABLED FIB$BOOLEAN DEFAULT 1")})});
  // Rows already there got the column's default (it may not be null): rooms take part in
  // the PMS link, devices do not.
  add(110, {qs("update ROOMS set PMS_ENABLED = 1 where XPORT_TYPE = 0"),
            qs("update ROOMS set PMS_ENABLED = 0 where XPORT_TYPE <> 0")});
  add(111, {commandRow(10, "καθαρό/μη καθαρό", 34, "clean/dirty")});
  add(112, {commandRow(10, "Εκτός λειτουργίας", 35, "Out of Order field")});
  add(113, {qs("update ENERGEIES set NAME = 'Κλειδιά προσωπικού και NET', UK_NAME = 'Customer and NET Keys' "
               "where COMMAND_ID = 24")});
  add(114, {addColumns("STAFF", {qs("ROOM_DB_AA2 D_INT2 DEFAULT 0")})});
  add(115, nullsTo("STAFF", {qs("ROOM_DB_AA2")}, "0"));
  add(116, {addColumns("STAFF", {qs("IS_SUPERVISOR FIB$BOOLEAN DEFAULT 0")})});
  add(117, nullsTo("STAFF", {qs("IS_SUPERVISOR")}, "0"));
  add(118, {qs("create index REPAIRS_BY_ROOM on REPAIRS (ROOM_DB_AA, AA)")});
  add(119, {addColumns("ROOMS", {qs("IS_VIRTUAL FIB$BOOLEAN DEFAULT 0")})});
  add(120, nullsTo("ROOMS", {qs("IS_VIRTUAL")}, "0"));
  add(121, {qs("create table EXTRA_KEYS (MAGIC_AA D_INT NOT NULL, ROOM_DB_AA D_INT NOT NULL)"),
            primaryKey("EXTRA_KEYS", "MAGIC_AA, ROOM_DB_AA")});
  add(122, {qs("create table ARRIVAL_SI_KEYS (MAGIC_AA D_INT NOT NULL, ROOM_DB_AA D_INT NOT NULL)"),
            primaryKey("ARRIVAL_SI_KEYS", "MAGIC_AA, ROOM_DB_AA")});
  // Keys stored before the owner was recorded get none (0): a not-null column without a
  // default cannot be added to a table with rows.
  add(123, {addColumns("EXTRA_KEYS", {qs("MASTER_DB_AA D_INT DEFAULT 0 NOT NULL")})});
  add(124, {delSiKeysProcedure(6)});
  add(125, {delGroupSiKeysProcedure()});
  add(126, {updateSiKeyProcedure(6)});
  add(127, {qs("create index IDX_ARRIVAL_CUSTS on ARRIVAL_CUSTS (PMS_AA, AA)"), updatePmsSiKeyProcedure(6)});
  add(128, {delPmsSiKeysProcedure(6)});
  add(129, {qs("create table IOS_SLAVE (ROOM_DB_AA D_INT NOT NULL, IO_IDX D_INT NOT NULL, "
               "IO_KIND D_SMALLINT DEFAULT 0, IO_OPEN_AT D_TIME DEFAULT '00:00', IO_CLOSE_AT D_TIME DEFAULT '00:00', "
               "IO_OPEN_MINUTES D_SMALLINT DEFAULT 2, IO_THERMO_LIMIT D_SMALLINT DEFAULT 250, "
               "IO_THERMO_KIND D_SMALLINT DEFAULT 1, IO_PREPAY_ACTIVE D_SMALLINT DEFAULT 0, "
               "IO_KEY_KIND D_SMALLINT DEFAULT 0, IO_KEY_DELAY D_SMALLINT DEFAULT 60, "
               "IO_STOP_BY_BALKON FIB$BOOLEAN DEFAULT 0, IO_STOP_BY_DOOR FIB$BOOLEAN DEFAULT 0, "
               "IO_PRE_WAIT INTEGER DEFAULT 0 NOT NULL, IO_PRE_EXEC INTEGER DEFAULT 0 NOT NULL, "
               "IO_PRE_OPEN_AT D_TIME DEFAULT '00:00', IO_PRE_CLOSE_AT D_TIME DEFAULT '00:00', "
               "IO_MAG_KIND D_SMALLINT DEFAULT 0, IO_ASTERISK_FLAG D_SMALLINT DEFAULT 0, "
               "IO_AMEA_FLAG D_SMALLINT DEFAULT 0, IO_MULTI_FLAG D_SMALLINT DEFAULT 0, "
               "IO_TIMER_EFFECTIVE D_SMALLINT DEFAULT 0, IO_THERMO_EFFECTIVE D_SMALLINT DEFAULT 0)"),
            primaryKey("IOS_SLAVE", "ROOM_DB_AA, IO_IDX")});
  // The version moves only when the outputs were moved: the next step drops their columns.
  add(130, {}, Migrate_Room_IOs);
  add(131, {dropColumns("ROOMS", roomOutputColumns())});
  add(132, {addColumns("ROOMS", {qs("FAC1 D_INT DEFAULT 0")})});
  add(133, {qs("update rooms set FAC1 = FACILITIES"), qs("alter table rooms drop FACILITIES")});
  add(134, {addColumns("IOS_SLAVE", {qs("IO_ON D_SMALLINT DEFAULT 0")})});
  add(135, {}, Migrate_IO_On);
  add(136, {qs("create table GONE_PMS_CUSTS (PMS_AA D_INT NOT NULL, NAME D_VCHAR30, ROOM_AA D_INT2, "
               "HMERA_RENTED D_DATETIME DEFAULT 'NOW', HMERA_TO_FREE D_DATETIME DEFAULT 'NOW', "
               "SHARE_GAA D_INT DEFAULT -1, CONSTRAINT PK_GONE_PMS_CUSTS PRIMARY KEY (PMS_AA))")});
  add(137, {addColumns("GONE_PMS_CUSTS", {qs("GONE_HOW D_SMALLINT DEFAULT 1")})});
  add(138, {addColumns("ROOMS", {qs("SET_FLAGS D_INT2 DEFAULT 1")})});
  add(139, nullsTo("ROOMS", {qs("SET_FLAGS")}, "1"));
  add(140, {commandRow(9, "Κλειδιά master", 36, "Master keys"),
            qs("update ENERGEIES set NAME = 'Ολων των Κλειδιών εκτός master', UK_NAME = 'All keys except master' "
               "where (WIN_AA = 9) and (COMMAND_ID = 25)")});
  add(141, {addColumns("ROOMS", QStringList{qs("KEY7 D_INT DEFAULT 0"), qs("FAC7 D_INT DEFAULT 0"),
                                             qs("KEY7_LOCAL FIB$BOOLEAN DEFAULT 0 NOT NULL"),
                                             qs("PKG7_LOCAL FIB$BOOLEAN DEFAULT 0 NOT NULL")} +
                                    typed(keyWords(qs("K7")), "D_INT2 DEFAULT 0")),
            addColumns("ARRIVAL_CUSTS",
                       QStringList{qs("KEY7 D_INT DEFAULT 0")} + typed(keyWords(qs("BYTES_KEY7")), "D_INT2 DEFAULT 0"))});
  add(142, nullsTo("ROOMS", QStringList{qs("KEY7"), qs("FAC7"), qs("KEY7_LOCAL"), qs("PKG7_LOCAL")} + keyWords(qs("K7")),
                   "0") +
               nullsTo("ARRIVAL_CUSTS", QStringList{qs("KEY7")} + keyWords(qs("BYTES_KEY7")), "0"));
  // DEL_GROUP_SI_KEYS calls DEL_SI_KEYS, so it goes first.
  add(143, {qs("drop procedure DEL_GROUP_SI_KEYS"), qs("drop procedure DEL_SI_KEYS"),
            qs("drop procedure DEL_PMS_SI_KEYS"), qs("drop procedure UPDATE_SI_KEY"),
            qs("drop procedure UPDATE_PMS_SI_KEY")});
  add(144, keyProcedures(7));
  add(145, {addColumns("IOS_SLAVE", {qs("IO_THERMO_ONLY_RENTED FIB$BOOLEAN DEFAULT 0"),
                                     qs("IO_THERMO_OLD_STYLE FIB$BOOLEAN DEFAULT 1"),
                                     qs("IO_THERMO_LIMIT1 D_SMALLINT DEFAULT 250"),
                                     qs("IO_THERMO_LIMIT2 D_SMALLINT DEFAULT 250"),
                                     qs("IO_THERMO_FOLLOWME_IO9 FIB$BOOLEAN DEFAULT 0")})});
  add(146, nullsTo("IOS_SLAVE", {qs("IO_THERMO_LIMIT1"), qs("IO_THERMO_LIMIT2")}, "250") +
               nullsTo("IOS_SLAVE", {qs("IO_THERMO_OLD_STYLE")}, "1"));
  add(147, {qs("alter table IOS_SLAVE alter IO_THERMO_ONLY_RENTED type D_SMALLINT")});
  add(148, {qs("update IOS_SLAVE set IO_THERMO_ONLY_RENTED = 0 where IO_THERMO_ONLY_RENTED is null"),
            qs("update IOS_SLAVE set IO_THERMO_ONLY_RENTED = 1 where IO_THERMO_EFFECTIVE in (1, 2)"),
            qs("update IOS_SLAVE set IO_THERMO_EFFECTIVE = 1, IO_THERMO_ONLY_RENTED = 0 where IO_THERMO_EFFECTIVE = 3"),
            qs("update IOS_SLAVE set IO_THERMO_EFFECTIVE = 2, IO_THERMO_ONLY_RENTED = 0 where IO_THERMO_EFFECTIVE = 4")});
  add(149, {qs("create table FAMROOMS (PARENT_AA D_INT NOT NULL, ROOM_AA D_INT NOT NULL)"),
            primaryKey("FAMROOMS", "PARENT_AA, ROOM_AA")});
  add(150, QStringList{qs("create table KO_DATA (AA D_INT NOT NULL, POS_IDX D_SMALLINT NOT NULL, "
                          "SYMBOL D_VCHAR6 NOT NULL, ACCESS_IDX D_SMALLINT DEFAULT 0, ROOM_AA D_INT)"),
                       primaryKey("KO_DATA", "AA")} +
               keyGenerator("KO_DATA", "KO_DATA_AA_GEN", "BI_KO_DATA"));
  // Symbols stored before get no room (0): see step 123.
  add(151, {qs("alter table KO_DATA drop ROOM_AA, add ROOM1_AA D_INT DEFAULT 0 NOT NULL, add ROOM2_AA D_INT2")});
  add(152, {addColumns("TERMINALS", {qs("PIN D_VCHAR10"), qs("PIN_CREATED D_DATETIME")})});
  add(153, {addColumns("TERMINALS", {qs("CL_MAC D_VCHAR20")}), dropColumns("TERMINALS", {qs("PIN"), qs("PIN_CREATED")}),
            qs("create table TERM_PIN (CL_MAC D_VCHAR20 NOT NULL, PIN D_VCHAR10, PIN_CREATED D_DATETIME)"),
            primaryKey("TERM_PIN", "CL_MAC")});
  add(154, QStringList{qs("create table EMAILS (AA D_INT NOT NULL, NAME D_VCHAR50, ADDRESS D_VCHAR100 NOT NULL, "
                          "GS_SHOW D_INT NOT NULL, ENABLED FIB$BOOLEAN)"),
                       primaryKey("EMAILS", "AA")} +
               keyGenerator("EMAILS", "EMAILS_AA_GEN", "BI_EMAILS_AA"));
  add(155, {dropColumns("TERMINALS", {qs("CL_MAC")})});
  add(156, {qs("create descending index IDX_NEW_AA_DESC on NEW_LOG (AA)")});
  add(157, {qs("drop index IDX_NEW_LOG_HMERAS")}, checkOldLogIndex);
  add(158, {addColumns("NEW_LOG", {qs("STAFF_ID D_INT DEFAULT 0")})});
  add(159, nullsTo("NEW_LOG", {qs("STAFF_ID")}, "0") + qs("create index IDX_NEW_STAFF on NEW_LOG (STAFF_ID, AA)"));
  add(160, {qs("drop view LOG_VIEW")});
  add(161, {logView(true)});
  add(162, QStringList{qs("create table FC_CLIENTS (AA D_INT NOT NULL, NAME D_VCHAR50 NOT NULL, IP D_VCHAR16 NOT NULL, "
                          "PORT D_INT NOT NULL, IS_ACTIVE FIB$BOOLEAN)"),
                       primaryKey("FC_CLIENTS", "AA")} +
               keyGenerator("FC_CLIENTS", "FC_CLIENTS_AA_GEN", "BI_FC_CLIENTS"));
  add(163, {addColumns("FC_CLIENTS", {qs("DR_REC_PER_SEC D_SMALLINT DEFAULT 1")})});
  add(164, {addColumns("FC_CLIENTS", {qs("RE_EXEC D_VCHAR80")})});
  add(165, {addColumns("ARRIVAL_CUSTS", {qs("WS D_VCHAR16"), qs("RO_AA D_INT2 DEFAULT 0")})});
  add(166, nullsTo("ARRIVAL_CUSTS", {qs("RO_AA")}, "0"));
  add(167, {qs("drop trigger BI_FC_CLIENTS")});
  // The forwarding clients now live in a database of their own.
  add(168, {qs("drop generator FC_CLIENTS_AA_GEN"), qs("DROP TABLE FC_CLIENTS")});
  add(169, {qs("MERGE INTO IOS_SLAVE is1 USING ROOMS r1 on (is1.ROOM_DB_AA = r1.AA and r1.XPORT_TYPE=2) "
               "WHEN MATCHED THEN UPDATE SET IO_PRE_WAIT=0 ")});
  add(170, {addColumns("QUARLEN", {qs("IS_HID FIB$BOOLEAN DEFAULT 0")})});
  add(171, nullsTo("QUARLEN", {qs("IS_HID")}, "0"));
  add(172, {commandRow(1, "Διαγραφή κλειδιών", 41, "Erase keys")});
  // What the workstations read and write of the shared database as the reader user: the
  // event history with its rooms and its delete (a searched delete reads the rows it
  // deletes), and of ROOMS only the columns they show, through a view without the keys.
  add(173, QStringList{qs("create view WS_ROOMS (AA, CUSTOMER_NAME, ROOM_NAME, RLETTER, IN_MSG, XPORT_TYPE, "
                          "WAKE_HMERA_ORA, WAKE_DAILY, WAKE_MSG) as select AA, CUSTOMER_NAME, ROOM_NAME, RLETTER, "
                          "IN_MSG, XPORT_TYPE, WAKE_HMERA_ORA, WAKE_DAILY, WAKE_MSG from ROOMS")} +
               workstationReaderGrants());
  // The rights of the e-mail recipient groups, under the settings window.
  add(174, {commandRow(4, "Διορθώσεις ομάδων email", 38, "Edit email groups"),
            commandRow(4, "Εισαγωγή ομάδων email", 39, "Insert email groups"),
            commandRow(4, "Διαγραφή ομάδων email", 40, "Erase email groups")});

  // Steps from 38 on show that they run, except the conversions that have windows of
  // their own.
  for (SchemaStep& step : steps) {
    if (step.number < 38 || step.number == 130 || step.number == 135) continue;
    step.waitText = QStringLiteral("Upgrading database to version %1").arg(step.target);
    step.waitCaption = QStringLiteral("Please wait...");
  }
  return steps;
}

}  // namespace

QStringList workstationReaderGrants() {
  const QString user = QString::fromLatin1(Db_Reader_User);
  return {QStringLiteral("grant select on LOG_VIEW to %1").arg(user),
          QStringLiteral("grant select on WS_ROOMS to %1").arg(user),
          QStringLiteral("grant select, delete on NEW_LOG to %1").arg(user)};
}

const std::vector<SchemaStep>& schemaSteps() {
  static const std::vector<SchemaStep> steps = buildSteps();
  return steps;
}

}  // namespace zento

#include "database/tests/schema_expected.h"

namespace zento::test {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// "PATTERN" with %1 = first..last.
QStringList each(int first, int last, const char* pattern) {
  QStringList columns;
  for (int n = first; n <= last; ++n) columns << qs(pattern).arg(n);
  return columns;
}

// The five words of a key content of slots first..last.
QStringList keyWords(int first, int last, const char* prefix, const char* type) {
  QStringList columns;
  for (int n = first; n <= last; ++n)
    for (const char* word : {"_D1D4", "_D5D8", "_D9D12", "_D13D16", "_D17D20"})
      columns << qs(prefix).arg(n) + qs(word) + QLatin1Char(' ') + qs(type);
  return columns;
}

std::vector<ExpectedTable> makeTables() {
  std::vector<ExpectedTable> tables;
  tables.push_back({qs("INT_VARS"), {qs("VAR_NAME VARCHAR(10) NOT NULL"), qs("VAR_VALUE integer")}, qs("VAR_NAME")});
  tables.push_back({qs("STR_VARS"), {qs("VAR_NAME VARCHAR(10) NOT NULL"), qs("VAR_VALUE D_VCHAR100")}, qs("VAR_NAME")});
  tables.push_back(
      {qs("TIMESTAMP_VARS"), {qs("VAR_NAME VARCHAR(10) NOT NULL"), qs("VAR_VALUE timestamp")}, qs("VAR_NAME")});
  tables.push_back({qs("FLOAT_VARS"), {qs("VAR_NAME VARCHAR(10) NOT NULL"), qs("VAR_VALUE float")}, qs("VAR_NAME")});

  QStringList rooms = {
      qs("AA integer NOT NULL"), qs("ROOM_NAME integer"), qs("RLETTER CHAR(1)"), qs("XPORT_TYPE integer"),
      qs("MAC BIGINT"), qs("CREATED date"), qs("REPLACED date"), qs("OLD_MAC BIGINT"), qs("CUSTOMER_NAME text"),
      qs("ATOMA SMALLINT"), qs("IS_RENTED flag"), qs("HMERA_RENTED timestamp"), qs("HMERA_TO_FREE timestamp"),
      qs("NEED_CLEAN flag"), qs("LAST_CLEANED timestamp"), qs("CLEAN_ROOM_STATUS D_SMALLINT DEFAULT 6"),
      qs("OUT_OF_ORDER FIB$BOOLEAN NOT NULL"), qs("NEED_SERVICE D_SMALLINT"), qs("LAST_SERVICE timestamp"),
      qs("MINIBAR_ALARM flag"), qs("SAVED_ID FIB$BOOLEAN"), qs("TEMP_OFS D_FLOAT DEFAULT 0"), qs("OROFOS D_SMALLINT"),
      qs("TWIN_AA D_INT2 DEFAULT 0"), qs("IN_MSG D_MEMO"), qs("PMS_ENABLED FIB$BOOLEAN DEFAULT 1"),
      qs("IS_VIRTUAL FIB$BOOLEAN DEFAULT 0"), qs("SET_FLAGS D_INT2 DEFAULT 1"), qs("WAKE_HMERA_ORA timestamp"),
      qs("WAKE_DAILY flag"), qs("WAKE_MSG text")};
  rooms << each(1, 7, "FAC%1 D_INT DEFAULT 0") << each(1, 7, "KEY%1 D_INT DEFAULT 0")
        << each(1, 7, "KEY%1_LOCAL FIB$BOOLEAN DEFAULT 0 NOT NULL") << keyWords(1, 7, "K%1", "D_INT2 DEFAULT 0")
        << each(1, 6, "PKG%1_LOCAL FIB$BOOLEAN DEFAULT 0") << qs("PKG7_LOCAL FIB$BOOLEAN DEFAULT 0 NOT NULL");
  tables.push_back({qs("ROOMS"), rooms, qs("AA")});

  tables.push_back({qs("IOS_SLAVE"),
                    {qs("ROOM_DB_AA D_INT NOT NULL"),
                     qs("IO_IDX D_INT NOT NULL"),
                     qs("IO_KIND D_SMALLINT DEFAULT 0"),
                     qs("IO_OPEN_AT D_TIME DEFAULT '00:00'"),
                     qs("IO_CLOSE_AT D_TIME DEFAULT '00:00'"),
                     qs("IO_OPEN_MINUTES D_SMALLINT DEFAULT 2"),
                     qs("IO_THERMO_LIMIT D_SMALLINT DEFAULT 250"),
                     qs("IO_THERMO_KIND D_SMALLINT DEFAULT 1"),
                     qs("IO_PREPAY_ACTIVE D_SMALLINT DEFAULT 0"),
                     qs("IO_KEY_KIND D_SMALLINT DEFAULT 0"),
                     qs("IO_KEY_DELAY D_SMALLINT DEFAULT 60"),
                     qs("IO_STOP_BY_BALKON FIB$BOOLEAN DEFAULT 0"),
                     qs("IO_STOP_BY_DOOR FIB$BOOLEAN DEFAULT 0"),
                     qs("IO_PRE_WAIT INTEGER DEFAULT 0 NOT NULL"),
                     qs("IO_PRE_EXEC INTEGER DEFAULT 0 NOT NULL"),
                     qs("IO_PRE_OPEN_AT D_TIME DEFAULT '00:00'"),
                     qs("IO_PRE_CLOSE_AT D_TIME DEFAULT '00:00'"),
                     qs("IO_MAG_KIND D_SMALLINT DEFAULT 0"),
                     qs("IO_ASTERISK_FLAG D_SMALLINT DEFAULT 0"),
                     qs("IO_AMEA_FLAG D_SMALLINT DEFAULT 0"),
                     qs("IO_MULTI_FLAG D_SMALLINT DEFAULT 0"),
                     qs("IO_TIMER_EFFECTIVE D_SMALLINT DEFAULT 0"),
                     qs("IO_THERMO_EFFECTIVE D_SMALLINT DEFAULT 0"),
                     qs("IO_ON D_SMALLINT DEFAULT 0"),
                     qs("IO_THERMO_ONLY_RENTED D_SMALLINT"),
                     qs("IO_THERMO_OLD_STYLE FIB$BOOLEAN DEFAULT 1"),
                     qs("IO_THERMO_LIMIT1 D_SMALLINT DEFAULT 250"),
                     qs("IO_THERMO_LIMIT2 D_SMALLINT DEFAULT 250"),
                     qs("IO_THERMO_FOLLOWME_IO9 FIB$BOOLEAN DEFAULT 0")},
                    qs("ROOM_DB_AA, IO_IDX")});
  tables.push_back({qs("AUTO_REL"),
                    {qs("A_AA D_INT NOT NULL"), qs("ROOM_DB_AA D_INT NOT NULL"), qs("WHICH_IO D_SMALLINT NOT NULL")},
                    qs("A_AA, ROOM_DB_AA, WHICH_IO")});
  tables.push_back({qs("IO_NAMES"),
                    {qs("ROOM_DB_AA D_INT NOT NULL"), qs("IO_IDX D_SMALLINT NOT NULL"), qs("NAME D_VCHAR30")},
                    qs("ROOM_DB_AA, IO_IDX")});
  tables.push_back({qs("AUTO_COL_NAMES"),
                    {qs("ROOM_DB_AA D_INT NOT NULL"), qs("COL_IDX D_SMALLINT NOT NULL"), qs("LINE1 D_VCHAR6"),
                     qs("LINE2 D_VCHAR6")},
                    qs("ROOM_DB_AA, COL_IDX")});
  tables.push_back({qs("REPAIRS"),
                    {qs("AA D_INT NOT NULL"), qs("ROOM_DB_AA D_INT NOT NULL"),
                     qs("DATE_CREATED D_DATETIME DEFAULT 'NOW'"), qs("DATE_FIXED D_DATETIME"),
                     qs("PERIGRAFI D_VCHAR50"), qs("IS_FIXED FIB$BOOLEAN DEFAULT 0")},
                    qs("AA")});
  tables.push_back(
      {qs("FAMROOMS"), {qs("PARENT_AA D_INT NOT NULL"), qs("ROOM_AA D_INT NOT NULL")}, qs("PARENT_AA, ROOM_AA")});
  tables.push_back({qs("QUARLEN"),
                    {qs("AA D_INT NOT NULL"), qs("DB_AA D_INT"), qs("IS_HID FIB$BOOLEAN DEFAULT 0")},
                    qs("AA")});
  tables.push_back({qs("TERMINALS"),
                    {qs("PC_IP D_INT NOT NULL"), qs("XPORT_MAC D_MAC"), qs("ONOMA D_VCHAR30"),
                     qs("QUARLEN_ID D_SMALLINT DEFAULT 0")},
                    qs("PC_IP")});
  // PIN holds a salted hash of the PIN, not the PIN.
  tables.push_back({qs("TERM_PIN"),
                    {qs("CL_MAC D_VCHAR20 NOT NULL"), qs("PIN D_VCHAR100"), qs("PIN_CREATED D_DATETIME")},
                    qs("CL_MAC")});

  tables.push_back({qs("ARRIVAL_GROUPS"),
                    {qs("AA D_INT NOT NULL"), qs("ONOMA D_VCHAR35"), qs("HMERA_IN D_DATE DEFAULT 'NOW'"),
                     qs("ORA_IN D_TIME DEFAULT 'NOW'"), qs("HMERA_OUT D_DATE DEFAULT 'NOW'"),
                     qs("ORA_OUT D_TIME DEFAULT 'NOW'"), qs("IS_AUTO_PMS FIB$BOOLEAN DEFAULT 0")},
                    qs("AA")});
  QStringList customers = {qs("AA D_INT NOT NULL"),        qs("GROUP_AA D_INT"),
                           qs("ONOMA D_VCHAR30"),          qs("ATOMA D_SMALLINT DEFAULT 1"),
                           qs("KEY1 D_INT DEFAULT 0"),     qs("KEY2 D_INT DEFAULT 0"),
                           qs("KEY3 D_INT DEFAULT 0")};
  customers << keyWords(1, 3, "BYTES_KEY%1", "D_INT2 DEFAULT 0") << qs("PMS_AA D_INT2 DEFAULT 0")
            << qs("HMERA_IN D_DATE DEFAULT 'NOW'") << qs("HMERA_OUT D_DATE DEFAULT 'NOW'")
            << qs("ROOM_AA D_INT2 DEFAULT 0") << qs("IS_SHARE FIB$BOOLEAN DEFAULT 0") << each(4, 6, "KEY%1 D_INT DEFAULT 0")
            << keyWords(4, 6, "BYTES_KEY%1", "D_INT2 DEFAULT 0") << qs("ON_HOLD D_SMALLINT DEFAULT 0")
            << qs("KEY7 D_INT DEFAULT 0") << keyWords(7, 7, "BYTES_KEY%1", "D_INT2 DEFAULT 0") << qs("WS D_VCHAR16")
            << qs("RO_AA D_INT2 DEFAULT 0");
  tables.push_back({qs("ARRIVAL_CUSTS"), customers, qs("AA"), true});
  tables.push_back({qs("OLD_GROUPS"), {qs("HMERA_IN D_DATE NOT NULL"), qs("AA D_INT")}, qs("HMERA_IN")});
  const QStringList pmsGuest = {qs("PMS_AA D_INT NOT NULL"), qs("NAME D_VCHAR30"), qs("ROOM_AA D_INT2"),
                                qs("HMERA_RENTED D_DATETIME DEFAULT 'NOW'"), qs("HMERA_TO_FREE D_DATETIME DEFAULT 'NOW'"),
                                qs("SHARE_GAA D_INT DEFAULT -1")};
  tables.push_back({qs("PMS_CUSTS"), pmsGuest, qs("PMS_AA")});
  tables.push_back({qs("GONE_PMS_CUSTS"), pmsGuest + QStringList{qs("GONE_HOW D_SMALLINT DEFAULT 1")}, qs("PMS_AA")});
  tables.push_back({qs("PMS_KEYS"),
                    {qs("PMS_AA D_INT NOT NULL"), qs("KEY1 D_INT NOT NULL"), qs("FAC D_INT NOT NULL"),
                     qs("GI_HMERA D_DATETIME"), qs("GO_HMERA D_DATETIME")},
                    qs("PMS_AA, KEY1")});
  tables.push_back({qs("EXTRA_KEYS"),
                    {qs("MAGIC_AA D_INT NOT NULL"), qs("ROOM_DB_AA D_INT NOT NULL"), qs("MASTER_DB_AA D_INT NOT NULL")},
                    qs("MAGIC_AA, ROOM_DB_AA")});
  tables.push_back({qs("ARRIVAL_SI_KEYS"),
                    {qs("MAGIC_AA D_INT NOT NULL"), qs("ROOM_DB_AA D_INT NOT NULL")},
                    qs("MAGIC_AA, ROOM_DB_AA")});
  tables.push_back({qs("KO_DATA"),
                    {qs("AA D_INT NOT NULL"), qs("POS_IDX D_SMALLINT NOT NULL"), qs("SYMBOL D_VCHAR6 NOT NULL"),
                     qs("ACCESS_IDX D_SMALLINT DEFAULT 0"), qs("ROOM1_AA D_INT"), qs("ROOM2_AA D_INT2")},
                    qs("AA")});

  tables.push_back({qs("STAFF"),
                    {qs("AA integer NOT NULL"), qs("SURNAME text"), qs("NAME text"), qs("PROSBASI integer"),
                     qs("HMERA_CREATED timestamp"), qs("KIND integer"), qs("KEY1 D_INT DEFAULT 0"),
                     qs("ACCESS_APO D_TIME NOT NULL"), qs("ACCESS_MEXRI D_TIME NOT NULL"),
                     qs("ROOM_DB_AA D_INT DEFAULT 0"), qs("ACCESS_VALID_TILL D_DATE"),
                     qs("ROOM_DB_AA2 D_INT2 DEFAULT 0"), qs("IS_SUPERVISOR FIB$BOOLEAN DEFAULT 0")},
                    qs("AA")});
  tables.push_back(
      {qs("NET_KEYS"), {qs("STAFF_AA D_INT NOT NULL"), qs("ROOM_AA D_INT NOT NULL")}, qs("STAFF_AA, ROOM_AA")});
  // PSWD holds a salted hash of the password, not the password.
  tables.push_back({qs("USERS"),
                    {qs("AA D_INT NOT NULL"), qs("USERNAME D_VCHAR10"), qs("PSWD D_VCHAR100"),
                     qs("IS_ERASED FIB$BOOLEAN DEFAULT 0"), qs("IS_ADMIN FIB$BOOLEAN DEFAULT 0"),
                     qs("GS_SHOW D_INT DEFAULT 0")},
                    qs("AA")});
  tables.push_back({qs("SESSIONS"),
                    {qs("AA D_INT NOT NULL"), qs("USER_AA D_INT"), qs("PC_NAME D_VCHAR30"), qs("PC_IP D_INT"),
                     qs("HMERAORA_IN D_DATETIME"), qs("HMERAORA_OUT D_DATETIME")},
                    qs("AA")});
  tables.push_back(
      {qs("WINDOWS"), {qs("AA D_INT NOT NULL"), qs("WIN_NAME D_VCHAR50"), qs("UK_WIN_NAME D_VCHAR50")}, qs("AA")});
  tables.push_back({qs("ENERGEIES"),
                    {qs("AA D_INT NOT NULL"), qs("WIN_AA D_INT"), qs("NAME D_VCHAR50"),
                     qs("COMMAND_ID D_SMALLINT NOT NULL"), qs("UK_NAME D_VCHAR50")},
                    qs("AA")});
  tables.push_back({qs("USER_ALLOW"),
                    {qs("USER_AA D_INT NOT NULL"), qs("ENERGEIA_AA D_INT"), qs("ALLOWED FIB$BOOLEAN DEFAULT 0")},
                    qs("USER_AA, ENERGEIA_AA")});

  tables.push_back({qs("NEW_LOG"),
                    {qs("AA D_INT NOT NULL"), qs("ROOM_AA D_INT"), qs("HMERA_ORA D_DATETIME DEFAULT 'NOW'"),
                     qs("GEGONOS D_SMALLINT"), qs("DATA0 D_VCHAR100"), qs("DATA1 D_VCHAR100"),
                     qs("STAFF_ID D_INT DEFAULT 0")},
                    qs("AA")});
  tables.push_back({qs("AUTH_NET"),
                    {qs("AA D_INT"), qs("USERNAME D_VCHAR16 NOT NULL"), qs("PSWD D_VCHAR10 NOT NULL")},
                    qs("AA")});
  tables.push_back({qs("ACCT_NET"),
                    {qs("SESSION D_VCHAR16 NOT NULL"), qs("AA D_INT NOT NULL"), qs("BYTES_IN BIGINT DEFAULT 0"),
                     qs("BYTES_OUT BIGINT DEFAULT 0"), qs("DT_START D_DATETIME DEFAULT 'NOW'"),
                     qs("DT_END D_DATETIME DEFAULT 'NOW'")},
                    qs("SESSION, AA")});
  tables.push_back({qs("EMAILS"),
                    {qs("AA D_INT NOT NULL"), qs("NAME D_VCHAR50"), qs("ADDRESS D_VCHAR100 NOT NULL"),
                     qs("GS_SHOW D_INT NOT NULL"), qs("ENABLED FIB$BOOLEAN")},
                    qs("AA")});
  return tables;
}

}  // namespace

const std::vector<ExpectedTable>& expectedTables() {
  static const std::vector<ExpectedTable> tables = makeTables();
  return tables;
}

const std::vector<ExpectedTable>& expectedViews() {
  static const std::vector<ExpectedTable> views = {
      {qs("ROOM_STATUS"), {qs("ROOM_NAME"), qs("RLETTER"), qs("IS_RENTED"), qs("NEED_CLEAN")}, QString(), true},
      {qs("LOG_VIEW"),
       {qs("AA"), qs("ROOM_AA"), qs("HMERA_ORA"), qs("D"), qs("T"), qs("GEGONOS"), qs("DATA0"), qs("DATA1"),
        qs("STAFF_ID")},
       QString(),
       true},
      {qs("WS_ROOMS"),
       {qs("AA"), qs("CUSTOMER_NAME"), qs("ROOM_NAME"), qs("RLETTER"), qs("IN_MSG"), qs("XPORT_TYPE"),
        qs("WAKE_HMERA_ORA"), qs("WAKE_DAILY"), qs("WAKE_MSG")},
       QString(),
       true},
  };
  return views;
}

QStringList expectedGenerators() {
  return {qs("REPAIRS_AA_GEN"), qs("NEW_LOG_AA_GEN"), qs("ARRIVAL_GROUPS_AA_GEN"), qs("ARRIVAL_CUSTS_AA_GEN"),
          qs("USERS_AA_GEN"),   qs("SESSIONS_AA_GEN"), qs("WINDOWS_AA_GEN"),       qs("ENERGEIES_AA_GEN"),
          qs("KO_DATA_AA_GEN"), qs("EMAILS_AA_GEN")};
}

QStringList expectedKeyTriggers() {
  return {qs("AI_REPAIRS_AA REPAIRS REPAIRS_AA_GEN"),
          qs("AI_NEW_LOG_AA NEW_LOG NEW_LOG_AA_GEN"),
          qs("BI_ARRIVAL_GROUPS ARRIVAL_GROUPS ARRIVAL_GROUPS_AA_GEN"),
          qs("BI_ARRIVAL_CUSTS ARRIVAL_CUSTS ARRIVAL_CUSTS_AA_GEN"),
          qs("BI_USERS_AA USERS USERS_AA_GEN"),
          qs("BI_SESSIONS_AA SESSIONS SESSIONS_AA_GEN"),
          qs("BI_WINDOWS_AA WINDOWS WINDOWS_AA_GEN"),
          qs("BI_ENERGEIES_AA ENERGEIES ENERGEIES_AA_GEN"),
          qs("BI_KO_DATA KO_DATA KO_DATA_AA_GEN"),
          qs("BI_EMAILS_AA EMAILS EMAILS_AA_GEN")};
}

QStringList expectedProcedures() {
  return {qs("DEL_SI_KEYS(ARRIVAL_CUST_AA)"),
          qs("DEL_PMS_SI_KEYS(ARRIVAL_PMS_AA)"),
          qs("DEL_GROUP_SI_KEYS(ARRIVAL_GROUP_AA)"),
          qs("UPDATE_SI_KEY(ARRIVAL_CUST_AA, KEY_IDX, MAGIC_AA)"),
          qs("UPDATE_PMS_SI_KEY(ARRIVAL_PMS_AA, KEY_IDX, MAGIC_AA)"),
          qs("ACCT_UPD_INS(S_STR, ROOM_AA, B_IN, B_OUT)")};
}

QStringList expectedDomains() {
  return {qs("D_INT"),      qs("D_INT2"),     qs("D_SMALLINT"), qs("D_FLOAT"),     qs("D_DATE"),
          qs("D_TIME"),     qs("D_DATETIME"), qs("D_MEMO"),     qs("D_MAC"),       qs("D_VCHAR6"),
          qs("D_VCHAR10"),  qs("D_VCHAR16"),  qs("D_VCHAR20"),  qs("D_VCHAR30"),   qs("D_VCHAR35"),
          qs("D_VCHAR50"),  qs("D_VCHAR80"),  qs("D_VCHAR100"), qs("FIB$BOOLEAN")};
}

QStringList expectedIndexes() {
  return {qs("IDX_NEW_LOG_GEGONOS NEW_LOG (GEGONOS, AA)"),
          qs("IDX_NEW_LOG_ROOM NEW_LOG (ROOM_AA, AA)"),
          qs("IDX_NEW_LOG_HMERAS_ASC NEW_LOG (HMERA_ORA, AA)"),
          qs("IDX_NEW_AA_DESC NEW_LOG (AA) descending"),
          qs("IDX_NEW_STAFF NEW_LOG (STAFF_ID, AA)"),
          qs("IDX_AUTH_NET AUTH_NET (USERNAME) unique"),
          qs("REPAIRS_BY_ROOM REPAIRS (ROOM_DB_AA, AA)"),
          qs("IDX_ARRIVAL_CUSTS ARRIVAL_CUSTS (PMS_AA, AA)")};
}

QStringList goneTables() { return {qs("LOG"), qs("FC_CLIENTS")}; }
QStringList goneGenerators() { return {qs("FC_CLIENTS_AA_GEN")}; }
QStringList goneTriggers() { return {qs("BI_FC_CLIENTS")}; }
QStringList goneIndexes() { return {qs("IDX_NEW_LOG_HMERAS")}; }

const std::vector<ExpectedWindow>& expectedWindows() {
  static const std::vector<ExpectedWindow> rows = {
      {1, "Δωματίου", "Room"},
      {2, "Συσκευής", "Device"},
      {3, "Αυτοματισμού", "Automation"},
      {4, "Ρυθμίσεων", "Settings"},
      {5, "Αναζήτησης και ρύθμιση νέων συσκευών", "Search and setup new devices"},
      {6, "Ομάδων", "Groups"},
      {7, "Ημερολόγιο συμβάντων", "Events history"},
      {8, "Υπάλληλοι", "Staff"},
      {9, "Κλειδιών", "Keys"},
      {10, "Γενικές λειτουργίες κυρίως παραθύρου", "General functions of main screen"},
      {11, "Χειριστές", "Users"},
  };
  return rows;
}

const std::vector<ExpectedCommand>& expectedCommands() {
  static const std::vector<ExpectedCommand> rows = {
      {1, 1, "Πρόσβαση", "Access"},
      {2, 1, "Αλλαγές επιπέδου 1", "Edit level 1"},
      {3, 1, "Αλλαγές χωρίς περιορισμό", "Unrestricted Edit"},
      {4, 2, "Πρόσβαση", "Access"},
      {5, 2, "Αλλαγές", "Edit"},
      {6, 3, "Πρόσβαση", "Access"},
      {7, 3, "Αλλαγές", "Edit"},
      {8, 4, "Πρόσβαση", "Access"},
      {9, 5, "Πρόσβαση", "Access"},
      {10, 6, "Πρόσβαση", "Access"},
      {11, 6, "Λήψη λίστας", "Get PMS List"},
      {12, 6, "Διορθώσεις", "Edit"},
      {13, 6, "Εισαγωγή στοιχείων", "Insert"},
      {14, 6, "Διαγραφή στοιχείων", "Erase data"},
      {15, 6, "Move to rooms", "Move to rooms"},
      {16, 7, "Πρόσβαση", "Access"},
      {17, 7, "Διαγραφές", "Erase data"},
      {18, 8, "Πρόσβαση", "Access"},
      {19, 8, "Διορθώσεις", "Edit"},
      {20, 8, "Εισαγωγές", "Insert"},
      {21, 8, "Διαγραφές", "Erase"},
      {22, 8, "Προσβάσεις-Διαμονή", "Accesses"},
      {23, 9, "Κλειδιά 1,2 πελάτη", "Customer Keys 1,2"},
      {24, 9, "Κλειδιά προσωπικού και NET", "Customer and NET Keys"},
      {25, 9, "Ολων των Κλειδιών εκτός master", "All keys except master"},
      {26, 10, "Διαγραφή δωματίου", "Erase room"},
      {27, 10, "Διαγραφή συσκευής", "Erase device"},
      {28, 10, "Μετακίνηση σε άλλο δωμάτιο", "Move to room (from main screen)"},
      {29, 11, "Πρόσβαση", "Users form Access"},
      {30, 11, "Διορθώσεις", "Edit data"},
      {31, 11, "Εισαγωγές", "Insert"},
      {32, 11, "Διαγραφές", "Erase data"},
      {33, 11, "Δικαιώματα", "Assign user rights"},
      {34, 10, "καθαρό/μη καθαρό", "clean/dirty"},
      {35, 10, "Εκτός λειτουργίας", "Out of Order field"},
      {36, 9, "Κλειδιά master", "Master keys"},
      {38, 4, "Διορθώσεις ομάδων email", "Edit email groups"},
      {39, 4, "Εισαγωγή ομάδων email", "Insert email groups"},
      {40, 4, "Διαγραφή ομάδων email", "Erase email groups"},
      {41, 1, "Διαγραφή κλειδιών", "Erase keys"},
  };
  return rows;
}

}  // namespace zento::test

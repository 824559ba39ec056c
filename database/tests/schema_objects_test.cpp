// The schema at the current version, as the system's table descriptions give it: every
// table with its columns, types, defaults and keys, the views, generators, triggers,
// procedures, domains, indexes and fixed rows, the grant to the reader user, and the
// objects of earlier versions gone. Checked on the template database, which is made the
// way a new installation's database is: baseline script, then every version step.

#include "database/tests/schema_expected.h"
#include "database/tests/schema_test_support.h"

#include "core/guests/pin_hash.h"
#include "database/fb/fb_client.h"

#include <QRegularExpression>

#include <map>
#include <set>

using namespace zento;
using zento::test::text;

namespace {

struct CatalogColumn {
  QString name;
  QString source;  // the domain, or RDB$... for a column of its own type
  int type = 0;    // RDB$FIELD_TYPE
  int length = 0;  // characters of a text column
  bool notNull = false;
  QString defaultSource;
  int charset = 0;
  QString collation;
};

QString normalized(const QString& sql) {
  return sql.simplified().toUpper();
}

class SchemaObjectsTest : public test::SchemaTest {
 protected:
  void SetUp() override { openTemplate(); }

  std::vector<CatalogColumn> columnsOf(const QString& table) {
    std::vector<CatalogColumn> columns;
    for (const QString& line : rows(
             QStringLiteral("select trim(R.RDB$FIELD_NAME), trim(R.RDB$FIELD_SOURCE), F.RDB$FIELD_TYPE, "
                            "coalesce(F.RDB$CHARACTER_LENGTH, 0), "
                            "coalesce(R.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                            "coalesce(R.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE, ''), "
                            "coalesce(F.RDB$CHARACTER_SET_ID, 0), coalesce(trim(C.RDB$COLLATION_NAME), '') "
                            "from RDB$RELATION_FIELDS R join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                            "left join RDB$COLLATIONS C on C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID and "
                            "C.RDB$COLLATION_ID = coalesce(R.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) "
                            "where R.RDB$RELATION_NAME = ? order by R.RDB$FIELD_POSITION"),
             {table})) {
      const QStringList f = line.split(QLatin1Char('|'));
      columns.push_back({f[0], f[1], f[2].toInt(), f[3].toInt(), f[4].toInt() == 1, f[5], f[6].toInt(), f[7]});
    }
    return columns;
  }

  // The columns of a constraint's or index's key, in order: "A, B".
  QString indexColumns(const QString& index) {
    return rows(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = ? "
                               "order by RDB$FIELD_POSITION"),
                {index})
        .join(QStringLiteral(", "));
  }

  QString primaryKeyOf(const QString& table) {
    const FbValue index = value(QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$RELATION_CONSTRAINTS "
                                               "where RDB$RELATION_NAME = ? and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                                {table});
    return index.isNull() ? QString() : indexColumns(index.toString());
  }

  QStringList userRelations(bool views) {
    return rows(QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and "
                               "RDB$VIEW_BLR is %1 null order by 1")
                    .arg(views ? QStringLiteral("not") : QString()));
  }

  bool exists(const QString& sql, const QString& name) { return !value(sql, {name}).isNull(); }
};

// "NAME TYPE [DEFAULT value] [NOT NULL]" against the catalogue's column.
void expectColumn(const QString& definition, const CatalogColumn& column) {
  SCOPED_TRACE(definition.toStdString());
  static const QRegularExpression form(QStringLiteral(R"(^(\S+) (\S+)( DEFAULT (\S+))?( NOT NULL)?$)"));
  const QRegularExpressionMatch parts = form.match(definition);
  ASSERT_TRUE(parts.hasMatch());
  const QString type = parts.captured(2);
  static const QRegularExpression sized(QStringLiteral(R"(^(VAR)?CHAR\((\d+)\)$)"));
  const QRegularExpressionMatch size = sized.match(type);
  const bool integerType = column.type == 7 || column.type == 8 || column.type == 16;
  if (type.startsWith(QLatin1String("D_")) || type.startsWith(QLatin1String("FIB$"))) {
    EXPECT_EQ(column.source, type);
  } else if (size.hasMatch()) {
    EXPECT_EQ(column.type, size.captured(1).isEmpty() ? 14 : 37);
    EXPECT_EQ(column.length, size.captured(2).toInt());
  } else if (type == QLatin1String("SMALLINT") || type == QLatin1String("flag")) {
    EXPECT_EQ(column.type, 7);
  } else if (type == QLatin1String("INTEGER")) {
    EXPECT_EQ(column.type, 8);
  } else if (type == QLatin1String("BIGINT")) {
    EXPECT_EQ(column.type, 16);
  } else if (type == QLatin1String("integer")) {
    EXPECT_TRUE(integerType) << column.type;
  } else if (type == QLatin1String("text")) {
    EXPECT_TRUE(column.type == 14 || column.type == 37) << column.type;
  } else if (type == QLatin1String("timestamp")) {
    EXPECT_EQ(column.type, 35);
  } else if (type == QLatin1String("date")) {
    EXPECT_EQ(column.type, 12);
  } else if (type == QLatin1String("float")) {
    EXPECT_TRUE(column.type == 10 || column.type == 27) << column.type;
  } else {
    ADD_FAILURE() << "unknown type in the list";
  }
  if (parts.hasCaptured(3)) {
    EXPECT_EQ(normalized(column.defaultSource), QStringLiteral("DEFAULT ") + parts.captured(4));
  }
  if (parts.hasCaptured(5)) {
    EXPECT_TRUE(column.notNull);
  }
}

TEST_F(SchemaObjectsTest, TablesHaveTheListedColumnsTypesDefaultsAndKeys) {
  for (const test::ExpectedTable& table : test::expectedTables()) {
    SCOPED_TRACE(table.name.toStdString());
    const std::vector<CatalogColumn> columns = columnsOf(table.name);
    ASSERT_FALSE(columns.empty()) << "no such table";
    std::map<QString, CatalogColumn> byName;
    QStringList found;
    for (const CatalogColumn& column : columns) {
      byName[column.name] = column;
      found << column.name;
    }
    QStringList listed;
    for (const QString& definition : table.columns) listed << definition.section(QLatin1Char(' '), 0, 0);
    if (table.ordered) {
      EXPECT_EQ(test::RowTexts(found), test::RowTexts(listed));
    } else {
      QStringList foundSorted = found, listedSorted = listed;
      foundSorted.sort();
      listedSorted.sort();
      EXPECT_EQ(test::RowTexts(foundSorted), test::RowTexts(listedSorted));
    }
    for (const QString& definition : table.columns) {
      const auto column = byName.find(definition.section(QLatin1Char(' '), 0, 0));
      if (column != byName.end()) expectColumn(definition, column->second);
    }
    if (!table.primaryKey.isEmpty()) {
      EXPECT_EQ(primaryKeyOf(table.name), table.primaryKey);
    }
  }
  for (const test::ExpectedTable& view : test::expectedViews()) {
    SCOPED_TRACE(view.name.toStdString());
    QStringList found;
    for (const CatalogColumn& column : columnsOf(view.name)) found << column.name;
    EXPECT_EQ(test::RowTexts(found), test::RowTexts(view.columns));
  }
}

TEST_F(SchemaObjectsTest, EveryTextColumnIsWindowsGreekWithTheGreekCollation) {
  std::set<QString> tables;
  for (const test::ExpectedTable& table : test::expectedTables()) tables.insert(table.name);
  int texts = 0;
  for (const QString& table : tables) {
    for (const CatalogColumn& column : columnsOf(table)) {
      if (column.type != 14 && column.type != 37 && column.type != 261) continue;
      SCOPED_TRACE((table + QLatin1Char('.') + column.name).toStdString());
      ++texts;
      EXPECT_EQ(column.charset, static_cast<int>(Fb_Charset_Win1253));
      EXPECT_EQ(column.collation, QStringLiteral("PXW_GREEK"));
    }
  }
  EXPECT_GT(texts, 30);

  // The two domains the steps make must be exactly as the other programs expect.
  EXPECT_EQ(table(QStringLiteral("select trim(RDB$FIELD_NAME), RDB$FIELD_TYPE, RDB$CHARACTER_LENGTH, "
                                "RDB$CHARACTER_SET_ID from RDB$FIELDS where RDB$FIELD_NAME in "
                                "('D_VCHAR20', 'D_VCHAR100') order by 1")),
            test::RowTexts({QStringLiteral("D_VCHAR100|37|100|%1").arg(Fb_Charset_Win1253),
                         QStringLiteral("D_VCHAR20|37|20|%1").arg(Fb_Charset_Win1253)}));
  EXPECT_EQ(table(QStringLiteral("select RDB$FIELD_TYPE, RDB$NULL_FLAG, trim(RDB$DEFAULT_SOURCE), "
                                "trim(RDB$VALIDATION_SOURCE) from RDB$FIELDS where RDB$FIELD_NAME = 'FIB$BOOLEAN'")),
            test::RowTexts{QStringLiteral("7|1|DEFAULT 1|CHECK (VALUE IN (0,1))")});
}

TEST_F(SchemaObjectsTest, TheListedTablesAndViewsAreAllThereIs) {
  // The template holds a few objects of the tests' own as well; a new database's whole
  // list is compared in the upgrade tests.
  const QStringList tables = userRelations(false);
  for (const test::ExpectedTable& table : test::expectedTables())
    EXPECT_TRUE(tables.contains(table.name)) << table.name.toStdString();
  for (const QString& gone : test::goneTables()) EXPECT_FALSE(tables.contains(gone)) << gone.toStdString();
  QStringList views;
  for (const test::ExpectedTable& view : test::expectedViews()) views << view.name;
  views.sort();
  EXPECT_EQ(test::RowTexts(userRelations(true)), test::RowTexts(views));
}

TEST_F(SchemaObjectsTest, GeneratorsTriggersProceduresDomainsAndIndexes) {
  const QString generator = QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = ?");
  for (const QString& name : test::expectedGenerators()) EXPECT_TRUE(exists(generator, name)) << name.toStdString();
  for (const QString& name : test::goneGenerators()) EXPECT_FALSE(exists(generator, name)) << name.toStdString();

  for (const QString& entry : test::expectedKeyTriggers()) {
    const QStringList parts = entry.split(QLatin1Char(' '));
    SCOPED_TRACE(entry.toStdString());
    // Type 1 is "before insert"; inactive 0; and the body fills AA from the generator.
    EXPECT_EQ(table(QStringLiteral("select trim(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
                                  "RDB$TRIGGER_INACTIVE from RDB$TRIGGERS where RDB$TRIGGER_NAME = ?"),
                   {parts[0]}),
              test::RowTexts{parts[1] + QStringLiteral("|1|0|0")});
    EXPECT_TRUE(normalized(value(QStringLiteral("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = ?"),
                                 {parts[0]})
                               .toString())
                    .contains(QStringLiteral("GEN_ID(") + parts[2]));
  }
  const QString trigger = QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = ?");
  for (const QString& name : test::goneTriggers()) EXPECT_FALSE(exists(trigger, name)) << name.toStdString();

  for (const QString& entry : test::expectedProcedures()) {
    const QString name = entry.section(QLatin1Char('('), 0, 0);
    const QString parameters = entry.section(QLatin1Char('('), 1).chopped(1);
    EXPECT_EQ(rows(QStringLiteral("select trim(RDB$PARAMETER_NAME) from RDB$PROCEDURE_PARAMETERS "
                                  "where RDB$PROCEDURE_NAME = ? and RDB$PARAMETER_TYPE = 0 order by RDB$PARAMETER_NUMBER"),
                   {name})
                  .join(QStringLiteral(", "))
                  .toStdString(),
              parameters.toStdString());
  }

  const QString domain = QStringLiteral("select 1 from RDB$FIELDS where RDB$FIELD_NAME = ?");
  for (const QString& name : test::expectedDomains()) EXPECT_TRUE(exists(domain, name)) << name.toStdString();

  static const QRegularExpression form(QStringLiteral(R"(^(\S+) (\S+) \((.*)\)( unique| descending)?$)"));
  for (const QString& entry : test::expectedIndexes()) {
    SCOPED_TRACE(entry.toStdString());
    const QRegularExpressionMatch parts = form.match(entry);
    ASSERT_TRUE(parts.hasMatch());
    EXPECT_EQ(table(QStringLiteral("select trim(RDB$RELATION_NAME), coalesce(RDB$UNIQUE_FLAG, 0), "
                                  "coalesce(RDB$INDEX_TYPE, 0) from RDB$INDICES where RDB$INDEX_NAME = ?"),
                   {parts.captured(1)}),
              test::RowTexts{QStringLiteral("%1|%2|%3")
                              .arg(parts.captured(2))
                              .arg(parts.captured(4) == QLatin1String(" unique") ? 1 : 0)
                              .arg(parts.captured(4) == QLatin1String(" descending") ? 1 : 0)});
    EXPECT_EQ(indexColumns(parts.captured(1)), parts.captured(3));
  }
  for (const QString& name : test::goneIndexes())
    EXPECT_FALSE(exists(QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = ?"), name));
}

TEST_F(SchemaObjectsTest, FixedRowsAreThere) {
  EXPECT_EQ(version(), Schema_Version_Current);
  QStringList windows;
  for (const test::ExpectedWindow& w : test::expectedWindows())
    windows << QStringLiteral("%1|%2|%3").arg(w.aa).arg(QString::fromUtf8(w.name), QString::fromUtf8(w.ukName));
  EXPECT_EQ(table(QStringLiteral("select AA, WIN_NAME, UK_WIN_NAME from WINDOWS order by AA")), windows);
  QStringList commands;
  for (const test::ExpectedCommand& c : test::expectedCommands())
    commands << QStringLiteral("%1|%2|%3|%4")
                    .arg(c.commandId)
                    .arg(c.window)
                    .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.ukName));
  EXPECT_EQ(table(QStringLiteral("select COMMAND_ID, WIN_AA, NAME, UK_NAME from ENERGEIES order by COMMAND_ID")),
            commands);
  EXPECT_EQ(table(QStringLiteral("select AA, ONOMA from ARRIVAL_GROUPS")), test::RowTexts{"0|LOST AND FOUND"});
  EXPECT_EQ(table(QStringLiteral("select AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED, GS_SHOW from USERS")),
            test::RowTexts{"-1|admin|null|1|0|0"});
  // The card serial counter starts with its rows, so the first key id is never 0.
  EXPECT_EQ(table(QStringLiteral("select VAR_NAME, VAR_VALUE from INT_VARS where VAR_NAME in ('L_SERIAL', 'H_SERIAL') "
                                "order by 1")),
            test::RowTexts({"H_SERIAL|0", "L_SERIAL|0"}));
}

// Room states for outside readers; for the workstations the event history with the rooms
// view, and the delete of event rows (which reads the rows it deletes).
TEST_F(SchemaObjectsTest, TheReaderUserMaySelectRoomStatesAndTheHistoryAndNothingElse) {
  EXPECT_EQ(table(QStringLiteral("select trim(RDB$RELATION_NAME), trim(RDB$PRIVILEGE) from RDB$USER_PRIVILEGES "
                                "where RDB$USER = ? order by 1, 2"),
                 {QString::fromLatin1(Db_Reader_User)}),
            test::RowTexts({"LOG_VIEW|S", "NEW_LOG|D", "NEW_LOG|S", "ROOM_STATUS|S", "WS_ROOMS|S"}));
}

// The tables whose AA comes from their generator, each with an insert that leaves AA out.
TEST_F(SchemaObjectsTest, KeyTriggersNumberNewRowsAndTheInsertTellsTheNumber) {
  const QStringList inserts = {
      QStringLiteral("insert into ROOMS (ROOM_NAME) values (101) returning AA"),
      QStringLiteral("insert into REPAIRS (ROOM_DB_AA, PERIGRAFI) values (1, 'βρύση') returning AA"),
      QStringLiteral("insert into NEW_LOG (ROOM_AA, GEGONOS) values (1, 2) returning AA"),
      QStringLiteral("insert into ARRIVAL_GROUPS (ONOMA) values ('Ομάδα') returning AA"),
      QStringLiteral("insert into ARRIVAL_CUSTS (GROUP_AA, ONOMA) values (1, 'Πελάτης') returning AA"),
      QStringLiteral("insert into USERS (USERNAME) values ('maria') returning AA"),
      QStringLiteral("insert into SESSIONS (USER_AA, PC_IP) values (1, 2130706433) returning AA"),
      QStringLiteral("insert into KO_DATA (POS_IDX, SYMBOL) values (1, 'A') returning AA"),
      QStringLiteral("insert into EMAILS (ADDRESS, GS_SHOW) values ('desk@hotel.example', 3) returning AA"),
  };
  for (const QString& sql : inserts) {
    SCOPED_TRACE(sql.toStdString());
    FbTransaction transaction(attachment);
    ASSERT_TRUE(transaction.start());
    FbStatement insert(attachment);
    ASSERT_TRUE(insert.prepare(transaction, sql)) << text(insert.lastError());
    ASSERT_TRUE(insert.execute(transaction)) << text(insert.lastError());
    const int first = insert.row().value(0).toInt();
    ASSERT_TRUE(insert.execute(transaction)) << text(insert.lastError());
    EXPECT_GT(first, 0);
    EXPECT_EQ(insert.row().value(0).toInt(), first + 1);
    ASSERT_TRUE(transaction.commit());
  }
  // The fixed rows took the first numbers of their generators.
  EXPECT_EQ(intValue(QStringLiteral("select AA from WINDOWS where UK_WIN_NAME = 'Users'")), 11);
  EXPECT_EQ(intValue(QStringLiteral("select gen_id(ENERGEIES_AA_GEN, 0) from RDB$DATABASE")), 40);
}

TEST_F(SchemaObjectsTest, ConstraintsRefuseWhatTheTablesDoNotHold) {
  FbError error;
  // Settings names have at most ten characters.
  EXPECT_FALSE(tryRun(QStringLiteral("insert into STR_VARS (VAR_NAME, VAR_VALUE) values (?, 'x')"),
                      {QStringLiteral("ELEVEN_CHAR")}, &error));
  EXPECT_TRUE(error.hasCode(fb_code::String_Truncation)) << text(error);
  // One Internet user name for all rooms.
  run(QStringLiteral("insert into AUTH_NET (AA, USERNAME, PSWD) values (1, 'room101', 'x')"));
  EXPECT_FALSE(tryRun(QStringLiteral("insert into AUTH_NET (AA, USERNAME, PSWD) values (2, 'room101', 'y')"), {},
                      &error));
  EXPECT_TRUE(error.message().contains(QLatin1String("IDX_AUTH_NET"))) << text(error);
  // Flags hold 0 or 1.
  run(QStringLiteral("insert into ROOMS (AA, ROOM_NAME) values (5, 105)"));
  EXPECT_FALSE(tryRun(QStringLiteral("update ROOMS set IS_VIRTUAL = 2 where AA = 5")));
}

TEST_F(SchemaObjectsTest, TextsTimesAndSecretsComeBackAsStored) {
  // Greek text through the WIN1253 columns, and the date and time columns of LOG_VIEW.
  const QString text = QStringLiteral("Άφιξη ομάδας: Καλώς ήρθατε");
  run(QStringLiteral("insert into NEW_LOG (ROOM_AA, HMERA_ORA, GEGONOS, DATA0) values (7, ?, 5, ?)"),
      {FbValue::timestamp(Encode_Date_Time(2024, 3, 5, 23, 59, 59, 0)), text});
  EXPECT_EQ(table(QStringLiteral("select ROOM_AA, D, T, GEGONOS, DATA0, DATA1, STAFF_ID from LOG_VIEW")),
            test::RowTexts{QStringLiteral("7|2024-03-05|23:59:59.000|5|%1|null|0").arg(text)});

  // A salted hash of an operator password and of a terminal PIN fits its column.
  const QString hash = Make_Secret_Hash(QStringLiteral("1234"));
  ASSERT_FALSE(hash.isEmpty());
  run(QStringLiteral("update USERS set PSWD = ? where AA = -1"), {hash});
  run(QStringLiteral("insert into TERM_PIN (CL_MAC, PIN) values ('00-1A-2B-3C-4D-5E', ?)"), {hash});
  EXPECT_TRUE(Check_Secret_Hash(QStringLiteral("1234"), value(QStringLiteral("select PSWD from USERS")).toString()));
  EXPECT_TRUE(Check_Secret_Hash(QStringLiteral("1234"), value(QStringLiteral("select PIN from TERM_PIN")).toString()));
}

TEST_F(SchemaObjectsTest, RoomStatusShowsEveryRoomAndDevice) {
  run(QStringLiteral("insert into ROOMS (ROOM_NAME, RLETTER, XPORT_TYPE, IS_RENTED, NEED_CLEAN) values (101, 'A', 0, 1, 0)"));
  run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, NEED_CLEAN) values (0, 2, 1)"));
  EXPECT_EQ(table(QStringLiteral("select * from ROOM_STATUS order by ROOM_NAME")),
            test::RowTexts({"0|null|0|1", "101|A|1|0"}));
}

// The key procedures, as the groups window and the key writer call them.
class KeyProceduresTest : public SchemaObjectsTest {
 protected:
  void SetUp() override {
    SchemaObjectsTest::SetUp();
    // Customer 1 (PMS guest 501) of group 9 holds keys 11 (slot 1) and 17 (slot 7), slot 2
    // empty; customer 2 (group 9) key 21; every key opens rooms 100 and 200.
    run(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, PMS_AA, KEY1, KEY2, KEY7) values (1, 9, 501, 11, 0, 17)"));
    run(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, KEY1) values (2, 9, 21)"));
    run(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, KEY1) values (3, 8, 31)"));
    for (int key : {11, 17, 21, 31})
      for (int room : {100, 200})
        run(QStringLiteral("insert into ARRIVAL_SI_KEYS (MAGIC_AA, ROOM_DB_AA) values (?, ?)"), {key, room});
  }
  QStringList siKeys() {
    return rows(QStringLiteral("select MAGIC_AA, ROOM_DB_AA from ARRIVAL_SI_KEYS order by 1, 2"));
  }
  static QStringList siKeysOf(const std::vector<int>& keys) {
    QStringList lines;
    for (int key : keys) lines << QStringLiteral("%1|100").arg(key) << QStringLiteral("%1|200").arg(key);
    return lines;
  }
};

TEST_F(KeyProceduresTest, UpdateMovesOrDropsTheRowsOfOneSlot) {
  struct Case {
    const char* call;
    std::vector<int> keysAfter;
  };
  const Case cases[] = {
      {"execute procedure UPDATE_SI_KEY(1, 1, 12)", {12, 17, 21, 31}},       // slot 1 moves to key 12
      {"execute procedure UPDATE_SI_KEY(1, 7, 0)", {11, 21, 31}},            // slot 7's rows go
      {"execute procedure UPDATE_SI_KEY(1, 8, 12)", {11, 17, 21, 31}},       // no slot 8
      {"execute procedure UPDATE_SI_KEY(1, 2, 0)", {11, 17, 21, 31}},        // slot 2 holds no key
      {"execute procedure UPDATE_SI_KEY(99, 1, 12)", {11, 17, 21, 31}},      // no such customer
      {"execute procedure UPDATE_PMS_SI_KEY(501, 7, 18)", {11, 18, 21, 31}}, // found by PMS number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    FbTransaction transaction(attachment);
    ASSERT_TRUE(transaction.start());
    ASSERT_TRUE(attachment.executeImmediate(transaction, QString::fromLatin1(c.call)))
        << text(attachment.lastError());
    // Read inside the call's transaction, which is then rolled back for the next case.
    FbStatement all(attachment);
    ASSERT_TRUE(all.prepare(transaction, QStringLiteral("select MAGIC_AA, ROOM_DB_AA from ARRIVAL_SI_KEYS order by 1, 2")));
    std::unique_ptr<FbResultSet> cursor = all.openCursor(transaction);
    ASSERT_TRUE(cursor);
    QStringList after;
    while (cursor->next())
      after << QStringLiteral("%1|%2").arg(cursor->row().value(0).toInt()).arg(cursor->row().value(1).toInt());
    cursor.reset();
    EXPECT_EQ(after, siKeysOf(c.keysAfter));
    ASSERT_TRUE(transaction.rollback());
  }
}

TEST_F(KeyProceduresTest, DeleteDropsTheRowsOfACustomerOrAWholeGroup) {
  run(QStringLiteral("execute procedure DEL_PMS_SI_KEYS(501)"));
  EXPECT_EQ(siKeys(), siKeysOf({21, 31}));
  run(QStringLiteral("execute procedure DEL_SI_KEYS(99)"));
  EXPECT_EQ(siKeys(), siKeysOf({21, 31}));
  run(QStringLiteral("execute procedure DEL_GROUP_SI_KEYS(9)"));
  EXPECT_EQ(siKeys(), siKeysOf({31}));
  run(QStringLiteral("execute procedure DEL_SI_KEYS(3)"));
  EXPECT_TRUE(siKeys().isEmpty());
}

TEST_F(SchemaObjectsTest, AccountingRecordsMakeTheSessionRowThenUpdateIt) {
  const QString call = QStringLiteral("execute procedure ACCT_UPD_INS(?, ?, ?, ?)");
  run(call, {QStringLiteral("S-1"), 7, FbValue::int64(100), FbValue::int64(200)});
  EXPECT_EQ(table(QStringLiteral("select SESSION, AA, BYTES_IN, BYTES_OUT, "
                                "iif(DT_END - DT_START < 1e-5, 'same', 'apart') from ACCT_NET")),
            test::RowTexts{"S-1|7|100|200|same"});
  run(call, {QStringLiteral("S-1"), 7, FbValue::int64(5000000000LL), FbValue::int64(300)});
  run(call, {QStringLiteral("S-2"), nullptr, FbValue::int64(1), FbValue::int64(1)});
  EXPECT_EQ(table(QStringLiteral("select SESSION, AA, BYTES_IN, BYTES_OUT, iif(DT_END >= DT_START, 'ok', 'no') "
                                "from ACCT_NET")),
            test::RowTexts{"S-1|7|5000000000|300|ok"});
}

}  // namespace

#include "database/tests/fb_test_support.h"

#include "database/fb/fb_result_set.h"
#include "platform/cp1253.h"
#include "platform/date_time.h"

using namespace zento;
using zento::test::text;

namespace {

const QString Greek = QStringLiteral("Δωμάτιο 101 – Καθαρό ΑΒΓ αβγ ώϊΐ");

class FbStatementTest : public test::FbDatabaseTest {
 protected:
  void SetUp() override {
    openDatabase({QStringLiteral("create table T ("
                                 " ID integer not null primary key,"
                                 " SMALL_V smallint, INT_V integer, BIG_V bigint, MONEY_V numeric(15,2),"
                                 " REAL_V double precision, NAME_V varchar(60), CODE_V char(4),"
                                 " DAY_V date, CLOCK_V time, STAMP_V timestamp, FLAG_V boolean,"
                                 " NOTE_V blob sub_type text, RAW_V blob sub_type binary)"),
                  QStringLiteral("create sequence T_GEN")});
  }
};

TEST_F(FbStatementTest, EveryParameterTypeComesBackAsItWent) {
  const TDateTime day = Encode_Date(2024, 2, 29);
  const TDateTime clock = Encode_Time(23, 59, 58, 123);
  const TDateTime stamp = Encode_Date_Time(1999, 12, 31, 8, 5, 7, 450);
  const QString longNote = Greek.repeated(2000);  // well beyond one blob segment
  const QByteArray raw("\x00\x01\xFE\xFF binary", 11);
  run(QStringLiteral("insert into T values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {1, FbValue::int16(-32768), FbValue::int32(2147483647), FbValue::int64(-9007199254740993LL),
       FbValue::numeric(-12345, -2), 2.5e-7, Greek, "ΑΒ", FbValue::date(day), FbValue::time(clock),
       FbValue::timestamp(stamp), FbValue::boolean(true), FbValue::blobText(longNote), FbValue::bytes(raw)});

  const FbRow row = firstRow(QStringLiteral("select * from T where ID = ?"), {1});
  ASSERT_EQ(row.count(), 14);
  EXPECT_EQ(row.value("SMALL_V").toInt(), -32768);
  EXPECT_EQ(row.value("INT_V").toInt(), 2147483647);
  EXPECT_EQ(row.value("BIG_V").toInt64(), -9007199254740993LL);
  EXPECT_EQ(row.value("MONEY_V").kind(), FbValue::Kind::Numeric);
  EXPECT_EQ(row.value("MONEY_V").toString(), QStringLiteral("-123.45"));
  EXPECT_DOUBLE_EQ(row.value("REAL_V").toDouble(), 2.5e-7);
  EXPECT_EQ(row.value("NAME_V").toString(), Greek);
  EXPECT_EQ(row.value("CODE_V").toString(), QStringLiteral("ΑΒ  "));  // char pads with spaces
  EXPECT_EQ(row.value("DAY_V").toDateTime(), day);
  EXPECT_NEAR(row.value("CLOCK_V").toDateTime(), clock, 0.5 / MSecs_Per_Day);
  EXPECT_NEAR(row.value("STAMP_V").toDateTime(), stamp, 0.5 / MSecs_Per_Day);
  EXPECT_TRUE(row.value("FLAG_V").toBool());
  EXPECT_EQ(row.value("NOTE_V").toString(), longNote);
  EXPECT_EQ(row.value("RAW_V").toBytes(), raw);
  // By index as by name, names without regard to case.
  EXPECT_EQ(row.value(6).toString(), Greek);
  EXPECT_EQ(row.value("name_v").toString(), Greek);
  EXPECT_TRUE(row.value("NO_SUCH_COLUMN").isNull());
}

TEST_F(FbStatementTest, NullGoesInForEveryTypeAndComesBackAsNull) {
  FbParams params{2};
  params.resize(14);  // the rest null
  run(QStringLiteral("insert into T values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), params);
  const FbRow row = firstRow(QStringLiteral("select * from T where ID = 2"));
  ASSERT_EQ(row.count(), 14);
  for (int i = 1; i < row.count(); ++i) EXPECT_TRUE(row.value(i).isNull()) << row.name(i).toStdString();
  EXPECT_FALSE(row.value(0).isNull());
}

TEST_F(FbStatementTest, TextIsStoredAsWindows1253Bytes) {
  run(QStringLiteral("insert into T (ID, NAME_V) values (?, ?)"), {3, Greek});
  const FbRow row = firstRow(
      QStringLiteral("select cast(NAME_V as varchar(60) character set octets), "
                     "(select RDB$CHARACTER_SET_NAME from RDB$DATABASE) from T where ID = 3"));
  EXPECT_EQ(row.value(0).toBytes(), Cp1253_Encode(Greek));
  EXPECT_EQ(row.value(1).toString().trimmed(), QStringLiteral("WIN1253"));
}

TEST_F(FbStatementTest, TextOutsideTheCodePageIsRefusedAndNothingIsWritten) {
  FbTransaction transaction(attachment);
  ASSERT_TRUE(transaction.start());
  FbStatement insert(attachment);
  ASSERT_TRUE(insert.prepare(transaction, QStringLiteral("insert into T (ID, NAME_V) values (?, ?)")));
  EXPECT_FALSE(insert.execute(transaction, {4, QStringLiteral("Zimmer ☃")}));
  EXPECT_EQ(insert.lastError().iscCode, 0);
  EXPECT_TRUE(insert.lastError().message().contains(QStringLiteral("Windows-1253")));
  EXPECT_FALSE(insert.execute(transaction, {4, FbValue::blobText(QStringLiteral("€ ok, 中 not"))}));
  ASSERT_TRUE(transaction.commit());
  EXPECT_EQ(firstRow(QStringLiteral("select count(*) from T")).value(0).toInt(), 0);

  // Nor in the statement text itself.
  FbTransaction again(attachment);
  ASSERT_TRUE(again.start());
  FbStatement literal(attachment);
  EXPECT_FALSE(literal.prepare(again, QStringLiteral("select '中' from RDB$DATABASE")));
}

TEST_F(FbStatementTest, ReturningGivesTheNewValuesAndRowCounts) {
  FbTransaction transaction(attachment);
  ASSERT_TRUE(transaction.start());
  FbStatement insert(attachment);
  ASSERT_TRUE(insert.prepare(transaction,
                             QStringLiteral("insert into T (ID, NAME_V) values (next value for T_GEN, ?) "
                                            "returning ID, NAME_V")));
  EXPECT_EQ(insert.kind(), FbStatementKind::Insert);
  EXPECT_FALSE(insert.hasCursor());
  EXPECT_EQ(insert.columnNames(), (QStringList{QStringLiteral("ID"), QStringLiteral("NAME_V")}));
  ASSERT_TRUE(insert.execute(transaction, {QStringLiteral("πρώτο")})) << text(insert.lastError());
  EXPECT_EQ(insert.row().value("ID").toInt(), 1);
  EXPECT_EQ(insert.row().value("NAME_V").toString(), QStringLiteral("πρώτο"));
  ASSERT_TRUE(insert.execute(transaction, {QStringLiteral("δεύτερο")}));
  EXPECT_EQ(insert.row().value("ID").toInt(), 2);
  EXPECT_EQ(insert.affectedRows(), 1);

  FbStatement update(attachment);
  ASSERT_TRUE(update.prepare(transaction, QStringLiteral("update T set INT_V = ? where ID <= ?")));
  ASSERT_TRUE(update.execute(transaction, {5, 2}));
  EXPECT_EQ(update.kind(), FbStatementKind::Update);
  EXPECT_EQ(update.affectedRows(), 2);
  EXPECT_FALSE(update.hasRow());

  FbStatement remove(attachment);
  ASSERT_TRUE(remove.prepare(transaction, QStringLiteral("delete from T where ID = ?")));
  ASSERT_TRUE(remove.execute(transaction, {99}));
  EXPECT_EQ(remove.affectedRows(), 0);
  EXPECT_EQ(remove.kind(), FbStatementKind::Delete);
  ASSERT_TRUE(transaction.commit());
}

TEST_F(FbStatementTest, CursorWalksTheRowsInOrder) {
  for (int id = 1; id <= 5; ++id) run(QStringLiteral("insert into T (ID, INT_V) values (?, ?)"), {id, id * 10});
  FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
  ASSERT_TRUE(transaction.start());
  FbStatement select(attachment);
  ASSERT_TRUE(select.prepare(transaction, QStringLiteral("select ID, INT_V from T where ID > ? order by ID desc")));
  EXPECT_EQ(select.kind(), FbStatementKind::Select);
  EXPECT_TRUE(select.hasCursor());
  EXPECT_EQ(select.parameterCount(), 1);
  std::unique_ptr<FbResultSet> rows = select.openCursor(transaction, {2});
  ASSERT_TRUE(rows) << text(select.lastError());
  QList<int> seen;
  while (rows->next()) seen << rows->row().value("INT_V").toInt();
  EXPECT_FALSE(rows->lastError().isSet());
  EXPECT_TRUE(rows->atEnd());
  EXPECT_EQ(seen, (QList<int>{50, 40, 30}));

  // execute() on a select gives the first row; none when nothing matches.
  ASSERT_TRUE(select.execute(transaction, {0}));
  EXPECT_EQ(select.row().value("ID").toInt(), 5);
  ASSERT_TRUE(select.execute(transaction, {5}));
  EXPECT_FALSE(select.hasRow());
}

TEST_F(FbStatementTest, WrongUseIsAnErrorNotACrash) {
  FbTransaction transaction(attachment);
  FbStatement statement(attachment);
  // No active transaction.
  EXPECT_FALSE(statement.prepare(transaction, QStringLiteral("select 1 from RDB$DATABASE")));
  ASSERT_TRUE(transaction.start());
  // Not prepared.
  EXPECT_FALSE(statement.execute(transaction));
  // Syntax errors carry Firebird's codes.
  EXPECT_FALSE(statement.prepare(transaction, QStringLiteral("selec 1 from RDB$DATABASE")));
  EXPECT_EQ(statement.lastError().sqlCode, -104);
  EXPECT_NE(statement.lastError().iscCode, 0);
  EXPECT_FALSE(statement.lastError().sqlMessage.isEmpty());
  // Parameter count must match.
  ASSERT_TRUE(statement.prepare(transaction, QStringLiteral("select ID from T where ID = ?")));
  EXPECT_FALSE(statement.execute(transaction, {}));
  EXPECT_FALSE(statement.execute(transaction, {1, 2}));
  // Transactions are not ended by SQL behind the object's back.
  EXPECT_FALSE(statement.prepare(transaction, QStringLiteral("commit")));
  EXPECT_TRUE(transaction.isActive());
  // A constraint violation names the constraint.
  run(QStringLiteral("insert into T (ID) values (1)"));
  ASSERT_TRUE(statement.prepare(transaction, QStringLiteral("insert into T (ID) values (?)")));
  EXPECT_FALSE(statement.execute(transaction, {1}));
  EXPECT_TRUE(statement.lastError().hasCode(fb_code::Unique_Key_Violation)) << text(statement.lastError());
  EXPECT_TRUE(statement.lastError().constraintName.startsWith(QStringLiteral("INTEG_")) ||
              statement.lastError().constraintName.startsWith(QStringLiteral("RDB$PRIMARY")))
      << statement.lastError().constraintName.toStdString();
}

TEST_F(FbStatementTest, DdlAndStatementKinds) {
  FbTransaction transaction(attachment);
  ASSERT_TRUE(transaction.start());
  FbStatement ddl(attachment);
  ASSERT_TRUE(ddl.prepare(transaction, QStringLiteral("create table U (A integer)")));
  EXPECT_EQ(ddl.kind(), FbStatementKind::Ddl);
  ASSERT_TRUE(ddl.execute(transaction));
  ASSERT_TRUE(transaction.commit());
  ASSERT_TRUE(transaction.start());
  ASSERT_TRUE(attachment.executeImmediate(transaction, QStringLiteral("create index U_A on U (A)")));
  ASSERT_TRUE(transaction.commit());

  run(QStringLiteral("create procedure P (X integer) returns (Y integer) as begin Y = X * 2; end"));
  ASSERT_TRUE(transaction.start());
  FbStatement procedure(attachment);
  ASSERT_TRUE(procedure.prepare(transaction, QStringLiteral("execute procedure P(?)")));
  EXPECT_EQ(procedure.kind(), FbStatementKind::ExecProcedure);
  ASSERT_TRUE(procedure.execute(transaction, {21}));
  EXPECT_EQ(procedure.row().value("Y").toInt(), 42);
  FbStatement forUpdate(attachment);
  ASSERT_TRUE(forUpdate.prepare(transaction, QStringLiteral("select A from U for update")));
  EXPECT_EQ(forUpdate.kind(), FbStatementKind::SelectForUpdate);
}

TEST(FbTemplateDatabase, CopyHoldsTheSchema) {
  testkit::TempDatabase db;
  QString why;
  ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
  FbAttachment attachment;
  ASSERT_TRUE(attachment.attach(db.params())) << text(attachment.lastError());
  FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
  ASSERT_TRUE(transaction.start());
  FbStatement select(attachment);
  ASSERT_TRUE(select.prepare(transaction, QStringLiteral("select INT_VALUE from TEMPLATE_INFO where NAME = ?")));
  ASSERT_TRUE(select.execute(transaction, {"SCHEMA"})) << text(select.lastError());
  EXPECT_EQ(select.row().value(0).toInt(), 1);
  // Copies are independent files.
  testkit::TempDatabase other;
  ASSERT_TRUE(other.copyTemplate(&why));
  EXPECT_NE(other.path(), db.path());
}

}  // namespace

namespace {

TEST_F(FbStatementTest, ACursorOutlivingItsStatementOrTransactionOnlyReportsErrors) {
  for (int id = 1; id <= 3; ++id) run(QStringLiteral("insert into T (ID) values (?)"), {id});
  FbTransaction transaction(attachment);
  ASSERT_TRUE(transaction.start());
  std::unique_ptr<FbResultSet> rows;
  {
    FbStatement select(attachment);
    ASSERT_TRUE(select.prepare(transaction, QStringLiteral("select ID from T order by ID")));
    rows = select.openCursor(transaction);
    ASSERT_TRUE(rows);
    ASSERT_TRUE(rows->next());
  }  // statement freed under the open cursor
  rows->next();
  ASSERT_TRUE(transaction.commit());
  EXPECT_FALSE(rows->next());
  rows.reset();
}

}  // namespace

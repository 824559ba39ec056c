// The prepared statements a connection keeps: a routine run again does not prepare again,
// the cache stays within its bound, and nothing it keeps changes what a statement does
// or keeps a table in use.

#include "database/tests/fb_test_support.h"

#include "database/fb/fb_result_set.h"

using namespace zento;
using zento::test::text;

namespace {

class FbStatementCacheTest : public test::FbDatabaseTest {
 protected:
  void SetUp() override {
    openDatabase({QStringLiteral("create table G (ID integer not null primary key, NAME varchar(30))")});
  }
  const FbStatementCache& cache() { return attachment.statementCache(); }
};

TEST_F(FbStatementCacheTest, ARoutineRunTwoThousandTimesPreparesOnce) {
  const QString insert = QStringLiteral("insert into G (ID, NAME) values (?, ?)");
  const QString select = QStringLiteral("select NAME from G where ID = ?");
  const std::size_t missesBefore = cache().misses();
  // Each guest in its own transaction and with its own statement objects, as a data
  // module routine runs.
  for (int id = 1; id <= 2000; ++id) {
    FbTransaction transaction(attachment);
    ASSERT_TRUE(transaction.start());
    FbStatement write(attachment);
    ASSERT_TRUE(write.prepare(transaction, insert)) << text(write.lastError());
    ASSERT_TRUE(write.execute(transaction, {id, QStringLiteral("guest %1").arg(id)})) << text(write.lastError());
    EXPECT_EQ(write.affectedRows(), 1);
    FbStatement read(attachment);
    ASSERT_TRUE(read.prepare(transaction, select));
    ASSERT_TRUE(read.execute(transaction, {id}));
    ASSERT_EQ(read.row().value(0).toString(), QStringLiteral("guest %1").arg(id));
    ASSERT_TRUE(transaction.commit());
  }
  EXPECT_EQ(cache().misses() - missesBefore, 2u);
  EXPECT_GE(cache().hits(), 2 * 2000u - 2);
  EXPECT_EQ(firstRow(QStringLiteral("select count(*) from G")).value(0).toInt(), 2000);
}

TEST_F(FbStatementCacheTest, StatementsOfOneTextInUseAtOnceEachHaveTheirOwn) {
  for (int id = 1; id <= 3; ++id) run(QStringLiteral("insert into G (ID) values (?)"), {id});
  const QString sql = QStringLiteral("select ID from G where ID >= ? order by ID");
  FbTransaction transaction(attachment);
  ASSERT_TRUE(transaction.start());
  // Nested cursors over the same text.
  FbStatement outer(attachment);
  ASSERT_TRUE(outer.prepare(transaction, sql));
  std::unique_ptr<FbResultSet> outerRows = outer.openCursor(transaction, {1});
  ASSERT_TRUE(outerRows);
  int pairs = 0;
  while (outerRows->next()) {
    FbStatement inner(attachment);
    ASSERT_TRUE(inner.prepare(transaction, sql));
    std::unique_ptr<FbResultSet> innerRows = inner.openCursor(transaction, {outerRows->row().value(0).toInt()});
    ASSERT_TRUE(innerRows) << text(inner.lastError());
    while (innerRows->next()) ++pairs;
  }
  EXPECT_EQ(pairs, 3 + 2 + 1);

  // A statement let go under a still open cursor is not handed out again: the next one
  // of that text opens its own cursor.
  std::unique_ptr<FbResultSet> left;
  {
    FbStatement first(attachment);
    ASSERT_TRUE(first.prepare(transaction, sql));
    left = first.openCursor(transaction, {2});
    ASSERT_TRUE(left);
  }
  FbStatement second(attachment);
  ASSERT_TRUE(second.prepare(transaction, sql));
  std::unique_ptr<FbResultSet> rows = second.openCursor(transaction, {3});
  ASSERT_TRUE(rows) << text(second.lastError());
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->row().value(0).toInt(), 3);
  EXPECT_FALSE(rows->next());
}

TEST_F(FbStatementCacheTest, TheCacheKeepsItsBoundAndDropsTheOldestFirst) {
  const auto sqlOf = [](int n) { return QStringLiteral("select %1 from RDB$DATABASE").arg(n); };
  const int count = static_cast<int>(cache().capacity()) + 20;
  FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
  ASSERT_TRUE(transaction.start());
  for (int n = 0; n < count; ++n) {
    FbStatement statement(attachment);
    ASSERT_TRUE(statement.prepare(transaction, sqlOf(n)));
  }
  EXPECT_EQ(cache().size(), cache().capacity());
  const auto missOn = [&](int n) {
    const std::size_t before = cache().misses();
    FbStatement statement(attachment);
    EXPECT_TRUE(statement.prepare(transaction, sqlOf(n)));
    EXPECT_TRUE(statement.execute(transaction));
    EXPECT_EQ(statement.row().value(0).toInt(), n);
    return cache().misses() != before;
  };
  EXPECT_FALSE(missOn(count - 1));  // the newest is kept
  EXPECT_TRUE(missOn(0));           // the oldest went
  EXPECT_EQ(cache().size(), cache().capacity());
}

TEST_F(FbStatementCacheTest, SchemaChangesAndANewConnectionFindNothingKept) {
  run(QStringLiteral("insert into G (ID, NAME) values (1, 'a')"));
  ASSERT_EQ(firstRow(QStringLiteral("select NAME from G where ID = 1")).value(0).toString(), QStringLiteral("a"));
  ASSERT_GT(cache().size(), 0u);
  // A kept statement over G would keep it in use, and its drop would fail.
  run(QStringLiteral("drop table G"));
  EXPECT_EQ(cache().size(), 0u);
  run(QStringLiteral("create table G (ID integer, NAME varchar(30), EXTRA integer)"));
  run(QStringLiteral("insert into G (ID, NAME, EXTRA) values (1, 'b', 7)"));
  const FbRow row = firstRow(QStringLiteral("select * from G"));
  EXPECT_EQ(row.count(), 3);
  EXPECT_EQ(row.value("EXTRA").toInt(), 7);

  FbTransaction transaction(attachment);
  ASSERT_TRUE(transaction.start());
  ASSERT_TRUE(attachment.executeImmediate(transaction, QStringLiteral("create index G_ID on G (ID)")));
  EXPECT_EQ(cache().size(), 0u);
  ASSERT_TRUE(transaction.commit());

  // A statement prepared before the connection was opened again is freed, not kept.
  ASSERT_TRUE(transaction.start());
  auto early = std::make_unique<FbStatement>(attachment);
  ASSERT_TRUE(early->prepare(transaction, QStringLiteral("select ID from G")));
  ASSERT_TRUE(transaction.commit());
  ASSERT_TRUE(attachment.detach());
  ASSERT_TRUE(attachment.attach(db.params()));
  early.reset();
  EXPECT_EQ(cache().size(), 0u);
  EXPECT_EQ(firstRow(QStringLiteral("select NAME from G")).value(0).toString(), QStringLiteral("b"));
}

}  // namespace

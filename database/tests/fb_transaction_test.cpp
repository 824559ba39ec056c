#include "database/tests/fb_test_support.h"

#include "database/fb/fb_client.h"

#include <QElapsedTimer>

#include <chrono>
#include <thread>

using namespace zento;
using zento::test::text;

namespace {

// Two connections to one file, as the main station's connection and its SQL thread have.
class FbTransactionTest : public test::FbDatabaseTest {
 protected:
  void SetUp() override {
    openDatabase({QStringLiteral("create table ROOMS (AA integer not null primary key, STATE integer)")});
    run(QStringLiteral("insert into ROOMS values (1, 10)"));
    ASSERT_TRUE(other.attach(db.params())) << text(other.lastError());
  }

  bool setState(FbAttachment& on, FbTransaction& transaction, int state) {
    FbStatement update(on);
    const bool done = update.prepare(transaction, QStringLiteral("update ROOMS set STATE = ? where AA = 1")) &&
                      update.execute(transaction, {state});
    lastUpdateError = update.lastError();
    return done;
  }

  int readState(FbAttachment& on, FbTransaction& transaction) {
    FbStatement select(on);
    if (!select.prepare(transaction, QStringLiteral("select STATE from ROOMS where AA = 1")) ||
        !select.execute(transaction))
      return -1;
    return select.row().value(0).toInt();
  }

  FbAttachment other;
  FbError lastUpdateError;
};

TEST_F(FbTransactionTest, NoWaitFailsAtOnceOnALockedRow) {
  FbTransaction holder(attachment);
  ASSERT_TRUE(holder.start());
  ASSERT_TRUE(setState(attachment, holder, 11));  // row locked, not committed

  FbTransaction writer(other, FbTransactionOptions::writeNoWait());
  ASSERT_TRUE(writer.start());
  FbStatement update(other);
  ASSERT_TRUE(update.prepare(writer, QStringLiteral("update ROOMS set STATE = ? where AA = 1")));
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(update.execute(writer, {12}));
  EXPECT_LT(clock.elapsed(), 5000);
  const FbError& error = update.lastError();
  EXPECT_TRUE(error.isLockConflict()) << text(error);
  // Firebird 3 reports a locked row as deadlock, update conflict, concurrent transaction.
  EXPECT_EQ(error.iscCode, fb_code::Deadlock) << text(error);
  EXPECT_TRUE(error.hasCode(fb_code::Update_Conflict)) << text(error);
  EXPECT_TRUE(error.hasCode(fb_code::Concurrent_Transaction)) << text(error);
  EXPECT_FALSE(error.isLostConnection());
  EXPECT_EQ(error.sqlCode, -913);  // deadlock / lock conflict
  EXPECT_FALSE(error.sqlState.isEmpty());

  // Read committed with record versions: readers see the last committed value, unblocked.
  FbTransaction reader(other, FbTransactionOptions::readOnlyCommitted());
  ASSERT_TRUE(reader.start());
  EXPECT_EQ(readState(other, reader), 10);
  ASSERT_TRUE(holder.commit());
  EXPECT_EQ(readState(other, reader), 11);
  ASSERT_TRUE(writer.rollback());
}

TEST_F(FbTransactionTest, WaitBlocksUntilTheLockHolderEnds) {
  FbTransaction holder(attachment);
  ASSERT_TRUE(holder.start());
  ASSERT_TRUE(setState(attachment, holder, 11));
  FbTransactionOptions options;
  options.wait = true;
  options.lockTimeoutSeconds = 20;  // a bound, should the release never come
  FbTransaction writer(other, options);
  ASSERT_TRUE(writer.start());
  QElapsedTimer clock;
  clock.start();
  std::thread release([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.rollback();
  });
  const bool written = setState(other, writer, 12);
  const qint64 waited = clock.elapsed();
  release.join();
  ASSERT_TRUE(written) << text(lastUpdateError);
  EXPECT_GE(waited, 250);  // it could only succeed once the holder had rolled back
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(firstRow(QStringLiteral("select STATE from ROOMS")).value(0).toInt(), 12);
}

TEST_F(FbTransactionTest, SnapshotKeepsItsViewAndReadOnlyRefusesWrites) {
  FbTransaction snapshot(other, FbTransactionOptions::snapshotWait());
  ASSERT_TRUE(snapshot.start());
  EXPECT_EQ(readState(other, snapshot), 10);
  run(QStringLiteral("update ROOMS set STATE = 20 where AA = 1"));
  EXPECT_EQ(readState(other, snapshot), 10);
  ASSERT_TRUE(snapshot.commit());
  ASSERT_TRUE(snapshot.start());  // the object is reusable
  EXPECT_EQ(readState(other, snapshot), 20);
  ASSERT_TRUE(snapshot.commit());

  FbTransaction readOnly(other, FbTransactionOptions::readOnlyCommitted());
  ASSERT_TRUE(readOnly.start());
  EXPECT_FALSE(setState(other, readOnly, 30));
  EXPECT_NE(lastUpdateError.iscCode, 0) << text(lastUpdateError);
}

TEST_F(FbTransactionTest, RollbackUndoesAndAnUnendedTransactionIsRolledBack) {
  {
    FbTransaction transaction(attachment);
    ASSERT_TRUE(transaction.start());
    ASSERT_TRUE(setState(attachment, transaction, 50));
    ASSERT_TRUE(transaction.rollback());
    EXPECT_FALSE(transaction.isActive());
    EXPECT_FALSE(transaction.commit());  // nothing to commit: an error, not a crash
    ASSERT_TRUE(transaction.start());
    ASSERT_TRUE(setState(attachment, transaction, 60));
  }  // goes without commit
  EXPECT_EQ(firstRow(QStringLiteral("select STATE from ROOMS")).value(0).toInt(), 10);
}

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray result;
  for (int value : values) result.append(char(value));
  return result;
}

TEST(FbTransactionOptions, ParameterBlocks) {
  struct Case {
    FbTransactionOptions options;
    QByteArray block;
  };
  FbTransactionOptions timed = FbTransactionOptions::snapshotWait();
  timed.lockTimeoutSeconds = 300;
  FbTransactionOptions noRecVersion;
  noRecVersion.recordVersion = false;
  const Case cases[] = {
      {FbTransactionOptions::writeNoWait(),
       bytes({isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait})},
      {FbTransactionOptions::readOnlyCommitted(),
       bytes({isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait})},
      {noRecVersion,
       bytes({isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_no_rec_version, isc_tpb_nowait})},
      {timed, bytes({isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_lock_timeout,
                          4, 0x2C, 0x01, 0, 0})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.options.parameterBlock().toHex(), c.block.toHex());
}

}  // namespace

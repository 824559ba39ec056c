#include "testkit/radius_schema.h"
#include "authgate/accounting_worker.h"

#include "database/fb/fb_result_set.h"
#include "database/tests/fb_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace zento::radius {
namespace {

TEST(AcctOctetsTest, GigawordsCountAsMultiplesOfTwoToTheThirtyTwo) {
  struct Case {
    uint32_t octets, gigawords;
    uint64_t total;
  };
  const Case cases[] = {
      {0, 0, 0},
      {1234, 0, 1234},
      {5, 1, 4294967301ull},
      {0, 2, 8589934592ull},
      {std::numeric_limits<uint32_t>::max(), std::numeric_limits<uint32_t>::max(),
       std::numeric_limits<uint64_t>::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(acctOctets(c.octets, c.gigawords), c.total) << c.octets << " " << c.gigawords;
}

TEST(AcctSessionKeyTest, FittingIdsStayLongOnesGetAStableDistinctKeyOfSixteen) {
  EXPECT_EQ(acctSessionKey("81500003"), QByteArray("81500003"));
  EXPECT_EQ(acctSessionKey("0123456789ABCDEF"), QByteArray("0123456789ABCDEF"));

  const QByteArray a = "0A0B0C0D-00000001F2-session-a";
  const QByteArray b = "0A0B0C0D-00000001F2-session-b";
  const QByteArray key = acctSessionKey(a);
  EXPECT_EQ(key.size(), Acct_Session_Column_Length);
  EXPECT_TRUE(key.startsWith("0A0B0C0D")) << key.constData();
  EXPECT_EQ(acctSessionKey(a), key);
  EXPECT_NE(acctSessionKey(b), key);
  EXPECT_NE(acctSessionKey("0123456789ABCDEFG"), acctSessionKey("0123456789ABCDEFH"));
}

// Test-only triggers: a journal of every row written, in the order written, and a refusal
// of the session "REFUSE-ME" that stands for a record the database never takes.
const QStringList Test_Triggers = {
    QStringLiteral("create generator TEST_SEEN_GEN"),
    QStringLiteral("create table TEST_ACCT_SEEN (SEQ integer, SESSION varchar(16) character set WIN1253, "
                   "AA integer, BYTES_IN bigint, BYTES_OUT bigint)"),
    QStringLiteral("create trigger TEST_ACCT_SEEN_T for ACCT_NET after insert or update as begin "
                   "insert into TEST_ACCT_SEEN values (gen_id(TEST_SEEN_GEN, 1), new.SESSION, new.AA, "
                   "new.BYTES_IN, new.BYTES_OUT); end"),
    QStringLiteral("create exception TEST_REFUSED 'refused by the test'"),
    QStringLiteral("create trigger TEST_REFUSE_T for ACCT_NET before insert or update as begin "
                   "if (new.SESSION = 'REFUSE-ME') then exception TEST_REFUSED; end"),
};

const TAccountingWorker::Timing Fast{20, 200, 100, 5000};

struct Done {
  QByteArray session;
  AcctOutcome outcome;
  // The record's row was in the database when the callback ran.
  bool visible;
};

class AccountingWorkerTest : public test::FbDatabaseTest {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "authgate_tests";
      static char* argv[] = {name, nullptr};
      app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
  }
  static void TearDownTestSuite() { app_.reset(); }

  void SetUp() override {
    if (QFile::exists(testkit::TempDatabase::templatePath())) {
      QString why;
      ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
      ASSERT_TRUE(attachment.attach(db.params())) << test::text(attachment.lastError());
      for (const QString& sql : Test_Triggers) run(sql);
    } else {
      // Without the template: ACCT_NET and ACCT_UPD_INS made here, as the schema has them.
      openDatabase(testkit::Radius_Accounting_Objects() + Test_Triggers);
    }
  }

  std::unique_ptr<TAccountingWorker> makeWorker(bool paused, TAccountingWorker::Timing timing = Fast) {
    auto worker = std::make_unique<TAccountingWorker>(db.params(), paused, timing);
    QObject::connect(worker.get(), &TAccountingWorker::report, &context, [this](LogLevel, const QString& text) { reports << text; },
                     Qt::QueuedConnection);
    return worker;
  }

  static AcctRecord record(const QByteArray& session, std::optional<int32_t> aa, uint64_t in, uint64_t out,
                           uint32_t status = 3) {
    AcctRecord r;
    r.sessionId = session;
    r.userName = QStringLiteral("room101");
    r.roomAa = aa;
    r.statusType = status;
    r.inputOctets = in;
    r.outputOctets = out;
    return r;
  }

  void queue(TAccountingWorker& worker, const AcctRecord& r) {
    const QByteArray key = acctSessionKey(r.sessionId);
    const int64_t in = static_cast<int64_t>(r.inputOctets), out = static_cast<int64_t>(r.outputOctets);
    worker.Queue_Acct(r, &context, [this, session = r.sessionId, key, in, out](AcctOutcome outcome) {
      done.push_back({session, outcome, seen(key, in, out) > 0});
    });
  }

  // Rows of the journal with these values.
  int seen(const QByteArray& key, int64_t in, int64_t out) {
    if (!attachment.isAttached()) return -1;
    return firstRow(QStringLiteral("select count(*) from TEST_ACCT_SEEN where SESSION = ? and BYTES_IN = ? and "
                                   "BYTES_OUT = ?"),
                    {FbValue::text(QString::fromLatin1(key)), FbValue::int64(in), FbValue::int64(out)})
        .value(0)
        .toInt();
  }

  // The journal: session and input counter of every row written, oldest first.
  std::vector<std::pair<QString, int64_t>> journal() {
    std::vector<std::pair<QString, int64_t>> rows;
    FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
    FbStatement select(attachment);
    EXPECT_TRUE(transaction.start());
    EXPECT_TRUE(select.prepare(transaction, QStringLiteral("select SESSION, BYTES_IN from TEST_ACCT_SEEN order by SEQ")))
        << test::text(select.lastError());
    auto cursor = select.openCursor(transaction);
    while (cursor && cursor->next()) rows.emplace_back(cursor->row().value(0).toString(), cursor->row().value(1).toInt64());
    return rows;
  }

  // Other attachments to the database than the test's own.
  int otherAttachments() {
    return firstRow(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection "
                                   "and MON$SYSTEM_FLAG = 0"))
        .value(0)
        .toInt();
  }

  bool waitUntil(const std::function<bool()>& condition, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
      if (timer.elapsed() > ms) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }

  void idle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  bool reported(const QString& part) const {
    return std::any_of(reports.begin(), reports.end(), [&](const QString& line) { return line.contains(part); });
  }

  QObject context;
  std::vector<Done> done;
  QStringList reports;
  static std::unique_ptr<QCoreApplication> app_;
};

std::unique_ptr<QCoreApplication> AccountingWorkerTest::app_;

TEST_F(AccountingWorkerTest, StartInterimStopStoredInArrivalOrderEachReportedAfterItsCommit) {
  auto worker = makeWorker(false);
  const uint64_t five_gib = acctOctets(1000, 5);
  queue(*worker, record("S1", 7, 100, 10, 1));
  queue(*worker, record("S2", 8, 300, 30, 1));
  queue(*worker, record("S1", 7, 200, 20, 3));
  queue(*worker, record("S1", 7, five_gib, acctOctets(7, 1), 2));
  queue(*worker, record("S3", std::nullopt, 999, 99, 1));  // user not in AUTH_NET
  ASSERT_TRUE(waitUntil([&] { return done.size() == 5; }));

  const char* order[] = {"S1", "S2", "S1", "S1", "S3"};
  for (size_t i = 0; i < done.size(); ++i) {
    EXPECT_EQ(done[i].session, QByteArray(order[i])) << i;
    EXPECT_EQ(done[i].outcome, AcctOutcome::Stored) << i;
    if (i < 4) {
      EXPECT_TRUE(done[i].visible) << "record " << i << " reported stored before its commit";
    }
  }
  const std::vector<std::pair<QString, int64_t>> expected = {
      {"S1", 100}, {"S2", 300}, {"S1", 200}, {"S1", static_cast<int64_t>(five_gib)}};
  EXPECT_EQ(journal(), expected);

  const FbRow s1 = firstRow(QStringLiteral("select BYTES_IN, BYTES_OUT from ACCT_NET where SESSION = 'S1' and AA = 7"));
  EXPECT_EQ(s1.value(0).toInt64(), 5 * 4294967296ll + 1000);
  EXPECT_EQ(s1.value(1).toInt64(), 4294967303ll);
  EXPECT_EQ(firstRow(QStringLiteral("select count(*) from ACCT_NET")).value(0).toInt(), 2);
}

TEST_F(AccountingWorkerTest, DatabaseAwayKeepsRecordsUnreportedAndStoresThemInOrderWhenBack) {
  auto worker = makeWorker(false);
  queue(*worker, record("BEFORE", 1, 1, 1));
  ASSERT_TRUE(waitUntil([&] { return done.size() == 1; }));
  ASSERT_TRUE(worker->isConnected());

  // The database goes away under the worker's open connection.
  run(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection and "
                     "MON$SYSTEM_FLAG = 0"));
  ASSERT_TRUE(attachment.detach());
  const QString away = db.path() + QStringLiteral(".away");
  ASSERT_TRUE(QFile::rename(db.path(), away));

  // More than one batch, two sessions interleaved.
  constexpr int Count = 14;
  for (int i = 0; i < Count; ++i) queue(*worker, record(i % 2 ? "A" : "B", 2 + i % 2, 1000 + i, i));
  idle(1500);
  EXPECT_EQ(done.size(), 1u) << "acknowledged while the database was away";
  EXPECT_FALSE(worker->isConnected());
  EXPECT_EQ(worker->queuedCount(), Count);

  ASSERT_TRUE(QFile::rename(away, db.path()));
  ASSERT_TRUE(attachment.attach(db.params())) << test::text(attachment.lastError());
  ASSERT_TRUE(waitUntil([&] { return done.size() == 1 + Count; }));

  std::vector<std::pair<QString, int64_t>> expected = {{"BEFORE", 1}};
  for (int i = 0; i < Count; ++i) {
    EXPECT_EQ(done[1 + i].outcome, AcctOutcome::Stored) << i;
    EXPECT_TRUE(done[1 + i].visible) << i;
    expected.emplace_back(i % 2 ? "A" : "B", 1000 + i);
  }
  EXPECT_EQ(journal(), expected);
  EXPECT_TRUE(reported(QStringLiteral("Connect failed")));
}

TEST_F(AccountingWorkerTest, OverLongSessionIdAndRefusedRecordDoNotHoldUpTheQueue) {
  auto worker = makeWorker(false);
  const QByteArray long_a = "0A0B0C0D-00000001F2-hotel-gateway-a";
  const QByteArray long_b = "0A0B0C0D-00000001F2-hotel-gateway-b";
  queue(*worker, record(long_a, 5, 10, 1));
  queue(*worker, record("REFUSE-ME", 5, 20, 2));
  queue(*worker, record(long_b, 5, 30, 3));
  queue(*worker, record(long_a, 5, 40, 4));
  queue(*worker, record("SHORT", 5, 50, 5));
  ASSERT_TRUE(waitUntil([&] { return done.size() == 5; }));

  const QByteArray sessions[] = {long_a, "REFUSE-ME", long_b, long_a, "SHORT"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(done[i].session, sessions[i]) << i;
    EXPECT_EQ(done[i].outcome, i == 1 ? AcctOutcome::Refused : AcctOutcome::Stored) << i;
  }
  EXPECT_TRUE(reported(QStringLiteral("dropped after 3 tries")));
  EXPECT_TRUE(reported(QStringLiteral("longer than 16 characters")));

  // The two long sessions keep rows of their own; the later record of the first updated its row.
  const FbRow a = firstRow(QStringLiteral("select BYTES_IN from ACCT_NET where SESSION = ?"),
                           {FbValue::text(QString::fromLatin1(acctSessionKey(long_a)))});
  const FbRow b = firstRow(QStringLiteral("select BYTES_IN from ACCT_NET where SESSION = ?"),
                           {FbValue::text(QString::fromLatin1(acctSessionKey(long_b)))});
  EXPECT_EQ(a.value(0).toInt64(), 40);
  EXPECT_EQ(b.value(0).toInt64(), 30);
  EXPECT_EQ(firstRow(QStringLiteral("select count(*) from ACCT_NET")).value(0).toInt(), 3);
}

// Every answer waits for its batch's commit: a backlog is worked off batch after batch,
// and the pause after a batch holds only once the queue is empty.
TEST_F(AccountingWorkerTest, ABacklogRunsBatchAfterBatchAndThePauseComesOnceItIsDone) {
  TAccountingWorker::Timing long_pause = Fast;
  long_pause.batchPauseMs = 600000;
  auto worker = makeWorker(true, long_pause);
  constexpr int Count = 30;  // three batches
  for (int i = 0; i < Count; ++i) queue(*worker, record("B" + QByteArray::number(i), 4, 100 + i, i));
  worker->Unpause_Acct();
  ASSERT_TRUE(waitUntil([&] { return done.size() == Count; }, 20000)) << done.size() << " stored";
  for (int i = 0; i < Count; ++i) {
    EXPECT_EQ(done[static_cast<size_t>(i)].session, "B" + QByteArray::number(i));
    EXPECT_TRUE(done[static_cast<size_t>(i)].visible) << i;
  }
  // The queue was emptied: the next record waits for the pause.
  queue(*worker, record("LATER", 4, 1, 1));
  idle(500);
  EXPECT_EQ(done.size(), static_cast<size_t>(Count));
  EXPECT_EQ(worker->queuedCount(), 1);
}

TEST_F(AccountingWorkerTest, PausedWorkerHoldsNoConnectionKeepsItsQueueAndEndsCleanly) {
  // Made paused, as in the free and no-Internet modes: no connection until unpaused.
  auto worker = makeWorker(true);
  queue(*worker, record("P1", 3, 1, 1));
  idle(400);
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(otherAttachments(), 0);

  worker->Unpause_Acct();
  ASSERT_TRUE(waitUntil([&] { return done.size() == 1; }));
  EXPECT_EQ(otherAttachments(), 1);

  // Released for a maintenance tool: the connection is closed when Pause_Acct returns.
  ASSERT_TRUE(worker->Pause_Acct());
  EXPECT_EQ(otherAttachments(), 0);
  queue(*worker, record("P2", 3, 2, 2));
  queue(*worker, record("P1", 3, 3, 3));
  idle(400);
  EXPECT_EQ(done.size(), 1u);
  EXPECT_EQ(worker->queuedCount(), 2);

  worker->Unpause_Acct();
  ASSERT_TRUE(waitUntil([&] { return done.size() == 3; }));
  EXPECT_EQ(done[1].session, QByteArray("P2"));
  EXPECT_EQ(done[2].session, QByteArray("P1"));

  // Ending a paused worker neither hangs nor leaves a connection behind.
  ASSERT_TRUE(worker->Pause_Acct());
  worker.reset();
  EXPECT_EQ(otherAttachments(), 0);
  EXPECT_TRUE(reported(QStringLiteral("Thread paused")));
  EXPECT_TRUE(reported(QStringLiteral("Thread unpaused")));
}

}  // namespace
}  // namespace zento::radius

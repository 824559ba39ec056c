// The batch queue both background writers run on: batches of the oldest items, what goes
// back to the front and in which order, what the commit sees, and the savepoint of each
// item inside the batch's transaction.
#include "database/tests/fb_test_support.h"

#include "database/batch_queue.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace zento;
using zento::test::text;

namespace {

struct Item {
  int number = 0;
  int tries = 0;
};

std::vector<int> numbersOf(const std::vector<Item>& items) {
  std::vector<int> numbers;
  for (const Item& item : items) numbers.push_back(item.number);
  return numbers;
}

// A queue of items 1..count and the order in which a writer met them.
class BatchQueueTest : public ::testing::Test {
 protected:
  void fill(int from, int to) {
    for (int n = from; n <= to; ++n) queue.Add(Item{n, 0});
  }
  // One batch in which item `n` gets `steps[n]` (Done when not listed); the commit sees
  // the items done and says `commits`.
  TBatch_End batch(const std::map<int, TBatch_Step>& steps, size_t most = Batch_Size, bool commits = true) {
    return queue.Run_Batch(
        most,
        [&](Item& item) {
          ++item.tries;
          met.push_back(item);
          const auto step = steps.find(item.number);
          return step == steps.end() ? TBatch_Step::Done : step->second;
        },
        [&](const std::vector<Item*>& done) {
          ++commits_asked;
          committed.clear();
          for (const Item* item : done) committed.push_back(item->number);
          return commits;
        },
        [] { return false; });
  }
  // Everything still queued, in order, taken out.
  std::vector<Item> rest() {
    std::vector<Item> left;
    queue.Run_Batch(TBatchQueue<Item>::All, [&](Item& item) {
      left.push_back(item);
      return TBatch_Step::Done;
    });
    return left;
  }

  TBatchQueue<Item> queue;
  std::vector<Item> met;
  std::vector<int> committed;
  int commits_asked = 0;
};

TEST_F(BatchQueueTest, BatchesTakeTheOldestElevenAtMost) {
  fill(1, 25);
  EXPECT_EQ(queue.Count(), 25);
  std::vector<size_t> sizes;
  for (;;) {
    met.clear();
    if (batch({}) == TBatch_End::Empty) break;
    sizes.push_back(met.size());
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{11, 11, 3}));
  EXPECT_EQ(queue.Count(), 0);
  fill(1, 40);
  EXPECT_EQ(batch({}, TBatchQueue<Item>::All), TBatch_End::Complete);
  EXPECT_EQ(met.size(), 40u);
}

// What the steps say decides what commits, what goes back to the front (ahead of the
// newer items 12..14) and in which order: the second item fails and is given up, the
// fourth meets what the case names.
TEST_F(BatchQueueTest, WhatCommitsWhatGoesBackToTheFrontAndHowTheBatchEnds) {
  const std::vector<int> all_but_2 = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  struct Case {
    const char* what;
    TBatch_Step fourth;
    bool commits;
    TBatch_End end;
    std::vector<int> committed;  // empty: no commit asked
    std::vector<int> left;       // the queue afterwards
  } cases[] = {
      {"done", TBatch_Step::Done, true, TBatch_End::Complete, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {12, 13, 14}},
      {"given up", TBatch_Step::Dropped, true, TBatch_End::Complete, {1, 3, 5, 6, 7, 8, 9, 10, 11}, {12, 13, 14}},
      {"to be tried again", TBatch_Step::Try_Again, true, TBatch_End::Try_Again, {1, 3},
       {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      // Nothing of the batch is stored: all of it but what was given up runs again.
      {"connection lost", TBatch_Step::Connection_Lost, true, TBatch_End::Connection_Lost, {}, all_but_2},
      {"connection lost, given up", TBatch_Step::Connection_Lost_Dropped, true, TBatch_End::Connection_Lost, {},
       {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"all done, the commit fails", TBatch_Step::Done, false, TBatch_End::Connection_Lost,
       {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}, all_but_2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    met.clear();
    committed.clear();
    commits_asked = 0;
    fill(1, 11);
    EXPECT_EQ(batch({{2, TBatch_Step::Dropped}, {4, c.fourth}}, Batch_Size, c.commits), c.end);
    EXPECT_EQ(commits_asked, c.committed.empty() ? 0 : 1);
    EXPECT_EQ(committed, c.committed);
    fill(12, 14);
    const std::vector<Item> left = rest();
    EXPECT_EQ(numbersOf(left), c.left);
    // What went back keeps what the step changed in it (its count of tries).
    for (const Item& item : left) {
      const bool was_met = std::any_of(met.begin(), met.end(), [&](const Item& m) { return m.number == item.number; });
      EXPECT_EQ(item.tries, was_met ? 1 : 0) << item.number;
    }
  }
}

// A backlog runs as batches of eleven that share one commit: each batch's end is heard
// before the commit, the failing item alone is left out, and a connection lost in the
// second batch stores nothing of the first either: all of it goes back in its order.
TEST_F(BatchQueueTest, ACommitGroupRunsBatchesOfElevenAndCommitsThemOnce) {
  struct Case {
    const char* what;
    size_t batches;
    TBatch_Step fifteenth;
    TBatch_End end;
    std::vector<size_t> batch_ends;
    size_t committed;  // items the one commit saw; 0: no commit asked
    size_t left;       // items queued afterwards
  } cases[] = {
      {"whole backlog", 64, TBatch_Step::Done, TBatch_End::Complete, {11, 11, 3}, 24, 0},
      {"two batches at most", 2, TBatch_Step::Done, TBatch_End::Complete, {11, 11}, 21, 3},
      {"connection lost in the second batch", 64, TBatch_Step::Connection_Lost, TBatch_End::Connection_Lost, {11}, 0,
       24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    committed.clear();
    commits_asked = 0;
    fill(1, 25);
    std::vector<size_t> batch_ends;
    const TBatch_End end = queue.Run_Commit_Group(
        c.batches,
        [&](Item& item) {
          if (item.number == 6) return TBatch_Step::Dropped;
          return item.number == 15 ? c.fifteenth : TBatch_Step::Done;
        },
        [&](size_t items) { batch_ends.push_back(items); },
        [&](const std::vector<Item*>& done) {
          ++commits_asked;
          for (const Item* item : done) committed.push_back(item->number);
          return true;
        },
        [] { return false; });
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(batch_ends, c.batch_ends);
    EXPECT_EQ(commits_asked, c.committed > 0 ? 1 : 0);
    EXPECT_EQ(committed.size(), c.committed);
    EXPECT_EQ(std::count(committed.begin(), committed.end(), 6), 0);
    EXPECT_TRUE(std::is_sorted(committed.begin(), committed.end()));
    const std::vector<Item> left = rest();
    ASSERT_EQ(left.size(), c.left);
    if (!left.empty()) {
      EXPECT_EQ(left.back().number, 25);
    }
  }
}

// Items queued while a commit group runs join it (the callers answered by the last
// commit send their next ones now), up to the group's limit; a single batch takes only
// what was queued when it began.
TEST_F(BatchQueueTest, ItemsQueuedWhileACommitGroupRunsShareItsCommit) {
  struct Case {
    const char* what;
    size_t batches;
    std::vector<int> committed;
    std::vector<int> left;
  } cases[] = {
      {"a group takes the newcomers", 64, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
      {"a group of one batch does not", 1, {1, 2, 3}, {4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill(1, 3);
    int commits = 0;
    std::vector<int> stored;
    queue.Run_Commit_Group(
        c.batches,
        [&](Item& item) {
          if (item.number == 2) fill(4, 8);
          return TBatch_Step::Done;
        },
        [](size_t) {},
        [&](const std::vector<Item*>& done) {
          ++commits;
          for (const Item* item : done) stored.push_back(item->number);
          return true;
        },
        [] { return false; });
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(stored, c.committed);
    EXPECT_EQ(numbersOf(rest()), c.left);
  }
}

TEST_F(BatchQueueTest, AnInterruptionHoldsTheBatchBeforeTheNextItem) {
  fill(1, 11);
  int asked = 0;
  const TBatch_End end = queue.Run_Batch(
      Batch_Size,
      [&](Item& item) {
        met.push_back(item);
        return TBatch_Step::Done;
      },
      [&] { return ++asked > 3; });
  EXPECT_EQ(end, TBatch_End::Interrupted);
  EXPECT_EQ(numbersOf(met), (std::vector<int>{1, 2, 3}));
  const std::vector<Item> left = rest();
  EXPECT_EQ(numbersOf(left), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(left.front().tries, 0);
}

TEST_F(BatchQueueTest, AWaitEndsWithAnItemOrAChangeOfState) {
  bool stop = false;
  EXPECT_FALSE(queue.Wait_For(20, [&](bool has_items) { return stop || has_items; }));
  queue.Add(Item{1, 0});
  EXPECT_TRUE(queue.Wait_For(20, [&](bool has_items) { return stop || has_items; }));
  queue.Update([&] { stop = true; });
  EXPECT_TRUE(queue.With_Lock([&] { return stop; }));
  EXPECT_EQ(queue.Clear(), 1u);
  EXPECT_EQ(queue.Count(), 0);
}

class SavepointTest : public test::FbDatabaseTest {
 protected:
  void SetUp() override {
    openDatabase({QStringLiteral("create table T (N integer not null check (N < 100))")});
  }
  TSavepoint_Result insert(FbTransaction& transaction, int n, FbError& error) {
    return Run_In_Savepoint(
        transaction,
        [&](FbError& why) {
          FbStatement statement(attachment);
          if (statement.prepare(transaction, QStringLiteral("insert into T (N) values (?)")) &&
              statement.execute(transaction, {n}))
            return true;
          why = statement.lastError();
          return false;
        },
        error);
  }
  int rows() { return firstRow(QStringLiteral("select count(*) from T")).value(0).toInt(); }
  int sum() { return firstRow(QStringLiteral("select coalesce(sum(N), 0) from T")).value(0).toInt(); }
};

TEST_F(SavepointTest, AFailingItemIsUndoneAloneAndTheBatchCommitsOnce) {
  FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait());
  FbError error;
  ASSERT_EQ(insert(transaction, 1, error), TSavepoint_Result::Done) << text(error);
  EXPECT_TRUE(transaction.isActive());
  EXPECT_EQ(insert(transaction, 500, error), TSavepoint_Result::Undone);
  EXPECT_TRUE(error.hasCode(fb_code::Check_Constraint)) << text(error);
  ASSERT_EQ(insert(transaction, 2, error), TSavepoint_Result::Done) << text(error);
  EXPECT_EQ(rows(), 0);  // nothing is seen before the commit
  ASSERT_TRUE(Commit_Batch(transaction, error)) << text(error);
  EXPECT_FALSE(transaction.isActive());
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(sum(), 3);
  // A batch that is rolled back stores none of its items.
  ASSERT_EQ(insert(transaction, 7, error), TSavepoint_Result::Done) << text(error);
  ASSERT_TRUE(transaction.rollback());
  EXPECT_EQ(sum(), 3);
  // A batch that never started has nothing to commit.
  EXPECT_TRUE(Commit_Batch(transaction, error));
}

TEST_F(SavepointTest, OnlyAPlainIdentifierNamesASavepoint) {
  FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait());
  EXPECT_FALSE(transaction.savepoint("S1")) << "no active transaction";
  ASSERT_TRUE(transaction.start());
  for (const char* bad : {"", "1S", "S1; delete from T", "S 1", "S\"1"}) EXPECT_FALSE(transaction.savepoint(bad)) << bad;
  ASSERT_TRUE(transaction.savepoint("S_1")) << text(transaction.lastError());
  ASSERT_TRUE(transaction.rollbackToSavepoint("S_1")) << text(transaction.lastError());
  EXPECT_FALSE(transaction.releaseSavepoint("NOT_MADE"));
  EXPECT_TRUE(transaction.commit());
}

}  // namespace

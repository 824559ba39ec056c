// The batch queue both background writers run on: batches of the oldest items, what goes
// back to the front and in which order, and the transaction of each item.
#include "database/tests/fb_test_support.h"

#include "database/batch_queue.h"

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
  // One batch in which item `n` gets `steps[n]` (Done when not listed).
  TBatch_End batch(const std::map<int, TBatch_Step>& steps, size_t most = Batch_Size) {
    return queue.Run_Batch(most, [&](Item& item) {
      ++item.tries;
      met.push_back(item);
      const auto step = steps.find(item.number);
      return step == steps.end() ? TBatch_Step::Done : step->second;
    });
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

// What a step says decides what goes back to the front, ahead of the newer items 12..14,
// and in which order.
TEST_F(BatchQueueTest, WhatGoesBackToTheFrontAndHowTheBatchEnds) {
  struct Case {
    const char* what;
    TBatch_Step fourth;
    TBatch_End end;
    std::vector<int> left;  // the queue afterwards
  } cases[] = {
      {"done", TBatch_Step::Done, TBatch_End::Complete, {12, 13, 14}},
      {"given up", TBatch_Step::Dropped, TBatch_End::Complete, {12, 13, 14}},
      {"to be tried again", TBatch_Step::Try_Again, TBatch_End::Try_Again, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"connection lost", TBatch_Step::Connection_Lost, TBatch_End::Connection_Lost,
       {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"connection lost, given up", TBatch_Step::Connection_Lost_Dropped, TBatch_End::Connection_Lost,
       {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    met.clear();
    fill(1, 11);
    EXPECT_EQ(batch({{4, c.fourth}}), c.end);
    fill(12, 14);
    const std::vector<Item> left = rest();
    EXPECT_EQ(numbersOf(left), c.left);
    // What went back keeps what the step changed in it (its count of tries).
    if (!left.empty() && left.front().number == 4) {
      EXPECT_EQ(left.front().tries, 1);
    }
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

class OwnTransactionTest : public test::FbDatabaseTest {
 protected:
  void SetUp() override {
    openDatabase({QStringLiteral("create table T (N integer not null check (N < 100))")});
  }
  bool insert(FbTransaction& transaction, int n, FbError& error) {
    return Run_In_Own_Transaction(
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
};

TEST_F(OwnTransactionTest, EachRunCommitsOrRollsBackByItself) {
  FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait());
  FbError error;
  ASSERT_TRUE(insert(transaction, 1, error)) << text(error);
  EXPECT_FALSE(error.isSet());
  EXPECT_FALSE(transaction.isActive());
  // A failing run leaves the earlier one committed, its own work undone, and says why.
  EXPECT_FALSE(insert(transaction, 500, error));
  EXPECT_TRUE(error.hasCode(fb_code::Check_Constraint)) << text(error);
  EXPECT_FALSE(transaction.isActive());
  EXPECT_EQ(rows(), 1);
  ASSERT_TRUE(insert(transaction, 2, error)) << text(error);
  EXPECT_EQ(rows(), 2);
}

}  // namespace

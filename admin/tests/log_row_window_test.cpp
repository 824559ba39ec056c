// The event log's window of rows over a fake log of AAs 1..N: pages down and up, the
// jumps to either end, never more rows than the window, and the highest AA seen.

#include <gtest/gtest.h>

#include <algorithm>

#include "admin/log_row_window.h"

namespace zento {
namespace {

// The log of AAs 1..count (a filter's rows); the reads are counted.
TLog_Row Row_Of(int32_t aa) {
  TLog_Row row;
  row.AA = aa;
  return row;
}

struct Fake_Log {
  int32_t count = 0;
  int reads = 0;
  QList<TLog_Row> older(int32_t before, int limit) {
    ++reads;
    QList<TLog_Row> rows;
    for (int32_t aa = before > 0 ? before - 1 : count; aa >= 1 && rows.size() < limit; --aa) rows << Row_Of(aa);
    return rows;
  }
  QList<TLog_Row> newer(int32_t after, int limit) {
    ++reads;
    QList<TLog_Row> rows;
    for (int32_t aa = after + 1; aa <= count && rows.size() < limit; ++aa) rows << Row_Of(aa);
    return rows;
  }
};

TLog_Row_Window Window_Over(Fake_Log& log) {
  return TLog_Row_Window([&log](int32_t aa, int limit) { return log.older(aa, limit); },
                         [&log](int32_t aa, int limit) { return log.newer(aa, limit); }, 250, 500);
}

bool Newest_First(const QList<TLog_Row>& rows) {
  return std::is_sorted(rows.begin(), rows.end(), [](const TLog_Row& a, const TLog_Row& b) { return a.AA > b.AA; });
}

TEST(LogRowWindowTest, PagesDownAndUpHoldAtMostTheWindow) {
  Fake_Log log{1000000};
  TLog_Row_Window window = Window_Over(log);
  window.Open();
  ASSERT_EQ(window.Rows().size(), 250);
  EXPECT_EQ(window.Rows().first().AA, 1000000);
  EXPECT_TRUE(window.At_Newest());
  EXPECT_FALSE(window.At_Oldest());
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(window.Extend_Older(), 250);
    ASSERT_LE(window.Rows().size(), 500);
  }
  EXPECT_TRUE(Newest_First(window.Rows()));
  EXPECT_EQ(window.Rows().last().AA, 1000000 - 1001 * 250 + 1);
  EXPECT_FALSE(window.At_Newest());
  // Back up one page: the newer page comes in front, the oldest goes.
  const int32_t first = window.Rows().first().AA;
  EXPECT_EQ(window.Extend_Newer(), 250);
  EXPECT_EQ(window.Rows().first().AA, first + 250);
  EXPECT_EQ(window.Rows().size(), 500);
  EXPECT_TRUE(Newest_First(window.Rows()));
  // Ctrl+End and Ctrl+Home: one read each.
  const int reads = log.reads;
  window.Jump_Oldest();
  EXPECT_EQ(log.reads, reads + 1);
  EXPECT_EQ(window.Rows().last().AA, 1);
  EXPECT_TRUE(window.At_Oldest());
  EXPECT_EQ(window.Extend_Older(), 0);
  EXPECT_TRUE(Newest_First(window.Rows()));
  window.Open();
  EXPECT_EQ(window.Rows().first().AA, 1000000);
  EXPECT_EQ(window.Max_AA_Seen(), 1000000);
}

TEST(LogRowWindowTest, AShortLogAndEventsLoggedAfterTheOpen) {
  Fake_Log log{300};
  TLog_Row_Window window = Window_Over(log);
  window.Open();
  EXPECT_EQ(window.Rows().size(), 250);
  EXPECT_EQ(window.Extend_Older(), 50);
  EXPECT_TRUE(window.At_Oldest());
  EXPECT_EQ(window.Rows().size(), 300);
  EXPECT_EQ(window.Extend_Newer(), 0);  // still at the newest
  // Logged after the open: not seen until the view reads it, so a delete spares it.
  log.count = 310;
  EXPECT_EQ(window.Max_AA_Seen(), 300);
  window.Open();
  EXPECT_EQ(window.Max_AA_Seen(), 310);

  Fake_Log empty;
  TLog_Row_Window none = Window_Over(empty);
  none.Open();
  EXPECT_TRUE(none.Rows().isEmpty());
  EXPECT_TRUE(none.At_Oldest() && none.At_Newest());
  EXPECT_EQ(none.Max_AA_Seen(), 0);
}

}  // namespace
}  // namespace zento

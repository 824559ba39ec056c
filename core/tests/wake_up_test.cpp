#include <gtest/gtest.h>

#include <algorithm>

#include "core/rooms/global_lists.h"
#include "core/tests/room_fixture.h"
#include "core/notices/wake_up.h"
#include "platform/date_time.h"

namespace zento {
namespace {

int Wake_Order_Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// cmp is a strict weak order over the items: irreflexive, antisymmetric, and both
// "before" and "equivalent" are transitive (which std::sort relies on).
template <class T, class Compare>
void Expect_Strict_Weak_Order(const std::vector<T>& items, Compare cmp) {
  const size_t n = items.size();
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(cmp(items[i], items[i]), 0) << i;
    for (size_t j = 0; j < n; ++j) {
      EXPECT_EQ(Wake_Order_Sign(cmp(items[i], items[j])), -Wake_Order_Sign(cmp(items[j], items[i]))) << i << "," << j;
      for (size_t k = 0; k < n; ++k) {
        const int ij = Wake_Order_Sign(cmp(items[i], items[j]));
        const int jk = Wake_Order_Sign(cmp(items[j], items[k]));
        if (ij == jk) {
          EXPECT_EQ(Wake_Order_Sign(cmp(items[i], items[k])), ij) << i << "," << j << "," << k;
        }
      }
    }
  }
}

TEST(WakeTimes, OrderIsStrictWeakForEveryTimeOfNow) {
  const std::vector<TDateTime> times{
      Encode_Time(0, 0, 0),        Encode_Time(5, 59, 0),  Encode_Time(6, 0, 0),
      Encode_Time(11, 59, 59),     Encode_Time(12, 0, 0),  Encode_Time(12, 0, 0, 1),
      Encode_Time(18, 30, 0),      Encode_Time(23, 59, 59, 999),
      45000 + Encode_Time(6, 0, 0),  // a date in front changes nothing
  };
  for (TDateTime now : times) {
    SCOPED_TRACE(now);
    Expect_Strict_Weak_Order(times, [now](TDateTime a, TDateTime b) {
      return Compare_Wake_Times(a, b, now);
    });
  }
}

TEST(WakeTimes, TimesStillToComeGoFirstThenThePassedOnesEarlierFirst) {
  const TDateTime now = Encode_Time(12, 0, 0);
  std::vector<TDateTime> times{Encode_Time(6, 0, 0),  Encode_Time(23, 0, 0), Encode_Time(12, 0, 0),
                               Encode_Time(0, 30, 0), Encode_Time(13, 0, 0), Encode_Time(11, 0, 0)};
  std::sort(times.begin(), times.end(),
            [now](TDateTime a, TDateTime b) { return Compare_Wake_Times(a, b, now) < 0; });
  const std::vector<TDateTime> want{Encode_Time(12, 0, 0), Encode_Time(13, 0, 0), Encode_Time(23, 0, 0),
                                    Encode_Time(0, 30, 0), Encode_Time(6, 0, 0),  Encode_Time(11, 0, 0)};
  EXPECT_EQ(times, want);
  // both before now: the earlier first, whichever is asked first
  EXPECT_EQ(Compare_Wake_Times(Encode_Time(6, 0, 0), Encode_Time(11, 0, 0), now), -1);
  EXPECT_EQ(Compare_Wake_Times(Encode_Time(11, 0, 0), Encode_Time(6, 0, 0), now), 1);
}

class WakeUps : public RoomListsFixture {
 protected:
  TWake_Up_Rec* Add_Call(bool daily, TDateTime when) {
    TWake_Up_Rec* call = New_Wake_Up_Rec();
    call->DAILY = daily;
    call->HMERA_ORA = when;
    Wake_Up_List.append(call);
    return call;
  }
  const TDateTime today = Encode_Date(2024, 3, 10);
  const TDateTime now = today + Encode_Time(12, 0, 0);
};

TEST_F(WakeUps, ListRunsOverdueThenTodayByTimeThenLaterDaysByDateAndTime) {
  TWake_Up_Rec* later_day = Add_Call(false, today + 2 + Encode_Time(5, 0, 0));
  TWake_Up_Rec* tomorrow_late = Add_Call(false, today + 1 + Encode_Time(22, 0, 0));
  TWake_Up_Rec* tomorrow_early = Add_Call(false, today + 1 + Encode_Time(6, 0, 0));
  TWake_Up_Rec* today_passed = Add_Call(false, today + Encode_Time(9, 0, 0));
  TWake_Up_Rec* daily_passed = Add_Call(true, 40000 + Encode_Time(7, 0, 0));
  TWake_Up_Rec* today_to_come = Add_Call(false, today + Encode_Time(14, 0, 0));
  TWake_Up_Rec* daily_to_come = Add_Call(true, 40000 + Encode_Time(13, 0, 0));
  TWake_Up_Rec* overdue = Add_Call(false, today - 1 + Encode_Time(20, 0, 0));

  Expect_Strict_Weak_Order(std::vector<TWake_Up_Rec*>(Wake_Up_List.begin(), Wake_Up_List.end()),
                           [this](const TWake_Up_Rec* a, const TWake_Up_Rec* b) {
                             return Compare_Wake_Ups(a, b, now);
                           });
  Sort_Wake_Up_List(now);
  EXPECT_EQ(Wake_Up_List, (QList<TWake_Up_Rec*>{overdue, daily_to_come, today_to_come, daily_passed,
                                                today_passed, tomorrow_early, tomorrow_late,
                                                later_day}));
}

TEST_F(WakeUps, DailyCallAtSixSeenAtElevenIsSevenHoursAway) {
  TWake_Up_Rec* call = Add_Call(true, Encode_Time(6, 0, 0));
  Recompute_Wake_Ups_Left(today + Encode_Time(23, 0, 0));
  EXPECT_EQ(call->HOURS_LEFT, 7);
  EXPECT_EQ(call->SECS_LEFT, 0);

  Recompute_Wake_Ups_Left(today + Encode_Time(5, 59, 59, 600));  // rounds to 06:00:00
  EXPECT_EQ(call->HOURS_LEFT, 0);
  EXPECT_EQ(call->SECS_LEFT, 0);
  Recompute_Wake_Ups_Left(today + Encode_Time(6, 0, 0, 1));  // just missed: tomorrow
  EXPECT_EQ(call->HOURS_LEFT, 24);
  EXPECT_EQ(call->SECS_LEFT, 0);
}

// Each call counts from the one before it; a daily call whose time has passed rings
// tomorrow, and a one-off call of tomorrow after it counts from that ring.
TEST_F(WakeUps, EachCallCountsFromTheCallBeforeIt) {
  TWake_Up_Rec* overdue = Add_Call(false, today - 1 + Encode_Time(20, 0, 0));
  overdue->HOURS_LEFT = -5;
  overdue->SECS_LEFT = -6;
  TWake_Up_Rec* daily13 = Add_Call(true, Encode_Time(13, 0, 0));
  TWake_Up_Rec* once = Add_Call(false, today + Encode_Time(14, 30, 15));
  TWake_Up_Rec* daily7 = Add_Call(true, Encode_Time(7, 0, 0));
  TWake_Up_Rec* tomorrow = Add_Call(false, today + 1 + Encode_Time(8, 0, 0));

  Sort_Wake_Up_List(now);
  ASSERT_EQ(Wake_Up_List, (QList<TWake_Up_Rec*>{overdue, daily13, once, daily7, tomorrow}));
  EXPECT_EQ(overdue->HOURS_LEFT, -5);  // before the reference time: left as it was
  EXPECT_EQ(overdue->SECS_LEFT, -6);
  EXPECT_EQ(daily13->HOURS_LEFT, 1);
  EXPECT_EQ(daily13->SECS_LEFT, 0);
  EXPECT_EQ(once->HOURS_LEFT, 1);
  EXPECT_EQ(once->SECS_LEFT, 30 * 60 + 15);
  EXPECT_EQ(daily7->HOURS_LEFT, 16);  // 14:30:15 -> 07:00 tomorrow
  EXPECT_EQ(daily7->SECS_LEFT, 29 * 60 + 45);
  EXPECT_EQ(tomorrow->HOURS_LEFT, 1);
  EXPECT_EQ(tomorrow->SECS_LEFT, 0);
}

}  // namespace
}  // namespace zento

#include <gtest/gtest.h>

#include "core/routines/date_routines.h"

namespace zento {
namespace {

struct Ymd {
  int y, m, d;
};

TDateTime day(Ymd v) { return Encode_Date(v.y, v.m, v.d); }

TEST(DateRoutines, DaysInMonthAndSeconds) {
  EXPECT_EQ(Days_In_Month(2024, 2), 29);
  EXPECT_EQ(Days_In_Month(2023, 2), 28);
  EXPECT_EQ(Days_In_Month(1900, 2), 28);
  EXPECT_EQ(Days_In_Month(2024, 4), 30);
  EXPECT_EQ(Days_In_Month(2024, 12), 31);
  EXPECT_EQ(Days_In_Month(2024, 0), 0);
  EXPECT_EQ(Days_In_Month(2024, 13), 0);
  EXPECT_EQ(Time_To_Seconds(Encode_Date_Time(2024, 3, 5, 9, 5, 7, 999)), 9 * 3600 + 5 * 60 + 7);
  EXPECT_EQ(Time_To_Seconds(-1.25), 6 * 3600);
}

TEST(DateRoutines, AddWithThirtyDayMonths) {
  const struct {
    int years, months, days;
    Ymd from, to;
  } cases[] = {
      {0, 0, 20, {2024, 1, 20}, {2024, 2, 10}},
      {0, 0, 40, {2024, 1, 20}, {2024, 2, 29}},  // 30 February in a leap year
      {0, 0, 40, {2023, 1, 20}, {2023, 2, 28}},
      {0, 13, 0, {2023, 11, 15}, {2024, 12, 15}},
      {0, 0, 11, {2024, 1, 20}, {2024, 2, 1}},   // day 31 carries into the next month
      {0, 0, 40, {2024, 2, 20}, {2024, 3, 30}},
      {0, 1, 0, {2024, 1, 31}, {2024, 3, 1}},
      {1, 0, 0, {2024, 2, 29}, {2025, 2, 28}},
      {0, 0, 365, {2024, 12, 25}, {2025, 12, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.years << "/" << c.months << "/" << c.days << " from "
                                    << c.from.y << "-" << c.from.m << "-" << c.from.d);
    EXPECT_EQ(Add_Years_Months_Days(c.years, c.months, c.days, day(c.from) + 0.5), day(c.to));
  }
}

TEST(DateRoutines, SubtractWithThirtyDayMonths) {
  const struct {
    int years, months, days;
    Ymd from, to;
  } cases[] = {
      {0, 0, 5, {2024, 3, 20}, {2024, 3, 15}},
      {0, 0, 5, {2024, 3, 5}, {2024, 2, 29}},    // borrowed month: day 30 of February
      {0, 0, 5, {2023, 3, 5}, {2023, 2, 28}},
      {0, 1, 0, {2024, 1, 15}, {2023, 12, 15}},
      {1, 2, 3, {2024, 5, 10}, {2023, 3, 7}},
      {0, 0, 1, {2024, 5, 1}, {2024, 4, 30}},
      {0, 0, 0, {2024, 5, 31}, {2024, 5, 31}},
      {0, 1, 0, {2024, 5, 31}, {2024, 5, 1}},    // 31 April becomes 1 May
      {0, 0, 40, {2024, 1, 20}, {2023, 12, 10}}, // month 0 is December of the year before
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.years << "/" << c.months << "/" << c.days << " from "
                                    << c.from.y << "-" << c.from.m << "-" << c.from.d);
    EXPECT_EQ(Sub_Years_Months_Days(c.years, c.months, c.days, day(c.from)), day(c.to));
  }
  // Before the year 1 there is no date.
  EXPECT_EQ(Sub_Years_Months_Days(2024, 0, 0, day({2024, 3, 5})), No_Date);
  EXPECT_EQ(Sub_Years_Months_Days(3000, 0, 0, day({2024, 3, 5})), No_Date);
  EXPECT_EQ(Sub_Years_Months_Days(0, 3, 0, day({1, 2, 5})), No_Date);
  EXPECT_EQ(Sub_Years_Months_Days(0, 0, 40, day({1, 1, 5})), No_Date);
}

TEST(DateRoutines, DifferenceInYearsMonthsDays) {
  const struct {
    Ymd start, end;
    int years, months, days;
  } cases[] = {
      {{2024, 1, 1}, {2024, 1, 31}, 0, 1, 0},
      {{2024, 1, 1}, {2024, 1, 30}, 0, 0, 29},
      {{2024, 1, 20}, {2024, 3, 5}, 0, 1, 15},
      {{2023, 11, 15}, {2024, 12, 15}, 1, 1, 0},
      {{2023, 3, 31}, {2024, 3, 1}, 0, 11, 0},
      {{2024, 3, 5}, {2024, 3, 5}, 0, 0, 0},
      {{2024, 3, 6}, {2024, 3, 5}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const YearsMonthsDays diff = Date_Diff_YMD(day(c.start) + 0.9, day(c.end) + 0.1);
    EXPECT_EQ(diff.years, c.years);
    EXPECT_EQ(diff.months, c.months);
    EXPECT_EQ(diff.days, c.days);
  }
}

TEST(DateRoutines, TicksAcrossTheWrap) {
  EXPECT_EQ(Tick_Diff(5, 4294967290u), 11u);
  EXPECT_EQ(Tick_Diff(1000, 400), 600u);
  EXPECT_EQ(Tick_Diff(400, 400), 0u);
  Set_Test_Tick_Count(20);
  EXPECT_EQ(Ticks_Since(4294967295u), 21u);
  Reset_Test_Clock();
}

}  // namespace
}  // namespace zento

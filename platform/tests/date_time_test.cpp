#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/date_time.h"

namespace zento {
namespace {

struct DateCase {
  int year, month, day;
  double value;
};

TEST(DateTime, EncodesAndDecodesDays) {
  const DateCase cases[] = {
      {1899, 12, 30, 0},     {1899, 12, 29, -1},        {1900, 1, 1, 2},
      {2000, 2, 29, 36585},  {2024, 3, 5, 45356},       {1, 1, 1, -693593},
      {9999, 12, 31, 2958465},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_EQ(Encode_Date(c.year, c.month, c.day), c.value);
    int y, m, d;
    ASSERT_TRUE(Decode_Date(c.value, y, m, d));
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
  }
}

TEST(DateTime, RefusesWhatIsNoDateOrTime) {
  const int bad_dates[][3] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {0, 1, 1}, {10000, 1, 1}};
  for (const auto& b : bad_dates) {
    TDateTime out = 123;
    EXPECT_FALSE(Try_Encode_Date(b[0], b[1], b[2], out));
    EXPECT_EQ(out, 123);
    EXPECT_EQ(Encode_Date(b[0], b[1], b[2]), No_Date);
  }
  TDateTime out = 0;
  EXPECT_FALSE(Try_Encode_Time(24, 0, 0, 0, out));
  EXPECT_FALSE(Try_Encode_Time(0, 60, 0, 0, out));
  EXPECT_FALSE(Try_Encode_Time(0, 0, 0, 1000, out));
  EXPECT_EQ(Encode_Date_Time(2023, 2, 29, 10, 0, 0), No_Date);

  for (double v : {std::nan(""), std::numeric_limits<double>::infinity(), 1e10, -693594.0}) {
    int y = 7, m = 7, d = 7;
    EXPECT_FALSE(Decode_Date(v, y, m, d)) << v;
    EXPECT_EQ(y + m + d, 0);
    EXPECT_FALSE(To_QDate(v).isValid());
    EXPECT_EQ(Day_Of_Week(v), 0);
  }
}

TEST(DateTime, TimeOfDayIsTheFraction) {
  EXPECT_EQ(Encode_Time(12, 0, 0), 0.5);
  EXPECT_EQ(Encode_Time(6, 0, 0), 0.25);
  int h, n, s, ms;
  ASSERT_TRUE(Decode_Time(Encode_Date_Time(2024, 3, 5, 23, 59, 59, 999), h, n, s, ms));
  EXPECT_EQ(h, 23);
  EXPECT_EQ(n, 59);
  EXPECT_EQ(s, 59);
  EXPECT_EQ(ms, 999);
  // Binary noise just below midnight rounds to the next day, in every routine alike.
  const TDateTime almost = 45356.0 + (MSecs_Per_Day - 0.2) / MSecs_Per_Day;
  int y, m, d;
  ASSERT_TRUE(Decode_Date_Time(almost, y, m, d, h, n, s, ms));
  EXPECT_EQ(d, 6);
  EXPECT_EQ(h + n + s + ms, 0);
  EXPECT_EQ(Date_Of(almost), 45357);
  EXPECT_EQ(Time_Of(almost), 0);
}

TEST(DateTime, DaysBeforeTheEpochKeepTheirTimeOfDay) {
  // -1.25 is 29 December 1899 06:00: the whole part is the day, the fraction adds time.
  EXPECT_EQ(Encode_Date_Time(1899, 12, 29, 6, 0, 0), -1.25);
  EXPECT_EQ(Combine_Date_Time(-1, 0.25), -1.25);
  EXPECT_EQ(Combine_Date_Time(45356, 0.25), 45356.25);
  EXPECT_EQ(Date_Of(-1.25), -1);
  EXPECT_EQ(Time_Of(-1.25), 0.25);
  int y, m, d, h, n, s, ms;
  ASSERT_TRUE(Decode_Date_Time(-1.25, y, m, d, h, n, s, ms));
  EXPECT_EQ(d, 29);
  EXPECT_EQ(h, 6);
  // Between -1 and 0 the day is still 30 December.
  ASSERT_TRUE(Decode_Date_Time(-0.5, y, m, d, h, n, s, ms));
  EXPECT_EQ(d, 30);
  EXPECT_EQ(h, 12);
}

TEST(DateTime, WeekDaysAndLeapYears) {
  EXPECT_EQ(Day_Of_Week(Encode_Date(2024, 3, 3)), 1);  // Sunday
  EXPECT_EQ(Day_Of_Week(Encode_Date(2024, 3, 5) + 0.9), 3);
  EXPECT_EQ(Day_Of_Week(Encode_Date(2024, 3, 9)), 7);
  EXPECT_FALSE(Is_Leap_Year(1900));
  EXPECT_TRUE(Is_Leap_Year(2000));
  EXPECT_TRUE(Is_Leap_Year(2024));
  EXPECT_FALSE(Is_Leap_Year(2023));
}

TEST(DateTime, ConvertsToAndFromQt) {
  const TDateTime v = Encode_Date_Time(2024, 3, 5, 9, 5, 7, 250);
  const QDateTime qt(QDate(2024, 3, 5), QTime(9, 5, 7, 250), Qt::LocalTime);
  EXPECT_EQ(To_QDateTime(v), qt);
  EXPECT_EQ(To_QDate(v), QDate(2024, 3, 5));
  EXPECT_EQ(To_QTime(v), QTime(9, 5, 7, 250));
  EXPECT_NEAR(From_QDateTime(qt), v, 1e-9);
  EXPECT_EQ(From_QDate(QDate(2024, 3, 5)), 45356);
  EXPECT_EQ(From_QTime(QTime(12, 0)), 0.5);
  // A time given in UTC is read as the local time it stands for.
  EXPECT_NEAR(From_QDateTime(qt.toUTC()), v, 1e-9);
  EXPECT_EQ(From_QDateTime(QDateTime()), No_Date);
  EXPECT_EQ(From_QDate(QDate()), No_Date);
  EXPECT_EQ(From_QDate(QDate(10000, 1, 1)), No_Date);
  EXPECT_EQ(To_QDate(No_Date), QDate(1899, 12, 30));
  EXPECT_EQ(To_QDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::LocalTime));
}

TEST(DateTime, TestClockFixesNowAndTicks) {
  const TDateTime fixed = Encode_Date_Time(2024, 3, 5, 9, 5, 7);
  Set_Test_Now(fixed);
  Set_Test_Tick_Count(4294967290u);
  EXPECT_EQ(Now(), fixed);
  EXPECT_EQ(Date(), 45356);
  EXPECT_EQ(Get_Tick_Count(), 4294967290u);
  Reset_Test_Clock();
  const TDateTime real = From_QDateTime(QDateTime::currentDateTime());
  EXPECT_NEAR(Now(), real, 1.0 / 24);
  EXPECT_NE(Get_Tick_Count(), 4294967290u);
}

}  // namespace
}  // namespace zento

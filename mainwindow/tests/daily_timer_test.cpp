// The daily timer: its interval runs to the next daily time (today or tomorrow), its
// countdown text, and the daily event that runs the job once and waits a whole day.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "mainwindow/daily_timer.h"
#include "mainwindow/daily_timer_logic.h"
#include "platform/date_time.h"
#include "platform/tests/app_fixture.h"

namespace zento {
namespace {

constexpr uint32_t Hour = 3600000;

TEST(DailyTimerLogicTest, TheIntervalRunsToTheNextDailyTimeAndTheCountdownShowsIt) {
  struct Case {
    uint32_t now;
    uint32_t daily;
    uint32_t interval;
    const char* countdown;
  };
  const Case cases[] = {
      {15 * Hour, 10 * Hour, 19 * Hour, "Dirty in 19:00:00"},           // started after it: tomorrow
      {10 * Hour - 500, 10 * Hour, 500, "Dirty in 00:00:00"},           // half a second before
      {10 * Hour, 10 * Hour, 24 * Hour, "Dirty in 00:00:00"},           // at the time: the next one
      {23 * Hour, Hour / 2, Hour + Hour / 2, "Dirty in 01:30:00"},      // over midnight
      {0, 23 * Hour + 59 * 60000 + 59000, 23 * Hour + 59 * 60000 + 59000, "Dirty in 23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    EXPECT_EQ(Daily_Timer_Interval_Ms(c.now, c.daily), c.interval);
    EXPECT_EQ(Daily_Countdown_Text(c.now, c.daily, 0), QString::fromLatin1(c.countdown));
  }
  EXPECT_EQ(Daily_Countdown_Text(15 * Hour, 10 * Hour, 1), QStringLiteral("Μη καθαρά σε 19:00:00"));
  EXPECT_EQ(Daily_Countdown_Text(15 * Hour, 10 * Hour, 2), QStringLiteral("Schmutzig in 19:00:00"));

  EXPECT_EQ(Time_Of_Day_Ms(Encode_Date_Time(2024, 5, 1, 9, 59, 59, 500)), 10 * Hour - 500);
  EXPECT_EQ(Time_Of_Day_Ms(Encode_Date(2024, 5, 1)), 0u);
}

class DailyTimerTest : public CoreAppTest {
 protected:
  void SetUp() override { Reset_Settings(); }
  void TearDown() override {
    Reset_Test_Clock();
    Reset_Settings();
  }
  // The clock at `ms` before the daily time (B_TIME, 10:00 by default).
  static void Clock_Before_Daily_Time(uint32_t ms) {
    Set_Test_Now(Encode_Date(2024, 5, 1) + (static_cast<double>(Settings.B_TIME_Ms) - ms) / MSecs_Per_Day);
  }
};

TEST_F(DailyTimerTest, TheDailyEventRunsTheJobOnceAtTheDailyTimeAndWaitsADay) {
  int runs = 0;
  TDaily_Timer timer([&] { ++runs; });
  EXPECT_FALSE(timer.Running()) << "it starts disabled";
  Clock_Before_Daily_Time(50);
  timer.Start();
  EXPECT_TRUE(timer.Running());
  EXPECT_EQ(timer.Interval(), 50);
  ASSERT_TRUE(processUntil([&] { return runs == 1; }, 5000));
  EXPECT_EQ(timer.Interval(), 24 * 3600000) << "the next one a day later";
  processUntil([] { return false; }, 200);
  EXPECT_EQ(runs, 1);

  // A later call sets the interval again from the clock (B_TIME changed in the settings).
  Settings.B_TIME_Ms = 11 * Hour;
  timer.Set_Daily_Timer();
  EXPECT_EQ(timer.Interval(), static_cast<int>(Hour + 50));
  timer.Stop();
  EXPECT_FALSE(timer.Running());
}

}  // namespace
}  // namespace zento

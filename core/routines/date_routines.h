#pragma once
// Date arithmetic with 30-day months (stays, access periods, report functions) and
// tick differences across the wrap of the 32-bit tick count.

#include <cstdint>

#include "platform/date_time.h"

namespace zento {

// Days of that month, February 29 in leap years; 0 for a month outside 1..12.
int Days_In_Month(int year, int month);

// hours x 3600 + minutes x 60 + seconds of the time of day (milliseconds dropped).
int Time_To_Seconds(TDateTime time);

// The day moved forward: days above 30 carry whole 30-day months (31 gives day 1 of
// the next month), months above 12 whole years; a February day above 28 becomes 29 or
// 28, day 31 of April, June, September and November 30. The time of day is dropped.
TDateTime Add_Years_Months_Days(int years, int months, int days, TDateTime date);

// The day moved back with 30-day months; No_Date when that falls before the year 1.
TDateTime Sub_Years_Months_Days(int years, int months, int days, TDateTime date);

struct YearsMonthsDays {
  int years = 0;
  int months = 0;
  int days = 0;
};

// Years, months and days from the day of `start` to the day of `end`, with 30-day
// months; all 0 when start is not before end.
YearsMonthsDays Date_Diff_YMD(TDateTime start, TDateTime end);

// a - b in unsigned 32-bit arithmetic, right across the wrap.
uint32_t Tick_Diff(uint32_t a, uint32_t b);
// Milliseconds since `tick` by the tick count.
uint32_t Ticks_Since(uint32_t tick);

}  // namespace zento

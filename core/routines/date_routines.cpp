/*
 * Calculates with dates on separate year, month and day numbers, counting 30 days whenever days
 * carry into or borrow from a month. Adding and subtracting can land on a day the month does not
 * have, so both end in finishDate. The tick functions stand apart and rely on unsigned wrap.
 */
#include "core/routines/date_routines.h"

#include <QDate>

namespace zento {
namespace {

// The calendar date after the month-end rules: February days above 28 become 29 in a
// leap year and 28 otherwise; day 31 of a 30-day month becomes `thirty_first`.
TDateTime finishDate(int year, int month, int day, bool thirty_first_to_next_month) {
  if (month == 2 && day > 28) day = Is_Leap_Year(year) ? 29 : 28;
  if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11)) {
    if (thirty_first_to_next_month) {
      day = 1;
      // Cannot pass 12, since the last 30-day month is November.
      ++month;
    } else {
      day = 30;
    }
  }
  return Encode_Date(year, month, day);
}

}  // namespace

int Days_In_Month(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return QDate(year, month, 1).daysInMonth();
}

int Time_To_Seconds(TDateTime time) {
  int h, n, s, ms;
  Decode_Time(time, h, n, s, ms);
  return h * 3600 + n * 60 + s;
}

TDateTime Add_Years_Months_Days(int years, int months, int days, TDateTime date) {
  int y, m, d;
  if (!Decode_Date(date, y, m, d)) return No_Date;
  d += days;
  m += months;
  y += years;
  // Days are carried before months because their carry may push the month to 13. 20 January plus
  // 15 days is day 35, so 5 February.
  while (d > 30) {
    d -= 30;
    ++m;
  }
  while (m > 12) {
    m -= 12;
    ++y;
  }
  return finishDate(y, m, d, false);
}

TDateTime Sub_Years_Months_Days(int years, int months, int days, TDateTime date) {
  int Y, M, D;
  if (!Decode_Date(date, Y, M, D)) return No_Date;
  if (Y < years) return No_Date;
  // Borrows while days equals D too, so that at least day 1 remains. 10 March less 15 days becomes
  // day 40 of February, then 25 February.
  while (days >= D) {  // borrow a 30-day month
    if (M == 0) {
      --Y;
      M = 11;
    } else {
      --M;
    }
    D += 30;
    if (Y == 0) return No_Date;
  }
  // A borrow in January leaves M at 0, which this loop turns into December of the year before: 5
  // January 2020 less 10 days gives 25 December 2019.
  while (months >= M) {  // borrow a year
    if (Y == 1) return No_Date;
    --Y;
    M += 12;
  }
  if (years >= Y) return No_Date;
  D -= days;
  M -= months;
  Y -= years;
  while (D >= 32) {
    ++M;
    D -= 31;
  }
  while (M > 12) {
    ++Y;
    M -= 12;
  }
  return finishDate(Y, M, D, true);
}

YearsMonthsDays Date_Diff_YMD(TDateTime start, TDateTime end) {
  YearsMonthsDays out;
  int y1, m1, d1, y2, m2, d2;
  if (Date_Of(start) >= Date_Of(end)) return out;
  if (!Decode_Date(start, y1, m1, d1) || !Decode_Date(end, y2, m2, d2)) return out;
  // Days borrow first, since that lowers m2 and may make the year borrow necessary. 25 January to
  // 10 March counts as 40 - 25 = 15 days and 1 month.
  if (d2 < d1) {
    --m2;
    d2 += 30;
  }
  if (m2 < m1) {
    --y2;
    m2 += 12;
  }
  out.years = y2 - y1;
  out.months = m2 - m1;
  out.days = d2 - d1;
  // A day 1 to day 31 span gives 30 days, a whole month here; 1 January to 31 December thus
  // becomes exactly 1 year.
  if (out.days >= 30) {
    out.days -= 30;
    ++out.months;
  }
  if (out.months >= 12) {
    out.months -= 12;
    ++out.years;
  }
  return out;
}

// With a = 5 and b = 0xFFFFFFFB the result is 10, although the count wrapped in between.
uint32_t Tick_Diff(uint32_t a, uint32_t b) { return a - b; }

uint32_t Ticks_Since(uint32_t tick) { return Tick_Diff(Get_Tick_Count(), tick); }

}  // namespace zento

#include "platform/date_time.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace zento {
namespace {

// Julian day of 30 December 1899, day 0 of TDateTime.
constexpr int64_t Julian_Day_Zero = 2415019;
constexpr int64_t Min_Day = -693593;   // 1 January 0001
constexpr int64_t Max_Day = 2958465;   // 31 December 9999

std::atomic<bool> test_now_set{false};
std::atomic<double> test_now{0.0};
std::atomic<bool> test_tick_set{false};
std::atomic<uint32_t> test_tick{0};

// A value as a whole day and the milliseconds of its time of day, rounded to the
// nearest millisecond. False outside the valid range.
struct DayAndTime {
  int64_t day = 0;
  int64_t msec = 0;
};

bool splitValue(TDateTime value, DayAndTime& out) {
  if (!std::isfinite(value)) return false;
  if (value < Min_Day - 1.0 || value > Max_Day + 1.0) return false;
  const int64_t total = std::llround(value * static_cast<double>(MSecs_Per_Day));
  const int64_t day = total / MSecs_Per_Day;  // towards zero, as the whole part
  if (day < Min_Day || day > Max_Day) return false;
  out.day = day;
  out.msec = std::llabs(total) % MSecs_Per_Day;
  return true;
}

}  // namespace

TDateTime Now() {
  if (test_now_set.load()) return test_now.load();
  return From_QDateTime(QDateTime::currentDateTime());
}

TDateTime Date() { return Date_Of(Now()); }

bool Try_Encode_Date(int year, int month, int day, TDateTime& out) {
  if (year < 1 || year > 9999) return false;
  const QDate date(year, month, day);
  if (!date.isValid()) return false;
  out = static_cast<TDateTime>(date.toJulianDay() - Julian_Day_Zero);
  return true;
}

bool Try_Encode_Time(int hour, int minute, int second, int msec, TDateTime& out) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      msec < 0 || msec > 999)
    return false;
  const int64_t total = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
  out = static_cast<double>(total) / static_cast<double>(MSecs_Per_Day);
  return true;
}

TDateTime Encode_Date(int year, int month, int day) {
  TDateTime value = No_Date;
  Try_Encode_Date(year, month, day, value);
  return value;
}

TDateTime Encode_Time(int hour, int minute, int second, int msec) {
  TDateTime value = 0;
  Try_Encode_Time(hour, minute, second, msec, value);
  return value;
}

TDateTime Combine_Date_Time(TDateTime date, TDateTime time) {
  const double day = std::trunc(date);
  const double fraction = std::fabs(time - std::trunc(time));
  return day < 0 ? day - fraction : day + fraction;
}

TDateTime Encode_Date_Time(int year, int month, int day, int hour, int minute, int second,
                           int msec) {
  TDateTime date = No_Date;
  TDateTime time = 0;
  if (!Try_Encode_Date(year, month, day, date) ||
      !Try_Encode_Time(hour, minute, second, msec, time))
    return No_Date;
  return Combine_Date_Time(date, time);
}

bool Decode_Date(TDateTime value, int& year, int& month, int& day) {
  year = month = day = 0;
  DayAndTime parts;
  if (!splitValue(value, parts)) return false;
  QDate::fromJulianDay(parts.day + Julian_Day_Zero).getDate(&year, &month, &day);
  return true;
}

bool Decode_Time(TDateTime value, int& hour, int& minute, int& second, int& msec) {
  hour = minute = second = msec = 0;
  DayAndTime parts;
  if (!splitValue(value, parts)) return false;
  int64_t rest = parts.msec;
  msec = static_cast<int>(rest % 1000);
  rest /= 1000;
  second = static_cast<int>(rest % 60);
  rest /= 60;
  minute = static_cast<int>(rest % 60);
  hour = static_cast<int>(rest / 60);
  return true;
}

bool Decode_Date_Time(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                      int& second, int& msec) {
  const bool date_ok = Decode_Date(value, year, month, day);
  const bool time_ok = Decode_Time(value, hour, minute, second, msec);
  return date_ok && time_ok;
}

int Day_Of_Week(TDateTime value) {
  DayAndTime parts;
  if (!splitValue(value, parts)) return 0;
  // Qt counts Monday 1 .. Sunday 7; ours is Sunday 1 .. Saturday 7.
  return QDate::fromJulianDay(parts.day + Julian_Day_Zero).dayOfWeek() % 7 + 1;
}

TDateTime Date_Of(TDateTime value) {
  DayAndTime parts;
  if (!splitValue(value, parts)) return std::isfinite(value) ? std::trunc(value) : No_Date;
  return static_cast<TDateTime>(parts.day);
}

TDateTime Time_Of(TDateTime value) {
  DayAndTime parts;
  if (!splitValue(value, parts)) return 0;
  return static_cast<double>(parts.msec) / static_cast<double>(MSecs_Per_Day);
}

bool Is_Leap_Year(int year) { return QDate::isLeapYear(year); }

QDate To_QDate(TDateTime value) {
  DayAndTime parts;
  if (!splitValue(value, parts)) return {};
  return QDate::fromJulianDay(parts.day + Julian_Day_Zero);
}

TDateTime From_QDate(QDate value) {
  if (!value.isValid()) return No_Date;
  TDateTime out = No_Date;
  Try_Encode_Date(value.year(), value.month(), value.day(), out);
  return out;
}

QTime To_QTime(TDateTime value) {
  DayAndTime parts;
  if (!splitValue(value, parts)) return {};
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(parts.msec));
}

TDateTime From_QTime(QTime value) {
  if (!value.isValid()) return 0;
  return static_cast<double>(value.msecsSinceStartOfDay()) / static_cast<double>(MSecs_Per_Day);
}

QDateTime To_QDateTime(TDateTime value) {
  const QDate date = To_QDate(value);
  if (!date.isValid()) return {};
  return QDateTime(date, To_QTime(value), Qt::LocalTime);
}

TDateTime From_QDateTime(const QDateTime& value) {
  if (!value.isValid()) return No_Date;
  const QDateTime local = value.toLocalTime();
  const QDate date = local.date();
  if (!date.isValid() || date.year() < 1 || date.year() > 9999) return No_Date;
  return Combine_Date_Time(From_QDate(date), From_QTime(local.time()));
}

uint32_t Get_Tick_Count() {
  if (test_tick_set.load()) return test_tick.load();
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count();
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void Set_Test_Now(TDateTime now) {
  test_now.store(now);
  test_now_set.store(true);
}

void Set_Test_Tick_Count(uint32_t tick) {
  test_tick.store(tick);
  test_tick_set.store(true);
}

void Reset_Test_Clock() {
  test_now_set.store(false);
  test_tick_set.store(false);
}

}  // namespace zento

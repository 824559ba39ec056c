#pragma once
// The date-time value the system computes with, as stored data and peers know it:
// days since 30 December 1899 as a double; 0 means "no date"; the fraction is the time
// of day (0.5 is noon). Before 30 December 1899 the whole part counts days backwards and
// the fraction still adds time of day away from zero: -1.25 is 29 December 1899 06:00.
// Valid values cover the years 1 to 9999. Conversions to and from Qt's types live here
// too, as does the 32-bit millisecond tick count that time-outs are measured with.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>

namespace zento {

using TDateTime = double;

constexpr TDateTime No_Date = 0.0;

constexpr int Hours_Per_Day = 24;
constexpr int Secs_Per_Day = 86400;
constexpr int64_t MSecs_Per_Day = 86400000;

// First and last valid day: 1 January 0001 and 31 December 9999.
constexpr TDateTime Min_Date_Time = -693593.0;
constexpr TDateTime Max_Date_Time = 2958465.99999999;

// The local time now (or the fixed test time), and today at midnight.
TDateTime Now();
TDateTime Date();

// Encoding answers false (and leaves `out` alone) for a value that is no date or time;
// the short forms answer No_Date then.
bool Try_Encode_Date(int year, int month, int day, TDateTime& out);
bool Try_Encode_Time(int hour, int minute, int second, int msec, TDateTime& out);
TDateTime Encode_Date(int year, int month, int day);
TDateTime Encode_Time(int hour, int minute, int second, int msec = 0);
// A day and a time of day put together: the time is added away from zero, so days
// before 30 December 1899 keep their time of day.
TDateTime Combine_Date_Time(TDateTime date, TDateTime time);
TDateTime Encode_Date_Time(int year, int month, int day, int hour, int minute, int second,
                           int msec = 0);

// Decoding answers false and zeros for a value outside the valid range (or not a number).
// The time is rounded to the nearest millisecond, so 0.99999999999 is the next midnight.
bool Decode_Date(TDateTime value, int& year, int& month, int& day);
bool Decode_Time(TDateTime value, int& hour, int& minute, int& second, int& msec);
bool Decode_Date_Time(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                      int& second, int& msec);
// Day of the week, 1 Sunday .. 7 Saturday; 0 outside the valid range.
int Day_Of_Week(TDateTime value);

// The day alone (whole part, towards zero) and the time of day alone (0 <= time < 1).
TDateTime Date_Of(TDateTime value);
TDateTime Time_Of(TDateTime value);

bool Is_Leap_Year(int year);

// Conversions to Qt's types read and give local time. A value outside the valid range
// gives an invalid Qt value; an invalid Qt value gives No_Date. No_Date itself is
// 30 December 1899: callers that treat 0 as "no date" check it first.
QDateTime To_QDateTime(TDateTime value);
TDateTime From_QDateTime(const QDateTime& value);
QDate To_QDate(TDateTime value);
TDateTime From_QDate(QDate value);
QTime To_QTime(TDateTime value);
TDateTime From_QTime(QTime value);

// Milliseconds since the system started, in 32 bits: it wraps after 49.7 days, so
// differences are taken in unsigned 32-bit arithmetic.
uint32_t Get_Tick_Count();

// Test clock: while set, Now() and Date() answer the fixed time and Get_Tick_Count()
// the fixed tick. Reset_Test_Clock() returns both to the system clocks.
void Set_Test_Now(TDateTime now);
void Set_Test_Tick_Count(uint32_t tick);
void Reset_Test_Clock();

}  // namespace zento

#pragma once
// What the main window's daily timer decides (mainwindow/daily_timer.h): when the next
// daily dirty job is due and the countdown text of its panel. Times of day are
// milliseconds since midnight.

#include <QString>

#include <cstdint>

#include "platform/date_time.h"

namespace zento {

constexpr uint32_t Daily_Job_Period_Ms = static_cast<uint32_t>(MSecs_Per_Day);

// The time of day of a date-time value in milliseconds since midnight (its fraction of
// the day, rounded).
uint32_t Time_Of_Day_Ms(TDateTime value);

// The daily timer's interval: until the daily time today while now is before it,
// otherwise until the same time tomorrow (a whole day when now is the daily time).
uint32_t Daily_Timer_Interval_Ms(uint32_t now_ms, uint32_t daily_ms);

// The countdown of the daily job's panel in the language (0 English, 1 Greek, 2 German):
// "Dirty in " and the hours, minutes and seconds left as "%.2d:%.2d:%.2d".
QString Daily_Countdown_Text(uint32_t now_ms, uint32_t daily_ms, int language);

}  // namespace zento

/*
 * Works out how many milliseconds remain until the daily time and writes them as a countdown.
 */
#include "mainwindow/daily_timer_logic.h"

#include <array>
#include <cmath>

#include "core/language.h"

namespace zento {

uint32_t Time_Of_Day_Ms(TDateTime value) {
  const double fraction = std::fabs(value - Date_Of(value));
  return static_cast<uint32_t>(std::llround(fraction * static_cast<double>(MSecs_Per_Day)));
}

uint32_t Daily_Timer_Interval_Ms(uint32_t now_ms, uint32_t daily_ms) {
  if (now_ms < daily_ms) return daily_ms - now_ms;
  // With now at 20:00 and the daily time at 19:00 this gives 24 - 1 = 23 hours; at equal times it
  // gives a full day, not 0, so the timer does not fire again at once.
  return Daily_Job_Period_Ms - (now_ms - daily_ms);
}

QString Daily_Countdown_Text(uint32_t now_ms, uint32_t daily_ms, int language) {
  static constexpr std::array<const char*, 3> Dirty_In{"Dirty in ", "Μη καθαρά σε ", "Schmutzig in "};
  // Unlike the interval, equal times give 0 here, shown as 00:00:00.
  const uint32_t left = daily_ms >= now_ms ? daily_ms - now_ms : daily_ms + Daily_Job_Period_Ms - now_ms;
  const uint32_t seconds = left / 1000;
  return Text_Of_Language(Dirty_In, language) + QString::asprintf("%.2u:%.2u:%.2u", seconds / 3600,
                                                                  seconds / 60 % 60, seconds % 60);
}

}  // namespace zento

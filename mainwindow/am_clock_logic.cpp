/*
 * Computes the hand angles for a time and detects a change of minute.
 */
#include "mainwindow/am_clock_logic.h"

namespace zento {

TClock_Hands Clock_Hands(const QTime& time) {
  const double seconds = time.second() + time.msec() / 1000.0;
  const double minutes = time.minute() + seconds / 60.0;
  // At 15:30:00 the hour hand is at (3 + 0.5) * 30 = 105 degrees and the minute hand at 180; the
  // second hand leaves out the milliseconds and so moves in steps of 6.
  return {(time.hour() % 12 + minutes / 60.0) * 30.0, minutes * 6.0, time.second() * 6.0};
}

bool TClock_Minute_Watch::New_Minute(const QTime& time) {
  const int minute_of_day = time.hour() * 60 + time.minute();
  const bool changed = last_minute_of_day_ >= 0 && minute_of_day != last_minute_of_day_;
  last_minute_of_day_ = minute_of_day;
  return changed;
}

}  // namespace zento

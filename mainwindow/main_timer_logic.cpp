/*
 * Holds the small decisions of the main timer's tick; the caller passes each slice's Next_Start
 * back in on the following tick.
 */
#include "mainwindow/main_timer_logic.h"

#include <algorithm>

namespace zento {

TRoom_Slice Room_Slice(int count, int div_val, int slice_start) {
  TRoom_Slice slice;
  const int last_index = count - 1;
  if (count <= 12 || div_val < 2 || div_val > 6) {
    slice.Last = last_index;
    slice.Next_Start = slice_start;
    return slice;
  }
  slice.First = slice_start > last_index ? 0 : slice_start;
  // Last is inclusive, so a slice holds one room more than the quotient: 25 rooms with div_val 4
  // give 0..6, 7..13, 14..20 and 21..24, then start again at 0.
  slice.Last = count / div_val + slice.First;
  if (slice.Last > last_index || slice.Last == slice.First) slice.Last = last_index;
  slice.Next_Start = slice.Last == last_index ? 0 : slice.Last + 1;
  return slice;
}

bool TNew_Day_Watch::New_Day(int today) {
  if (today == current_day_) return false;
  const bool announce = current_day_ != 0;
  current_day_ = today;
  return announce;
}

QString Cpu_Usage_Text(std::optional<double> usage_percent) {
  if (!usage_percent) return QStringLiteral("??");
  return QString::number(std::max(0.0, *usage_percent), 'f', 1) + QLatin1Char('%');
}

int Paranoia_Interval(int current_ms) {
  return current_ms == Main_Timer_Interval_Ms ? Main_Timer_Paranoia_Ms : Main_Timer_Interval_Ms;
}

}  // namespace zento

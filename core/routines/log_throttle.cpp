/*
 * Adds up events until a line is due, then hands over the count and restarts it; `events` stays
 * untouched on false.
 */
#include "core/routines/log_throttle.h"

namespace zento {

bool TLog_Throttle::Note(uint32_t now_ms, int64_t& events) {
  ++unlogged_;
  if (logged_ && now_ms - last_line_ms_ < interval_ms_) return false;
  events = unlogged_;
  unlogged_ = 0;
  last_line_ms_ = now_ms;
  logged_ = true;
  return true;
}

}  // namespace zento

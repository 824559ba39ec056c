#pragma once
// A log line for an event that a peer can repeat at will (a refused connection, a dropped
// discovery reply): at most one line an interval, and that line says how many events it
// stands for, so a flood costs the log one line a minute and hides nothing of its size.

#include <cstdint>

namespace zento {

class TLog_Throttle {
 public:
  static constexpr uint32_t Once_A_Minute_Ms = 60 * 1000;

  explicit TLog_Throttle(uint32_t interval_ms = Once_A_Minute_Ms) : interval_ms_(interval_ms) {}

  // One event at now_ms (a 32-bit millisecond tick; differences are taken across its wrap).
  // True when its line is due: the first event, or the first one an interval after the
  // last line; `events` then counts this one and those noted since that line.
  bool Note(uint32_t now_ms, int64_t& events);
  // The events noted since the last line.
  int64_t Unlogged() const { return unlogged_; }

 private:
  uint32_t interval_ms_;
  bool logged_ = false;
  uint32_t last_line_ms_ = 0;
  int64_t unlogged_ = 0;
};

}  // namespace zento

#pragma once
// The alarms of a status report that an input raises and that stay raised until they were
// acknowledged (bath bell, fire): the room reports and the device reports step them alike.

namespace zento {

// One report's step of a latched alarm. The input raises the alarm unless `suppressed()`
// (asked only then); with the input gone, an acknowledged alarm ends. True when this step
// raised it.
template <typename Suppressed>
bool Step_Latched_Alarm(bool input, bool& alarm, bool& acknowledged, Suppressed suppressed) {
  if (input && !alarm) {
    if (suppressed()) return false;
    alarm = true;
    acknowledged = false;
    return true;
  }
  if (!input && alarm && acknowledged) {
    alarm = false;
    acknowledged = false;
  }
  return false;
}

}  // namespace zento

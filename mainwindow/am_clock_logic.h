#pragma once
// The analog clock's hands for a time of day, in degrees clockwise from twelve o'clock,
// and when its minute event is due.

#include <QTime>

namespace zento {

struct TClock_Hands {
  double Hour = 0;    // moves on with the minutes
  double Minute = 0;  // moves on with the seconds
  double Second = 0;
};

TClock_Hands Clock_Hands(const QTime& time);

// The minute event comes once each time the time shown reaches another minute.
class TClock_Minute_Watch {
 public:
  // True when time is in another minute than the one seen before (not at the first look).
  bool New_Minute(const QTime& time);

 private:
  int last_minute_of_day_ = -1;
};

}  // namespace zento

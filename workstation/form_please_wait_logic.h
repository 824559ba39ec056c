#pragma once
// What the please-wait window decides: its texts and its bar, which moves one step a tick
// of 100 ms and ends the wait after 5 seconds, when the main station's answer has not
// closed it before.

#include <QString>

namespace zento::ws {

class TPlease_Wait_Bar {
 public:
  static constexpr int Interval_Ms = 100;
  static constexpr int Wait_Ms = 5000;
  static constexpr int Max = Wait_Ms / Interval_Ms;  // 50 steps

  int Position() const { return position_; }
  void Reset() { position_ = 0; }
  // One tick of the timer: true when the bar reached its end and the window closes.
  bool Tick();

 private:
  int position_ = 0;
};

QString Please_Wait_Text();    // the label
QString Please_Wait_Cancel();  // Close_Btn

}  // namespace zento::ws

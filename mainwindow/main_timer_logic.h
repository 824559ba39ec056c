#pragma once
// What the main window's main timer decides on each tick without widgets: which rooms of
// the main list get their per-room chores (a slice of about count / DIV_VAL rooms, so
// that every room is visited once every DIV_VAL ticks), when a new day is announced,
// when the events list goes back to its top, when an e-mail pass runs, the CPU label and
// the interval that "Παράνοια" switches to.

#include <QString>

#include <optional>

namespace zento {

constexpr int Main_Timer_Interval_Ms = 1000;
constexpr int Main_Timer_Paranoia_Ms = 50;

// The rooms first..last (list indexes, last -1 for an empty list) of this tick, and the
// slice start of the next tick.
struct TRoom_Slice {
  int First = 0;
  int Last = -1;
  int Next_Start = 0;
  bool operator==(const TRoom_Slice&) const = default;
};

// The whole list, unless it holds more than 12 rooms and DIV_VAL is 2..6.
TRoom_Slice Room_Slice(int count, int div_val, int slice_start);

// The day seen at the last tick: a new day (not the first one seen) is to be announced.
class TNew_Day_Watch {
 public:
  // today: the date as whole days.
  bool New_Day(int today);
  void Reset() { current_day_ = 0; }

 private:
  int current_day_ = 0;
};

// CPU_Panel: the usage as "0.0" and "%" (negative shown as 0), "??" without a meter.
QString Cpu_Usage_Text(std::optional<double> usage_percent);

// "Παράνοια": 1000 ms becomes 50, anything else 1000.
int Paranoia_Interval(int current_ms);

}  // namespace zento

// Steps that several output rules share: clock arithmetic, time windows, timed runs, who
// is inside and the thermostat's switching on its marks.

#include "core/routines/date_routines.h"
#include "core/link_settings.h"
#include "devicelink/outputs/io_rule_eval.h"

namespace zento {

int64_t Elapsed_Ms(uint32_t since, uint32_t now) { return Tick_Diff(now, since); }

int64_t Seconds_To_Ms(int64_t seconds) { return seconds * 1000; }

// Counts milliseconds since midnight. 08:30:15.250 gives 30615250 with seconds and 30600000
// without, cut to the whole minute. A value that Decode_Time rejects counts as midnight.
int64_t Day_Ms(TDateTime value, bool with_seconds) {
  int hour = 0, minute = 0, second = 0, msec = 0;
  if (!Decode_Time(value, hour, minute, second, msec)) return 0;
  const int64_t minutes = static_cast<int64_t>(hour) * 60 + minute;
  if (!with_seconds) return minutes * 60000;
  return (minutes * 60 + second) * 1000 + msec;
}

// Both ends belong to the window. An opening later than the closing runs across midnight: 22:00 to
// 06:00 holds at 23:00 and at 05:00 but not at noon.
bool In_Time_Window(TDateTime open_at, TDateTime close_at, int64_t minute_ms) {
  const int64_t open = Day_Ms(open_at, true);
  const int64_t close = Day_Ms(close_at, true);
  if (open > close) return minute_ms >= open || minute_ms <= close;
  return open <= minute_ms && minute_ms <= close;
}

int32_t Manual_State(TIO_Run& run, int32_t previous) {
  if (previous == IO_WANT_ON) run.IO_RUN_STATE = IO_STATE_TIMED;
  else if (previous == IO_WANT_OFF) run.IO_RUN_STATE = IO_STATE_OFF;
  return previous;
}

// The limit itself still counts as on: with 5000 ms the output is on at 5000 and goes off at 5001,
// where the run state is cleared as well.
int32_t Timed_State(TIO_Run& run, int64_t limit_ms, uint32_t now) {
  if (Elapsed_Ms(run.RUN_TICK, now) <= limit_ms) return IO_WANT_ON;
  run.IO_RUN_STATE = IO_STATE_OFF;
  return IO_WANT_OFF;
}

// A run state of IO_STATE_ON also gives off here, so a rule that honours a fresh start must handle
// it before this call.
int32_t Timed_Or_Off(TIO_Run& run, int64_t limit_ms, uint32_t now) {
  return run.IO_RUN_STATE == IO_STATE_TIMED ? Timed_State(run, limit_ms, now) : IO_WANT_OFF;
}

bool Customer_Inside(const TRoomLive& live) { return live.INSIDE_KIND != 0; }

bool Key_Occupant_Gone(const TRoomLive& live, uint8_t key_kind) {
  switch (key_kind) {
    case IO_KEY_INSIDE: return live.INSIDE_KIND == 0;
    case IO_KEY_OUTSIDE: return live.OUTSIDE_KIND == 0;
    case IO_KEY_EITHER: return live.INSIDE_KIND == 0 && live.OUTSIDE_KIND == 0;
    default: return false;
  }
}

double Temperature_Tenths(const TRoomLive& live) { return live.TEMPERATURE * 10; }

bool Temperature_Missing(const TRoomLive& live) { return live.TEMPERATURE_TEXT == QLatin1String("NC"); }

// Without a reading the output stays as it is. SWITCH_NOW lets the first mark found set afterwards
// switch without the THER_SECS wait.
int32_t Thermostat_Without_Reading(TIO_Run& run) {
  run.SWITCH_NOW = true;
  run.Clear_Thermo_Marks();
  return IO_WANT_KEEP;
}

bool Thermostat_Applies(const TRoom& room, const TRoomLive& live, int n) {
  if (n < 1 || n > IO_Count) return false;
  const TIO_Channel& io = room.IO[n - 1];
  if (io.IO_THERMO_ONLY_RENTED == 1 && !room.IS_RENTED) return false;
  if (io.IO_THERMO_ONLY_RENTED == 2 && room.IS_RENTED) return false;
  if (io.IO_THERMO_OLD_STYLE) {
    if (io.IO_THERMO_EFFECTIVE == 1) return Customer_Inside(live);
    if (io.IO_THERMO_EFFECTIVE != 0) return !Customer_Inside(live);
  }
  return true;
}

// Reads and clears the marks but does not set them; without a set mark the previous state stands.
// A temperature equal to the limit belongs to the above side. With limit 215 and t 210, a below
// mark that is old enough turns heating on and cooling off.
int32_t Thermostat_Switch(TIO_Run& run, int mark, int limit, double t, bool heating, int32_t previous,
                          uint32_t now) {
  const int64_t wait = Link_Settings()->THER_SECS;
  TThermo_Mark& below = run.BELOW_MARK[mark];
  TThermo_Mark& above = run.ABOVE_MARK[mark];
  if (limit > t) {
    // Dropping the opposite mark makes a later swing back wait anew, so an old mark cannot switch
    // the output at once.
    above = TThermo_Mark{};
    if (below.SET && (run.SWITCH_NOW || Elapsed_Ms(below.TICK, now) >= wait)) {
      run.SWITCH_NOW = false;
      below = TThermo_Mark{};
      return heating ? IO_WANT_ON : IO_WANT_OFF;
    }
    return previous;
  }
  below = TThermo_Mark{};
  if (above.SET && (run.SWITCH_NOW || Elapsed_Ms(above.TICK, now) > wait)) {
    run.SWITCH_NOW = false;
    above = TThermo_Mark{};
    return heating ? IO_WANT_OFF : IO_WANT_ON;
  }
  return previous;
}

}  // namespace zento

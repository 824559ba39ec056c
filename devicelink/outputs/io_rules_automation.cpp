// The output rules of automation controllers: besides their own inputs they follow the
// rooms linked to each output (TRoom::IO_LINKS).

#include <algorithm>

#include "core/link_settings.h"
#include "devicelink/outputs/io_outputs.h"
#include "devicelink/outputs/io_rule_eval.h"

namespace zento {

namespace {

const QList<TRoom*>* Linked_Rooms(const TRoom& controller, int n) {
  return controller.IO_LINKS ? &(*controller.IO_LINKS)[n - 1] : nullptr;
}

// One limit and its old-style marks; no rented or presence condition, no stop inputs and
// no output 9 following. Cooling switches off on an old enough below mark (or
// switch-now, which stays set) and on only on an above mark older than THER_SECS.
int32_t Automation_Thermostat_Rule(TIO_Eval& e, int n, const TIO_Channel& io, TIO_Run& run) {
  if (Temperature_Missing(e.live)) return Thermostat_Without_Reading(run);
  const int limit = io.IO_THERMO_LIMIT;
  const double t = Temperature_Tenths(e.live);
  const int32_t previous = e.previous[n - 1];
  if (io.IO_THERMO_KIND == 0) return Thermostat_Switch(run, THERMO_LIMIT_OLD, limit, t, true, previous, e.now);
  if (io.IO_THERMO_KIND != 1) return IO_WANT_OFF;
  const int64_t wait = Link_Settings()->THER_SECS;
  TThermo_Mark& below = run.BELOW_MARK[THERMO_LIMIT_OLD];
  TThermo_Mark& above = run.ABOVE_MARK[THERMO_LIMIT_OLD];
  if (limit > t) {
    above = TThermo_Mark{};
    if (below.SET && (run.SWITCH_NOW || Elapsed_Ms(below.TICK, e.now) >= wait)) {
      below = TThermo_Mark{};
      return IO_WANT_OFF;
    }
    return previous;
  }
  below = TThermo_Mark{};
  if (above.SET && Elapsed_Ms(above.TICK, e.now) > wait) {
    run.SWITCH_NOW = false;
    above = TThermo_Mark{};
    return IO_WANT_ON;
  }
  return previous;
}

// Kinds 2 and 7: on for IO_OPEN_MINUTES x 1000 ms once started, by the run state or, with
// IO_PREPAY_ACTIVE 0 and IO_MAG_KIND 2 or 3, by the controller's mini-bar alarm.
int32_t Timer_Rule(const TIO_Eval& e, const TIO_Channel& io, TIO_Run& run) {
  const bool started = run.IO_RUN_STATE == IO_STATE_ON ||
                       (io.IO_PREPAY_ACTIVE == 0 && e.live.MINIBAR_ALARM && (io.IO_MAG_KIND == 2 || io.IO_MAG_KIND == 3));
  if (started) {
    if (io.IO_OPEN_MINUTES != 0) {
      run.RUN_TICK = e.now;
      run.IO_RUN_STATE = IO_STATE_TIMED;
      return IO_WANT_ON;
    }
    run.IO_RUN_STATE = IO_STATE_OFF;
    return IO_WANT_OFF;
  }
  return Timed_Or_Off(run, Seconds_To_Ms(io.IO_OPEN_MINUTES), e.now);
}

int32_t Any_Linked_Rented(const TIO_Eval& e, int n) {
  if (const QList<TRoom*>* rooms = Linked_Rooms(e.room, n))
    for (const TRoom* linked : *rooms)
      if (linked && linked->IS_RENTED) return IO_WANT_ON;
  return IO_WANT_OFF;
}

int32_t Key_Rule(const TIO_Eval& e, const TIO_Channel& io, TIO_Run& run) {
  const int64_t delay_ms = Seconds_To_Ms(io.IO_KEY_DELAY);
  if (io.IO_ASTERISK_FLAG) {
    // Started and stopped by the keys of the linked rooms (core/outputs/io_rules.h).
    if (run.IO_RUN_STATE == IO_STATE_ON && (io.IO_KEY_KIND == IO_KEY_INSIDE || io.IO_KEY_KIND == IO_KEY_EITHER)) {
      if ((io.IO_TIMER_EFFECTIVE != 0) == (run.TRIGGER_KIND != 0)) {
        run.IO_RUN_STATE = IO_STATE_TIMED;
        run.RUN_TICK = e.now;
      }
      return IO_WANT_ON;
    }
    return Timed_Or_Off(run, delay_ms, e.now);
  }
  if (io.IO_KEY_KIND == IO_KEY_NONE) return IO_WANT_OFF;
  if (run.IO_RUN_STATE == IO_STATE_ON) {
    const bool present = !Key_Occupant_Gone(e.live, io.IO_KEY_KIND);
    if ((present && io.IO_TIMER_EFFECTIVE == 1) || (!present && io.IO_TIMER_EFFECTIVE == 0)) {
      run.IO_RUN_STATE = IO_STATE_TIMED;
      run.RUN_TICK = e.now;
    }
    return IO_WANT_ON;
  }
  return Timed_Or_Off(run, delay_ms, e.now);
}

// Kinds 6 and 8: a start may wait its pre-wait (run state 1) first.
int32_t Pre_Wait_Rule(const TIO_Eval& e, const TIO_Channel& io, TIO_Run& run) {
  if (run.IO_RUN_STATE == IO_STATE_PRE_WAIT) {
    const int64_t left = std::max<int64_t>(0, run.PRE_WAIT_MS - Elapsed_Ms(run.PRE_WAIT_TICK, e.now));
    run.PRE_WAIT_MS = static_cast<int32_t>(left);
    if (left > 0) {
      run.PRE_WAIT_TICK = e.now;
      return IO_WANT_OFF;
    }
    run.RUN_TICK = e.now;
    run.IO_RUN_STATE = IO_STATE_ON;
    return IO_WANT_ON;
  }
  if (run.IO_RUN_STATE == IO_STATE_ON) {
    if (io.IO_TIMER_EFFECTIVE == 1) {
      run.IO_RUN_STATE = IO_STATE_TIMED;
      // The multi output counts its delay from now; the input output from its start.
      if (io.IO_KIND == IO_KIND_MULTI) run.RUN_TICK = e.now;
    }
    return IO_WANT_ON;
  }
  return Timed_Or_Off(run, Seconds_To_Ms(io.IO_KEY_DELAY), e.now);
}

// Kind 9: on while output IO_PRE_EXEC (1..9) of any linked room is on.
int32_t Room_Output_Rule(const TIO_Eval& e, int n, const TIO_Channel& io) {
  const int32_t watched = io.IO_PRE_EXEC;
  if (watched < 1 || watched > IO_Count) return IO_WANT_OFF;
  if (const QList<TRoom*>* rooms = Linked_Rooms(e.room, n))
    for (const TRoom* linked : *rooms)
      if (linked && linked->IO[watched - 1].IO_ON && IO_Output_Count(linked) >= watched) return IO_WANT_ON;
  return IO_WANT_OFF;
}

}  // namespace

int32_t Automation_Rule_State(TIO_Eval& e, int n) {
  const TIO_Channel& io = e.room.IO[n - 1];
  TIO_Run& run = e.live.IO_RUN[n - 1];
  switch (io.IO_KIND) {
    case 0: return Manual_State(run, e.previous[n - 1]);
    case 1: return In_Time_Window(io.IO_OPEN_AT, io.IO_CLOSE_AT, e.minute_ms) ? IO_WANT_ON : IO_WANT_OFF;
    case 2:
    case 7: return Timer_Rule(e, io, run);
    case IO_KIND_THERMOSTAT: return Automation_Thermostat_Rule(e, n, io, run);
    case 4: return Any_Linked_Rented(e, n);
    case IO_KIND_KEY: return Key_Rule(e, io, run);
    case 6:
    case IO_KIND_MULTI: return Pre_Wait_Rule(e, io, run);
    case 9: return Room_Output_Rule(e, n, io);
    default: return IO_WANT_OFF;
  }
}

}  // namespace zento

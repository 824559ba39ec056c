// The output rules of guest rooms and of the devices that are neither card encoders nor
// automation controllers.

#include <algorithm>

#include "core/frames/status_bits.h"
#include "core/link_settings.h"
#include "devicelink/outputs/io_rule_eval.h"
#include "devicelink/services/device_editor_window.h"

namespace zento {

namespace {

// Z3 and Z4 inputs of the last status report.
bool Z3(const TRoomLive& live, int input) { return Status_Bit(live.LAST_Z[2], input); }
bool Z4(const TRoomLive& live, int input) { return Status_Bit(live.LAST_Z[3], input); }

int32_t Manual_Rule(TIO_Eval& e, int n, TIO_Run& run) {
  // A pay-TV output of a vacant room goes off by itself, unless a technician has the room
  // open in its editor.
  if (n == 2 && e.room.XPORT_TYPE == XPORT_ROOM && Link_Settings()->IO2_AUTO_O && !e.room.IS_RENTED &&
      !Device_Editor_Shows(e.room.AA)) {
    run.IO_RUN_STATE = IO_STATE_OFF;
    return IO_WANT_OFF;
  }
  return Manual_State(run, e.previous[n - 1]);
}

// IO_TIMER_EFFECTIVE 0 lets the window work for any room, 1 for rented and 2 for vacant ones;
// other values keep the output off.
int32_t Day_Trigger_Rule(const TIO_Eval& e, const TIO_Channel& io) {
  bool allowed = false;
  switch (io.IO_TIMER_EFFECTIVE) {
    case 0: allowed = true; break;
    case 1: allowed = e.room.IS_RENTED; break;
    case 2: allowed = !e.room.IS_RENTED; break;
    default: break;
  }
  return allowed && In_Time_Window(io.IO_OPEN_AT, io.IO_CLOSE_AT, e.minute_ms) ? IO_WANT_ON : IO_WANT_OFF;
}

// Started (run state 2) by the guest leaving; on for IO_OPEN_MINUTES x 1000 ms (the value
// holds seconds).
int32_t Customer_Trigger_Rule(const TIO_Channel& io, TIO_Run& run, uint32_t now) {
  // IO_STATE_ON lasts one evaluation. The tick is stamped again here, so the run counts from this
  // pass and not from the event that started it; a value of 90 gives 90000 ms.
  if (run.IO_RUN_STATE == IO_STATE_ON) {
    if (io.IO_OPEN_MINUTES != 0) {
      run.IO_RUN_STATE = IO_STATE_TIMED;
      run.RUN_TICK = now;
      return IO_WANT_ON;
    }
    run.IO_RUN_STATE = IO_STATE_OFF;
    return IO_WANT_OFF;
  }
  if (run.IO_RUN_STATE == IO_STATE_TIMED) return Timed_State(run, Seconds_To_Ms(io.IO_OPEN_MINUTES), now);
  return IO_WANT_OFF;
}

// The missing reading is tested first, so an open door or balcony does not force the output off
// while there is no temperature.
int32_t Room_Thermostat_Rule(TIO_Eval& e, int n, const TIO_Channel& io, TIO_Run& run) {
  if (Temperature_Missing(e.live)) return Thermostat_Without_Reading(run);
  if ((io.IO_STOP_BY_BALKON && e.live.BALCONY_OPEN) || (io.IO_STOP_BY_DOOR && Z3(e.live, Z3_DOOR))) {
    // With the marks gone, the temperature has to earn a new mark after the door or balcony
    // closes, unlike a switch on one kept from before.
    run.Clear_Thermo_Marks();
    return IO_WANT_OFF;
  }
  int mark = THERMO_LIMIT_OLD;
  int limit = io.IO_THERMO_LIMIT;
  // Each limit has its own pair of marks, so time gathered against the limit for an occupied room
  // does not count towards the one for an empty room.
  if (!io.IO_THERMO_OLD_STYLE) {
    const bool inside = Customer_Inside(e.live);
    mark = inside ? THERMO_LIMIT_1 : THERMO_LIMIT_2;
    limit = inside ? io.IO_THERMO_LIMIT1 : io.IO_THERMO_LIMIT2;
  }
  // Kind 0 heats and kind 1 cools. Any other kind still passes through the switch, which may clear
  // marks, but its result is replaced by off.
  const int32_t state = Thermostat_Switch(run, mark, limit, Temperature_Tenths(e.live), io.IO_THERMO_KIND == 0,
                                          e.previous[n - 1], e.now);
  return io.IO_THERMO_KIND <= 1 ? state : IO_WANT_OFF;
}

bool Prepayment_Condition(const TIO_Eval& e, int16_t active) {
  switch (active & 0x0F) {
    case 0: return !e.live.LIGHTS_RELAY;
    case 1: return e.live.LIGHTS_RELAY;
    case 2: return !e.room.IS_RENTED;
    case 3: return e.room.IS_RENTED;
    case 4: return true;
    default: return false;
  }
}

// Keeps a remainder from going below zero and a long setting from overflowing: 3000000000 ms
// becomes 2147483647.
int32_t Clamp_Ms(int64_t ms) { return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, INT32_MAX)); }

// Bits 0..3 of IO_PREPAY_ACTIVE choose the condition; with bit 4 the output cycles:
// IO_PRE_WAIT seconds off, then IO_PRE_EXEC seconds under the condition (with bit 5 only
// inside the pre-window). The cycle counts from the tick of its last evaluation.
int32_t Prepayment_Rule(TIO_Eval& e, TIO_Channel& io, TIO_Run& run) {
  const int16_t active = io.IO_PREPAY_ACTIVE;
  const int32_t condition = Prepayment_Condition(e, active) ? IO_WANT_ON : IO_WANT_OFF;
  if (!(active & 0x10)) return condition;
  const int32_t exec_ms = Clamp_Ms(Seconds_To_Ms(io.IO_PRE_EXEC));
  const int32_t wait_ms = Clamp_Ms(Seconds_To_Ms(io.IO_PRE_WAIT));
  const bool cycle_runs = !(active & 0x20) || In_Time_Window(io.IO_PRE_OPEN_AT, io.IO_PRE_CLOSE_AT, e.minute_ms);
  // The time since the last pass is taken before the tick is stamped again. Each pass therefore
  // subtracts just its own share; keeping the old tick would subtract the same time repeatedly.
  const int64_t since = Elapsed_Ms(run.PRE_WAIT_TICK, e.now);
  run.PRE_WAIT_TICK = e.now;
  // Outside the pre-window both counters are refilled, so the cycle begins with a full wait when
  // the window opens.
  if (!cycle_runs) {
    io.PRE_EXEC_MS = exec_ms;
    run.PRE_WAIT_MS = wait_ms;
    return IO_WANT_OFF;
  }
  // With 3000 ms left and 1000 ms passed, 2000 remain. The pass that ends the wait still returns
  // off, and time beyond the wait is not taken from the execution phase.
  if (run.PRE_WAIT_MS > 0) {
    if (since >= run.PRE_WAIT_MS) {
      run.PRE_WAIT_MS = 0;
      io.PRE_EXEC_MS = exec_ms;
    } else {
      run.PRE_WAIT_MS = Clamp_Ms(run.PRE_WAIT_MS - since);
    }
    return IO_WANT_OFF;
  }
  // The pass that uses up the counter still follows the condition: with 500 ms left and 1000
  // passed it drops to 0, and the next pass starts the new cycle.
  if (io.PRE_EXEC_MS > 0) {
    io.PRE_EXEC_MS = Clamp_Ms(io.PRE_EXEC_MS - since);
    return condition;
  }
  // Reached when both counters are zero, as on a first pass with cleared counters. Even with
  // IO_PRE_WAIT 0 this costs one off pass per cycle.
  io.PRE_EXEC_MS = exec_ms;
  run.PRE_WAIT_MS = wait_ms;
  return IO_WANT_OFF;
}

int32_t Key_Trigger_Rule(const TIO_Eval& e, const TIO_Channel& io, TIO_Run& run) {
  if (io.IO_KEY_KIND == IO_KEY_NONE) return IO_WANT_OFF;
  if (run.IO_RUN_STATE == IO_STATE_ON) {
    // The delay starts at the pass that finds the occupant gone. From then on the rule no longer
    // looks at presence, so someone coming back does not stop the countdown.
    if (Key_Occupant_Gone(e.live, io.IO_KEY_KIND)) {
      run.IO_RUN_STATE = IO_STATE_TIMED;
      run.RUN_TICK = e.now;
    }
    return IO_WANT_ON;
  }
  return Timed_Or_Off(run, Seconds_To_Ms(io.IO_KEY_DELAY), e.now);
}

// One selected input that is active is enough; active inputs whose flag is clear are ignored.
bool Device_Amea_Input(const TIO_Channel& io, const TRoomLive& live) {
  const uint8_t flags = io.IO_AMEA_FLAG;
  return ((flags & INPUT_WHEELCHAIR) && Z4(live, Z4_WHEELCHAIR)) || ((flags & INPUT_FIRE) && Z3(live, Z3_FIRE)) ||
         ((flags & INPUT_DOOR) && Z3(live, Z3_DOOR)) || ((flags & INPUT_BATH) && Z3(live, Z3_BATH));
}

// An active input changes neither run state nor tick. The delay after it relies on
// Release_Outputs_Of_Kind having stamped RUN_TICK and set IO_STATE_TIMED.
int32_t Amea_Trigger_Rule(const TIO_Eval& e, const TIO_Channel& io, TIO_Run& run) {
  const bool input = e.room.XPORT_TYPE == XPORT_ROOM ? Z4(e.live, Z4_WHEELCHAIR)
                                                     : Device_Amea_Input(io, e.live);
  if (input) return IO_WANT_ON;
  return Timed_Or_Off(run, Seconds_To_Ms(io.IO_KEY_DELAY), e.now);
}

int32_t Magnetic_Trap_Rule(const TIO_Eval& e, const TIO_Channel& io, TIO_Run& run) {
  if (e.room.XPORT_TYPE != XPORT_ROOM) return IO_WANT_OFF;
  if (Z3(e.live, Z3_MINI_BAR)) return IO_WANT_ON;  // the magnet contact
  return Timed_Or_Off(run, Seconds_To_Ms(io.IO_KEY_DELAY), e.now);
}

// The room's alarms a multi output can follow, by bit of IO_MULTI_FLAG.
bool Multi_Alarm_Set(const TRoomLive& live, int16_t flags) {
  // The order of this array is the bit order of IO_MULTI_FLAG, so moving an entry changes what
  // stored flags select. Flags 0x12 pick bits 1 and 4, the fire and balcony alarms.
  const bool alarms[] = {live.AMEA_ALARM, live.FIRE_ALARM, live.RADAR_ALARM,
                         live.BATH_ALARM, live.BALCONY_ALARM, live.HIGH_TEMPERATURE};
  for (int bit = 0; bit < 6; ++bit)
    if ((flags & (1 << bit)) && alarms[bit]) return true;
  return false;
}

int32_t Multi_Rule(const TIO_Eval& e, const TIO_Channel& io, TIO_Run& run) {
  if (e.room.XPORT_TYPE != XPORT_ROOM) return IO_WANT_OFF;
  if (Multi_Alarm_Set(e.live, io.IO_MULTI_FLAG)) {
    // Stamped on each pass while an alarm is set, so the delay counts from the last pass that saw
    // one.
    run.RUN_TICK = e.now;
    run.IO_RUN_STATE = IO_STATE_TIMED;
    return IO_WANT_ON;
  }
  return Timed_Or_Off(run, Seconds_To_Ms(io.IO_KEY_DELAY), e.now);
}

}  // namespace

// n must be 1..IO_Count: it indexes both arrays before Thermostat_Applies checks its range. The
// channel is not const because the prepayment cycle keeps PRE_EXEC_MS in it.
int32_t Room_Rule_State(TIO_Eval& e, int n) {
  TIO_Channel& io = e.room.IO[n - 1];
  TIO_Run& run = e.live.IO_RUN[n - 1];
  switch (io.IO_KIND) {
    case 0: return Manual_Rule(e, n, run);
    case 1: return Day_Trigger_Rule(e, io);
    case 2: return Customer_Trigger_Rule(io, run, e.now);
    case IO_KIND_THERMOSTAT:
      return Thermostat_Applies(e.room, e.live, n) ? Room_Thermostat_Rule(e, n, io, run) : IO_WANT_OFF;
    case 4: return Prepayment_Rule(e, io, run);
    case IO_KIND_KEY: return Key_Trigger_Rule(e, io, run);
    case 6: return Amea_Trigger_Rule(e, io, run);
    case 7: return Magnetic_Trap_Rule(e, io, run);
    case IO_KIND_MULTI: return Multi_Rule(e, io, run);
    default: return IO_WANT_OFF;
  }
}

}  // namespace zento

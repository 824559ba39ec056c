#pragma once
// What the output rules of one evaluation (Build_IO_States) share: the record with its
// live fields, the states its outputs had before, and the clock; and the small steps that
// several rules take. Every routine here runs on the main thread with Outputs_Lock()
// held and the record's live lock taken (through TIO_Eval::live).

#include <cstdint>

#include "core/outputs/io_channel.h"
#include "core/rooms/room.h"
#include "devicelink/outputs/io_state_datagram.h"
#include "platform/date_time.h"

namespace zento {

struct TIO_Eval {
  TRoom& room;
  TRoomLive& live;
  // IO_ON of outputs 1..9 when the evaluation began; a thermostat followed by output 9
  // replaces the entry of output 9 with its own result.
  TIO_States& previous;
  int count;            // outputs the module drives
  uint32_t now;         // tick count
  int64_t minute_ms;    // time of day with the seconds dropped, ms since midnight
};

// The wanted state of output n (1..9) by the rules of rooms and ordinary devices, and by
// those of automation controllers.
int32_t Room_Rule_State(TIO_Eval& eval, int n);
int32_t Automation_Rule_State(TIO_Eval& eval, int n);

// --- steps shared by the rules (io_rule_steps.cpp)

// Milliseconds since the tick, across the counter's wrap.
int64_t Elapsed_Ms(uint32_t since, uint32_t now);
// seconds x 1000, never overflowing.
int64_t Seconds_To_Ms(int64_t seconds);
// The time of day of a date-time value as ms since midnight; with_seconds false drops
// seconds and milliseconds.
int64_t Day_Ms(TDateTime value, bool with_seconds);
// now within open..close; a window whose open time lies after its close time wraps
// midnight.
bool In_Time_Window(TDateTime open_at, TDateTime close_at, int64_t minute_ms);

// A manual output keeps its previous state; its run state follows it (3 on, 0 off).
int32_t Manual_State(TIO_Run& run, int32_t previous);
// A timed run (state 3): on while no more than limit_ms passed since its run tick, then
// the run ends and the output goes off.
int32_t Timed_State(TIO_Run& run, int64_t limit_ms, uint32_t now);
// Timed_State while the run is timed, else off.
int32_t Timed_Or_Off(TIO_Run& run, int64_t limit_ms, uint32_t now);

// Somebody's key is in the internal reader (the room's "customer presence").
bool Customer_Inside(const TRoomLive& live);
// The occupant a key output follows (IO_KEY_KIND 0 internal reader, 1 external reader,
// 2 either) is gone.
bool Key_Occupant_Gone(const TRoomLive& live, uint8_t key_kind);
// The temperature in tenths of a degree, as the frame handler compares it to set the marks.
double Temperature_Tenths(const TRoomLive& live);
bool Temperature_Missing(const TRoomLive& live);
// A thermostat output without a reading: it stays as it is, its marks go, and the first
// reading decides at once.
int32_t Thermostat_Without_Reading(TIO_Run& run);

// Thermostat_Applies on the locked live fields.
bool Thermostat_Applies(const TRoom& room, const TRoomLive& live, int n);

// Switching on the marks of limit `mark` (THERMO_LIMIT_*) at limit L (tenths) and
// temperature T: below the limit a below mark old enough (or switch-now) switches
// heating on and cooling off; at or above it an above mark older than THER_SECS (or
// switch-now) switches heating off and cooling on; otherwise the previous state stays.
// The mark of the other side is cleared.
int32_t Thermostat_Switch(TIO_Run& run, int mark, int limit, double t, bool heating, int32_t previous,
                          uint32_t now);

}  // namespace zento

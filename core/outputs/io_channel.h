#pragma once
// The outputs of a room or automation controller: nine channels per device.
//
// Each output has two parts:
//   * TIO_Channel (TRoom::IO): what the output is configured to do, and IO_ON, what its
//     module last reported. Main-thread fields.
//   * TIO_Run (TRoomLive::IO_RUN): the run state that the output rules drive from the
//     connection threads, kept with the multi-condition counters under the owning
//     record's live lock.
//
// Threads. The output rules (core/outputs/io_rules.h) run on the connection threads and read
// the configuration of the outputs and the automation relations (TRoom::AUTO_REL and
// TRoom::IO_LINKS) of other records. So the main thread changes those (TRoom::IO other
// than IO_ON, AUTO_REL, IO_LINKS) of a record that is in a room list only while it holds
// Outputs_Lock(); every rule and every relation routine holds it while it runs. Inside
// it a record's live lock is taken for a short step, one record at a time. Never call
// a rule while holding a live lock.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <mutex>

#include "platform/date_time.h"

namespace zento {

struct TRoom;

constexpr int IO_Channel_Count = 9;

// Output kinds (IO_KIND); the others are switched by the output logic.
enum : uint8_t {
  IO_KIND_UNUSED = 0,
  IO_KIND_THERMOSTAT = 3,
  IO_KIND_KEY = 5,     // follows a key card in a reader
  IO_KIND_MAGNETIC_TRAP = 7,
  IO_KIND_MULTI = 8,   // follows conditions of the rooms linked to it
};

// Which reader starts a key output (IO_KEY_KIND).
enum : uint8_t {
  IO_KEY_INSIDE = 0,
  IO_KEY_OUTSIDE = 1,
  IO_KEY_EITHER = 2,
  IO_KEY_NONE = 3,
};

// Run states (IO_RUN_STATE).
enum : uint8_t {
  IO_STATE_OFF = 0,
  IO_STATE_PRE_WAIT = 1,   // waiting IO_PRE_WAIT seconds before switching on
  IO_STATE_ON = 2,
  IO_STATE_TIMED = 3,      // to be switched off after the delay, or running on its timer
};

// The input conditions of a multi-condition output: bit n-1 of IO_MULTI_FLAG selects
// condition n.
enum : int {
  MULTI_AMEA_EMPTY_ROOM = 1,   // wheelchair call while nobody is inside
  MULTI_FIRE = 2,
  MULTI_RADAR = 3,
  MULTI_BATH_BELL = 4,
  MULTI_BALCONY = 5,
  MULTI_HIGH_TEMPERATURE = 6,
};

// The inputs an inputs output of a device follows (IO_AMEA_FLAG), one bit each.
enum : uint8_t { INPUT_WHEELCHAIR = 1, INPUT_FIRE = 2, INPUT_DOOR = 4, INPUT_BATH = 8, INPUT_ALL = 0x0F };

// Configured output n of a device (a row of IOS_SLAVE), with the values of a new record.
struct TIO_Channel {
  uint8_t IO_KIND = IO_KIND_UNUSED;
  uint8_t IO_TIMER_EFFECTIVE = 0;    // non-zero: the output runs by its timer
  uint8_t IO_THERMO_EFFECTIVE = 0;   // non-zero: thermostat control on
  TDateTime IO_OPEN_AT = 0;
  TDateTime IO_CLOSE_AT = 0;
  int16_t IO_OPEN_MINUTES = 30;
  uint8_t IO_THERMO_KIND = 0;
  int16_t IO_THERMO_LIMIT = 250;
  bool IO_STOP_BY_BALKON = false;
  bool IO_STOP_BY_DOOR = false;
  uint8_t IO_MAG_KIND = 0;
  int16_t IO_PREPAY_ACTIVE = 0;
  int32_t IO_PRE_WAIT = 360;         // seconds before a multi-condition output switches on
  int32_t IO_PRE_EXEC = 30;          // seconds
  int32_t PRE_EXEC_MS = 0;           // IO_PRE_EXEC x 1000, set when loaded
  TDateTime IO_PRE_OPEN_AT = 0;
  TDateTime IO_PRE_CLOSE_AT = 0;
  uint8_t IO_KEY_KIND = IO_KEY_INSIDE;
  int16_t IO_KEY_DELAY = 0;          // 0: a key output does not follow the reader
  uint8_t IO_AMEA_FLAG = 0;         // INPUT_* bits
  int16_t IO_MULTI_FLAG = 0;         // bits 0..5: the input conditions of a kind 8 output
  bool IO_ASTERISK_FLAG = false;     // automation controller: follows its linked rooms
  uint8_t IO_THERMO_ONLY_RENTED = 0;  // thermostat runs: 0 always, 1 only while let, 2 only while not
  bool IO_THERMO_OLD_STYLE = true;
  bool IO_THERMO_FOLLOWME_IO9 = false;
  int16_t IO_THERMO_LIMIT1 = 250;
  int16_t IO_THERMO_LIMIT2 = 250;

  bool IO_ON = false;                // the module reports the output on (IOS_SLAVE.IO_ON)

  bool Selects_Condition(int n) const {
    return n >= 1 && n <= 6 && (IO_MULTI_FLAG & (1 << (n - 1))) != 0;
  }
};

// The limits of a thermostat output that carry marks: the single limit of the old style
// (IO_THERMO_LIMIT) and the two of the new style (IO_THERMO_LIMIT1 while the guest is
// inside, IO_THERMO_LIMIT2 otherwise).
enum : int { THERMO_LIMIT_OLD = 0, THERMO_LIMIT_1 = 1, THERMO_LIMIT_2 = 2 };
constexpr int Thermo_Limit_Count = 3;

// The temperature reached half a degree below (or above) a limit at TICK; a mark that is
// set keeps its first tick.
struct TThermo_Mark {
  bool SET = false;
  uint32_t TICK = 0;
};

// Run state of output n, driven by the output rules.
struct TIO_Run {
  uint32_t RUN_TICK = 0;        // tick at which the current run state started
  int32_t PRE_WAIT_MS = 0;      // IO_PRE_WAIT x 1000, set when loaded and when a wait starts
  // Tick at which the pre-wait started; a prepayment output's cycle counts from it.
  uint32_t PRE_WAIT_TICK = 0;
  uint8_t IO_RUN_STATE = IO_STATE_OFF;
  uint8_t TRIGGER_KIND = 0;     // the INSIDE_KIND that started the output, 0 when stopped

  // Thermostat marks per limit (THERMO_LIMIT_*): set by the frame handler when a new
  // temperature arrives, taken by the output rules when they switch.
  std::array<TThermo_Mark, Thermo_Limit_Count> BELOW_MARK{};
  std::array<TThermo_Mark, Thermo_Limit_Count> ABOVE_MARK{};
  // The thermostat's next decision comes at once instead of after THER_SECS (the module
  // reported a change while the output had another kind, or the sensor was missing).
  bool SWITCH_NOW = false;

  void Clear_Thermo_Marks() {
    BELOW_MARK.fill(TThermo_Mark{});
    ABOVE_MARK.fill(TThermo_Mark{});
  }
};

// A relation of a room to output WHICH_IO (1..9) of an automation controller.
struct TAuto_Rel_Rec {
  TRoom* DEVICE = nullptr;
  int32_t WHICH_IO = 0;
};

// Of an automation controller: for each output 1..9 (index 0..8), the rooms linked to it.
// An empty list is a list that is not there.
using TIO_Links = std::array<QList<TRoom*>, IO_Channel_Count>;

// Of an automation controller: the two caption lines of its grid columns 3..9.
constexpr int First_Caption_Column = 3;
constexpr int Last_Caption_Column = 9;
constexpr int Caption_Max_Length = 6;

struct TAuto_Col_Name {
  QString LINE1;
  QString LINE2;
};

struct TAuto_Col_Names {
  std::array<TAuto_Col_Name, Last_Caption_Column - First_Caption_Column + 1> COLS;
  // column 3..9
  TAuto_Col_Name& Column(int column) { return COLS[column - First_Caption_Column]; }
  const TAuto_Col_Name& Column(int column) const { return COLS[column - First_Caption_Column]; }
};

// Guards the output configuration and the automation relations of every record (see
// the top of this file). Recursive: a routine holding it may call another that takes it.
std::recursive_mutex& Outputs_Lock();

}  // namespace zento

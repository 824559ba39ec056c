#pragma once
// The system-wide settings held in memory. The data module loads them from the settings
// tables at start and writes them back; until then every field keeps its built-in default.
// Written on the main thread only.

#include <array>
#include <cstdint>

#include "platform/date_time.h"

namespace zento {

struct TSettings {
  // hotel code that every key carries (HOTEL1..HOTEL3)
  std::array<uint8_t, 3> HOTEL{0x5A, 0x43, 0x53};
  // master code of the master keys (MASTER1..MASTER8)
  std::array<uint8_t, 8> MASTER{0x4D, 0x31, 0x5A, 0x43, 0x53, 0x4B, 0x45, 0x59};
  bool PROT_SYNC = false;     // the PMS link is on
  TDateTime FIAS_DATE = 0;    // business date reported by the PMS (date part)
  bool EMAIL_HAS = false;     // e-mail notices of events are on
  uint8_t ADEL_KEY = 1;       // 1: a room's keys are erased when its guest checks out
  bool AFT_VACANT = true;     // a vacated room becomes dirty
  // room grid layout and the outputs
  bool TEMP_SHOW = true;      // the room grid has a temperature column
  bool MON_IO = false;        // the room grid shows the outputs instead of the alarms
  bool NORMAL_IO = false;     // with MON_IO off, the output columns are added
  bool ZESTO_SHOW = false;    // the thermostat serves as a high-temperature notice
};

extern TSettings Settings;

// Back to the built-in defaults (tests).
void Reset_Settings();

}  // namespace zento

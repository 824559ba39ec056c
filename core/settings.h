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
  uint8_t ADEL_KEY = 1;       // 1: a room's keys are erased when its guest checks out
  bool AFT_VACANT = true;     // a vacated room becomes dirty
};

extern TSettings Settings;

// Back to the built-in defaults (tests).
void Reset_Settings();

}  // namespace zento

#pragma once
// The block of an output as its sheet shows it, over any record with the IOS_SLAVE
// members (the station's output channel, the output record a workstation keeps): what
// Apply_Room_Edit writes back from it gives the output its rule again (kind, key kind,
// times, limits, flags, countdowns, follow-me). A pre-run wait or run of seconds that are
// no whole minutes travels in whole minutes; the edit keeps the stored seconds when the
// minutes did not change. Header only and free of Qt, so that both programs build their
// blocks by the one rule.

#include <cstdint>

#include "core/edits/room_image.h"

namespace zento {

// Bits of an output's flags word (IO_PREPAY_ACTIVE) that its time control uses.
constexpr int16_t Output_Time_Control_On = 0x10;
constexpr int16_t Output_Time_Control_Interval = 0x20;
// The output kinds with their own place in the block.
constexpr uint8_t Output_Kind_Magnetic_Trap = 7;
constexpr uint8_t Output_Kind_Multi = 8;

template <class Io>
TRoom_Output_Block Output_Block_Of_Record(const Io& io) {
  TRoom_Output_Block block;
  switch (io.IO_KEY_KIND) {
    case 2: block.Key_A = block.Key_B = true; break;
    case 1: block.Key_B = true; break;
    case 0: block.Key_A = true; break;
    default: break;
  }
  if (io.IO_KIND >= 1 && io.IO_KIND <= 6) block.Kind_Flags[static_cast<std::size_t>(io.IO_KIND - 1)] = true;
  if (io.IO_KIND == Output_Kind_Magnetic_Trap) {
    block.Kind_Flags[5] = true;
    block.Magnetic_Variant = 1;
  }
  block.Multi_Kind = io.IO_KIND == Output_Kind_Multi;
  block.Multi_Flag = static_cast<uint8_t>(io.IO_MULTI_FLAG);
  block.Open_At = io.IO_OPEN_AT;
  block.Close_At = io.IO_CLOSE_AT;
  block.Open_Minutes = static_cast<int16_t>(io.IO_OPEN_MINUTES);
  block.Thermo_Limit = static_cast<int16_t>(io.IO_THERMO_LIMIT);
  block.Thermo_Kind_Inverted = io.IO_THERMO_KIND == 0 ? 1 : 0;
  block.Flags_Word = io.IO_PREPAY_ACTIVE;
  block.Key_Delay = static_cast<int16_t>(io.IO_KEY_DELAY);
  block.Timer_Effective = io.IO_TIMER_EFFECTIVE;
  block.Thermo_Effective = io.IO_THERMO_EFFECTIVE;
  block.Stop_By_Door = io.IO_STOP_BY_DOOR;
  block.Stop_By_Balcony = io.IO_STOP_BY_BALKON;
  block.Pre_Wait_Minutes = io.IO_PRE_WAIT / 60;
  block.Pre_Exec_Minutes = io.IO_PRE_EXEC / 60;
  block.Pre_Open_At = io.IO_PRE_OPEN_AT;
  block.Pre_Close_At = io.IO_PRE_CLOSE_AT;
  block.Start_Timers = (io.IO_PREPAY_ACTIVE & Output_Time_Control_On) != 0;
  block.Pre_Run_Variant = (io.IO_PREPAY_ACTIVE & Output_Time_Control_Interval) != 0 ? 0 : 1;
  block.Thermo_Only_Rented = io.IO_THERMO_ONLY_RENTED;
  block.Thermo_Old_Style = io.IO_THERMO_OLD_STYLE;
  block.Thermo_Limit1 = static_cast<int16_t>(io.IO_THERMO_LIMIT1);
  block.Thermo_Limit2 = static_cast<int16_t>(io.IO_THERMO_LIMIT2);
  block.Follow_Me_IO9 = io.IO_THERMO_FOLLOWME_IO9;
  return block;
}

}  // namespace zento

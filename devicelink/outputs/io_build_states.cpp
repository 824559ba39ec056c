// The wanted states of a room's outputs, output by output from their rules.

#include <mutex>

#include "core/link_settings.h"
#include "devicelink/outputs/io_outputs.h"
#include "devicelink/outputs/io_rule_eval.h"
#include "devicelink/services/packet_debug_window.h"
#include "devicelink/services/window_handles.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

int IO_Output_Count(const TRoom* room) {
  if (room && room->PLAIN_MODULE && Link_Settings()->MOD_KIND != 1) return 3;
  return IO_Count;
}

bool Thermostat_Applies(TRoom* room, int n) {
  if (!room) return false;
  std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
  auto live = room->Lock_Live();
  return Thermostat_Applies(*room, *live, n);
}

void Build_IO_States(TRoom* room, TIO_States& states) {
  states.fill(IO_WANT_OFF);
  if (!room) return;
  {
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    TIO_States previous{};
    for (int i = 0; i < IO_Count; ++i) previous[i] = room->IO[i].IO_ON ? IO_WANT_ON : IO_WANT_OFF;
    const int count = IO_Output_Count(room);
    if (room->XPORT_TYPE != XPORT_QUARLEN) {
      const bool automation = room->XPORT_TYPE == XPORT_AUTOMATION;
      const uint32_t now = Get_Tick_Count();
      const int64_t minute_ms = Day_Ms(Now(), false);
      // The other records the automation rules look at are read through main-thread
      // fields only, so holding this record's live lock here takes no second one.
      auto live = room->Lock_Live();
      TIO_Eval eval{*room, *live, previous, count, now, minute_ms};
      for (int n = 1; n <= count; ++n) {
        if (automation) {
          states[n - 1] = Automation_Rule_State(eval, n);
          continue;
        }
        states[n - 1] = Room_Rule_State(eval, n);
        const TIO_Channel& io = room->IO[n - 1];
        // A manual output 9 that follows this thermostat takes its result in the same
        // evaluation.
        if (io.IO_KIND == IO_KIND_THERMOSTAT && n != IO_Count && io.IO_THERMO_FOLLOWME_IO9 && count == IO_Count)
          previous[IO_Count - 1] = states[n - 1];
      }
    }
  }
  if (Debug_Window_Shows(room->AA))
    SendMessage(Window_Handles().Packet_Debug_Window(), WM_DEBUG_IO_GRID, static_cast<uintptr_t>(room->AA),
                reinterpret_cast<intptr_t>(room));
}

}  // namespace zento

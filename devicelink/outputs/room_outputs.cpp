/*
 * Turns events from status reports into run states and start ticks in the live records. Nothing is
 * switched here: the output rules read these values at their next evaluation and derive on or off
 * from them. Both functions hold Outputs_Lock() throughout and take live locks inside it.
 */
#include "devicelink/outputs/room_outputs.h"

#include <mutex>

#include "core/outputs/io_channel.h"
#include "core/rooms/room.h"
#include "platform/date_time.h"

namespace zento {

void Release_Outputs_Of_Kind(TRoom* room, uint8_t io_kind) {
  if (!room) return;
  std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
  const uint32_t now = Get_Tick_Count();
  auto live = room->Lock_Live();
  for (int i = 0; i < IO_Count; ++i) {
    if (room->IO[i].IO_KIND != io_kind) continue;
    TIO_Run& run = live->IO_RUN[i];
    // The delay is not waited for here; the stamped tick lets Timed_Or_Off count it.
    if (room->IO[i].IO_KEY_DELAY != 0) {
      run.RUN_TICK = now;
      run.IO_RUN_STATE = IO_STATE_TIMED;
    } else {
      run.IO_RUN_STATE = IO_STATE_OFF;
    }
  }
}

void Start_Customer_Exit_Outputs(TRoom* room) {
  if (!room) return;
  std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
  const uint32_t now = Get_Tick_Count();
  {
    // The inner scope releases the room's live lock before a linked device's is taken, so two are
    // not held together.
    auto live = room->Lock_Live();
    for (int i = 0; i < IO_Count; ++i) {
      if (room->IO[i].IO_KIND != IO_KIND_PAY_TV) continue;
      live->IO_RUN[i].RUN_TICK = now;
      live->IO_RUN[i].IO_RUN_STATE = IO_STATE_ON;
    }
  }
  if (!room->AUTO_REL) return;
  for (const TAuto_Rel_Rec& rel : *room->AUTO_REL) {
    if (!rel.DEVICE || rel.DEVICE == room || rel.WHICH_IO < 1 || rel.WHICH_IO > IO_Count) continue;
    const TIO_Channel& io = rel.DEVICE->IO[rel.WHICH_IO - 1];
    if (io.IO_KIND != IO_KIND_MAGNETIC) continue;
    if (io.IO_MAG_KIND != IO_MAG_CUSTOMER_EXIT && io.IO_MAG_KIND != IO_MAG_BOTH) continue;
    auto live = rel.DEVICE->Lock_Live();
    live->IO_RUN[rel.WHICH_IO - 1].RUN_TICK = now;
    live->IO_RUN[rel.WHICH_IO - 1].IO_RUN_STATE = IO_STATE_ON;
  }
}

}  // namespace zento

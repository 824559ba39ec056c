/*
 * Turns events in a room into run states of key and multi-condition outputs, its own or those of
 * linked controllers. The event routines check the device kind, take the outputs lock, then change
 * each matching output under its record's live lock. The on and off routines for conditions share
 * the counts per output and condition, so an on is meant to be paired with an off. The two
 * controller routines work from all linked rooms instead of a single event.
 */
#include "core/outputs/io_rules.h"

#include <algorithm>
#include <limits>

#include "core/frames/status_bits.h"
#include "core/rooms/room.h"
#include "core/link_settings.h"
#include "platform/date_time.h"

namespace zento {

namespace {

using OutputsGuard = std::lock_guard<std::recursive_mutex>;

bool Valid_Output(int n) { return n >= 1 && n <= IO_Count; }
bool Valid_Condition(int n) { return n >= 1 && n <= Multi_IO_Inputs; }

// Card encoders and automation controllers neither drive linked outputs nor count for
// them.
bool Is_Plain_Room_Kind(int16_t kind) { return kind != XPORT_QUARLEN && kind != XPORT_AUTOMATION; }

bool Started_By_Inside(uint8_t key_kind) {
  return key_kind == IO_KEY_INSIDE || key_kind == IO_KEY_EITHER;
}
bool Started_By_Outside(uint8_t key_kind) {
  return key_kind == IO_KEY_OUTSIDE || key_kind == IO_KEY_EITHER;
}

// A key output of an automation controller that follows the rooms linked to it.
bool Is_Linked_Key_Output(const TIO_Channel& io) {
  return io.IO_KIND == IO_KIND_KEY && io.IO_ASTERISK_FLAG && Started_By_Inside(io.IO_KEY_KIND);
}

// Multiplies in 64 bits and caps at the largest int32: 360 gives 360000, while 2147484 seconds
// would give 2147484000, just over the limit, and becomes 2147483647.
int32_t Seconds_To_Ms(int32_t seconds) {
  const int64_t ms = static_cast<int64_t>(seconds) * 1000;
  return static_cast<int32_t>(std::min<int64_t>(ms, std::numeric_limits<int32_t>::max()));
}

// The pre-wait of a multi-condition output starts, unless it is waiting or on already;
// without a pre-wait the output is to be on.
void Start_Multi_Output(const TIO_Channel& io, TIO_Run& run, uint32_t now) {
  if (io.IO_PRE_WAIT > 0) {
    // A wait in progress keeps its first tick, so further rooms meeting a condition do not prolong
    // it. An output that is off or timed begins a full new wait.
    if (run.IO_RUN_STATE == IO_STATE_PRE_WAIT || run.IO_RUN_STATE == IO_STATE_ON) return;
    run.PRE_WAIT_MS = Seconds_To_Ms(io.IO_PRE_WAIT);
    run.PRE_WAIT_TICK = now;
    run.IO_RUN_STATE = IO_STATE_PRE_WAIT;
  } else {
    run.IO_RUN_STATE = IO_STATE_ON;
  }
}

// Looks only at the conditions selected now, so a count left by a condition that has since been
// deselected does not keep the output running.
bool Any_Selected_Count(const TIO_Channel& io, const std::array<int32_t, Multi_IO_Inputs>& counts) {
  for (int c = 1; c <= Multi_IO_Inputs; ++c)
    if (io.Selects_Condition(c) && counts[c - 1] > 0) return true;
  return false;
}

// Needs no look at the selection: its caller has just built the counts from selected conditions
// only.
bool Any_Count(const std::array<int32_t, Multi_IO_Inputs>& counts) {
  return std::any_of(counts.begin(), counts.end(), [](int32_t c) { return c > 0; });
}

// Calls step(device, n) for each valid relation of the room.
template <class Step>
void For_Each_Relation(TRoom* room, Step step) {
  // A relation without a device or with an output number outside 1..9 is passed over, because the
  // steps use the number less 1 as an array index. The caller must hold the outputs lock during
  // the walk, as the main thread may otherwise change the relations.
  if (!room->AUTO_REL) return;
  for (const TAuto_Rel_Rec& rel : *room->AUTO_REL)
    if (rel.DEVICE && Valid_Output(rel.WHICH_IO)) step(rel.DEVICE, rel.WHICH_IO);
}

// The room's condition n turned on or off: calls step(io, live, which, now) for each
// multi-condition output of its relations that watches n, under that controller's lock.
template <class Step>
void For_Each_Linked_Multi_Output(TRoom* room, int n, Step step) {
  if (!room || !Is_Plain_Room_Kind(room->XPORT_TYPE) || !Valid_Condition(n)) return;
  OutputsGuard guard(Outputs_Lock());
  // Read once, so all outputs started or stopped by this event carry the same tick.
  const uint32_t now = Get_Tick_Count();
  For_Each_Relation(room, [&](TRoom* device, int which) {
    const TIO_Channel& io = device->IO[which - 1];
    if (io.IO_KIND != IO_KIND_MULTI || !io.Selects_Condition(n)) return;
    // Taken inside the step and released when it returns, so two controllers' live locks are never
    // held together.
    auto live = device->Lock_Live();
    step(io, *live, which, now);
  });
}

// The result points into the controller's own link table, so it may be used only while the outputs
// lock is held. The caller must have checked that n is 1..9.
const QList<TRoom*>* Linked_Rooms(const TRoom* controller, int n) {
  if (!controller->IO_LINKS) return nullptr;
  return &(*controller->IO_LINKS)[n - 1];
}

// INSIDE_KIND of the first linked room with somebody inside, 0 when none. With
// plain_only, card encoders and automation controllers are passed over.
uint8_t First_Inside_Kind(const TRoom* controller, int n, bool plain_only) {
  const QList<TRoom*>* rooms = Linked_Rooms(controller, n);
  if (!rooms) return 0;
  for (TRoom* linked : *rooms) {
    if (!linked || (plain_only && !Is_Plain_Room_Kind(linked->XPORT_TYPE))) continue;
    // The live lock lasts for this statement only. It is released before the next room is read,
    // and before the caller locks the controller.
    const uint8_t kind = linked->Lock_Live()->INSIDE_KIND;
    if (kind != 0) return kind;
  }
  return 0;
}

// One walk serves both readers; the flag picks which key kinds match. Key kind 2 matches either
// way, so whichever reader gets a card first starts it.
void Start_Own_Key_IOs(TRoom* room, bool outside) {
  if (!room || room->XPORT_TYPE == XPORT_QUARLEN) return;
  OutputsGuard guard(Outputs_Lock());
  const bool automation = room->XPORT_TYPE == XPORT_AUTOMATION;
  const uint32_t now = Get_Tick_Count();
  auto live = room->Lock_Live();
  for (int i = 0; i < IO_Count; ++i) {
    const TIO_Channel& io = room->IO[i];
    if (io.IO_KIND != IO_KIND_KEY || (automation && io.IO_ASTERISK_FLAG)) continue;
    if (!(outside ? Started_By_Outside(io.IO_KEY_KIND) : Started_By_Inside(io.IO_KEY_KIND))) continue;
    if (io.IO_KEY_DELAY == 0) continue;
    TIO_Run& run = live->IO_RUN[i];
    // An output that is already on or timed keeps its state and tick; a second card does not
    // restart it.
    if (run.IO_RUN_STATE != IO_STATE_OFF) continue;
    run.RUN_TICK = now;
    run.IO_RUN_STATE = IO_STATE_ON;
  }
}

}  // namespace

// Takes no lock itself: the caller must hold the live lock of the record the values belong to.
// Parking and main door records count an open balcony contact, the others only its alarm, and high
// temperature counts only while the ZESTO_SHOW setting is on.
bool Multi_IO_Condition_Met(const TRoomLive& live, int16_t kind, int n) {
  switch (n) {
    case MULTI_AMEA_EMPTY_ROOM: return live.AMEA_EMPTY_ROOM;
    case MULTI_FIRE: return Status_Bit(live.LAST_Z[2], Z3_FIRE);
    case MULTI_RADAR: return live.RADAR_ALARM;
    case MULTI_BATH_BELL: return Status_Bit(live.LAST_Z[2], Z3_BATH);
    case MULTI_BALCONY:
      return (kind == XPORT_PARKING || kind == XPORT_MAIN_DOOR) ? live.BALCONY_OPEN
                                                               : live.BALCONY_ALARM;
    case MULTI_HIGH_TEMPERATURE: return Link_Settings()->ZESTO_SHOW && live.HIGH_TEMPERATURE;
    default: return false;
  }
}

void Start_Inside_Key_IOs(TRoom* room) { Start_Own_Key_IOs(room, false); }

void Start_Outside_Key_IOs(TRoom* room) { Start_Own_Key_IOs(room, true); }

void Stop_Key_IOs_When_Empty(TRoom* room) {
  if (!room || room->XPORT_TYPE == XPORT_QUARLEN) return;
  OutputsGuard guard(Outputs_Lock());
  const bool automation = room->XPORT_TYPE == XPORT_AUTOMATION;
  const uint32_t now = Get_Tick_Count();
  auto live = room->Lock_Live();
  for (int i = 0; i < IO_Count; ++i) {
    const TIO_Channel& io = room->IO[i];
    if (io.IO_KIND != IO_KIND_KEY || io.IO_KEY_KIND == IO_KEY_NONE) continue;
    if (automation && (io.IO_ASTERISK_FLAG || io.IO_TIMER_EFFECTIVE != 0)) continue;
    TIO_Run& run = live->IO_RUN[i];
    if (run.IO_RUN_STATE == IO_STATE_OFF) continue;
    // Key kind 2 needs both readers empty: with a card still in the outside reader, pulling the
    // inside one changes nothing. An unlisted key kind leaves this false, so its output is not
    // stopped.
    bool reader_empty = false;
    switch (io.IO_KEY_KIND) {
      case IO_KEY_INSIDE: reader_empty = live->INSIDE_KIND == 0; break;
      case IO_KEY_OUTSIDE: reader_empty = live->OUTSIDE_KIND == 0; break;
      case IO_KEY_EITHER: reader_empty = live->INSIDE_KIND == 0 && live->OUTSIDE_KIND == 0; break;
      default: break;
    }
    if (!reader_empty) continue;
    if (io.IO_KEY_DELAY != 0) {
      // The delay is counted from now, not from when the output started, so the tick is replaced
      // together with the state.
      run.RUN_TICK = now;
      run.IO_RUN_STATE = IO_STATE_TIMED;
    } else {
      run.IO_RUN_STATE = IO_STATE_OFF;
    }
  }
}

void Start_Linked_Key_IOs(TRoom* room, uint8_t kind) {
  if (!room || !Is_Plain_Room_Kind(room->XPORT_TYPE)) return;
  OutputsGuard guard(Outputs_Lock());
  const uint32_t now = Get_Tick_Count();
  For_Each_Relation(room, [&](TRoom* device, int n) {
    const TIO_Channel& io = device->IO[n - 1];
    if (!Is_Linked_Key_Output(io)) return;
    auto live = device->Lock_Live();
    TIO_Run& run = live->IO_RUN[n - 1];
    // There is no test of the current state: on a timer, every entry sets the tick again and so
    // restarts the run. Without a timer a timed output returns to on, which cancels its pending
    // stop.
    if (io.IO_TIMER_EFFECTIVE != 0) {
      run.IO_RUN_STATE = IO_STATE_TIMED;
      run.RUN_TICK = now;
    } else {
      run.IO_RUN_STATE = IO_STATE_ON;
    }
    run.TRIGGER_KIND = kind;
  });
}

void Stop_Linked_Key_IOs(TRoom* room) {
  if (!room || !Is_Plain_Room_Kind(room->XPORT_TYPE)) return;
  OutputsGuard guard(Outputs_Lock());
  For_Each_Relation(room, [&](TRoom* device, int n) {
    const TIO_Channel& io = device->IO[n - 1];
    if (!Is_Linked_Key_Output(io) || io.IO_TIMER_EFFECTIVE != 0) return;
    // A first look under a brief lock, to avoid reading all linked rooms for an output that is
    // already off.
    if (device->Lock_Live()->IO_RUN[n - 1].IO_RUN_STATE == IO_STATE_OFF) return;
    // The linked rooms are read one at a time, before the controller's lock is taken.
    if (First_Inside_Kind(device, n, false) != 0) return;
    auto live = device->Lock_Live();
    TIO_Run& run = live->IO_RUN[n - 1];
    // Tested again because the controller's lock was free while the linked rooms were read, and
    // the state may have changed meanwhile.
    if (run.IO_RUN_STATE == IO_STATE_OFF) return;
    run.RUN_TICK = Get_Tick_Count();
    run.TRIGGER_KIND = 0;
    run.IO_RUN_STATE = IO_STATE_TIMED;
  });
}

void Linked_Multi_IO_Input_On(TRoom* room, int n) {
  For_Each_Linked_Multi_Output(room, n, [&](const TIO_Channel& io, TRoomLive& live, int which,
                                            uint32_t now) {
    // Only outputs without a timer are counted; one on its timer is started by the event but keeps
    // no record of which rooms caused it.
    if (io.IO_TIMER_EFFECTIVE == 0) ++live.MULTI_IO_COUNT[which - 1][n - 1];
    Start_Multi_Output(io, live.IO_RUN[which - 1], now);
  });
}

void Linked_Multi_IO_Input_Off(TRoom* room, int n) {
  For_Each_Linked_Multi_Output(room, n, [&](const TIO_Channel& io, TRoomLive& live, int which,
                                            uint32_t now) {
    TIO_Run& run = live.IO_RUN[which - 1];
    const bool on_timer = io.IO_TIMER_EFFECTIVE != 0;
    // Once a timer output has passed its pre-wait, conditions going off no longer affect it.
    if (on_timer && run.IO_RUN_STATE != IO_STATE_PRE_WAIT) return;
    std::array<int32_t, Multi_IO_Inputs>& counts = live.MULTI_IO_COUNT[which - 1];
    // Keeps the count from going below 0 when an off arrives that was never counted; a negative
    // count would swallow a later on.
    if (counts[n - 1] <= 0) return;
    // With two rooms on the same condition, the first off takes the count from 2 to 1 and ends
    // here; the second takes it to 0 and goes on to the stop tests.
    if (--counts[n - 1] > 0) return;
    // The last room of this condition is gone. A waiting output goes back off; the walk
    // still goes on to the room's other outputs, which have counts of their own.
    if (run.IO_RUN_STATE == IO_STATE_PRE_WAIT) {
      run.IO_RUN_STATE = IO_STATE_OFF;
      return;
    }
    if (on_timer) return;
    if (run.IO_RUN_STATE != IO_STATE_ON && run.IO_RUN_STATE != IO_STATE_TIMED) return;
    // Another selected condition may still hold the output on: with fire at 0 but balcony at 1, it
    // keeps running.
    if (Any_Selected_Count(io, counts)) return;
    run.RUN_TICK = now;
    run.IO_RUN_STATE = IO_STATE_TIMED;
  });
}

void Refresh_Device_Key_IO(TRoom* controller, int n) {
  if (!controller || controller->XPORT_TYPE != XPORT_AUTOMATION || !Valid_Output(n)) return;
  OutputsGuard guard(Outputs_Lock());
  const TIO_Channel& io = controller->IO[n - 1];
  if (!Is_Linked_Key_Output(io)) return;
  // Read before the controller's live lock is taken below, since the linked rooms are locked in
  // turn and only one live lock may be held.
  const uint8_t kind = First_Inside_Kind(controller, n, true);
  const bool on_timer = io.IO_TIMER_EFFECTIVE != 0;
  auto live = controller->Lock_Live();
  TIO_Run& run = live->IO_RUN[n - 1];
  // Compares the rooms with what the module last reported, not with the run state. When both
  // agree, somebody inside and the output on, or nobody and off, nothing is changed.
  if (kind != 0 && !io.IO_ON) {
    if (on_timer) {
      run.IO_RUN_STATE = IO_STATE_TIMED;
      run.RUN_TICK = Get_Tick_Count();
    } else {
      run.IO_RUN_STATE = IO_STATE_ON;
    }
    run.TRIGGER_KIND = kind;
  } else if (kind == 0 && io.IO_ON && run.IO_RUN_STATE != IO_STATE_TIMED) {
    run.RUN_TICK = Get_Tick_Count();
    run.TRIGGER_KIND = 0;
    run.IO_RUN_STATE = on_timer ? IO_STATE_OFF : IO_STATE_TIMED;
  }
}

void Recount_Device_Multi_IO(TRoom* controller, int n) {
  if (!controller || controller->XPORT_TYPE != XPORT_AUTOMATION || !Valid_Output(n)) return;
  OutputsGuard guard(Outputs_Lock());
  const TIO_Channel& io = controller->IO[n - 1];
  const QList<TRoom*>* rooms = Linked_Rooms(controller, n);
  if (io.IO_KIND != IO_KIND_MULTI || !rooms) return;
  const bool on_timer = io.IO_TIMER_EFFECTIVE != 0;

  // Collected in a local array so that each linked room is unlocked again before the controller is
  // locked. With IO_MULTI_FLAG 18 (bits 1 and 4: fire and balcony), two rooms on fire and one of
  // them with a balcony alarm give 0, 2, 0, 0, 1, 0.
  std::array<int32_t, Multi_IO_Inputs> counts{};
  if (!on_timer) {
    for (TRoom* linked : *rooms) {
      if (!linked || !Is_Plain_Room_Kind(linked->XPORT_TYPE)) continue;
      auto linked_live = linked->Lock_Live();
      for (int c = 1; c <= Multi_IO_Inputs; ++c)
        if (io.Selects_Condition(c) && Multi_IO_Condition_Met(*linked_live, linked->XPORT_TYPE, c))
          ++counts[c - 1];
    }
  }

  auto live = controller->Lock_Live();
  // Replaces the old counts whole, which also clears deselected conditions; for an output on its
  // timer all become 0. The outputs lock, held since before the rooms were read, keeps the on and
  // off routines from changing the counts in between.
  live->MULTI_IO_COUNT[n - 1] = counts;
  // An output its module already reports on is not started again, and counts that are all 0 do not
  // stop a running one here.
  if (on_timer || io.IO_ON || !Any_Count(counts)) return;
  Start_Multi_Output(io, live->IO_RUN[n - 1], Get_Tick_Count());
}

}  // namespace zento

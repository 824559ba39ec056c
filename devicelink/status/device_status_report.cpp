/*
 * Compares one status packet of a special device with the live state of its room, updates that
 * state and returns a mask of what changed. The steps pass their results on through a Findings
 * record: readers first, because the alarms depend on who is present, then alarms, inputs and
 * relays, then outputs, then events. Live state is touched under short locks, released before
 * output helpers, window messages or main-thread calls. Events collect in one list, which goes to
 * the link at the end.
 */
#include "devicelink/status/device_status_report.h"

#include <QList>

#include <algorithm>
#include <bit>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "core/events/event_codes.h"
#include "core/events/gegonos.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_rules.h"
#include "core/events/language.h"
#include "core/frames/packeto.h"
#include "core/frames/status_bits.h"
#include "core/guests/person_words.h"
#include "core/rooms/room.h"
#include "core/frames/room_commands.h"
#include "core/settings.h"
#include "devicelink/connection/client_link.h"
#include "devicelink/status/device_event_texts.h"
#include "devicelink/status/event_texts.h"
#include "devicelink/status/latched_alarm.h"
#include "devicelink/outputs/room_outputs.h"
#include "devicelink/services/window_handles.h"
#include "devicelink/status/room_status_events.h"
#include "devicelink/status/room_status_findings.h"
#include "devicelink/status/room_status_report.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

// What a device keeps of Z3.
constexpr uint8_t Last_Z3_Bits = Status_Mask(Z3_FIRE) | Status_Mask(Z3_DOOR) | Status_Mask(Z3_BATH);

// TRoomLive::FRESH_CONNECT: set by the server when the controller connects, so that a
// balcony or door already open then raises no alarm.
constexpr int Balcony_Connect_Guard = 0;
constexpr int Radar_Connect_Guard = 1;

// What the state steps found, for the outputs and the events that follow them.
struct Findings {
  // The int_ fields belong to the inside reader and the ext_ fields to the outside one.
  // PRESENCE_NONE means no such change in this report; step 13 may still fill in an arrival.
  uint8_t int_arrival = PRESENCE_NONE;
  uint8_t int_departure = PRESENCE_NONE;
  int32_t int_departed_staff = -1;
  uint8_t ext_arrival = PRESENCE_NONE;
  uint8_t ext_departure = PRESENCE_NONE;
  bool int_ended = false;
  bool ext_ended = false;

  bool fire_raised = false;
  bool bath_raised = false;
  bool radar_raised = false;   // with event and sound
  bool balcony_raised = false;
  int8_t power = 0;            // 1 cut, -1 restored
  bool door_relay_on = false;

  // Inputs of the inputs outputs (INPUT_* bits): on now, just came on, just went off.
  uint8_t inputs_on = 0;
  uint8_t came_on = 0;
  uint8_t went_off = 0;

  // Linked multi-condition inputs switched, in the order they happened.
  std::vector<std::pair<int, bool>> multi;
};

// The product is formed in 64 bits and clamped: 2147484 seconds would give 2147484000 ms, above
// the 32-bit limit, so 2147483647 is returned. Negative seconds give 0.
int32_t secondsToMs(int32_t seconds) {
  const int64_t ms = static_cast<int64_t>(seconds) * 1000;
  return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int32_t>::max()));
}

// Both callers release the live and outputs locks before telling the window.
void tellDebugWindow(TRoom* room) {
  SendMessage(Window_Handles().Packet_Debug_Window(), WM_DEBUG_PACKET, static_cast<uintptr_t>(room->AA),
              reinterpret_cast<intptr_t>(room));
}

void playSound(uint8_t sound) {
  if (Alarm_Sound_Muted(sound)) return;
  PostMessage(mainWindowHandle(), WM_PLAY_SOUND, sound, Play_Here_And_At_Workstations);
}

// Steps 14 and 15 of a report: the inputs outputs (kind 6) of the device.
void stepInputsOutputs(TRoom* room, const Findings& f) {
  // Without an input edge no output can change, so neither lock is taken.
  if (!f.went_off && !f.came_on) return;
  const uint32_t now = Get_Tick_Count();
  bool stopped = false;
  bool started = false;
  {
    // The outputs lock is taken before the live lock, here and in stepMiniBarTraps. Taking them in
    // the opposite order elsewhere could deadlock.
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    auto live = room->Lock_Live();
    for (int i = 0; i < IO_Count; ++i) {
      const TIO_Channel& io = room->IO[i];
      if (io.IO_KIND != IO_KIND_INPUTS) continue;
      TIO_Run& run = live->IO_RUN[i];
      // Only the INPUT_ bits of the flag select inputs. When they go off, an output with
      // IO_TIMER_EFFECTIVE set is left running, unless it is still in pre-wait.
      const uint8_t selected = io.IO_AMEA_FLAG & INPUT_ALL;
      // The output goes off when the last of its selected inputs went off.
      if (f.went_off && (io.IO_TIMER_EFFECTIVE == 0 || run.IO_RUN_STATE == IO_STATE_PRE_WAIT)) {
        // Counts the selected inputs that are on or just went off, then those that just went off.
        // With fire and door selected, door going off while fire stays on gives 2 against 1 and
        // the output stays; with fire already off it gives 1 against 1 and stops. The test for
        // more than zero keeps an output with no active input from matching as 0 against 0.
        const int counted = std::popcount(static_cast<unsigned>(selected & (f.inputs_on | f.went_off)));
        const int gone = std::popcount(static_cast<unsigned>(selected & f.went_off));
        if (counted > 0 && counted == gone) {
          // An output still in pre-wait goes straight to off; otherwise a key delay puts it in the
          // timed state, counted from now.
          if (run.IO_RUN_STATE != IO_STATE_PRE_WAIT && io.IO_KEY_DELAY != 0) {
            run.RUN_TICK = now;
            run.IO_RUN_STATE = IO_STATE_TIMED;
          } else {
            run.IO_RUN_STATE = IO_STATE_OFF;
          }
          stopped = true;
        }
      }
    }
    // One report cannot both stop and start the same output: an input that came on is also in
    // inputs_on, so the count above exceeds the number gone.
    for (int i = 0; i < IO_Count && f.came_on; ++i) {
      const TIO_Channel& io = room->IO[i];
      if (io.IO_KIND != IO_KIND_INPUTS) continue;
      TIO_Run& run = live->IO_RUN[i];
      // Only an output that is off starts, so a further input coming on does not restart the clock
      // of one already waiting, on or timed.
      if (run.IO_RUN_STATE != IO_STATE_OFF || !(io.IO_AMEA_FLAG & f.came_on & INPUT_ALL)) continue;
      if (io.IO_PRE_WAIT > 0) {
        run.PRE_WAIT_MS = secondsToMs(io.IO_PRE_WAIT);
        run.PRE_WAIT_TICK = now;
        run.IO_RUN_STATE = IO_STATE_PRE_WAIT;
      } else {
        run.RUN_TICK = now;
        run.IO_RUN_STATE = IO_STATE_ON;
      }
      started = true;
    }
  }
  // The debug window hears of each of the two steps that changed an output.
  if (stopped) tellDebugWindow(room);
  if (started) tellDebugWindow(room);
}

// Step 4: the mini-bar traps of an automation controller.
void stepMiniBarTraps(TRoom* room, bool minibar) {
  std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
  auto live = room->Lock_Live();
  // Compared with the input of the previous report, which is why MINIBAR_INPUT is stored only
  // after the loop.
  const bool came_on = minibar && !live->MINIBAR_INPUT;
  for (int i = 0; i < IO_Count && minibar; ++i) {
    const TIO_Channel& io = room->IO[i];
    if (io.IO_KIND != IO_KIND_MAGNETIC || (io.IO_MAG_KIND != IO_MAG_MINI_BAR && io.IO_MAG_KIND != IO_MAG_BOTH)) continue;
    // Without an active prepay, each report with the input on sets the trap on again. With one,
    // only the report in which the input came on does.
    if (io.IO_PREPAY_ACTIVE == 0 || came_on) live->IO_RUN[i].IO_RUN_STATE = IO_STATE_ON;
  }
  live->MINIBAR_INPUT = minibar;
}

// The reader events of one reader, worked out before the main thread makes their texts.
struct ReaderEvent {
  bool internal = false;
  uint8_t presence = PRESENCE_NONE;
  bool arrival = true;
  uint8_t code = 0;
  uint8_t variant = No_Key_Slot;   // the reader's variant when the event is made
  int32_t departed_staff = -1;
  // filled on the main thread
  TDevice_Guest_Key_Texts guest;
  TDevice_Staff_Key_Texts staff;
};

// A key arriving at the inside reader normally gets the general code, whoever holds it. At parking
// and main doors that reader is the way out, so a customer's key gives EV_CUSTOMER_OUT. Departures
// use the same OUT codes, and a presence without a code gives 0.
uint8_t internalCode(bool exit_reader, uint8_t presence, bool arrival) {
  if (arrival && !exit_reader) return EV_KEY_INTERNAL;
  switch (presence) {
    case PRESENCE_CUSTOMER: return EV_CUSTOMER_OUT;
    case PRESENCE_CLEANER: return EV_CLEANER_OUT;
    case PRESENCE_MAINTAINER: return EV_MAINTAINER_OUT;
    case PRESENCE_MASTER: return EV_MASTER_OUT;
    case PRESENCE_STAFF: return EV_STAFF_OUT;
    default: return 0;
  }
}

uint8_t externalCode(uint8_t presence) {
  switch (presence) {
    case PRESENCE_CUSTOMER: return EV_CUSTOMER_IN;
    case PRESENCE_CLEANER: return EV_CLEANER_IN;
    case PRESENCE_MAINTAINER: return EV_MAINTAINER_IN;
    case PRESENCE_MASTER: return EV_MASTER_IN;
    case PRESENCE_STAFF: return EV_STAFF_IN;
    default: return 0;
  }
}

}  // namespace

// Needs a link whose room is set, and returns 0 without one, the same as for a report without
// changes. Each group of steps takes its own live lock, so the state may move between groups; what
// a later step must know about this report is carried in f.
uint32_t DO_MONITOR_DEVICE(TClient_Link& link) {
  TRoom* room = link.Room();
  if (!room) return 0;
  TPacketo& p = link.Pckt();
  const int16_t kind = room->XPORT_TYPE;
  const bool automation = kind == XPORT_AUTOMATION;
  const bool exit_doors = kind == XPORT_PARKING || kind == XPORT_MAIN_DOOR;
  // This range, and the ACCESS1 to ACCESS4 range further down, rely on the order of the XPORT_
  // values.
  const bool door_kinds = kind >= XPORT_AUTOMATION && kind <= XPORT_ACCESS4;
  const uint8_t z1 = p.Get_Byte(Pos_Z1);
  const uint8_t z2_bits = p.Get_Z2_Key_Bits();
  const uint8_t z3 = p.Get_Byte(Pos_Z3);
  const uint8_t z4 = p.Get_Byte(Pos_Z4);
  // The key decoding looks staff keys up in the staff list: before any live lock.
  const TReader_Presence inside = Reader_Presence(p, true, false);
  const TReader_Presence outside = Reader_Presence(p, false, false);
  const bool balcony_open = p.Z2_Key_Is(7);

  uint32_t mask = 0;
  Findings f;

  // 1, 2: the readers.
  {
    auto live = room->Lock_Live();
    // A Z1 byte with the flag bit set is neither used nor stored, so the next one without it is
    // compared with the last byte accepted.
    if (!(z1 & Reader_Flag_Bit) && z1 != live->LAST_Z[0]) {
      live->LAST_Z[0] = z1;
      if (inside.KIND != PRESENCE_NONE) {
        f.int_arrival = inside.KIND;
        // The change bit needs a new kind or slot, while the arrival is noted for any new Z1 byte
        // with a key.
        if (live->INSIDE_KIND != inside.KIND || live->INSIDE_KEY != inside.VARIANT) mask |= DEVICE_CHANGED_IN;
        live->INSIDE_KIND = inside.KIND;
        live->INSIDE_KEY = inside.VARIANT;
        // The member's number is not known yet; the reader events fill it in once the main thread
        // has found the record.
        live->INSIDE_STAFF_AA = -1;
        live->INSIDE_STAFF = p.Z1_Staff;
      } else if (live->INSIDE_KIND != PRESENCE_NONE) {
        f.int_departure = live->INSIDE_KIND;
        // Saved before it is cleared below, because the departure text is made later and the
        // packet no longer carries the key.
        f.int_departed_staff = live->INSIDE_STAFF_AA;
        live->INSIDE_KIND = PRESENCE_NONE;
        live->INSIDE_KEY = No_Key_Slot;
        live->INSIDE_STAFF_AA = -1;
        live->INSIDE_STAFF = nullptr;
        f.int_ended = true;
        mask |= DEVICE_CHANGED_IN;
      }
    }
    // Only the key bits of Z2 are compared, so other changes in that byte are not taken for a
    // reader change.
    if (z2_bits != (live->LAST_Z[1] & Reader_Kind_Bits)) {
      live->LAST_Z[1] = z2_bits;
      if (outside.KIND != PRESENCE_NONE) {
        f.ext_arrival = outside.KIND;
        if (live->OUTSIDE_KIND != outside.KIND || live->OUTSIDE_KEY != outside.VARIANT) mask |= DEVICE_CHANGED_OUT;
        live->OUTSIDE_KIND = outside.KIND;
        live->OUTSIDE_KEY = outside.VARIANT;
      } else if (live->OUTSIDE_KIND != PRESENCE_NONE) {
        f.ext_departure = live->OUTSIDE_KIND;
        live->OUTSIDE_KIND = PRESENCE_NONE;
        live->OUTSIDE_KEY = No_Key_Slot;
        f.ext_ended = true;
        mask |= DEVICE_CHANGED_OUT;
      }
    }
  }
  // Called with the live lock released, so that these helpers are free to take the outputs lock
  // first.
  if (f.int_arrival != PRESENCE_NONE) {
    Start_Linked_Key_IOs(room, f.int_arrival);
    Start_Inside_Key_IOs(room);
  }
  if (f.ext_arrival != PRESENCE_NONE) Start_Outside_Key_IOs(room);

  // 3: the key outputs of a reader left empty.
  if (f.int_ended || f.ext_ended) {
    // The empty reader is already stored in the live state at this point. Linked key outputs end
    // only with the inside reader, as only its arrivals start them.
    Stop_Key_IOs_When_Empty(room);
    if (f.int_ended) Stop_Linked_Key_IOs(room);
    tellDebugWindow(room);
  }

  // 4: an automation controller's mini-bar traps.
  if (automation) stepMiniBarTraps(room, Status_Bit(z3, Z3_MINI_BAR));

  // An automation controller's alarm switches belong to the main thread: they are read
  // only when one of its alarms could be raised by this report.
  int32_t set_flags = -1;  // -1: not read
  if (automation) {
    // Works on a copy, so no live lock is held while Synchronize waits; the main thread could
    // otherwise be waiting for that same lock.
    const TRoomLive live = room->Live_Snapshot();
    const bool empty = live.INSIDE_KIND == PRESENCE_NONE && !live.LIGHTS_RELAY;
    // Repeats the raising conditions of steps 5, 6, 8 and 9, leaving out the connect guards and
    // the door count. A condition loosened there must be loosened here too, or set_flags stays -1
    // and the alarm is suppressed.
    const bool may_raise = (balcony_open && !live.BALCONY_ALARM && !live.BALCONY_OPEN && empty) ||
                           (Status_Bit(z3, Z3_BATH) && !live.BATH_ALARM) ||
                           (Status_Bit(z3, Z3_FIRE) && !live.FIRE_ALARM) ||
                           (Status_Bit(z3, Z3_DOOR) && !live.RADAR_ALARM && empty);
    // If the main thread does not run the call, set_flags stays -1 and the alarms count as
    // switched off.
    if (may_raise) link.Synchronize([&] { set_flags = room->SET_FLAGS; });
  }
  // An alarm switched off, or switches that were not read (the state moved on since):
  // the alarm is not raised by this report.
  const auto suppressed = [&](int32_t flag) { return automation && (set_flags < 0 || (set_flags & flag) != 0); };

  // 5..13: balcony, alarms, inputs and relays.
  {
    auto live = room->Lock_Live();
    // The two tests are not opposites: a key held only at the outside reader does not stop an
    // alarm from being raised, but it does end one.
    const bool nobody_inside = live->INSIDE_KIND == PRESENCE_NONE;
    const bool somebody = live->INSIDE_KIND != PRESENCE_NONE || live->OUTSIDE_KIND != PRESENCE_NONE;
    // Read before step 12 stores the new relay state. If this report both switches the lights on
    // and opens the balcony, steps 5 to 11 still see the lights off.
    const bool lights = live->LIGHTS_RELAY;

    // 5. Balcony: shown at parking and main doors, an alarm elsewhere.
    bool& balcony_guard = live->FRESH_CONNECT[Balcony_Connect_Guard];
    if (exit_doors) {
      if (balcony_open != live->BALCONY_OPEN) {
        live->BALCONY_OPEN = balcony_open;
        mask |= DEVICE_CHANGED_BALCONY_STATE;
        f.multi.emplace_back(MULTI_BALCONY, balcony_open);
      }
    } else {
      if (!live->BALCONY_ALARM) {
        // BALCONY_OPEN still holds the previous report here, so only the opening itself can raise
        // the alarm. A balcony opened while somebody was inside raises none after they leave; it
        // must close and open again.
        if (balcony_open && nobody_inside && !lights && !live->BALCONY_OPEN && !balcony_guard &&
            !suppressed(SET_FLAGS_NO_BALCONY)) {
          live->BALCONY_ALARM = true;
          live->BALCONY_ALARM_CANCELLED = false;
          f.balcony_raised = true;
          f.multi.emplace_back(MULTI_BALCONY, true);
          mask |= DEVICE_CHANGED_BALCONY_ALARM;
        }
      } else if (somebody) {
        // The alarm ends here when somebody is present, not when the balcony closes.
        live->BALCONY_ALARM = false;
        live->BALCONY_ALARM_CANCELLED = true;
        f.multi.emplace_back(MULTI_BALCONY, false);
        mask |= DEVICE_CHANGED_BALCONY_ALARM;
      }
      if (balcony_open != live->BALCONY_OPEN) {
        live->BALCONY_OPEN = balcony_open;
        mask |= DEVICE_CHANGED_BALCONY_ALARM;
      }
    }
    // The guard lasts until the first report with the balcony closed; later openings count
    // normally.
    if (!balcony_open) balcony_guard = false;

    // 6. Bath bell (a device alarm), ended only once acknowledged.
    if (!exit_doors) {
      const bool bath = Status_Bit(z3, Z3_BATH);
      // Compared before Step_Latched_Alarm changes the flag. While input and alarm disagree, as
      // with a released bell not yet acknowledged, each report sets the bit.
      if (bath != live->BATH_ALARM) mask |= DEVICE_CHANGED_BATH_ALARM;
      if (Step_Latched_Alarm(bath, live->BATH_ALARM, live->BATH_ALARM_CANCELLED,
                             [&] { return suppressed(SET_FLAGS_NO_BATH); }))
        f.bath_raised = true;
    }

    // 7. Power.
    const bool power_down = Status_Bit(z3, Z3_POWER);
    if (power_down != live->POWER_DOWN) {
      live->POWER_DOWN = power_down;
      f.power = power_down ? 1 : -1;
      mask |= DEVICE_CHANGED_POWER;
    }

    // 8. Fire, ended only once acknowledged.
    const bool fire = Status_Bit(z3, Z3_FIRE);
    // Unlike the bath bell, fire is watched at parking and main doors too.
    if (fire != live->FIRE_ALARM) mask |= DEVICE_CHANGED_FIRE;
    if (Step_Latched_Alarm(fire, live->FIRE_ALARM, live->FIRE_ALARM_CANCELLED,
                           [&] { return suppressed(SET_FLAGS_NO_FIRE); }))
      f.fire_raised = true;

    // 9. Door and radar.
    const bool door = Status_Bit(z3, Z3_DOOR);
    bool& radar_guard = live->FRESH_CONNECT[Radar_Connect_Guard];
    const auto endRadar = [&] {
      live->RADAR_ALARM = false;
      live->RADAR_ALARM_CANCELLED = false;
      // Whether acknowledged or not, the linked outputs stop counting an alarm that ended.
      f.multi.emplace_back(MULTI_RADAR, false);
    };
    if (exit_doors) {
      // At these doors RADAR_ALARM only mirrors the door input. Marking it acknowledged keeps it a
      // displayed state, without event or sound.
      if (door != live->RADAR_ALARM) {
        live->RADAR_ALARM = door;
        live->RADAR_ALARM_CANCELLED = true;
        mask |= DEVICE_CHANGED_DOOR_INPUT;
      }
    } else {
      if (door != live->RADAR_ALARM) {
        if (live->RADAR_ALARM) {
          live->DOOR_COUNT = 0;
          radar_guard = false;
          // The door has closed, but an unacknowledged alarm stays on until somebody comes.
          if (live->RADAR_ALARM_CANCELLED || somebody) endRadar();
        } else if (!lights && nobody_inside && !suppressed(SET_FLAGS_NO_RADAR)) {
          // The door must be open in three counted reports: the first two raise DOOR_COUNT from 0
          // to 1 and 2, and the third raises the alarm. Reports with lights on or somebody inside
          // do not count.
          if (live->DOOR_COUNT >= 2) {
            live->RADAR_ALARM = true;
            f.multi.emplace_back(MULTI_RADAR, true);
            if (radar_guard) {
              // Open since before the controller connected: acknowledged, no event.
              radar_guard = false;
              live->RADAR_ALARM_CANCELLED = true;
            } else {
              live->RADAR_ALARM_CANCELLED = false;
              f.radar_raised = true;
            }
          } else {
            ++live->DOOR_COUNT;
          }
        }
        mask |= DEVICE_CHANGED_RADAR;
      } else if (door && live->RADAR_ALARM && somebody) {
        radar_guard = false;
        // DOOR_COUNT is not reset here, so if the door stays open after the person leaves, the
        // alarm can return without counting anew.
        endRadar();
        mask |= DEVICE_CHANGED_RADAR;
      }
      if (!door) {
        // Closing the door starts the count again from 0.
        live->DOOR_COUNT = 0;
        radar_guard = false;
      }
    }

    // 10. Edges of the fire, door and bath-bell inputs.
    const uint8_t last_z3 = live->LAST_Z[2];
    // An input that is on enters inputs_on even without an edge, because the inputs outputs need
    // to know what is still on. A condition of 0 tells no linked output; the door passes 0 because
    // step 9 already reports MULTI_RADAR.
    const auto edge = [&](int z3_input, uint8_t input, int condition) {
      const bool now_on = Status_Bit(z3, z3_input);
      if (now_on) f.inputs_on |= input;
      if (now_on == Status_Bit(last_z3, z3_input)) return false;
      (now_on ? f.came_on : f.went_off) |= input;
      if (condition) f.multi.emplace_back(condition, now_on);
      return true;
    };
    edge(Z3_FIRE, INPUT_FIRE, MULTI_FIRE);
    if (edge(Z3_DOOR, INPUT_DOOR, 0)) mask |= DEVICE_CHANGED_OUT;
    edge(Z3_BATH, INPUT_BATH, MULTI_BATH_BELL);
    // Stored after the three edge tests, which compare with the previous report.
    live->LAST_Z[2] = z3 & Last_Z3_Bits;

    // 11. A wheelchair call while nobody is there.
    const bool wheelchair = Status_Bit(z4, Z4_WHEELCHAIR);
    if (wheelchair) f.inputs_on |= INPUT_WHEELCHAIR;
    const bool alone = wheelchair && live->INSIDE_KIND == PRESENCE_NONE && live->OUTSIDE_KIND == PRESENCE_NONE && !lights;
    // The flag is kept for each kind of device, but an automation controller does not pass the
    // change to its linked outputs.
    if (alone != live->AMEA_EMPTY_ROOM) {
      live->AMEA_EMPTY_ROOM = alone;
      if (!automation) f.multi.emplace_back(MULTI_AMEA_EMPTY_ROOM, alone);
    }

    // 12. Relays and the wheelchair call input.
    const uint8_t last_z4 = live->LAST_Z[3];
    if (z4 != last_z4) {
      const bool door_relay = Status_Bit(z4, Z4_DOOR_RELAY);
      if (door_relay != live->DOOR_RELAY) {
        live->DOOR_RELAY = door_relay;
        // True only when the relay switches on in this report, not while it stays on or goes off.
        f.door_relay_on = door_relay;
        mask |= DEVICE_CHANGED_OUT;
      }
      const bool airc = Status_Bit(z4, Z4_AIRC);
      if (airc != live->AC_RELAY) {
        live->AC_RELAY = airc;
        mask |= DEVICE_CHANGED_AIRC_RELAY;
      }
      const bool lights_now = Status_Bit(z4, Z4_LIGHTS);
      if (lights_now != live->LIGHTS_RELAY) {
        live->LIGHTS_RELAY = lights_now;
        mask |= DEVICE_CHANGED_LIGHTS_RELAY;
      }
      // Works out the edge from last_z4, so it must come before the new byte is stored.
      if (wheelchair != Status_Bit(last_z4, Z4_WHEELCHAIR)) (wheelchair ? f.came_on : f.went_off) |= INPUT_WHEELCHAIR;
      live->LAST_Z[3] = z4;
    }

    // 13. A door opening while a key is held counts as the arrival.
    if (f.door_relay_on && door_kinds) {
      // A key may have been read while the door was still closed. For a staff key that report only
      // sent the open command; when the relay then switches on, the stored kind becomes the
      // arrival here and the event is recorded.
      if (f.ext_arrival == PRESENCE_NONE && live->OUTSIDE_KIND != PRESENCE_NONE) {
        f.ext_arrival = live->OUTSIDE_KIND;
        mask |= DEVICE_CHANGED_OUT;
      }
      if (f.int_arrival == PRESENCE_NONE && live->INSIDE_KIND != PRESENCE_NONE) {
        f.int_arrival = live->INSIDE_KIND;
        mask |= DEVICE_CHANGED_IN;
      }
    }
  }

  // The conditions were collected under the live lock and are applied after it is released, in the
  // order they happened.
  for (const auto& [condition, on] : f.multi) {
    if (on)
      Linked_Multi_IO_Input_On(room, condition);
    else
      Linked_Multi_IO_Input_Off(room, condition);
  }

  // 14, 15: the inputs outputs.
  stepInputsOutputs(room, f);

  // 16: alarm events.
  TGegonos_List* events = new TGegonos_List;
  // The list is freed at step 19 if it stays empty and handed to the link otherwise, so an early
  // return added between here and there would leak it.
  const auto add = [&](uint8_t code, const TEvent_Texts& texts, int32_t staff_id) {
    events->append(New_Gegonos(room->AA, code, texts.DATA0, texts.SHOWN, texts.DATA1, staff_id));
  };
  const TEvent_Texts no_texts;
  if (f.fire_raised) {
    add(EV_FIRE_ALARM, no_texts, 0);
    playSound(SOUND_FIRE);
  }
  if (f.bath_raised) {
    add(EV_DEVICE_ALARM, no_texts, 0);
    playSound(SOUND_BATH);
  }
  if (f.radar_raised) {
    add(EV_RADAR_ALARM, no_texts, 0);
    playSound(SOUND_RADAR);
  }
  if (f.balcony_raised) {
    add(EV_BALCONY_ALARM, no_texts, 0);
    playSound(SOUND_BALCONY);
  }
  if (f.power != 0) add(f.power > 0 ? EV_POWER_OFF : EV_POWER_ON, no_texts, 0);
  if (f.door_relay_on) {
    bool by_pc = false;
    {
      auto live = room->Lock_Live();
      if (live->OPEN_DOOR_WAIT > 0) {
        // Clearing the wait lets one opening from the PC explain only one switching of the relay;
        // the next one gets no such note.
        live->OPEN_DOOR_WAIT = 0;
        by_pc = true;
      }
    }
    if (by_pc) add(EV_ROOM_NOTE, Event_Texts_Of(Door_Opened_By_PC_Text), 0);
  }

  // 17, 18: reader events. Arrivals count only once the door opened, except at the
  // devices that report every key (kinds 2..8).
  bool door_relay = false;
  uint8_t ext_variant = No_Key_Slot;
  uint8_t int_variant = No_Key_Slot;
  {
    // Read again after the steps above, so the relay and slots include what this report changed.
    const TRoomLive live = room->Live_Snapshot();
    door_relay = live.DOOR_RELAY;
    ext_variant = live.OUTSIDE_KEY;
    int_variant = live.INSIDE_KEY;
  }
  const bool dnd = Status_Bit(z4, Z4_DND);
  // A network staff key recognised by the key decoding, at a closed door of kinds 2..8:
  // only the door decision, no event (the event follows when the door opens).
  const auto doorDecision = [&](TStaffRec* matched) {
    // True means that the event is withheld. This also holds when do-not-disturb is on or the
    // member may not enter; then simply no open command goes out.
    if (!door_kinds || door_relay || !matched) return false;
    if (!dnd && Staff_May_Enter(matched, room->AA, kind)) link.Send_Command2(CMD_OPEN_DOOR, 0);
    return true;
  };

  std::vector<ReaderEvent> reader_events;
  if (f.ext_arrival != PRESENCE_NONE && (door_relay || door_kinds)) {
    if (!(Is_Staff_Presence(f.ext_arrival) && doorDecision(p.Z2_Staff)))
      reader_events.push_back({false, f.ext_arrival, true, externalCode(f.ext_arrival), ext_variant, -1, {}, {}});
  }
  if (door_relay || door_kinds) {
    if (f.int_arrival != PRESENCE_NONE && !(Is_Staff_Presence(f.int_arrival) && doorDecision(p.Z1_Staff)))
      reader_events.push_back({true, f.int_arrival, true, internalCode(exit_doors, f.int_arrival, true), int_variant,
                               -1, {}, {}});
    // Parking and main doors are left out because a key at their inside reader is already recorded
    // as leaving when it arrives.
    const bool departures_logged = kind == XPORT_AUTOMATION || (kind >= XPORT_ACCESS1 && kind <= XPORT_ACCESS4);
    if (departures_logged &&
        (f.int_departure == PRESENCE_MAINTAINER || f.int_departure == PRESENCE_MASTER || f.int_departure == PRESENCE_STAFF))
      reader_events.push_back({true, f.int_departure, false, internalCode(true, f.int_departure, false), No_Key_Slot,
                               f.int_departed_staff, {}, {}});
  }

  // The texts of guest and staff keys come from records of the main thread.
  const bool need_texts = std::any_of(reader_events.begin(), reader_events.end(), [](const ReaderEvent& e) {
    // A master key needs no room or staff record, so it alone does not make this thread wait for
    // the main one.
    return e.presence == PRESENCE_CUSTOMER || Is_Staff_Presence(e.presence);
  });
  bool texts_made = !need_texts;
  if (need_texts) {
    link.Synchronize([&] {
      // Set inside the call, so it tells afterwards whether the main thread really ran it.
      texts_made = true;
      for (ReaderEvent& e : reader_events) {
        if (e.presence == PRESENCE_CUSTOMER) {
          e.guest = Device_Guest_Key_Texts(p, e.variant);
        } else if (Is_Staff_Presence(e.presence)) {
          // An arrival is looked up from the packet, a departure by the number saved in step 2.
          e.staff = e.arrival ? Device_Staff_Key_Texts(e.internal ? p.Z1_Staff : p.Z2_Staff, p, e.presence)
                              : Device_Staff_Texts_Of(e.departed_staff, e.presence);
        }
      }
    });
  }

  // Without the main thread (it waits for this thread to end) the events go unrecorded.
  if (!texts_made) reader_events.clear();
  for (ReaderEvent& e : reader_events) {
    if (e.presence == PRESENCE_CUSTOMER) {
      const bool special = e.guest.KIND == TDevice_Guest_Key_Texts::ACCESS_KEY ||
                           e.guest.KIND == TDevice_Guest_Key_Texts::SHOP_KEY;
      {
        auto live = room->Lock_Live();
        if (e.internal) {
          // Replaces the slot claimed by the packet with the one found in the room's records.
          live->INSIDE_KEY = e.guest.VARIANT;
        } else {
          live->OUTSIDE_KEY = e.guest.VARIANT;
          live->OUTSIDE_STAFF_AA = -1;
        }
      }
      uint8_t code = e.code;
      // Access and shop keys belong to no guest, so the customer code is replaced: at a parking's
      // inside reader EV_CUSTOMER_OUT becomes EV_KEY_INTERNAL.
      if (special) code = e.internal ? uint8_t{EV_KEY_INTERNAL} : uint8_t{EV_KEY_EXTERNAL};
      add(code, e.guest.TEXTS, -1);
    } else if (Is_Staff_Presence(e.presence)) {
      // A departure writes nothing back, as step 2 has already emptied the inside reader's fields.
      if (e.arrival) {
        auto live = room->Lock_Live();
        uint8_t& variant = e.internal ? live->INSIDE_KEY : live->OUTSIDE_KEY;
        variant = e.staff.SUPERVISOR ? Supervisor_Key_Slot : No_Key_Slot;
        (e.internal ? live->INSIDE_STAFF_AA : live->OUTSIDE_STAFF_AA) = e.staff.STAFF_AA;
      }
      add(e.code, e.staff.TEXTS, e.staff.EVENT_STAFF_ID);
    } else if (e.presence == PRESENCE_MASTER) {
      // EV_KEY_INTERNAL does not say who came, so an inside arrival carries the word for the
      // master key as its text.
      if (e.internal && e.arrival)
        add(e.code, Event_Texts_Of([](int language) { return Person_Kind_Word(PRESENCE_MASTER, language); }), -1);
      else
        add(e.code, no_texts, -1);
      if (!e.internal) room->Lock_Live()->OUTSIDE_KEY = No_Key_Slot;
    }
  }
  if (f.ext_departure != PRESENCE_NONE) {
    auto live = room->Lock_Live();
    // Step 2 left this number standing when the outside reader became empty.
    live->OUTSIDE_STAFF_AA = -1;
    if (f.ext_departure != PRESENCE_CUSTOMER) live->OUTSIDE_KEY = No_Key_Slot;
  }
  if (f.int_departure == PRESENCE_CUSTOMER && (door_relay || door_kinds)) Start_Customer_Exit_Outputs(room);

  // 19.
  if (events->isEmpty())
    Free_Gegonos_List(events);
  else
    link.Save_List_To_Log(events);
  return mask;
}

}  // namespace zento

#pragma once
// What one status report of a room was found to hold: who came and went at the two card
// readers, which alarms were raised or ended, which relays and buttons changed. The state
// steps (room_status_report.cpp) note them; the events step (room_status_events.cpp) turns
// them into events, sounds, door openings and clean states.

#include <cstdint>

#include "core/rooms/room.h"

namespace zento {

struct TStaffRec;

// Who holds a key at a reader (INSIDE_KIND, OUTSIDE_KIND, SWITCH_KIND).
enum : uint8_t {
  PRESENCE_NONE = 0,
  PRESENCE_CUSTOMER = 1,
  PRESENCE_CLEANER = 2,
  PRESENCE_MAINTAINER = 3,
  PRESENCE_MASTER = 4,
  PRESENCE_STAFF = 5,
};

// The staff kind (1 cleaner, 2 maintainer, 3 other staff) of a staff presence; 0 for
// the others.
constexpr uint8_t Staff_Kind_Of_Presence(uint8_t presence) {
  switch (presence) {
    case PRESENCE_CLEANER: return 1;
    case PRESENCE_MAINTAINER: return 2;
    case PRESENCE_STAFF: return 3;
    default: return 0;
  }
}
constexpr bool Is_Staff_Presence(uint8_t presence) { return Staff_Kind_Of_Presence(presence) != 0; }

// The variant of a supervisor cleaner's key (INSIDE_KEY, OUTSIDE_KEY).
constexpr uint8_t Supervisor_Key_Slot = 7;

// Arrivals and departures at a reader: odd codes arrivals, even codes departures.
enum TArrival_Code : uint8_t {
  ARRIVAL_NONE = 0,
  CUSTOMER_IN = 1,
  CUSTOMER_OUT = 2,
  CLEANER_IN = 3,
  CLEANER_OUT = 4,
  MAINTAINER_IN = 5,
  MAINTAINER_OUT = 6,
  MASTER_IN = 7,
  MASTER_OUT = 8,
  STAFF_IN = 9,
  STAFF_OUT = 10,
};

// The arrival (or departure) code of a presence 1..5; ARRIVAL_NONE for nobody.
constexpr uint8_t Arrival_Code(uint8_t presence, bool arrival) {
  if (presence < PRESENCE_CUSTOMER || presence > PRESENCE_STAFF) return ARRIVAL_NONE;
  return static_cast<uint8_t>(presence * 2 - (arrival ? 1 : 0));
}
// The presence of an arrival or departure code.
constexpr uint8_t Presence_Of(uint8_t code) { return static_cast<uint8_t>((code + 1) / 2); }
constexpr bool Is_Arrival(uint8_t code) { return code % 2 == 1; }

// One arrival or departure with what is known of its key.
struct TReader_Finding {
  uint8_t CODE = ARRIVAL_NONE;
  uint8_t VARIANT = No_Key_Slot;  // a guest's slot variant 0..6, 7 supervisor cleaner, 8 none
  uint32_t KEY_ID = 0;            // the key's id (an arrival), or the id kept of it (departure)
  bool OUR_HOTEL = true;          // the key carries this hotel's code
  int32_t ROOM_NUMBER = 0;        // the key's BCD number: a staff member's AA
  // The staff member the reader's decoding recognised by the key (our hotel, the staff
  // mark, the member's key number), and the member's staff kind (1..3, 0 none). Only
  // compared, or read on the main thread after checking it is still in the staff list.
  TStaffRec* STAFF = nullptr;
  uint8_t STAFF_KIND = 0;
  int32_t STAFF_AA = -1;          // a departure: the staff number the reader had kept

  bool Found() const { return CODE != ARRIVAL_NONE; }
};

enum class TAlarm_Change : uint8_t { None, Raised, Ended };
enum class TRadar_Change : uint8_t { None, Radar_Raised, Radar_Ended, Door_Raised, Door_Ended };
enum class TSwitch_Change : uint8_t { None, On, Off };

struct TRoom_Status_Findings {
  // internal reader: the previous occupant's departure, then the arrival or departure
  TReader_Finding INSIDE_PREVIOUS;
  TReader_Finding INSIDE;
  // external reader (taken again when the door relay switches on with the key still read)
  TReader_Finding OUTSIDE;
  // local programming at the internal reader: the presence (1..4) that started or ended
  // it; a guest's with the slot variant 0..6
  uint8_t PROGRAMMING_STARTED = PRESENCE_NONE;
  uint8_t PROGRAMMING_VARIANT = No_Key_Slot;
  uint8_t PROGRAMMING_ENDED = PRESENCE_NONE;

  TAlarm_Change BALCONY = TAlarm_Change::None;
  bool WHEELCHAIR_RAISED = false;
  TRadar_Change RADAR = TRadar_Change::None;
  TSwitch_Change POWER = TSwitch_Change::None;  // On: the power was cut
  bool FIRE_RAISED = false;
  bool BATH_RAISED = false;
  bool SERVICE_REQUESTED = false;
  bool MINI_BAR_USED = false;    // the mini-bar input came on in a room with the mini-bar facility
  bool MINI_BAR_CLOSED = false;  // ... and went off
  TSwitch_Change MAKE_MY_ROOM = TSwitch_Change::None;
  TSwitch_Change DOOR_RELAY = TSwitch_Change::None;
  TSwitch_Change AC_RELAY = TSwitch_Change::None;
  TSwitch_Change DND = TSwitch_Change::None;
  TSwitch_Change CLEANER_BUTTON = TSwitch_Change::None;  // only with a cleaner inside

  // the presence at a reader ended in this report
  bool INSIDE_ENDED = false;
  bool OUTSIDE_ENDED = false;
};

}  // namespace zento

#pragma once
// The second half of a room's status report: its findings (room_status_findings.h) become,
// in a fixed order, events with their texts, alarm sounds, the door opening for a network
// staff key, the clean state set with the cleaner's button, status records to the PMS,
// the answer to another PMS interface's door request and the air-condition direction.
// Adds its work and events to the report; the report's Finish carries them out.

#include <cstdint>

namespace zento {

class TRoom_Report;
struct TRoom_Status_Findings;

void Room_Status_Events(TRoom_Report& report, const TRoom_Status_Findings& findings);

// Event codes of a room's status report.
namespace room_event {
enum : uint8_t {
  CUSTOMER_IN = 3,        // at the door, the door open
  CUSTOMER_OUT = 4,       // left the internal reader
  CLEANER_IN = 5,
  CLEANER_OUT = 6,
  MAINTAINER_IN = 7,
  MAINTAINER_OUT = 8,
  NEED_MAINTENANCE = 10,
  FIRE_ALARM = 13,
  BALCONY_ALARM = 14,
  MINI_BAR_USED = 20,
  MINI_BAR_CHECKED = 21,
  BALCONY_ALARM_ENDED = 22,
  MASTER_IN = 23,
  MASTER_OUT = 24,
  RADAR_ALARM = 25,
  RADAR_ALARM_ENDED = 26,
  BATH_BELL_ALARM = 29,
  POWER_OFF = 32,
  POWER_ON = 33,
  KEY_INSIDE = 35,
  LOCAL_PROGRAMMING = 44,
  WHEELCHAIR_ALARM = 45,
  AIRC_ON = 50,           // shown, not stored
  AIRC_OFF = 51,
  NOTE = 59,              // a free text: the door opened by the station
  STAFF_IN = 60,
  STAFF_OUT = 61,
  BALCONY_LEFT_OPEN = 62,
  MAKE_MY_ROOM = 66,      // shown, not stored
  MAKE_MY_ROOM_CANCELLED = 67,
  DOOR_LEFT_OPEN = 68,
  DOOR_LEFT_OPEN_ENDED = 69,
};
}  // namespace room_event

// Alarm sounds of message 1597 and their MUTESND bits.
enum : int {
  SOUND_BALCONY = 0,
  SOUND_BATH = 1,
  SOUND_RADAR = 2,
  SOUND_FIRE = 3,
  SOUND_CLEANER_HELD = 5,     // to the packet debug window: the cleaner's button is held
  SOUND_CLEANER_PRESSED = 6,  // ... was just pressed
};
// WM_PLAY_SOUND's lParam for an alarm: played here and at the workstations.
constexpr intptr_t Play_Here_And_At_Workstations = 3;

// The sound is one of the four alarms and muted by its MUTESND bit (fire 0, bath 1,
// radar 2, balcony 3).
bool Alarm_Sound_Muted(int sound);

}  // namespace zento

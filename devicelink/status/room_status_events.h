#pragma once
// The second half of a room's status report: its findings (room_status_findings.h) become,
// in a fixed order, events with their texts, alarm sounds, the door opening for a network
// staff key, the clean state set with the cleaner's button, status records to the PMS,
// the answer to another PMS interface's door request and the air-condition direction.
// Adds its work and events to the report; the report's Finish carries them out.

#include <cstdint>

#include "core/notices/alarm_sounds.h"

namespace zento {

class TRoom_Report;
struct TRoom_Status_Findings;

void Room_Status_Events(TRoom_Report& report, const TRoom_Status_Findings& findings);

// WM_PLAY_SOUND's lParam for an alarm: played here and at the workstations.
constexpr intptr_t Play_Here_And_At_Workstations = 3;

// The sound is one of the four alarms and muted by its MUTESND bit (fire 0, bath 1,
// radar 2, balcony 3).
bool Alarm_Sound_Muted(int sound);

}  // namespace zento

#pragma once
// The acknowledgement of the four alarms an operator can acknowledge from the grids:
// balcony door, bath, break-in (or door left open) and fire: the edit layer's
// (core/edits/room_orders.h), with the desk's alarm sounds. Each does nothing unless the
// alarm stands and is not acknowledged yet; otherwise it marks it acknowledged, asks the
// grids to repaint the room (1595 with the alarm's mask, which differs for rooms and
// special devices), silences the alarm's sound (a reset, which the workstations hear
// too) and writes the event to the event log.
//
// Main thread only.

namespace zento {

class TAlarm_Sounds;
struct TRoom;

// Each gives true when the alarm was acknowledged now.
bool Ack_Balcony_Alarm(TRoom* room, TAlarm_Sounds& sounds);
bool Ack_Bath_Alarm(TRoom* room, TAlarm_Sounds& sounds);
bool Ack_Radar_Alarm(TRoom* room, TAlarm_Sounds& sounds);
bool Ack_Fire_Alarm(TRoom* room, TAlarm_Sounds& sounds);

}  // namespace zento

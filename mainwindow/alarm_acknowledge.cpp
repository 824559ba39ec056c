/*
 * Turns the four acknowledgements into one call of the edit layer that differs only in the alarm's
 * kind, with a callback for silencing the sound.
 */
#include "mainwindow/alarm_acknowledge.h"

#include "core/edits/room_orders.h"
#include "mainwindow/alarm_sounds_logic.h"

namespace zento {

namespace {

bool Acknowledge_With(TRoom* room, TAlarm_Ack alarm, TAlarm_Sounds& sounds) {
  // The callback holds sounds by reference, so it must not be kept beyond that object's life.
  return Acknowledge_Alarm(room, alarm, [&sounds](int sound, bool reset) { sounds.StopAlarmSound(sound, reset); });
}

}  // namespace

bool Ack_Balcony_Alarm(TRoom* room, TAlarm_Sounds& sounds) {
  return Acknowledge_With(room, TAlarm_Ack::Balcony, sounds);
}

bool Ack_Bath_Alarm(TRoom* room, TAlarm_Sounds& sounds) { return Acknowledge_With(room, TAlarm_Ack::Bath, sounds); }

bool Ack_Radar_Alarm(TRoom* room, TAlarm_Sounds& sounds) { return Acknowledge_With(room, TAlarm_Ack::Radar, sounds); }

bool Ack_Fire_Alarm(TRoom* room, TAlarm_Sounds& sounds) { return Acknowledge_With(room, TAlarm_Ack::Fire, sounds); }

}  // namespace zento

#include "mainwindow/alarm_acknowledge.h"

#include "core/events/event_codes.h"
#include "core/events/language.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_rules.h"
#include "core/rooms/room.h"
#include "core/services/data_module.h"
#include "devicelink/status/room_status_events.h"
#include "mainwindow/alarm_sounds_logic.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

// The change masks of message 1595: room grid / special-devices grid.
struct TAck_Masks {
  intptr_t Room;
  intptr_t Device;
};
constexpr TAck_Masks Balcony_Masks{32, 32};
constexpr TAck_Masks Bath_Masks{512, 64};
constexpr TAck_Masks Radar_Masks{2048, 256};
constexpr TAck_Masks Fire_Masks{4096, 512};

void Announce(TRoom* room, const TAck_Masks& masks, int sound, TAlarm_Sounds& sounds, uint8_t code,
              const QString& data0 = QString(), const QString& data1 = QString()) {
  PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, reinterpret_cast<uintptr_t>(room),
              room->XPORT_TYPE == XPORT_ROOM ? masks.Room : masks.Device);
  sounds.StopAlarmSound(sound, true);
  if (TDataModuleService* data = Data_Module()) data->Save_Gegonos(room->AA, code, data0, data1, 0);
}

// An alarm that is only marked acknowledged.
bool Ack_Standing(TRoom* room, TAlarm_Sounds& sounds, bool TRoomLive::*alarm, bool TRoomLive::*acknowledged,
                  const TAck_Masks& masks, int sound, uint8_t code) {
  {
    auto live = room->Lock_Live();
    if (!((*live).*alarm) || (*live).*acknowledged) return false;
    (*live).*acknowledged = true;
  }
  Announce(room, masks, sound, sounds, code);
  return true;
}

}  // namespace

bool Ack_Balcony_Alarm(TRoom* room, TAlarm_Sounds& sounds) {
  if (!room) return false;
  {
    auto live = room->Lock_Live();
    if (!live->BALCONY_ALARM || live->BALCONY_ALARM_CANCELLED) return false;
    live->BALCONY_ALARM = false;
    live->BALCONY_ALARM_CANCELLED = true;
    live->BALCONY_COUNT = 0;
  }
  Linked_Multi_IO_Input_Off(room, MULTI_BALCONY);
  Announce(room, Balcony_Masks, SOUND_BALCONY, sounds, EV_BALCONY_ALARM_ENDED,
           Data0_Lang_Table[LANG_FROM_COMPUTER], Data1_Lang_Table[LANG_FROM_COMPUTER]);
  return true;
}

bool Ack_Bath_Alarm(TRoom* room, TAlarm_Sounds& sounds) {
  return room && Ack_Standing(room, sounds, &TRoomLive::BATH_ALARM, &TRoomLive::BATH_ALARM_CANCELLED, Bath_Masks,
                              SOUND_BATH,
                              room->XPORT_TYPE == XPORT_ROOM ? EV_BATH_BELL_ALARM_ENDED : EV_DEVICE_ALARM_ENDED);
}

bool Ack_Radar_Alarm(TRoom* room, TAlarm_Sounds& sounds) {
  if (!room) return false;
  bool door_left_open = false;
  {
    auto live = room->Lock_Live();
    door_left_open = live->DOOR_LEFT_OPEN;
    if ((!live->RADAR_ALARM && !door_left_open) || live->RADAR_ALARM_CANCELLED) return false;
    live->RADAR_ALARM_CANCELLED = true;
  }
  Announce(room, Radar_Masks, SOUND_RADAR, sounds, door_left_open ? EV_DOOR_LEFT_OPEN_ENDED : EV_RADAR_ALARM_ENDED);
  return true;
}

bool Ack_Fire_Alarm(TRoom* room, TAlarm_Sounds& sounds) {
  return room && Ack_Standing(room, sounds, &TRoomLive::FIRE_ALARM, &TRoomLive::FIRE_ALARM_CANCELLED, Fire_Masks,
                              SOUND_FIRE, EV_FIRE_ALARM_ENDED);
}

}  // namespace zento

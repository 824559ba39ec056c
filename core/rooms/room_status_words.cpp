#include "core/rooms/room_status_words.h"

#include "core/frames/status_bits.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/room.h"
#include "core/services/device_link.h"
#include "core/guests/staff_keys.h"

namespace zento {

namespace {

uint32_t Bit(bool condition, int position) {
  return condition ? (uint32_t{1} << position) : 0u;
}

// Online, and the connection thread's last status packet shows the forced-door input.
bool Door_Forced_Live(const TRoom* room) {
  const TDeviceLinkService* link = Device_Link();
  return room->THREAD && link && link->Last_Status_Shows_Door_Forced(room);
}

}  // namespace

uint32_t Room_Status_Word1(const TRoom* room) {
  const TRoomLive live = room->Live_Snapshot();
  const bool shared = room->PMS_GUESTS && room->PMS_GUESTS->Guests.size() > 1;
  uint32_t word = 0;
  word |= Bit(live.DOOR_RELAY, 0);
  word |= Bit(live.BALCONY_ALARM, 1);
  word |= Bit(live.BALCONY_OPEN, 2);
  word |= Bit(live.BATH_ALARM, 3);
  word |= Bit(live.POWER_DOWN, 4);
  word |= Bit(live.RADAR_ALARM, 5);
  word |= Bit(live.FIRE_ALARM, 6);
  word |= Bit(live.DND, 7);
  word |= Bit(live.AC_RELAY, 8);
  word |= Bit(live.LIGHTS_RELAY, 9);
  word |= Bit(live.OUT_OF_ORDER, 10);
  word |= Bit(live.NEED_SERVICE == 1, 11);
  word |= Bit(room->IS_RENTED, 12);
  word |= Bit(room->NEED_CLEAN, 13);
  for (int n = 1; n <= 3; ++n) word |= Bit(room->Slot(n).LOCAL, 13 + n);
  word |= Bit(Room_Has_Staff_Key(room), 17);
  word |= Bit(live.HIGH_TEMPERATURE, 18);
  word |= Bit(shared, 19);
  word |= Bit(Door_Forced_Live(room), 20);
  word |= Bit(live.BATH_ALARM_CANCELLED, 21);
  word |= Bit(live.RADAR_ALARM_CANCELLED, 22);
  word |= Bit(live.FIRE_ALARM_CANCELLED, 23);
  word |= Bit(live.BALCONY_ALARM_CANCELLED, 24);
  for (int n = 1; n <= 3; ++n) {
    word |= Bit(room->Slot(n).STAFF_OWNER != nullptr, 24 + n);
    word |= Bit(!room->Slot(n).PACKAGE.isEmpty(), 27 + n);
  }
  return word;
}

uint32_t Room_Status_Word2(const TRoom* room) {
  const TRoomLive live = room->Live_Snapshot();
  uint32_t word = 0;
  for (int n = 4; n <= 6; ++n) {
    word |= Bit(room->Slot(n).LOCAL, n - 4);
    word |= Bit(room->Slot(n).STAFF_OWNER != nullptr, n - 1);
    word |= Bit(!room->Slot(n).PACKAGE.isEmpty(), n + 2);
  }
  word |= Bit(room->PMS_ENABLED, 9);
  word |= Bit(room->IS_VIRTUAL, 10);
  word |= (static_cast<uint32_t>(room->SET_FLAGS) & 0x1F) << 11;
  word |= Bit(Status_Bit(live.LAST_Z[3], Z4_MAKE_MY_ROOM), 16);
  word |= Bit(room->Slot(7).LOCAL, 17);
  word |= Bit(!room->Slot(7).PACKAGE.isEmpty(), 18);
  word |= Bit(room->Slot(7).STAFF_OWNER != nullptr, 19);
  word |= Bit(live.SERVICE_REQUEST, 20);
  word |= Bit(live.DND_BY_CLEANER, 21);
  word |= Bit(live.DOOR_LEFT_OPEN, 22);
  return word;
}

}  // namespace zento

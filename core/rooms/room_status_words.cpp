/*
 * Packs a room's states into two 32-bit words, one bit for each yes/no state. Live states come
 * from a snapshot, the rest straight from the record, and the forced door from the device link.
 * Both words start at 0 and are only ORed into, so a state that is off leaves its bit clear and
 * two states must not share a position.
 */
#include "core/rooms/room_status_words.h"

#include "core/frames/room_status_words.h"
#include "core/frames/status_bits.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/room.h"
#include "core/services/device_link.h"
#include "core/guests/staff_keys.h"

namespace zento {

namespace {

// The position must be 0..31; the shift is unsigned, so bit 31 is valid too.
uint32_t Bit(bool condition, int position) {
  return condition ? (uint32_t{1} << position) : 0u;
}

// Online, and the connection thread's last status packet shows the forced-door input.
bool Door_Forced_Live(const TRoom* room) {
  const TDeviceLinkService* link = Device_Link();
  // The link is asked only for a room with a connection thread; with no link service the answer is
  // false.
  return room->THREAD && link && link->Last_Status_Shows_Door_Forced(room);
}

}  // namespace

uint32_t Room_Status_Word1(const TRoom* room) {
  using namespace status_word;
  // One copy serves the whole word, so its live bits belong to the same moment. Word 2 takes its
  // own copy, and the two words can differ by a change in between.
  const TRoomLive live = room->Live_Snapshot();
  // A list with a single guest does not count as shared; it takes two.
  const bool shared = room->PMS_GUESTS && room->PMS_GUESTS->Guests.size() > 1;
  uint32_t word = 0;
  word |= Bit(live.DOOR_RELAY, W1_DOOR_RELAY);
  word |= Bit(live.BALCONY_ALARM, W1_BALCONY_ALARM);
  word |= Bit(live.BALCONY_OPEN, W1_BALCONY_OPEN);
  word |= Bit(live.BATH_ALARM, W1_BATH_ALARM);
  word |= Bit(live.POWER_DOWN, W1_POWER_DOWN);
  word |= Bit(live.RADAR_ALARM, W1_RADAR_ALARM);
  word |= Bit(live.FIRE_ALARM, W1_FIRE_ALARM);
  word |= Bit(live.DND, W1_DND);
  word |= Bit(live.AC_RELAY, W1_AC_RELAY);
  word |= Bit(live.LIGHTS_RELAY, W1_LIGHTS_RELAY);
  word |= Bit(live.OUT_OF_ORDER, W1_OUT_OF_ORDER);
  // Only the value 1 sets the bit; another nonzero value leaves it clear.
  word |= Bit(live.NEED_SERVICE == 1, W1_NEED_SERVICE);
  word |= Bit(room->IS_RENTED, W1_IS_RENTED);
  word |= Bit(room->NEED_CLEAN, W1_NEED_CLEAN);
  word |= Bit(Room_Has_Staff_Key(room), W1_STAFF_KEY);
  word |= Bit(live.HIGH_TEMPERATURE, W1_HIGH_TEMPERATURE);
  word |= Bit(shared, W1_SHARED);
  word |= Bit(Door_Forced_Live(room), W1_DOOR_FORCED);
  word |= Bit(live.BATH_ALARM_CANCELLED, W1_BATH_CANCELLED);
  word |= Bit(live.RADAR_ALARM_CANCELLED, W1_RADAR_CANCELLED);
  word |= Bit(live.FIRE_ALARM_CANCELLED, W1_FIRE_CANCELLED);
  word |= Bit(live.BALCONY_ALARM_CANCELLED, W1_BALCONY_CANCELLED);
  // Only the bit position is taken from the slot helpers, not checked against the word being
  // built, so the loop must keep to the slots that belong in word 1.
  for (int n = 1; n <= 3; ++n) {
    word |= Bit(room->Slot(n).LOCAL, Slot_Local_Bit(n).Bit);
    word |= Bit(room->Slot(n).STAFF_OWNER != nullptr, Slot_Staff_Bit(n).Bit);
    word |= Bit(!room->Slot(n).PACKAGE.isEmpty(), Slot_Package_Bit(n).Bit);
  }
  return word;
}

uint32_t Room_Status_Word2(const TRoom* room) {
  using namespace status_word;
  const TRoomLive live = room->Live_Snapshot();
  uint32_t word = 0;
  for (int n = 4; n <= 7; ++n) {
    word |= Bit(room->Slot(n).LOCAL, Slot_Local_Bit(n).Bit);
    word |= Bit(room->Slot(n).STAFF_OWNER != nullptr, Slot_Staff_Bit(n).Bit);
    word |= Bit(!room->Slot(n).PACKAGE.isEmpty(), Slot_Package_Bit(n).Bit);
  }
  word |= Bit(room->PMS_ENABLED, W2_PMS_ENABLED);
  word |= Bit(room->IS_VIRTUAL, W2_IS_VIRTUAL);
  // SET_FLAGS is a field of several bits, not a yes/no state. The mask keeps higher bits from
  // spilling into the neighbouring positions: with five bits it is 0x1F, and a value of 0x23 is
  // sent as 0x03.
  word |= (static_cast<uint32_t>(room->SET_FLAGS) & ((1u << Set_Flags_Bits) - 1)) << W2_SET_FLAGS;
  // Taken from the fourth byte of the last stored report, not from a flag of its own.
  word |= Bit(Status_Bit(live.LAST_Z[3], Z4_MAKE_MY_ROOM), W2_MAKE_MY_ROOM);
  word |= Bit(live.SERVICE_REQUEST, W2_SERVICE_REQUEST);
  word |= Bit(live.DND_BY_CLEANER, W2_DND_BY_CLEANER);
  word |= Bit(live.DOOR_LEFT_OPEN, W2_DOOR_LEFT_OPEN);
  return word;
}

}  // namespace zento

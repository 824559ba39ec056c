#pragma once
// The texts of a special device's reader events (the three texts of devicelink/
// event_texts.h) for a guest key, an access or shop key and a staff key.
//
// Threads: the key and staff texts read room, guest and staff records, so they are built
// on the main thread (a connection thread builds them inside Synchronize). The fixed
// texts of the access and shop keys may be built on any thread.

#include <QString>

#include <cstdint>

#include "devicelink/status/event_texts.h"

namespace zento {

class TPacketo;
struct TStaffRec;

// "Access Key" and "Shop KEY" in a language.
QString Device_Access_Key_Text(int language);
QString Device_Shop_Key_Text(int language);

// What a device's reader makes of a guest key.
struct TDevice_Guest_Key_Texts {
  enum Kind { ACCESS_KEY, SHOP_KEY, ROOM_KEY, INVALID_KEY, NO_ROOM } KIND = NO_ROOM;
  TEvent_Texts TEXTS;
  uint8_t VARIANT = 8;  // the reader's variant from now on: the slot 0..6 holding the key
};

// The packet's key seen as a guest key by a reader whose presence variant is `variant`:
// D7 = D8 = 0x80 an access key, D7 = D8 = 0xC0 a shop key (the variant stays); otherwise
// the room holding the key id (Find_By_Key over the rooms): "Room <title>-<slot label>"
// with ": " + the holder (the guest holding the key, else the room's customer name), the
// holder shown, the slot as the variant; a room none of whose slots holds the key:
// ": INVALID KEY", variant 8; no room: "<slot label>: no room found for this key",
// shown "NOT FOUND", the variant stays. Main thread.
TDevice_Guest_Key_Texts Device_Guest_Key_Texts(const TPacketo& packet, uint8_t variant);

// What a staff key makes of the event texts at a reader of presence `presence` (2
// cleaner, 3 maintainer, 5 staff member).
struct TDevice_Staff_Key_Texts {
  bool FOUND = false;
  TEvent_Texts TEXTS;       // the member's surname and name, or "<unknown>"
  int32_t EVENT_STAFF_ID = -1;  // the member's number, -1 without a member
  int32_t STAFF_AA = -1;    // the reader's staff id: the member's number when the member's
                            // kind is the presence's (1 cleaner, 2 maintainer, 3 staff)
  bool SUPERVISOR = false;  // a supervisor cleaner
};

// The member is `matched` (the record the key decoding recognised) while it is still in
// the staff list, else the member numbered by the key's BCD number. Main thread.
TDevice_Staff_Key_Texts Device_Staff_Key_Texts(TStaffRec* matched, const TPacketo& packet, uint8_t presence);
// The same for a member known by number (a departure): not found without one.
TDevice_Staff_Key_Texts Device_Staff_Texts_Of(int32_t staff_aa, uint8_t presence);

}  // namespace zento

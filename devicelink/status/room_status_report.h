#pragma once
// The status report of a room controller (command 101 of a room, XPORT_TYPE 0): its two
// card readers (Z1 the holder inside the room, Z2 the reader at the door), its alarm and
// service inputs (Z3), its relays and buttons (Z4). DO_MONITOR_ROOM brings the room's live
// state up to date from the report, notes what happened (room_status_findings.h) and
// turns that into events, sounds, door openings and clean states
// (room_status_events.h).
//
// Runs on the room's connection thread, after the temperature, version and thermostat
// step of the frame. A report that changes nothing touches neither the main thread nor
// the live fields beyond one read.

#include <cstdint>

#include "core/frames/packeto.h"
#include "devicelink/connection/client_link.h"

namespace zento {

// The report's change mask (bits of core/rooms/room_change_mask.h, posted with message 1595 by
// the caller); direction is 1 when the air-condition relay switched on, -1 when it
// switched off, else 0. Nothing (0) without a room.
uint32_t DO_MONITOR_ROOM(TClient_Link& link, int& airc_direction);

// Who a reader of the packet shows: presence 1 guest (variant 0..6 by the key kind),
// 2 cleaner, 3 maintainer, 4 master, 5 staff member (variant 8); 0 and 8 with no key.
// The master key counts only with its content when master_needs_content is set (rooms);
// a key that is none of these counts as a staff member's.
struct TReader_Presence {
  uint8_t KIND = 0;
  uint8_t VARIANT = 8;
};
TReader_Presence Reader_Presence(TPacketo& packet, bool internal, bool master_needs_content);

}  // namespace zento

#pragma once
// TRoom_AA: what a room-choosing list of a window keeps of each room, taken when the
// item is made.

#include <cstdint>

namespace zento {

struct TRoom;

class TRoom_AA {
 public:
  // No room leaves every field zero.
  explicit TRoom_AA(TRoom* room);

  TRoom* ROOM = nullptr;
  int32_t AA = 0;
  int32_t ROOM_NAME = 0;
  bool IS_TWIN = false;        // Is_Twin_Room
  bool IS_VIRTUAL = false;
  bool NEED_CLEAN = false;
  bool IS_RENTED = false;
  bool PMS_ENABLED = false;    // only while the PMS link is on
  bool HAS_STAFF_KEY = false;  // a staff member owns one of the room's keys
};

}  // namespace zento

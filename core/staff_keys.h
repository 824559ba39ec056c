#pragma once
// What the rooms' key slots say about staff members.

namespace zento {

struct TRoom;

// A staff member owns one of the room's key slots; false for no room.
bool Room_Has_Staff_Key(const TRoom* room);

}  // namespace zento

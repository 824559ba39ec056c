#pragma once
// Clearing the PMS guests of a room, whose list its twin and its family's members may
// share. Main thread; nothing for no room.

namespace zento {

struct TRoom;

// Deletes the stored keys (PMS_KEYS) of every guest of the room with a PMS number.
void Clear_Room_PMS_Guest_Keys(TRoom* room);

// Frees every guest of the room's list. With free_list the room drops the list too, and
// so do its twin and the family members that shared it; without, they keep sharing the
// emptied list. The key-sharing debug window hears of it.
void Clear_Room_PMS_Guests(TRoom* room, bool free_list);

}  // namespace zento

#pragma once
// The removal of a room's wake-up call from the live model: the room forgets the call and
// its ringing state, the call leaves Wake_Up_List (which is sorted again) and is freed.
// Main thread.

namespace zento {

struct TRoom;

// True when the room had a call; nothing for no room or a room without a call.
bool Remove_Room_Wake_Up(TRoom* room);

}  // namespace zento

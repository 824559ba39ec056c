#pragma once
// The notices the key, twin and family routines give the windows: room-changed to the
// main window, and the sharing notice to the key-sharing debug window. Main thread.

#include <atomic>
#include <cstdint>

#include "core/rooms/room_change_mask.h"
#include "platform/messages.h"

namespace zento {

struct TRoom;

// The key-sharing debug window while it is shown; No_Window otherwise.
extern std::atomic<WindowHandle> Debug_Sharing_Window;

// Posts room-changed (the room record and the change mask) to the main window; nothing
// for no room or no main window. The key and family routines post the names bit.
void Post_Room_Changed(TRoom* room, uint32_t mask = CHANGED_NAMES);

// Tells the open key-sharing debug window that the room's sharers, family or key slots
// changed (it redraws when it shows that room); nothing when it is not open.
void Send_Sharing_Notice(TRoom* room);

}  // namespace zento

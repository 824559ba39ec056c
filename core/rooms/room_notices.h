#pragma once
// The notices the key, twin and family routines give the windows: room-changed to the
// main window, and the sharing notice to the key-sharing debug window; and the look-up of
// the room a window message names, for its handler. Main thread.

#include <atomic>
#include <cstdint>

#include "core/rooms/room_change_mask.h"
#include "platform/messages.h"

namespace zento {

struct TRoom;

// The key-sharing debug window while it is shown; No_Window otherwise.
extern std::atomic<WindowHandle> Debug_Sharing_Window;

// Posts room-changed (the room's AA and the change mask) to the main window; nothing
// for no room or no main window. The key and family routines post the names bit.
void Post_Room_Changed(TRoom* room, uint32_t mask = CHANGED_NAMES);

// What a window message carries to name a room record (wParam of 1595, 1605 and 1650):
// the record's AA, its database key, which no other entry of Rooms_List has while it is
// listed; 0 for no room. Every sender names its room through this.
uintptr_t Room_Message_Param(const TRoom* room);

// The room record such a message names: the entry of Rooms_List (the rooms and the special
// devices) with that AA, found through the list's order by AA; null for 0 and once the
// record was deleted while the message waited. The parameter is never taken for an
// address, so nothing of a freed record is read and a record made later at its address is
// not taken for it. A record that took over a replaced one's AA is the room now. Every
// handler takes its room through this before it uses it.
TRoom* Posted_Room(uintptr_t param);

// Tells the open key-sharing debug window that the room's sharers, family or key slots
// changed (it redraws when it shows that room); nothing when it is not open.
void Send_Sharing_Notice(TRoom* room);

}  // namespace zento

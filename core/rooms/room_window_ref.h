#pragma once
// The open room window: its handle (No_Window while it is closed) and the AA of the
// room it shows. Both are read and written only inside Room_Window_Lock
// (core/rooms/global_lists.h), so a notice to the window never meets a half-changed pair.

#include "platform/messages.h"

#include <cstdint>

namespace zento {

struct TRoom_Window_Ref {
  WindowHandle HANDLE = No_Window;
  int32_t ROOM_AA = 0;
};

// The room window as it is now (a copy taken inside the lock).
TRoom_Window_Ref Room_Window_Ref();
// The room window that opened on the room with that AA, or closed (No_Window, 0).
void Set_Room_Window_Ref(WindowHandle handle, int32_t room_aa);

// Tells the open room window that the room changed: when it shows the room, or else the
// room's twin, it gets WM_NET_SYNC with the AA it shows, posted inside Room_Window_Lock.
// Nothing without a room or while no room window is open.
void Notify_Room_Window_Of(const struct TRoom* room);

}  // namespace zento

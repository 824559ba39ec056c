#include "core/rooms/room_window_ref.h"

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "platform/message_ids.h"

#include <mutex>

namespace zento {

namespace {
TRoom_Window_Ref room_window;  // guarded by Room_Window_Lock
}  // namespace

TRoom_Window_Ref Room_Window_Ref() {
  std::lock_guard<std::recursive_mutex> lock(Room_Window_Lock);
  return room_window;
}

void Set_Room_Window_Ref(WindowHandle handle, int32_t room_aa) {
  std::lock_guard<std::recursive_mutex> lock(Room_Window_Lock);
  room_window = {handle, handle == No_Window ? 0 : room_aa};
}

void Notify_Room_Window_Of(const TRoom* room) {
  if (!room) return;
  std::lock_guard<std::recursive_mutex> lock(Room_Window_Lock);
  if (room_window.HANDLE == No_Window) return;
  // A room window on a room not stored yet (AA not above 0) matches no changed room.
  if (room_window.ROOM_AA <= 0) return;
  int32_t shown = 0;
  if (room->AA == room_window.ROOM_AA)
    shown = room->AA;
  else if (room->TWIN && room->TWIN->AA == room_window.ROOM_AA)
    shown = room->TWIN->AA;
  if (shown != 0)
    PostMessage(room_window.HANDLE, WM_NET_SYNC, static_cast<uintptr_t>(static_cast<uint32_t>(shown)), 0);
}

}  // namespace zento

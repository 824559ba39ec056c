/*
 * Turns a room record into a number that a window message can carry, and back into a record. A
 * posted message waits in a queue, so it holds the AA, looked up again on arrival; the sharing
 * notice is sent and waits for its handler, so it can carry the pointer as well.
 */
#include "core/rooms/room_notices.h"

#include <cstdint>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "platform/message_ids.h"

namespace zento {

std::atomic<WindowHandle> Debug_Sharing_Window{No_Window};

void Post_Room_Changed(TRoom* room, uint32_t mask) {
  if (!room) return;
  PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(room), static_cast<intptr_t>(mask));
}

// The step through uint32_t stops sign extension: AA -1 becomes 0xFFFFFFFF, which Posted_Room
// accepts and turns back into -1.
uintptr_t Room_Message_Param(const TRoom* room) {
  return room ? static_cast<uintptr_t>(static_cast<uint32_t>(room->AA)) : 0;
}

TRoom* Posted_Room(uintptr_t param) {
  // A wider value is refused because the cast below would drop its upper half and could match
  // another room's AA.
  if (param == 0 || param > UINT32_MAX) return nullptr;
  return Get_Room_By_AA(static_cast<int32_t>(static_cast<uint32_t>(param)));
}

void Send_Sharing_Notice(TRoom* room) {
  if (!room) return;
  // Loaded once, so the handle tested is the handle used.
  const WindowHandle window = Debug_Sharing_Window.load();
  if (window == No_Window) return;
  // The debug windows take 1634 as "redraw the room": wParam the AA, lParam the record.
  SendMessage(window, WM_DEBUG_PACKET, static_cast<uintptr_t>(static_cast<uint32_t>(room->AA)),
              reinterpret_cast<intptr_t>(room));
}

}  // namespace zento

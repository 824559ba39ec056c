#pragma once
// The window-handle slots through which the workstation reaches its open windows: each
// window sets its slot when shown and clears it when closed. The room, automation and
// device windows share one slot. Main thread only.

#include <array>

#include "platform/messages.h"

namespace zento::ws {

enum TWindow_Slot : int {
  WIN_MAIN,
  WIN_KEY_WRITE,
  WIN_KEY_READ,
  WIN_GROUPS,
  WIN_GROUP,
  WIN_ARRIVAL_CUST,
  WIN_REPAIRS,
  WIN_COPY_TO,
  WIN_TWIN_SELECT,
  WIN_ROOM,  // room, automation or device
  WIN_PLEASE_WAIT,
  WIN_LOGIN,
  WIN_USERS,
  WIN_USER,
  WIN_USER_RIGHTS,
  WIN_STAFF_LIST,
  WIN_STAFF,
  WIN_STAFF_LIVES,
  WIN_STAFF_ACCESS,
  WIN_MOVE_CUSTOMER,
  WIN_ROOM_PMS_CUSTS,
  WIN_DEBUG_SHARING,
  WIN_PRINTOUT,
  Window_Slot_Count,
};
static_assert(Window_Slot_Count == 23);

extern std::array<WindowHandle, Window_Slot_Count> Window_Handles;

inline WindowHandle Window_Of(TWindow_Slot slot) { return Window_Handles[static_cast<std::size_t>(slot)]; }
inline bool Window_Open(TWindow_Slot slot) { return Window_Of(slot) != No_Window; }

}  // namespace zento::ws

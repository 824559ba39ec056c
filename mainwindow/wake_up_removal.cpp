/*
 * Takes a room's wake-up call out of the room and the list before freeing it, so neither keeps a
 * dangling pointer.
 */
#include "mainwindow/wake_up_removal.h"

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/notices/wake_up.h"

namespace zento {

bool Remove_Room_Wake_Up(TRoom* room) {
  if (!room || !room->WAKE_UP) return false;
  TWake_Up_Rec* call = room->WAKE_UP;
  room->WAKE_UP = nullptr;
  room->WAKE_STATE = 0;
  Wake_Up_List.removeAll(call);
  Sort_Wake_Up_List();
  delete call;
  return true;
}

}  // namespace zento

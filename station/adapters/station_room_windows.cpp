/*
 * Opens the room windows and translates their arguments and results to the interface's types.
 */
#include "station/adapters/station_room_windows.h"

#include "core/rooms/room_window_ref.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_new_rooms.h"

namespace zento {

TNew_Rooms_Result TStation_Room_Windows::Show_New_Rooms(QWidget* owner, const QRect& rect) {
  const TNew_Rooms_Outcome outcome = zento::Show_New_Rooms(owner, rect);
  return {outcome.Code, outcome.Rooms_Saved, outcome.Devices_Saved};
}

bool TStation_Room_Windows::Edit_Room(QWidget* owner, const QRect& rect, TRoom* room, int col, int flag) {
  // The order changes here: col 3 with flag 1 is passed on as true, 3. Swapped, they would still
  // compile.
  return zento::Edit_Room(owner, rect, room, flag != 0, col);
}

int32_t TStation_Device_Editor_Window::Device_Editor_Room_AA() const {
  // One copy is taken, so the handle and the room number come from the same call.
  const TRoom_Window_Ref open = Room_Window_Ref();
  return open.HANDLE != No_Window ? open.ROOM_AA : -1;
}

}  // namespace zento

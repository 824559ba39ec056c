#pragma once
// The room windows answering the main window: Show_New_Rooms opens the list of modules
// found on the LAN (roomwindows/form_new_rooms.h); Edit_Room opens the room window
// (roomwindows/form_a_room.h) on the clicked room of the room grid or the wake-up list,
// and the edit it confirms is applied, saved and announced by the edit layer. The install
// table installs it with the adapters that need no window.

#include "devicelink/services/device_editor_window.h"
#include "mainwindow/services/room_windows.h"

namespace zento {

class TStation_Room_Windows final : public TRoomWindowsService {
 public:
  TNew_Rooms_Result Show_New_Rooms(QWidget* owner, const QRect& rect) override;
  // flag: the click came from the wake-up list.
  bool Edit_Room(QWidget* owner, const QRect& rect, TRoom* room, int col, int flag) override;
};

// The room the open room window (or a device editor, which shares its registration)
// edits, for the connection threads' notices.
class TStation_Device_Editor_Window final : public TDeviceEditorWindowService {
 public:
  // -1 while none is open.
  int32_t Device_Editor_Room_AA() const override;
};

}  // namespace zento

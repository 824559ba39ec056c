#pragma once
// The room window (roomwindows/form_a_room.h) answering the main window's room grid and
// wake-up list: Edit_Room opens it on the clicked room; the edit it confirms is applied,
// saved and announced by the edit layer. The new-devices list is not here yet and shows
// nothing. The install table installs it with the adapters that need no window.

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

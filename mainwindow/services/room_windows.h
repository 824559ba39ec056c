#pragma once
// The windows of the room-window part that the main window opens: the list of room
// controllers found on the network but not yet known, and the room editor of the room
// grid. The room windows install the real one (station/adapters/station_room_windows.h);
// tests install testkit/fakes/fake_main_command_windows.h. Without one no window opens and
// nothing changes or is saved.

#include <QRect>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

struct TRoom;

// The new-devices window's result code: the last of these it reached.
enum : int {
  New_Rooms_Nothing = 0,
  New_Rooms_Room_Saved = 1,     // a room saved or replaced
  New_Rooms_List_Emptied = 2,   // the last entry deleted (after any save before it)
  New_Rooms_Device_Saved = 3,   // a special device saved or replaced
};

// What the new-devices window did: its code and, beside it, whether it saved rooms and
// devices at all (a code of 2 says nothing of the saves before the last delete).
struct TNew_Rooms_Result {
  int Code = New_Rooms_Nothing;
  bool Rooms_Saved = false;
  bool Devices_Saved = false;

  bool operator==(const TNew_Rooms_Result&) const = default;
};

class TRoomWindowsService {
 public:
  virtual ~TRoomWindowsService() = default;
  // Show_New_Rooms: the modal list over `rect` of `owner` (client coordinates). Main thread.
  virtual TNew_Rooms_Result Show_New_Rooms(QWidget* owner, const QRect& rect) = 0;
  // Edit_Room: the modal room editor for the room over `rect` of `owner`, opened on the
  // clicked grid column, or on its wake-up sheet when flag is 1 (the wake-up list's
  // click); true when the operator saved. The saved edit is applied, saved and announced
  // by the room edit itself (core/edits/room_edit.h). Main thread.
  virtual bool Edit_Room(QWidget* owner, const QRect& rect, TRoom* room, int col, int flag) = 0;
};

class TNo_Room_Windows final : public TRoomWindowsService {
 public:
  TNew_Rooms_Result Show_New_Rooms(QWidget*, const QRect&) override { return {}; }
  bool Edit_Room(QWidget*, const QRect&, TRoom*, int, int) override { return false; }
};

inline TRoomWindowsService& Room_Windows() { return Installed_Or<TRoomWindowsService, TNo_Room_Windows>(); }

}  // namespace zento

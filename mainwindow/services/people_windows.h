#pragma once
// The windows of the guests, groups, staff and operators part that the main window opens:
// the staff list, the operators window, the moves of a room's guests, a room's PMS
// guests, the key-sharing debug window, the arriving groups and the in-house window. The
// same part answers the write-key wizard's staff picker (keycards/services/staff_picker.h),
// which the key cards ask for on their own. The guests' and staff windows install the
// real one; tests install testkit/fakes/fake_main_command_windows.h. Without one none
// opens.

#include <QRect>

#include <cstdint>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

struct TRoom;

class TPeopleWindowsService {
 public:
  virtual ~TPeopleWindowsService() = default;
  // Show_All_Staff: the staff list at `rect` of `owner` (client coordinates). Main thread.
  virtual void Show_All_Staff(QWidget* owner, const QRect& rect) = 0;
  // Show_Users_Form: the modal operators window. Main thread.
  virtual void Show_Users_Form() = 0;
  // The move of the room's PMS guest pms_aa (or, pms_aa 0, of the room's customer) to
  // another room, next to `rect` of `owner`; true when the window closed with a move (or
  // with nothing to choose from). Main thread.
  virtual bool Show_Move_To_Room_Form(QWidget* owner, const QRect& rect, TRoom* room, int32_t pms_aa) = 0;
  // The room's PMS guests, to move one of them. Main thread.
  virtual void Show_Room_PMS_Custs_Form(QWidget* owner, const QRect& rect, TRoom* room) = 0;
  // The non-modal key-sharing debug window on the room. Main thread.
  virtual void Show_Sharing_Debug(int32_t room_aa, TRoom* room) = 0;
  // The modal arriving groups window. Main thread.
  virtual void Show_Groups_Form(QWidget* owner, const QRect& rect) = 0;
  // Brings the in-house window to the front or opens it. Main thread.
  virtual void Show_Custs_In_Rooms() = 0;
};

class TNo_People_Windows final : public TPeopleWindowsService {
 public:
  void Show_All_Staff(QWidget*, const QRect&) override {}
  void Show_Users_Form() override {}
  bool Show_Move_To_Room_Form(QWidget*, const QRect&, TRoom*, int32_t) override { return false; }
  void Show_Room_PMS_Custs_Form(QWidget*, const QRect&, TRoom*) override {}
  void Show_Sharing_Debug(int32_t, TRoom*) override {}
  void Show_Groups_Form(QWidget*, const QRect&) override {}
  void Show_Custs_In_Rooms() override {}
};

inline TPeopleWindowsService& People_Windows() {
  return Installed_Or<TPeopleWindowsService, TNo_People_Windows>();
}

}  // namespace zento

#pragma once
// The windows of the guests and staff part that the main window opens
// (mainwindow/services/people_windows.h) and the key wizard's staff picker
// (keycards/services/staff_picker.h): the staff list and its picker
// (people/windows/form_all_staff.h), the in-house window (form_custs_in_room.h) and the
// arriving groups window (form_groups.h). The windows not built yet answer as the neutral
// service does. Main thread.

#include <functional>

#include "keycards/services/staff_picker.h"
#include "mainwindow/services/people_windows.h"

namespace zento {

class TStation_People_Windows final : public TPeopleWindowsService, public TStaffPickerService {
 public:
  void Show_All_Staff(QWidget* owner, const QRect& rect) override;
  void Show_Users_Form() override;
  void Show_Move_To_Room_Form(QWidget*, const QRect&, TRoom*, TPMS_Guest*) override {}
  void Show_Room_PMS_Custs_Form(QWidget*, const QRect&, TRoom*) override {}
  void Show_Sharing_Debug(int32_t, TRoom*) override {}
  void Show_Groups_Form(QWidget* owner, const QRect& rect) override;
  void Show_Custs_In_Rooms() override;

  bool Show_All_Staff_Form(QWidget* owner, const QRect& area, int32_t& staff_id, int filter) override;

  // The main window's selection of a room's grid row, for the in-house window's clicks.
  std::function<void(TRoom* room)> Select_Room_Row;
};

}  // namespace zento

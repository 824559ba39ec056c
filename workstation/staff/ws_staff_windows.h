#pragma once
// The workstation's staff windows as the program's services: the staff list the main
// window's staff entry opens, and the staff list in its picker mode for the key wizard
// (TStaffPickerService) and the event history's staff choice (TWs_Staff_Picker_Service).
// Made by the program after its main window, with the main window's request sender; it
// installs the three services and the staff windows' environment, and removes them when
// it goes. Main thread.

#include <QString>

#include <functional>

#include "keycards/services/staff_picker.h"
#include "workstation/services/ws_staff_picker.h"
#include "workstation/services/ws_window_openers.h"
#include "workstation/staff/ws_staff_env.h"

namespace zento::ws {

class TWs_Staff_Windows final : public TStaffPickerService,
                                public TWs_Staff_Picker_Service,
                                public TWs_Window_Openers_Service {
 public:
  explicit TWs_Staff_Windows(TWs_Staff_Env env);
  ~TWs_Staff_Windows() override;
  TWs_Staff_Windows(const TWs_Staff_Windows&) = delete;
  TWs_Staff_Windows& operator=(const TWs_Staff_Windows&) = delete;

  bool Show_All_Staff_Form(QWidget* owner, const QRect& area, int32_t& staff_id, int filter) override;
  int32_t Pick_Staff(const QRect& under, int staff_kind) override;
  void Show_Staff_List(QWidget* owner, const QRect& rect) override;
};

}  // namespace zento::ws

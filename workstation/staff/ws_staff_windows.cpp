/*
 * Passes the service calls on to the staff forms, which work with the shared environment that the
 * constructor fills and the destructor empties.
 */
#include "workstation/staff/ws_staff_windows.h"

#include <QApplication>
#include <QWidget>

#include "core/services/service_slot.h"
#include "workstation/staff/form_all_staff_cs.h"

namespace zento::ws {

TWs_Staff_Windows::TWs_Staff_Windows(TWs_Staff_Env env) {
  // Filled before the services are installed, so whoever finds one can already use the
  // environment.
  Ws_Staff_Env = std::move(env);
  Install<TStaffPickerService>(this);
  Install<TWs_Staff_Picker_Service>(this);
  Install<TWs_Window_Openers_Service>(this);
}

TWs_Staff_Windows::~TWs_Staff_Windows() {
  Remove<TWs_Window_Openers_Service>(this);
  Remove<TWs_Staff_Picker_Service>(this);
  Remove<TStaffPickerService>(this);
  // Emptied last, when the services can no longer be found.
  Ws_Staff_Env = {};
}

bool TWs_Staff_Windows::Show_All_Staff_Form(QWidget* owner, const QRect& area, int32_t& staff_id, int filter) {
  return Show_All_Staff_Form_CS(owner, area, staff_id, filter, true);
}

int32_t TWs_Staff_Windows::Pick_Staff(const QRect& under, int staff_kind) {
  // The rectangle is on the screen: placed over no window.
  int32_t staff_id = 0;
  // 0 is the answer when the form returns false, whatever it left in staff_id.
  return Show_All_Staff_Form_CS(nullptr, under, staff_id, staff_kind, true) ? staff_id : 0;
}

void TWs_Staff_Windows::Show_Staff_List(QWidget* owner, const QRect& rect) { Show_Staff_Window_CS(owner, rect); }

}  // namespace zento::ws

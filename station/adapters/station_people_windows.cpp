/*
 * Forwards the calls for the guest and staff windows to the zento functions, adding the owner or
 * the arguments the interface does not carry.
 */
#include "station/adapters/station_people_windows.h"

#include <QApplication>

#include "people/windows/form_all_staff.h"
#include "people/windows/form_custs_in_room.h"
#include "people/windows/form_groups.h"
#include "people/windows/form_users.h"

namespace zento {

void TStation_People_Windows::Show_All_Staff(QWidget* owner, const QRect& rect) { zento::Show_All_Staff(owner, rect); }

void TStation_People_Windows::Show_Users_Form() { zento::Show_Users_Form(); }

void TStation_People_Windows::Show_Groups_Form(QWidget* owner, const QRect& rect) {
  zento::Show_Groups_Form(owner, rect);
}

void TStation_People_Windows::Show_Custs_In_Rooms() {
  // The interface passes no owner, so the active window serves as one; it is null while no window
  // of the program is active.
  zento::Show_Custs_In_Rooms(QApplication::activeWindow(), Select_Room_Row);
}

bool TStation_People_Windows::Show_All_Staff_Form(QWidget* owner, const QRect& area, int32_t& staff_id, int filter) {
  return zento::Show_All_Staff_Form(owner, area, staff_id, filter, true);
}

}  // namespace zento

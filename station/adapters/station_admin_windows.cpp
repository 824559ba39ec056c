#include "station/adapters/station_admin_windows.h"

#include "admin/windows/form_about.h"

#include "admin/form_log.h"

namespace zento {

// The kept event log window (its worker and attachment) goes with the main window.
TStation_Admin_Windows::~TStation_Admin_Windows() { Free_Log_Form(); }

void TStation_Admin_Windows::Show_Log_Form() { zento::Show_Log_Form(nullptr); }

void TStation_Admin_Windows::Show_About_Box() { zento::Show_About_Box(); }

}  // namespace zento

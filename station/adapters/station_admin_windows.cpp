#include "station/adapters/station_admin_windows.h"

#include "admin/windows/form_about.h"

#include "admin/form_log.h"
#include "admin/windows/form_printout.h"
#include "station/adapters/station_settings_hooks.h"

namespace zento {

// The kept event log window (its worker and attachment) goes with the main window.
TStation_Admin_Windows::~TStation_Admin_Windows() { Free_Log_Form(); }

void TStation_Admin_Windows::Show_Log_Form() { zento::Show_Log_Form(nullptr); }

TSettings_Form_Result TStation_Admin_Windows::Show_Settings_Form(QWidget* owner, const QRect& rect) {
  return zento::Show_Settings_Form(Station_Settings_Form_Hooks(&rom_image_, Main_Calls), owner, rect);
}

void TStation_Admin_Windows::Show_Printouts_Form() { zento::Show_Printouts_Form(Station_Printout_Hooks()); }

void TStation_Admin_Windows::Show_About_Box() { zento::Show_About_Box(); }

}  // namespace zento

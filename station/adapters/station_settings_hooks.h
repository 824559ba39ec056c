#pragma once
// The settings window's hooks on the main station: the data module's saves, the tools it
// opens (backup, statistics, ports), the room grid's order and message boxes.

#include "admin/windows/form_settings.h"
#include "station/adapters/station_admin_windows.h"

namespace zento {

// rom: the firmware image the connection threads send, kept for the program's life;
// calls: what the window asks of the main window.
TSettings_Form_Hooks Station_Settings_Form_Hooks(TRom_Image_Holder* rom, const TSettings_Main_Calls& calls);

}  // namespace zento

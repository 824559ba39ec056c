#pragma once
// The settings window's hooks on the main station: the data module's saves, the tools it
// opens (backup, statistics, ports), the room grid's order and message boxes.

#include "admin/windows/form_settings.h"

namespace zento {

TSettings_Form_Hooks Station_Settings_Form_Hooks();

}  // namespace zento

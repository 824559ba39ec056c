#include "core/services/main_window.h"

namespace zento {

namespace {
TMainWindowService* installed_main_window = nullptr;
}

TMainWindowService* Main_Window() { return installed_main_window; }

void Set_Main_Window(TMainWindowService* service) { installed_main_window = service; }

}  // namespace zento

/*
 * Forwards to the same-named free functions; the zento:: qualifier keeps each member from calling
 * itself.
 */
#include "station/adapters/station_splash_window.h"

#include "admin/windows/form_about.h"

namespace zento {

WindowHandle TStation_Splash_Window::Show_Splash_About() { return zento::Show_Splash_About(); }

void TStation_Splash_Window::Close_Splash_About() { zento::Close_Splash_About(); }

}  // namespace zento

#pragma once
// The start-up splash the main window shows while it loads
// (mainwindow/services/splash_window.h): the about window as splash
// (admin/windows/form_about.h). Main thread.

#include "mainwindow/services/splash_window.h"

namespace zento {

class TStation_Splash_Window final : public TSplashWindowService {
 public:
  WindowHandle Show_Splash_About() override;
  void Close_Splash_About() override;
};

}  // namespace zento

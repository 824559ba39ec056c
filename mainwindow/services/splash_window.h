#pragma once
// The About window as the start-up splash: shown while the station loads (start-up
// stage two), told of the progress by message 1642 and freed once the main window
// shows. The settings windows install the real one; tests install
// testkit/fakes/fake_station_start_windows.h. Without one there is no splash and the
// main window shows at once.

#include "core/services/service_slot.h"
#include "platform/messages.h"

namespace zento {

// wParam of message 1642 (WM_SPLASH_PROGRESS).
enum TSplash_Progress : uintptr_t {
  Splash_Advance = 1,       // the bar moves on by lParam
  Splash_Sub_Begin = 2,     // a sub-range of lParam begins
  Splash_Sub_Total = 3,     // the sub-range's total
  Splash_Sub_Position = 4,  // the position within the sub-range
  Splash_Info_Line = 8,     // the information line lParam (1..4) shows
  Splash_Done = 9,          // the bar fills and the splash's own timer starts
  Splash_Hide_Bar = 99,     // the bar fills and hides
};

class TSplashWindowService {
 public:
  virtual ~TSplashWindowService() = default;
  // Shows the splash; its window handle, or No_Window when there is none. Main thread.
  virtual WindowHandle Show_Splash_About() = 0;
  // Frees the splash (nothing when there is none). Main thread.
  virtual void Close_Splash_About() = 0;
};

class TNo_Splash_Window final : public TSplashWindowService {
 public:
  WindowHandle Show_Splash_About() override { return No_Window; }
  void Close_Splash_About() override {}
};

inline TSplashWindowService& Splash_Window() { return Installed_Or<TSplashWindowService, TNo_Splash_Window>(); }

}  // namespace zento

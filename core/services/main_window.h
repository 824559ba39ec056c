#pragma once
// What the core model asks of the main window besides its window messages (those go to
// mainWindowHandle(), platform/messages.h), its flags (main_window_flags.h) and its
// debug log (debug_log.h). The main station installs the real one while the main window
// exists; tests install testkit/fakes/fake_main_window.h. Without one installed these
// requests do nothing and the room grid shows every floor.

#include <QString>

#include "core/services/service_slot.h"

namespace zento {

struct TRoom;

class TMainWindowService {
 public:
  virtual ~TMainWindowService() = default;

  // --- key slots, twin and family rooms
  // The room's wake-up call is removed (its fields cleared, the call taken out of the
  // wake-up list and freed, the panel refreshed); nothing for a room without a call.
  virtual void Remove_Wakeup(TRoom* room) = 0;
  // An information box for the technician in debug mode.
  virtual void Show_Debug_Info(const QString& text) = 0;
  // --- room replacement
  // The floor the room grid shows (-1: every floor).
  virtual int Floor_Filter() const = 0;
  // --- rooms made outside the room window
  // A room joined the room lists: the room grid is built again.
  virtual void Rebuild_Room_Grid() = 0;
  // The new-devices button shows whether devices wait to be taken in.
  virtual void Refresh_New_Devices_Button() = 0;
};

// While no main window is there.
class TNo_Main_Window final : public TMainWindowService {
 public:
  void Remove_Wakeup(TRoom*) override {}
  void Show_Debug_Info(const QString&) override {}
  int Floor_Filter() const override { return -1; }
  void Rebuild_Room_Grid() override {}
  void Refresh_New_Devices_Button() override {}
};

inline TMainWindowService& Main_Window() { return Installed_Or<TMainWindowService, TNo_Main_Window>(); }

}  // namespace zento

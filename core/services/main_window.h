#pragma once
// What the core model asks of the main window besides its window messages (those go to
// mainWindowHandle(), platform/messages.h). The main window installs itself when it is
// made and removes itself when it closes; tests install testkit/fakes/fake_main_window.h.
// Without one installed these requests do nothing.
//
// Each area of the model keeps its calls in its own section below.

#include <QString>

namespace zento {

struct TRoom;

class TMainWindowService {
 public:
  virtual ~TMainWindowService() = default;

  // --- key slots, twin and family rooms
  // The room's wake-up call is removed (its fields cleared, the call taken out of the
  // wake-up list and freed, the panel refreshed); nothing for a room without a call.
  virtual void Remove_Wakeup(TRoom* room) = 0;
  // The technicians' debug mode (a key combination in the main window) is on.
  virtual bool Debug_Mode() const = 0;
  // An information box for the technician in debug mode.
  virtual void Show_Debug_Info(const QString& text) = 0;
  // --- room replacement
  // The floor the room grid shows (-1: every floor).
  virtual int Floor_Filter() const = 0;
  // A connected guest room lost its connection: the count of connected rooms drops.
  virtual void Room_Disconnected() = 0;
  // --- key moves
  // A line for the main window's debug log (source -1: the core model; category 0).
  virtual void Add_Debug_Log(int source, int category, const QString& text) {
    (void)source, (void)category, (void)text;
  }
  // --- PMS guests of a room
  // The main window's box "Log FIAS" is checked: the guest moves the PMS asks for write
  // their lines to the debug log.
  virtual bool FIAS_Log_Checked() const { return false; }
};

// The installed main window, or null.
TMainWindowService* Main_Window();
void Set_Main_Window(TMainWindowService* service);

}  // namespace zento

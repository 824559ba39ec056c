#pragma once
// The main window's program-wide flags: whether it is closing, the network setup window
// and the technicians' debug mode, and the debug panel with its boxes. Read from any
// thread. The main station installs the real one for the life of the program; tests
// install testkit/fakes/fake_main_window_flags.h. Without one installed the program is
// not closing, no setup runs and the debug panel with every box is off.

#include <cstdint>

#include "core/services/service_slot.h"

namespace zento {

class TMainWindowFlagsService {
 public:
  virtual ~TMainWindowFlagsService() = default;

  // --- the program
  // The main window is closing: no more events or log lines are made.
  virtual bool Program_Closing() const = 0;
  // The network setup window is open: no discovery, no output exchange, no silence checks.
  virtual bool Network_Setup_Phase() const = 0;
  // The technicians' debug mode (a key combination in the main window) is on.
  virtual bool Debug_Mode() const = 0;

  // --- the debug panel
  // The panel is shown: debug text is built only then.
  virtual bool Debug_Panel_Shown() const = 0;
  // The panel's room filter: whether lines of this room or device are shown (all rooms,
  // or this one chosen).
  virtual bool Debug_Filter_Shows(int32_t room_aa) const = 0;
  // "Log FIAS": the guest moves the PMS asks for write their lines to the debug log.
  virtual bool FIAS_Log_Checked() const = 0;
  // "SQL time": executed statements are shown in the debug log.
  virtual bool Show_SQL_Time() const = 0;
  // "write airc.log".
  virtual bool Airc_Log_Checked() const = 0;
  // The module output datagrams sent ("ping") and the module's answers ("pong").
  virtual bool Gpio_Ping_Checked() const = 0;
  virtual bool Gpio_Pong_Checked() const = 0;
  // "Show data" and "W_UDP": both ticked, the discovery datagrams are logged.
  virtual bool Show_Data_Checked() const = 0;
  virtual bool W_UDP_Checked() const = 0;
};

// While no main window is there: not closing, no setup, the panel and its boxes off. A
// main window that has no panel or setup window yet answers the same for them.
class TNo_Main_Window_Flags : public TMainWindowFlagsService {
 public:
  bool Program_Closing() const override { return false; }
  bool Network_Setup_Phase() const override { return false; }
  bool Debug_Mode() const override { return false; }
  bool Debug_Panel_Shown() const override { return false; }
  bool Debug_Filter_Shows(int32_t) const override { return true; }
  bool FIAS_Log_Checked() const override { return false; }
  bool Show_SQL_Time() const override { return false; }
  bool Airc_Log_Checked() const override { return false; }
  bool Gpio_Ping_Checked() const override { return false; }
  bool Gpio_Pong_Checked() const override { return false; }
  bool Show_Data_Checked() const override { return false; }
  bool W_UDP_Checked() const override { return false; }
};

inline const TMainWindowFlagsService& Main_Window_Flags() {
  return Installed_Or<TMainWindowFlagsService, TNo_Main_Window_Flags>();
}

}  // namespace zento

#pragma once
// The main window's flags as the rest of the system reads them: the program is closing
// once the main window closes (the connection threads then make no more events or log
// lines). The debug panel, the network setup window and the debug mode do not exist yet,
// so they answer as while no main window is there.
//
// The link to the room controllers installs the one object for the life of the program
// (Station_Flags()): a connection thread that outlived the bounded wait at shutdown may
// still read it.

#include <atomic>

#include "core/services/main_window_flags.h"

namespace zento {

class TStation_Flags final : public TNo_Main_Window_Flags {
 public:
  bool Program_Closing() const override { return closing_.load(); }
  void Set_Program_Closing(bool closing) { closing_.store(closing); }

 private:
  std::atomic<bool> closing_{false};
};

// The station's one object; never freed before the program ends.
TStation_Flags& Station_Flags();

}  // namespace zento

#pragma once
// The main window's flags as the room controller network reads them: the program is
// closing once the main window closes (the connection threads then make no more events
// or log lines). The debug panel, the network setup window and every other window the
// network may report to do not exist yet, so everything else is off or closed.
//
// The station installs one object for the life of the program (Station_Link_Windows()):
// a connection thread that outlived the bounded wait at shutdown may still read it.

#include <atomic>

#include "devicelink/services/link_windows.h"

namespace zento {

class TStation_Link_Windows : public TLinkWindowsService {
 public:
  bool Program_Closing() const override { return closing_.load(); }
  void Set_Program_Closing(bool closing) { closing_.store(closing); }

 private:
  std::atomic<bool> closing_{false};
};

// The station's one object; never freed before the program ends.
TStation_Link_Windows& Station_Link_Windows();

}  // namespace zento

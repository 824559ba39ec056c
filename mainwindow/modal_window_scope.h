#pragma once
// Marks the main window busy with a modal window of one of its commands for as long as the
// scope lives, also when the command leaves early or throws.

#include "mainwindow/station_flags.h"

namespace zento {

class TModal_Window_Scope {
 public:
  TModal_Window_Scope() { Station_Flags().Enter_Modal_Window(); }
  ~TModal_Window_Scope() { Station_Flags().Leave_Modal_Window(); }
  TModal_Window_Scope(const TModal_Window_Scope&) = delete;
  TModal_Window_Scope& operator=(const TModal_Window_Scope&) = delete;
};

}  // namespace zento

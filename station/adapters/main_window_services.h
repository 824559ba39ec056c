#pragma once
// What the main window answers for the folders below it, as small adapters: the debug
// log, the message boxes, the RADIUS notices, the core model's main window and the link
// window that the room controller link shows on, and the handles of the windows that take
// the link's messages. They are installed when the main window is made and removed when it
// goes. The flags are the link's (mainwindow/station_link.h); the windows that do not exist
// yet (packet debug, settings, editors, PMS, arrival list) answer No_Window or have no
// adapter, so nothing is installed for them.

#include <functional>

#include "core/services/service_slot.h"
#include "station/adapters/station_debug_log.h"
#include "mainwindow/station_link_window.h"
#include "station/adapters/station_main_window.h"
#include "station/adapters/station_message_box.h"
#include "station/adapters/station_radius_notices.h"
#include "station/adapters/station_window_handles.h"
#include "mainwindow/room_state_reactions.h"

namespace zento {

class TMain_Window_Services {
 public:
  // handle: the main window's message handle. The boxes show over the active form.
  explicit TMain_Window_Services(WindowHandle handle);
  TMain_Window_Services(const TMain_Window_Services&) = delete;
  TMain_Window_Services& operator=(const TMain_Window_Services&) = delete;

  // What the link to the room controllers shows on the main window.
  TStation_Window& Link_Window() { return link_window_; }
  // The debug log, to hand it the debug panel.
  TStation_Debug_Log& Station_Debug_Log() { return debug_log_; }
  // The link's window side, to hand it the debug panel.
  TStation_Link_Window& Station_Link_Window() { return link_window_; }
  // The core model's main window, to hand it the grids' refreshes.
  TStation_Main_Window& Station_Main_Window() { return main_window_; }
  // The room-state routines; manual outputs go through the module link gpio gives.
  TRoom_Reactions& Room_Reactions() { return reactions_; }
  void Set_Gpio(std::function<TGpio_Sender*()> gpio) { gpio_ = std::move(gpio); }

 private:
  TStation_Debug_Log debug_log_;
  TStation_Message_Box message_box_;
  TStation_Radius_Notices radius_notices_;
  TStation_Link_Window link_window_;
  std::function<TGpio_Sender*()> gpio_;
  TRoom_Reactions reactions_;
  TStation_Main_Window main_window_;
  TService_Install<TDebugLogService> debug_log_installed_{debug_log_};
  TService_Install<TMessageBoxService> message_box_installed_{message_box_};
  TService_Install<TRadiusNoticesService> radius_notices_installed_{radius_notices_};
  TService_Install<TMainWindowService> main_window_installed_{main_window_};
  // The window handles the controller network's messages go to (the read-key wizard's).
  TStation_Window_Handles window_handles_;
  TService_Install<TWindowHandlesService> window_handles_installed_{window_handles_};
};

}  // namespace zento

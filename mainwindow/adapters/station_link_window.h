#pragma once
// The main window as the link to the room controllers shows on it. Until the labels,
// grids, counters and the events list exist, the socket states and the events go to the
// debug log and the errors to a message box; the rest shows nothing yet.

#include <functional>

#include "devicelink/services/station_window.h"

namespace zento {

class TStation_Link_Window final : public TStation_Window {
 public:
  void Show_Socket_State(TStation_Socket socket, const QString& text, const QString& hint) override;
  void Show_Error_Box(const QString& text, const QString& caption) override;
  void Set_Room_Grids_Enabled(bool) override {}
  void Show_Thread_Count(const QString&) override {}
  void Connected_Rooms_Changed(int) override {}
  void Add_Event_Line(const TGS_Object& line) override;
  void Update_Key_Buttons() override {}
  void Update_New_Devices_Button() override {}

  // Where the event lines go besides the debug log (the events list, once it exists).
  std::function<void(const TGS_Object& line)> On_Event_Line;
};

}  // namespace zento

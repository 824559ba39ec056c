#pragma once
// What the workstation's staff windows ask of the program: to send a request to the main
// station (TForm1.Send_Request_Rec), the operator's rights, the on-screen display, the
// debug list and the language. The staff windows' adapter (ws_staff_windows.h) fills it
// from the main window; tests fill it with their own. Main thread only.

#include <QString>

#include <functional>

#include "workstation/services/ws_main_view.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

struct TWs_Staff_Env {
  // Sends while the link is connected; false otherwise.
  std::function<bool(const TReq_Bytes&)> Send_Request;
  // Without these the main view answers.
  std::function<bool(int right)> Is_Allowed;
  std::function<void(const QString& text, int ms, TOSD_Colour colour)> Show_OSD;
  std::function<void(const QString& line)> Log_Debug;
  std::function<int()> Language;

  bool Send(const TReq_Bytes& request) const { return Send_Request && Send_Request(request); }
  bool Allowed(int right) const { return Is_Allowed ? Is_Allowed(right) : Ws_Main_View().Is_Action_Allowed(right); }
  void OSD(const QString& text, int ms, TOSD_Colour colour) const {
    if (Show_OSD)
      Show_OSD(text, ms, colour);
    else
      Ws_Main_View().Show_OSD_Text(text, ms, colour);
  }
  void Debug(const QString& line) const {
    if (Log_Debug) Log_Debug(line);
  }
  int Lang() const;
};

extern TWs_Staff_Env Ws_Staff_Env;

}  // namespace zento::ws

#pragma once
// The main window as the link to the room controllers shows on it. The socket states and
// the thread counter go to the debug panel's labels (the socket states to the debug log
// too); until the grids, the room counter and the events list exist, the events go to
// the debug log and the errors to a message box; the rest shows nothing yet.

#include <QPointer>

#include <functional>

#include "devicelink/services/station_window.h"
#include "mainwindow/debug_panel.h"

namespace zento {

class TStation_Link_Window final : public TStation_Window {
 public:
  void Show_Socket_State(TStation_Socket socket, const QString& text, const QString& hint) override;
  void Show_Error_Box(const QString& text, const QString& caption) override;
  void Set_Room_Grids_Enabled(bool) override {}
  void Show_Thread_Count(const QString& text) override;
  void Connected_Rooms_Changed(int) override {}
  void Add_Event_Line(const TGS_Object& line) override;
  void Update_Key_Buttons() override {}
  void Update_New_Devices_Button() override {}

  // The panel whose labels show the states (null: none). Main thread.
  void Attach_Panel(TDebug_Panel* panel) { panel_ = panel; }

  // Where the event lines go besides the debug log (the events list).
  std::function<void(const TGS_Object& line)> On_Event_Line;

 private:
  QPointer<TDebug_Panel> panel_;
};

}  // namespace zento

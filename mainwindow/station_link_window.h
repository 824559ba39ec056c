#pragma once
// The main window as the link to the room controllers shows on it. The socket states and
// the thread counter go to the debug panel's labels (the socket states to the debug log
// too); the events go to the debug log and the events list, the errors to a message box,
// the grids' working state and the connected-rooms counter to the room grids.

#include <QPointer>

#include <functional>

#include "devicelink/services/station_window.h"
#include "mainwindow/debug_panel.h"

namespace zento {

class TStation_Link_Window final : public TStation_Window {
 public:
  void Show_Socket_State(TStation_Socket socket, const QString& text, const QString& hint) override;
  void Show_Error_Box(const QString& text, const QString& caption) override;
  void Set_Room_Grids_Enabled(bool enabled) override {
    if (On_Room_Grids_Enabled) On_Room_Grids_Enabled(enabled);
  }
  void Show_Thread_Count(const QString& text) override;
  void Connected_Rooms_Changed(int connected) override {
    if (On_Connected_Rooms_Changed) On_Connected_Rooms_Changed(connected);
  }
  void Add_Event_Line(const TGS_Object& line) override;
  void Update_Key_Buttons() override {
    if (On_Update_Key_Buttons) On_Update_Key_Buttons();
  }
  void Update_New_Devices_Button() override {
    if (On_Update_New_Devices_Button) On_Update_New_Devices_Button();
  }

  // The panel whose labels show the states (null: none). Main thread.
  void Attach_Panel(TDebug_Panel* panel) { panel_ = panel; }

  // Where the event lines go besides the debug log (the events list).
  std::function<void(const TGS_Object& line)> On_Event_Line;
  // Where the grids' working state and the connected-rooms counter go.
  std::function<void(bool enabled)> On_Room_Grids_Enabled;
  std::function<void(int connected)> On_Connected_Rooms_Changed;
  // Where a network card encoder's coming or going goes (the key buttons).
  std::function<void()> On_Update_Key_Buttons;
  // Where a newly found device goes (the new-devices button).
  std::function<void()> On_Update_New_Devices_Button;

 private:
  QPointer<TDebug_Panel> panel_;
};

}  // namespace zento

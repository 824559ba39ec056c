#pragma once
// What the room controller server and the module link show in the main window: the state
// labels of their sockets, the error boxes, the room grids' working state, the thread
// and connected-room counters, the events list, the buttons that follow the connections
// and the list of newly found devices. The main station hands its implementation to the
// objects it makes; testkit/fakes/fake_station_window.h records the calls. Main thread
// only.
//
// Debug lines go to the debug log (core/services/debug_log.h); the program-wide flags
// and the debug panel's boxes come from core/services/main_window_flags.h.

#include <QString>

namespace zento {

class TGS_Object;

// The station's three sockets, as their labels name them.
enum class TStation_Socket { TCP_Server, W_UDP, W_GPIO };

class TStation_Window {
 public:
  virtual ~TStation_Window() = default;

  // A socket's state label: its rich text and hint.
  virtual void Show_Socket_State(TStation_Socket socket, const QString& text, const QString& hint) = 0;
  // An error box (error icon, OK).
  virtual void Show_Error_Box(const QString& text, const QString& caption) = 0;
  // The room grid and the special-devices grid take input (false: the server could not
  // open its port).
  virtual void Set_Room_Grids_Enabled(bool enabled) = 0;

  // The thread counter's label text ("Threads: <b>n</b>").
  virtual void Show_Thread_Count(const QString& text) = 0;
  // The connected-rooms counter changed: the room count label and the counters sent to
  // the workstations follow.
  virtual void Connected_Rooms_Changed(int connected) = 0;

  // A connection thread's events-list line.
  virtual void Add_Event_Line(const TGS_Object& line) = 0;
  // A network card encoder may have come or gone: the key buttons follow.
  virtual void Update_Key_Buttons() = 0;
  // The list of newly found devices changed: its button follows.
  virtual void Update_New_Devices_Button() = 0;
};

}  // namespace zento

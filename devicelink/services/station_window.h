#pragma once
// What the room controller server and the module link show in the main window: the state
// labels of their sockets, the error boxes, the room grids' working state, the thread
// and connected-room counters, the events list, the buttons that follow the connections
// and the list of newly found devices, and the debug panel's boxes for the discovery
// datagrams. The main window implements it and hands itself to the objects it makes;
// testkit/fakes/fake_station_window.h records the calls. Every body here does nothing, so
// a window implements what it has. Main thread only.
//
// Debug lines go to the core's main-window service (Add_Debug_Log); the program-wide
// flags (closing, debug panel, network setup) come from the link's windows service
// (Link_Windows()).

#include <QString>

namespace zento {

class TGS_Object;

// The station's three sockets, as their labels name them.
enum class TStation_Socket { TCP_Server, W_UDP, W_GPIO };

class TStation_Window {
 public:
  virtual ~TStation_Window() = default;

  // The debug panel's "Show data" and "W_UDP" boxes: both ticked, the discovery
  // datagrams are logged.
  virtual bool Show_Data_Checked() const { return false; }
  virtual bool W_UDP_Checked() const { return false; }

  // A socket's state label: its rich text and hint.
  virtual void Show_Socket_State(TStation_Socket socket, const QString& text, const QString& hint) {
    (void)socket, (void)text, (void)hint;
  }
  // An error box (error icon, OK).
  virtual void Show_Error_Box(const QString& text, const QString& caption) { (void)text, (void)caption; }
  // The room grid and the special-devices grid take input (false: the server could not
  // open its port).
  virtual void Set_Room_Grids_Enabled(bool enabled) { (void)enabled; }

  // The thread counter's label text ("Threads: <b>n</b>").
  virtual void Show_Thread_Count(const QString& text) { (void)text; }
  // The connected-rooms counter changed: the room count label and the counters sent to
  // the workstations follow.
  virtual void Connected_Rooms_Changed(int connected) { (void)connected; }

  // A connection thread's events-list line.
  virtual void Add_Event_Line(const TGS_Object& line) { (void)line; }
  // A network card encoder may have come or gone: the key buttons follow.
  virtual void Update_Key_Buttons() {}
  // The list of newly found devices changed: its button follows.
  virtual void Update_New_Devices_Button() {}
};

}  // namespace zento

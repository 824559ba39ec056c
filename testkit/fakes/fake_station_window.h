#pragma once
// The main window as the room controller server and the module link show on it, for
// tests: the labels, counters and events are kept as their last state; the error boxes
// are recorded.

#include <QList>
#include <QString>

#include "core/events/gs_object.h"
#include "devicelink/services/station_window.h"
#include "testkit/fakes/call_recorder.h"

namespace zento::testkit {

class FakeStationWindow : public TStation_Window, public CallRecorder {
 public:
  // The last text and hint of each socket's label.
  QString tcp_label, udp_label, gpio_label;
  QString tcp_hint, udp_hint, gpio_hint;
  QString thread_label;
  int connected_rooms = -1;
  bool grids_enabled = true;
  int new_devices_updates = 0;
  int key_button_updates = 0;
  QList<TGS_Object> events;

  void Show_Socket_State(TStation_Socket socket, const QString& text, const QString& hint) override {
    switch (socket) {
      case TStation_Socket::TCP_Server: tcp_label = text, tcp_hint = hint; break;
      case TStation_Socket::W_UDP: udp_label = text, udp_hint = hint; break;
      case TStation_Socket::W_GPIO: gpio_label = text, gpio_hint = hint; break;
    }
  }
  void Show_Error_Box(const QString& text, const QString& caption) override { record(__func__, text, caption); }
  void Set_Room_Grids_Enabled(bool enabled) override { grids_enabled = enabled; }
  void Show_Thread_Count(const QString& text) override { thread_label = text; }
  void Connected_Rooms_Changed(int connected) override { connected_rooms = connected; }
  void Add_Event_Line(const TGS_Object& line) override { events.append(line); }
  void Update_Key_Buttons() override { ++key_button_updates; }
  void Update_New_Devices_Button() override { ++new_devices_updates; }
};

}  // namespace zento::testkit

/*
 * Links the packet debug window and the device picker to their callers. The window's state is read
 * from values it publishes, through load(), without touching the window itself.
 */
#include "station/adapters/station_packet_debug.h"

#include <QWidget>

#include "roomwindows/form_debug_pkt.h"
#include "roomwindows/form_debug_pkt_logic.h"
#include "roomwindows/form_debug_select.h"

namespace zento {

void TStation_Packet_Debug_Opener::Show_Debug_Pkt(int32_t room_aa) { zento::Show_Debug_Pkt(room_aa); }

bool TStation_Device_Picker::Select_Debug_Device(QWidget* beside, int kind, int32_t current_aa, int32_t& picked_aa,
                                                 QString& picked_name) {
  // The picker works on locals, so the caller's picked_aa and picked_name stay unchanged when it
  // returns false.
  int32_t aa = current_aa;
  QString name;
  // rect() is in the widget's own coordinates and starts at 0,0.
  const QRect rect = beside ? beside->rect() : QRect();
  if (!zento::Select_Debug_Device(beside, rect, kind, name, aa)) return false;
  picked_aa = aa;
  picked_name = name;
  return true;
}

int32_t TStation_Packet_Debug_Window::Packet_Debug_Room_AA() const {
  return Debug_Pkt_Window_Handle.load() != No_Window ? Debug_Pkt_Shown_AA.load() : -1;
}

bool TStation_Packet_Debug_Window::Packet_Debug_Paused() const { return Debug_Pkt_Paused.load(); }

}  // namespace zento

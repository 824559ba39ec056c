/*
 * Carries out what the core model asks of the main window, partly through zento functions and
 * partly through callbacks the window has set. A callback that is empty is skipped or handed on as
 * it is. The four alarm acknowledgements share one path, Acknowledge, and differ only in the
 * TAlarm_Ack they pass.
 */
#include "station/adapters/station_main_window.h"

#include "components/msg_box.h"
#include "core/edits/room_orders.h"
#include "core/events/language.h"
#include "mainwindow/room_delete.h"
#include "mainwindow/room_rows_logic.h"
#include "mainwindow/alarm_sounds_logic.h"
#include "station/encoder_dispatch.h"
#include "mainwindow/wake_up_removal.h"
#include "platform/message_ids.h"

namespace zento {

void TStation_Main_Window::Remove_Wakeup(TRoom* room) {
  // The refresh is posted only when the removal returns true, so a call that removed nothing sends
  // no message.
  if (Remove_Room_Wake_Up(room)) PostMessage(main_window_, WM_WAKEUP_REFRESH, 2, 0);
}

void TStation_Main_Window::Show_Debug_Info(const QString& text) { Msg_Box(text, QString(), Msg_Icon_Info); }

// The prefix picks the namespace's variable; the bare name would mean this method.
int TStation_Main_Window::Floor_Filter() const { return zento::Floor_Filter; }

void TStation_Main_Window::Rebuild_Room_Grid() {
  if (On_Rebuild_Room_Grid) On_Rebuild_Room_Grid();
}

int TStation_Main_Window::Delete_Room(TRoom* room) {
  return zento::Delete_Room(room, Language_Index, On_Room_Rows_Changed);
}

bool TStation_Main_Window::Delete_Special_Device(TRoom* device) {
  return zento::Delete_Special_Device(device, Language_Index, On_Device_Rows_Changed);
}

void TStation_Main_Window::WRITE_TO_DUMMY_Proc(TRoom* room, int writer, const TPacketo& packet, int position) {
  // The packet's address is valid for this call only, as it belongs to the caller.
  zento::WRITE_TO_DUMMY_Proc(room, writer, &packet, position);
}

void TStation_Main_Window::Set_Virtual_Room_Clean(TRoom* room) { zento::Set_Virtual_Room_Clean(room); }

void TStation_Main_Window::Ack_Balcony_Alarm(TRoom* room) { Acknowledge(room, TAlarm_Ack::Balcony); }

void TStation_Main_Window::Ack_Radar_Alarm(TRoom* room) { Acknowledge(room, TAlarm_Ack::Radar); }

void TStation_Main_Window::Ack_Bath_Alarm(TRoom* room) { Acknowledge(room, TAlarm_Ack::Bath); }

void TStation_Main_Window::Ack_Fire_Alarm(TRoom* room) { Acknowledge(room, TAlarm_Ack::Fire); }

void TStation_Main_Window::Acknowledge(TRoom* room, TAlarm_Ack alarm) {
  // The sounds are asked for at each acknowledgement, since the desk may come later than this
  // object. With none, the return comes before Acknowledge_Alarm, so the room's alarm is not
  // acknowledged either.
  TAlarm_Sounds* sounds = Alarm_Sounds ? Alarm_Sounds() : nullptr;
  if (sounds == nullptr) return;
  Acknowledge_Alarm(room, alarm, [sounds](int sound, bool reset) { sounds->StopAlarmSound(sound, reset); });
}

}  // namespace zento

#pragma once
// The main window as the core model and the workstation requests ask of it. The wake-up
// panel refreshes on a message to the main window; the floor filter is the room grid's
// (mainwindow/room_rows_logic.h); the room orders are the edit layer's
// (core/edits/room_orders.h): out of order and the service request through the main
// window's room-state routines (mainwindow/room_state_reactions.h), which show their
// events, the deletions with the main window's boxes (mainwindow/room_delete.h), the
// alarm acknowledgements with the desk's sounds; the debug mode's information is an
// information box.

#include <functional>

#include "core/edits/room_orders.h"
#include "core/services/main_window.h"
#include "mainwindow/room_state_reactions.h"
#include "platform/messages.h"

namespace zento {

class TAlarm_Sounds;

class TStation_Main_Window final : public TMainWindowService {
 public:
  // main_window: the handle the refresh goes to; reactions: the room-state routines.
  TStation_Main_Window(WindowHandle main_window, TRoom_Reactions& reactions)
      : main_window_(main_window), reactions_(reactions) {}

  void Remove_Wakeup(TRoom* room) override;
  void Show_Debug_Info(const QString& text) override;
  int Floor_Filter() const override;
  void Rebuild_Room_Grid() override;
  void Refresh_New_Devices_Button() override {}
  int Delete_Room(TRoom* room) override;
  bool Delete_Special_Device(TRoom* device) override;
  void Send_Dirty_To_Rooms(uint8_t parameter, int group) override { reactions_.Send_Dirty_To_Rooms(parameter, group); }
  void Handle_Out_Of_Order(TRoom* room) override { reactions_.Handle_Out_Of_Order(room); }
  void Stop_Need_Service(TRoom* room) override { reactions_.Stop_Need_Service(room); }
  void Handle_Clean_With_OnHold(TRoom* room, int dirty) override { reactions_.Handle_Clean_With_OnHold(room, dirty); }
  void Send_Make_My_Room_If_Set(TRoom* room) override { reactions_.Send_Make_My_Room_If_Set(room); }

  // What the grids do when their rows changed (set by the main window; empty: nothing).
  std::function<void()> On_Room_Rows_Changed;
  std::function<void()> On_Device_Rows_Changed;
  std::function<void()> On_Rebuild_Room_Grid;
  std::function<void()> On_Repaint_Room_Grid;

  // The alarm sounds the acknowledgements silence (none before the desk exists).
  std::function<TAlarm_Sounds*()> Alarm_Sounds;

  void WRITE_TO_DUMMY_Proc(TRoom* room, int writer, const TPacketo& packet, int position) override;
  void Set_Virtual_Room_Clean(TRoom* room) override;
  void Ack_Balcony_Alarm(TRoom* room) override;
  void Ack_Radar_Alarm(TRoom* room) override;
  void Ack_Bath_Alarm(TRoom* room) override;
  void Ack_Fire_Alarm(TRoom* room) override;
  void Repaint_Room_Grid() override {
    if (On_Repaint_Room_Grid) On_Repaint_Room_Grid();
  }

 private:
  // Nothing before the desk's sounds exist.
  void Acknowledge(TRoom* room, TAlarm_Ack alarm);

  WindowHandle main_window_;
  TRoom_Reactions& reactions_;
};

}  // namespace zento

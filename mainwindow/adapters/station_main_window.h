#pragma once
// The main window as the core model asks of it. The wake-up panel refreshes on a message
// to the main window; the room grid does not exist yet, so it shows every floor; the
// debug mode's information is an information box.

#include <functional>

#include "core/services/main_window.h"
#include "platform/messages.h"

namespace zento {

class TAlarm_Sounds;

class TStation_Main_Window final : public TMainWindowService {
 public:
  // main_window: the handle the refresh goes to.
  explicit TStation_Main_Window(WindowHandle main_window) : main_window_(main_window) {}

  void Remove_Wakeup(TRoom* room) override;
  void Show_Debug_Info(const QString& text) override;
  int Floor_Filter() const override { return -1; }
  // Neither the room grid nor the new-devices button exists yet.
  void Rebuild_Room_Grid() override {}
  void Refresh_New_Devices_Button() override {}

  // The alarm sounds the acknowledgements silence (none before the desk exists).
  std::function<TAlarm_Sounds*()> Alarm_Sounds;

  void WRITE_TO_DUMMY_Proc(TRoom* room, int writer, const TPacketo& packet, int position) override;
  void Set_Virtual_Room_Clean(TRoom* room) override;
  void Ack_Balcony_Alarm(TRoom* room) override;
  void Ack_Radar_Alarm(TRoom* room) override;
  void Ack_Bath_Alarm(TRoom* room) override;
  void Ack_Fire_Alarm(TRoom* room) override;
  // The room grid's routines; without the grid nothing is deleted and nothing changes.
  int Delete_Room(TRoom*) override { return 1; }
  int Delete_Special_Device(TRoom*) override { return 1; }
  void Send_Dirty_To_Rooms(int, int) override {}
  void Handle_Out_Of_Order(TRoom*) override {}
  void Stop_Need_Service(TRoom*) override {}
  void Handle_Clean_With_OnHold(TRoom*, int) override {}
  void Send_Make_My_Room_If_Set(TRoom*) override {}
  void Repaint_Room_Grid() override {}

 private:
  WindowHandle main_window_;
};

}  // namespace zento

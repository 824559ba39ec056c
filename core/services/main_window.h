#pragma once
// What the core model asks of the main window besides its window messages (those go to
// mainWindowHandle(), platform/messages.h), its flags (main_window_flags.h) and its
// debug log (debug_log.h). The main station installs the real one while the main window
// exists; tests install testkit/fakes/fake_main_window.h. Without one installed these
// requests do nothing (a deletion fails) and the room grid shows every floor.

#include <QString>

#include "core/services/service_slot.h"

namespace zento {

struct TRoom;
class TPacketo;

class TMainWindowService {
 public:
  virtual ~TMainWindowService() = default;

  // --- key slots, twin and family rooms
  // The room's wake-up call is removed (its fields cleared, the call taken out of the
  // wake-up list and freed, the panel refreshed); nothing for a room without a call.
  virtual void Remove_Wakeup(TRoom* room) = 0;
  // An information box for the technician in debug mode.
  virtual void Show_Debug_Info(const QString& text) = 0;
  // --- room replacement
  // The floor the room grid shows (-1: every floor).
  virtual int Floor_Filter() const = 0;
  // --- rooms made outside the room window
  // A room joined the room lists: the room grid is built again.
  virtual void Rebuild_Room_Grid() = 0;
  // The new-devices button shows whether devices wait to be taken in.
  virtual void Refresh_New_Devices_Button() = 0;

  // --- rooms and keys changed by a workstation
  // A key written for a virtual room (writer -1: a workstation's) completes there and
  // is answered with 1622.
  virtual void WRITE_TO_DUMMY_Proc(TRoom* room, int writer, const TPacketo& packet, int position) = 0;
  // A virtual room that is no family parent is set clean.
  virtual void Set_Virtual_Room_Clean(TRoom* room) = 0;
  // The room or device leaves the model and its row is deleted: 0 done, else a failure.
  virtual int Delete_Room(TRoom* room) = 0;
  virtual int Delete_Special_Device(TRoom* device) = 0;
  // The dirty command to the rooms of the room list: selection 1 let, 2 not let, 3 all.
  virtual void Send_Dirty_To_Rooms(int parameter, int selection) = 0;
  // The operator's alarm acknowledgements and room states, as from the room grid.
  virtual void Ack_Balcony_Alarm(TRoom* room) = 0;
  virtual void Ack_Radar_Alarm(TRoom* room) = 0;
  virtual void Ack_Bath_Alarm(TRoom* room) = 0;
  virtual void Ack_Fire_Alarm(TRoom* room) = 0;
  virtual void Handle_Out_Of_Order(TRoom* room) = 0;
  virtual void Stop_Need_Service(TRoom* room) = 0;
  virtual void Handle_Clean_With_OnHold(TRoom* room, int parameter) = 0;
  virtual void Send_Make_My_Room_If_Set(TRoom* room) = 0;
  // The room grid is drawn again (its output columns after outputs changed).
  virtual void Repaint_Room_Grid() = 0;
};

// While no main window is there.
class TNo_Main_Window final : public TMainWindowService {
 public:
  void Remove_Wakeup(TRoom*) override {}
  void Show_Debug_Info(const QString&) override {}
  int Floor_Filter() const override { return -1; }
  void Rebuild_Room_Grid() override {}
  void Refresh_New_Devices_Button() override {}

  void WRITE_TO_DUMMY_Proc(TRoom*, int, const TPacketo&, int) override {}
  void Set_Virtual_Room_Clean(TRoom*) override {}
  int Delete_Room(TRoom*) override { return 1; }
  int Delete_Special_Device(TRoom*) override { return 1; }
  void Send_Dirty_To_Rooms(int, int) override {}
  void Ack_Balcony_Alarm(TRoom*) override {}
  void Ack_Radar_Alarm(TRoom*) override {}
  void Ack_Bath_Alarm(TRoom*) override {}
  void Ack_Fire_Alarm(TRoom*) override {}
  void Handle_Out_Of_Order(TRoom*) override {}
  void Stop_Need_Service(TRoom*) override {}
  void Handle_Clean_With_OnHold(TRoom*, int) override {}
  void Send_Make_My_Room_If_Set(TRoom*) override {}
  void Repaint_Room_Grid() override {}
};

inline TMainWindowService& Main_Window() { return Installed_Or<TMainWindowService, TNo_Main_Window>(); }

}  // namespace zento

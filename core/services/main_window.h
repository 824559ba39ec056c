#pragma once
// What the core model asks of the main window besides its window messages (those go to
// mainWindowHandle(), platform/messages.h), its flags (main_window_flags.h) and its
// debug log (debug_log.h). The main station installs the real one while the main window
// exists; tests install testkit/fakes/fake_main_window.h. Without one installed these
// requests do nothing (a deletion fails) and the room grid shows every floor.

#include <QString>

#include <cstdint>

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
  // --- the room orders of the grids, which the workstation requests give too
  // Deletes the room with its rows: 0 deleted, non-zero not (the room stays).
  virtual int Delete_Room(TRoom* room) = 0;
  // Deletes the special device: true when it left the lists.
  virtual bool Delete_Special_Device(TRoom* device) = 0;
  // The dirty command (128 clean, 129 dirty) to every shown connected room of the group
  // (1 let, 2 vacant, 3 all).
  virtual void Send_Dirty_To_Rooms(uint8_t parameter, int group) = 0;
  // Out of order flips.
  virtual void Handle_Out_Of_Order(TRoom* room) = 0;
  // The room's service request ends.
  virtual void Stop_Need_Service(TRoom* room) = 0;
  // The room is to become dirty (1) or clean (0); a clean room may be inspected instead.
  virtual void Handle_Clean_With_OnHold(TRoom* room, int dirty) = 0;
  // Command 116 to a connected room whose make-my-room bit is set.
  virtual void Send_Make_My_Room_If_Set(TRoom* room) = 0;
  // A key written for a virtual room (writer -1: a workstation's) completes there and
  // is answered with 1622.
  virtual void WRITE_TO_DUMMY_Proc(TRoom* room, int writer, const TPacketo& packet, int position) = 0;
  // A virtual room that is no family parent is set clean.
  virtual void Set_Virtual_Room_Clean(TRoom* room) = 0;
  // The operator's alarm acknowledgements, as from the room grid.
  virtual void Ack_Balcony_Alarm(TRoom* room) = 0;
  virtual void Ack_Radar_Alarm(TRoom* room) = 0;
  virtual void Ack_Bath_Alarm(TRoom* room) = 0;
  virtual void Ack_Fire_Alarm(TRoom* room) = 0;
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
  int Delete_Room(TRoom*) override { return 1; }
  bool Delete_Special_Device(TRoom*) override { return false; }
  void Send_Dirty_To_Rooms(uint8_t, int) override {}
  void WRITE_TO_DUMMY_Proc(TRoom*, int, const TPacketo&, int) override {}
  void Set_Virtual_Room_Clean(TRoom*) override {}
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

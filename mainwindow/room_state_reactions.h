#pragma once
// The main window's changes of a room's state on an operator's order, and whom they tell:
// the room controller (through the room's connection thread), the event log and the
// events list, the grids (message 1595), the packet-debug window, the PMS link and the
// guests waiting for the room. The grid clicks call them, the workstation requests call
// them through the main window service (core/services/main_window.h), and so do the
// service messages 1650 and 1651.
//
// Main thread.

#include <cstdint>
#include <functional>

namespace zento {

class TGpio_Sender;
class TGS_Object;
struct TRoom;

// "Rooms become clean when DND is pressed by cleaners" of the settings window: on at
// start, never stored.
extern bool Clean_By_DND;

class TRoom_Reactions {
 public:
  struct TCalls {
    // An events-list line.
    std::function<void(const TGS_Object& line)> Add_Event_Line;
    // The module link the manual outputs go through (null: none yet).
    std::function<TGpio_Sender*()> Gpio;
  };
  explicit TRoom_Reactions(TCalls calls) : calls_(std::move(calls)) {}

  // The dirty command (0x80 + dirty) to the room and to its linked twin, each only when
  // connected and in another state; both twin check-out values are reset.
  void Handle_Do_Clean(TRoom* room, int dirty);
  // The clean/dirty order of a click or a workstation: with the clean-by-DND flag on, a
  // clean room in status 0, 4 or 5 becomes inspected (6) and takes in its waiting guests
  // instead (its twin likewise).
  void Handle_Clean_With_OnHold(TRoom* room, int dirty);
  // The room orders of the edit layer (core/edits/room_orders.h), their event shown in
  // the events list and the packet debug window told.
  // Out of order flips (event 27 or 28); the PMS hears of it when its link is ready.
  void Handle_Out_Of_Order(TRoom* room);
  // The room's service request ends (command 114 to a connected room).
  void Stop_Need_Service(TRoom* room);
  // Command 116 when the room is connected and its make-my-room bit is set.
  void Send_Make_My_Room_If_Set(TRoom* room);
  // The manual output of output column code - 9 (action codes 10..18) toggles.
  void Toggle_Manual_Output(TRoom* room, int code);
  // The bulk order: every shown room of the group (1 let, 2 vacant, 3 all) that is
  // connected gets the dirty command with the parameter (128 clean, 129 dirty).
  void Send_Dirty_To_Rooms(uint8_t parameter, int group);
  // Messages 1650 and 1651: the room needs service (event 10).
  void Set_Need_Service(TRoom* room);

 private:
  void Event_Line(const TGS_Object* line) const;
  TCalls calls_;
};

}  // namespace zento

#pragma once
// The operator's orders to a room, from the main window's grids and from a
// workstation's room commands: an alarm acknowledged, out of order flipped, the service
// request ended, a room or special device deleted, the room's note cleared, and the
// workstation's room command, which passes every other command on to the room's
// controller. What only the main window can do (its sounds, its events list, the packet
// debug window, its wait and error boxes, its grid rows) the caller does with what the
// order answers, or gives it as a call.
//
// Main thread.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "core/edits/edit_caller.h"

namespace zento {

struct TRoom;
class TGS_Object;

// What an order did: whether it changed the room, and the events-list line of its event.
struct TRoom_Order_Result {
  bool Done = false;
  std::unique_ptr<TGS_Object> Event_Line;
};

// --- alarms
// The four alarms an operator acknowledges (the parameter of command 90).
enum class TAlarm_Ack : uint8_t { Balcony = 1, Radar = 2, Bath = 3, Fire = 4 };
// Stops an alarm sound (its index, core/notices/alarm_sounds.h); reset: acknowledged.
using TStop_Sound = std::function<void(int sound, bool reset)>;

// Nothing unless the alarm stands and is not acknowledged yet; otherwise it is marked
// acknowledged (the balcony alarm also ends, with its count, and its linked outputs hear
// that the condition is gone), the grids repaint the room (the alarm's mask, which
// differs for rooms and special devices), its sound stops with a reset and its event is
// logged. True when it was acknowledged now.
bool Acknowledge_Alarm(TRoom* room, TAlarm_Ack alarm, const TStop_Sound& stop_sound);
// The wheelchair call of a room with wheelchair access, acknowledged from the grid: its
// event is logged. True when it was acknowledged now.
bool Acknowledge_Wheelchair_Alarm(TRoom* room);

// --- room state
// Out of order flips (event 27 or 28, announced for a room) and, with the PMS link
// ready and FIAS_DIRTY on, the PMS hears the room's status. Done unless there is no room
// or no data module.
TRoom_Order_Result Handle_Out_Of_Order(TRoom* room);
// The room's service request ends: the controller is told when connected, the event is
// logged, a maintenance request (1) is announced at once. Done when the room had a
// request.
TRoom_Order_Result Stop_Need_Service(TRoom* room);
// The room's note is cleared and saved.
void Clear_Room_Note(TRoom* room);

// --- deleting
struct TRoom_Delete_Calls {
  // Around the deletion of the rows: the wait box shown and closed (empty: none).
  std::function<void(const TRoom& room)> Before_Rows;
  std::function<void()> After_Rows;
  // The record stays: it was not in the main list (a device), or its rows could not be
  // deleted and it is back in its lists.
  enum class TFailure { Not_Listed, Rows_Failed };
  std::function<void(TFailure failure)> Failed;
  // The record went back into the shown room list, which is to be sorted again.
  std::function<void()> Sort_Shown;
  // The grid's rows are made again: after a room's deletion in every outcome, after a
  // device's only when it left the lists.
  std::function<void()> Refresh_Rows;
};

// The room leaves the lists and its wake-up call goes; with the database ready its rows
// go in one transaction, and only then is the record cleaned up (keys, guests, family,
// outputs, staff links), the deletion logged, the workstations told and the record freed
// once its connection thread can no longer use it. 0 deleted; 1 when the database is not
// ready or a statement failed: the room is back in the lists.
int Delete_Room(TRoom* room, const TRoom_Delete_Calls& calls);
// The special device leaves the lists (with the database ready, with its rows): true.
// A device not in the main list, or a failed statement, leaves everything as it was
// (Failed says which): false.
bool Delete_Special_Device(TRoom* device, const TRoom_Delete_Calls& calls);

// The texts of a deletion's event: "room num: 101 MAC: ... IP: ...", and the device's kind
// title with its MAC and IP.
QString Room_Deleted_Event_Text(const TRoom& room, int language);
QString Device_Deleted_Event_Text(const TRoom& device, int language);

// --- a workstation's room command
enum : uint8_t { CMD_ACK_ALARM = 90 };

struct TRoom_Command {
  int32_t Room_AA = 0;  // 0 with command 107: the bulk clean/dirty order
  uint8_t Command = 0;
  uint8_t Parameter = 0;
  uint8_t Parameter2 = 0;  // the bulk order's parameter (its Parameter is the group)
};

// By command: the bulk order to every shown room of the group (1 let, 2 vacant, 3 all);
// 90 acknowledges the alarm of the parameter; 104 out of order; 114 the service request
// ends; the rest need the room's controller connection: 105 opens the door (its wait
// counter set to DIV_VAL + 1), 107 the clean/dirty order (the parameter: 1 dirty),
// 116 make-my-room when its bit is set, and every other command goes to the controller
// as it is, with the parameter. The main window's orders go through its service
// (core/services/main_window.h). Needs the command's right (Room_Command_Right).
TEdit_Result Apply_Room_Command(const TRoom_Command& command, const TEdit_Caller& caller);

}  // namespace zento

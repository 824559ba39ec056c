#pragma once
// What the operator's commands on the live grids decide before they act: whether a
// clean/dirty click asks first and with which text and icon, the questions and messages
// of the out-of-order click, the deletions and the move, and the rooms the bulk
// clean/dirty order reaches (the deletions' event texts are the edit layer's,
// core/edits/room_orders.h). Texts come in the three languages of the main window (0
// English, 1 Greek, 2 German).

#include "mainwindow/views/sel_bro_logic.h"

#include <QString>

#include <cstdint>

namespace zento {

struct TRoom;

// A question box: its text, caption and flag word (buttons, icon, default button).
struct TGrid_Question {
  bool Ask = false;
  QString Text;
  QString Caption;
  int Flags = 0;
};

// Message box flag words: Yes/No with No the default, and the icons.
constexpr int Box_Yes_No = 4;
constexpr int Box_Default_Second = 256;
constexpr int Box_Answer_Yes = 6;

// The clean/dirty click on the room: asked unless the rules of PROT_SYNC and AUTO_MOVE
// skip it; with the guests' departure times (and the error icon) when the room is let and
// not clean and inspected yet.
TGrid_Question Dirty_Click_Question(const TRoom& room, int language);
// "Do you want to change "Out Of Order" Status?"
TGrid_Question Out_Of_Order_Question(int language);

// --- the bulk clean/dirty order of the DIRTY header (TForm_Sel_Bro's result)
// The room belongs to the group (1 let, 2 vacant, 3 all).
bool Room_In_Dirty_Group(const TRoom& room, int group);

// --- deleting rooms and devices
// "Delete <room> and it's log events. Are you sure?" (caption "DELETE ROOM").
TGrid_Question Delete_Room_Question(const TRoom& room, int language);
// "Erase all these rooms?" (the debug panel's maintenance variant).
TGrid_Question Delete_All_Rooms_Question(int language);
// "<device> will be deleted. Are you sure?" (caption "DELETE DEVICE").
TGrid_Question Delete_Device_Question(const TRoom& device, int language);
QString Room_Delete_Wait_Text(const TRoom& room);
QString Room_Delete_Wait_Caption();
// "ERROR on room delete", and the device's "An error occurred (device no found ...)".
QString Room_Delete_Error_Text(int language);
QString Device_Not_Found_Text(int language);

// --- moving a guest from the main window
// What the move command on a room starts: nothing for a vacant room; with the PMS
// link's sync on, a PMS room shows its guests' form (nothing without guests); a room with
// a staff member's key or with PMS guests is refused with its message; else the move form.
enum class TMove_Start { Nothing, PMS_Guests_Form, Staff_Refused, PMS_Refused, Move_Form };
TMove_Start Move_To_Room_Start(const TRoom& room, bool pms_sync);
QString Move_Staff_Refused_Text(int language);
QString Move_PMS_Refused_Text(int language);

// "Database connection lost.\rPlease try later." with "DATABASE ERROR".
QString Database_Lost_Text(int language);
QString Database_Error_Caption(int language);
QString Error_Caption(int language);

}  // namespace zento

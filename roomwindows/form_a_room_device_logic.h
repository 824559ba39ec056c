#pragma once
// The station's side of the room window's device line: what it shows of the room's
// controller and its connection, "Open door" (the command queued on the connection with
// the remote-open marker set, so that the door's report is logged as opened by the PC),
// "UDP test" (the main window sends the module query), and the click that forgets an
// offline room's address. Main thread.

#include "roomwindows/room_device_rules.h"

namespace zento {

struct TRoom;

// The facts of the line; closed: the room's link closed just now.
TDevice_Line_Facts Device_Line_Facts_Of(TRoom* room, bool closed);
// False without a connection.
bool Open_Room_Door(TRoom& room, int div_val);
// False without an address.
bool Ask_Module_Address(const TRoom& room);
// An offline room's address forgotten in the live record (saved with the room later);
// false for a room with a connection.
bool Forget_Offline_Address(TRoom& room);

}  // namespace zento

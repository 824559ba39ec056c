#pragma once
// The station's side of the room window's faults list: the deletes of one fault or of
// all the room's, in a write transaction of their own under the data module's lock, and
// the room marked as needing service by the main window (1650). Main thread.

#include <cstdint>

namespace zento {

struct TRoom;

bool Delete_Room_Fault(int32_t repair_aa);
bool Delete_All_Room_Faults(int32_t room_aa);
// A saved fault that is not fixed marks a room that needs no service yet.
void Mark_Room_Needs_Service(TRoom& room, bool fixed);

}  // namespace zento

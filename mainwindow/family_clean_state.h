#pragma once
// The clean state of a family room follows its members (Check_Family_Clean_State): the
// family is dirty while any member is, and its clean state is then 1; a clean family takes
// the state of its first member that is not clean (6 when all are). A change is announced
// with the room-changed message (DIRTY), reported to the PMS when the link is ready and
// clean states go there, and a family that became clean takes in its on-hold arrivals.
// Main thread.

namespace zento {

struct TRoom;

// For a member of a family with a parent room; nothing for any other room.
void Check_Family_Clean_State(TRoom* room);

}  // namespace zento

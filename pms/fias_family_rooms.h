#pragma once
// A PMS guest who lives in one member of a family room and is checked in to another
// member of the same family: the two members are let together under the family's rental.
// Main thread.

#include <cstdint>

namespace zento {

struct TRoom;
struct TKeys_Snapshot;

// TForm1.Join_Family_Rooms: only when both rooms have the same family parent (false and
// nothing done otherwise). The family takes the old member's rental when it is not let
// yet; both members then take the family's rental and share its guest list, the guest
// keeps his keys in the old member (the snapshot is given back and cleared), every guest
// of the family is stored under the family room, and the rooms are saved, announced and
// pushed to the workstations.
bool Join_Family_Rooms(TRoom* old_room, TRoom* new_room, TKeys_Snapshot& snapshot, int32_t guest_number);

}  // namespace zento

#pragma once
// The sort orders of the room, device and staff lists. Each gives a negative number, 0
// or a positive number, as a comparison for TMyThreadList::sort.

#include "core/rooms/room.h"
#include "core/guests/staff.h"

namespace zento {

// AA(a) - AA(b), without overflow.
int Compare_Rooms_By_AA(const TRoom* a, const TRoom* b);
// A family room directly before its members; otherwise by the room number as a text of
// at least four digits (a family room by the first half of its number), then by AA.
int Compare_Rooms_By_Title(const TRoom* a, const TRoom* b);
// Let rooms first, by guest name ignoring case (reversed in the _Desc form); ties and
// free rooms by Compare_Rooms_By_Title.
int Compare_Rooms_By_Customer(const TRoom* a, const TRoom* b);
int Compare_Rooms_By_Customer_Desc(const TRoom* a, const TRoom* b);
// IP (unsigned), then Compare_Rooms_By_Title, then the 48-bit MAC, then AA.
int Compare_Devices(const TRoom* a, const TRoom* b);

// Surname, then first name, ignoring case, then AA.
int Compare_Staff_By_Name(const TStaffRec* a, const TStaffRec* b);
// AA, then surname.
int Compare_Staff_By_AA(const TStaffRec* a, const TStaffRec* b);

}  // namespace zento

#pragma once
// The staff members: new, changed and deleted members with the table of used staff
// numbers (Allowed_Numbers), a member's network key erased, and his key put into a room
// he lodges in. The staff windows and the workstations' requests both come here, so that
// both behave alike. Main thread; the staff list is changed under its lock.
//
// A deleted member's record is not freed while the program runs: the rooms' key slots
// and presence fields and the connection threads (which read his rooms under his lock)
// may still hold it. The slots and presence fields let go of it; the record itself is
// kept aside and freed with the program's end.

#include <QString>

#include <cstdint>

namespace zento {

struct TStaffRec;

// A new member with the number (kind 1 cleaner, 2 maintainer, anything else other; a
// maintainer is never a supervisor), main door and air condition, stored and then listed
// with his number taken. None when he could not be stored, and for a number outside
// 1..999 or one another member has.
TStaffRec* Add_Staff_Member(int32_t aa, const QString& surname, const QString& name, uint8_t kind,
                            uint8_t supervisor);
// Number, names, kind and supervisor mark; a new number frees the old one. False when it
// could not be stored: the member and the numbers are then as they were.
bool Update_Staff_Member(TStaffRec* staff, int32_t new_aa, const QString& surname, const QString& name, uint8_t kind,
                         uint8_t supervisor);
// 0 deleted (his key left his lodging rooms), 33 not in the staff list, 44 the database
// refused (the member, his rows and his number as they were).
int Delete_Staff_Member(TStaffRec* staff);
// His network key and both lodging rooms are erased: the key leaves the rooms, a room
// nobody stays in any more is checked out. True.
bool DO_DELETE_STAFF_KEY(TStaffRec* staff);
// His key into the first slot of the room without an owner and a key, as lodging room
// which (1 or 2); the room is let today under the staff names until tomorrow. The key
// leaves the previous room when that is no longer his. False when the room is unknown or
// full.
bool Set_Staff_Lives_In_Room(TStaffRec* staff, int32_t previous_room_aa, int32_t room_aa, int which);

// Tests: the records of deleted members kept aside so far.
int Retired_Staff_Count();

}  // namespace zento

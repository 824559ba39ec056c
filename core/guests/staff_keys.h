#pragma once
// Staff members and the rooms' key slots: look-ups in the staff list, the slots a staff
// member owns, the tenant text made from the owners, and a member leaving the rooms
// where they lodge. Rooms are changed on the main thread; the staff list and each staff
// record are guarded by their own locks.

#include <QString>

#include <cstdint>

namespace zento {

struct TRoom;
struct TStaffRec;

// Under the staff list's lock: the first record with that AA and its index (-1 and null
// when there is none).
TStaffRec* Find_Staff_Idx(int32_t staff_aa, int& index);
TStaffRec* Find_Staff(int32_t staff_aa);

// A staff member owns one of the room's key slots; false for no room.
bool Room_Has_Staff_Key(const TRoom* room);
// No staff member owns a slot of the room (not null).
bool Room_Has_No_Staff_Key(const TRoom* room);
// The member owns one of the room's slots; false for a null argument.
bool Is_Room_Staff_Owner(const TStaffRec* staff, const TRoom* room);

// Surname and first name joined by a space (either may be missing); the short name is
// the surname, or the first name without one.
QString Staff_Full_Name(const TStaffRec* staff);
QString Staff_Short_Name(const TStaffRec* staff);

// The tenant text of a room where staff lodge: empty without staff owners; the full name
// when exactly one owned slot has a non-empty full name; otherwise the short names of the
// owned slots 1..7 in order, joined by ", ". Callers cut it to 30 characters.
QString Room_Staff_Names_Text(const TRoom* room);

// The member leaves lodging room 1 (ROOM_DB_AA) or 2 (ROOM_DB_AA2): their key leaves the
// room's slots, the departure event is logged, the room is saved or, with no staff owner
// and no PMS guest left, vacated; then the lodging number is cleared and the member
// saved. False (and nothing done) when that lodging number holds no room.
bool Staff_Leave_Room(TStaffRec* staff, int lodging);

// The member's key (0: none) leaves both rooms (AAs, 0 for none) as in Staff_Leave_Room,
// only the first slot holding the key, with no event; the lodging fields are the
// caller's.
void Staff_Key_Leave_Rooms(int32_t room_aa1, int32_t room_aa2, TStaffRec* staff, int32_t key_id);

// The room AA leaves every member's NET_KEYS list; an emptied list is freed.
void Staff_Forget_Room(int32_t room_aa);

// Every member lodging in old_aa (either lodging number) now lodges in new_aa.
void Replace_Staff_Lodging_Room(int32_t old_aa, int32_t new_aa);

}  // namespace zento

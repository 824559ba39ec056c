#pragma once
// The PMS guests of a room: the guests the property management system put into it, each
// with the key ids of the cards made for them. One list is shared by twin rooms and by a
// family's members (TRoom::PMS_GUESTS); only the room that owns it (the room, or the
// family parent) frees it. Stored as the PMS_CUSTS and PMS_KEYS rows; guests who have
// left as GONE_PMS_CUSTS rows. Main thread, except the look-ups the connection threads
// make (Room_Has_PMS_Guests, Room_Guest_Of_Key). A nil room or a zero number answers
// false, 0 or none.

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/date_time.h"

namespace zento {

struct TRoom;

struct TPMS_Guest {
  int32_t PMS_AA = 0;          // the guest's number in the PMS
  QString NAME;                // at most 30 characters
  TDateTime HMERA_RENTED = 0;  // arrival
  TDateTime HMERA_TO_FREE = 0; // departure
  int32_t ROOM_AA = 0;         // the room the guest is in
  int32_t SHARE_GAA = 0;       // the guest's share group in the PMS
  std::unique_ptr<QList<int32_t>> KEYS;  // key ids of the guest's cards, or none
};

using TPMS_Guest_Ptr = std::unique_ptr<TPMS_Guest>;

struct TPMS_Guest_List {
  std::vector<TPMS_Guest_Ptr> Guests;
};

constexpr int PMS_Guest_Name_Length = 30;

// --- records
// A new record without keys; the name is cut to 30 characters.
TPMS_Guest_Ptr New_PMS_Guest(int32_t pms_aa, const QString& name, int32_t room_aa,
                             int32_t share_gaa, TDateTime departure, TDateTime arrival);
// Frees the key list and the record; the reference becomes none.
void Free_PMS_Guest(TPMS_Guest_Ptr& guest);

// --- look-ups
// PMS_AA of the room's first guest; 0 when there is none.
int32_t First_PMS_Guest_AA(const TRoom* room);
// The room's guest with that PMS_AA, or none.
TPMS_Guest* Find_Room_PMS_Guest(int32_t pms_aa, const TRoom* room);
// The room has exactly one guest and it has that PMS_AA.
bool Is_Only_Room_Guest(int32_t pms_aa, const TRoom* room);
// The room is let, has a guest list and at least n guests.
bool Room_Has_PMS_Guests(const TRoom* room, int n);
// No room, a room that is not let, or a let room without guests when a guest is given.
bool Room_Free_For_Guest(const TRoom* room, bool guest_given);
// One of the room's guests leaves on a day after the business date.
bool Room_Has_Staying_Guest(const TRoom* room);
// One of the room's guests holds the key id. False for no room or a key id of 0.
bool Room_Guests_Have_Key(const TRoom* room, int32_t key_id);
// The first guest that holds the key id (above 0), else none.
TPMS_Guest* Room_Guest_Of_Key(const TRoom* room, int32_t key_id);
// The room's guest with that PMS_AA holds the key id.
bool Guest_Has_Key(const TRoom* room, int32_t key_id, int32_t pms_aa);
// The guest room, other than skip, its twin and its let family, that holds a guest with
// that PMS_AA (a room found inside a let family answers the family room); the guest
// record found goes to guest when given. None when no room holds the guest.
TRoom* Find_Room_Of_PMS_Guest(int32_t pms_aa, const TRoom* skip, TPMS_Guest** guest = nullptr);
// Non-zero key ids in the guest's key list (0 without a list).
int Guest_Key_Count(const TPMS_Guest* guest);
// The room grid's hint: the guests who leave today or earlier, one line each
// ("<customer>: <name>, hh:nn"), joined by "\r"; empty unless the room is let.
QString Room_Departure_Text(const TRoom* room);
// Grid row = room-list index + 1 (row 0 is the header), and back.
inline int Row_Of_List_Index(int index) { return index + 1; }
inline int List_Index_Of_Row(int row) { return row - 1; }

// --- changes
// Appends the key id to the guest's keys (no duplicate check), pushes the guest to the
// workstations and tells the key-sharing debug window.
void Add_Key_To_Guest_Rec(TPMS_Guest* guest, int32_t key_id);
// The same for the room's guest with that PMS_AA; false when the room has no such guest.
bool Add_Key_To_Room_Guest(TRoom* room, int32_t pms_aa, int32_t key_id);
// The same for the guest wherever it stays; false when no room holds it.
bool Add_Key_To_PMS_Guest(int32_t pms_aa, int32_t key_id);
// When the guest is in the room's list: takes it out, tells the workstations it is
// erased, deletes its PMS_KEYS and PMS_CUSTS rows and frees it (guest becomes none).
// False, and nothing changed, when the guest is not in the list.
bool Remove_Room_PMS_Guest(TRoom* room, TPMS_Guest_Ptr& guest);
bool Remove_Room_PMS_Guest(TRoom* room, TPMS_Guest* guest);
// Stores a guest who left (GONE_PMS_CUSTS), with the way of leaving.
// Tells the workstations of a changed or erased guest (code PMS_GUEST_CHANGED or
// PMS_GUEST_ERASED).
void Push_PMS_Guest_Rec(const TPMS_Guest& guest, uint8_t code);

void Save_Gone_PMS_Guest(const TPMS_Guest& guest, int gone_how);
void Save_Gone_PMS_Guests(const TPMS_Guest_List& guests, int gone_how);
// The guest has left before (only while PMSGONE is on).
bool Is_Gone_PMS_Guest(int32_t pms_aa);

// Answers of PMS_Guest_Check_Out.
enum : int {
  CHECK_OUT_DONE = 0,
  CHECK_OUT_NO_ROOM = 1,
  CHECK_OUT_FAILED = 4,       // the room could not be vacated for the guest
  CHECK_OUT_NO_GUESTS = 7,
  CHECK_OUT_NO_SUCH_GUEST = 8,
};
// Checks one guest out of the room: stores it as gone and vacates the room for it
// (vacate_flag goes to the vacate step). A room that cannot be vacated keeps the guest
// and answers CHECK_OUT_FAILED.
int PMS_Guest_Check_Out(TRoom* room, int32_t pms_aa, bool vacate_flag, int gone_how);

}  // namespace zento

#pragma once
// The edits of the staff list, from the staff windows and from a workstation: a member
// added, changed or deleted, his lodging rooms, his key erased, and the rooms and hours
// his network key opens. Each answers the result code the staff windows and the
// workstations show. A workstation's edit needs the staff right of its kind. Main thread.

#include <QList>
#include <QString>

#include <cstdint>

#include "core/edits/edit_caller.h"
#include "platform/date_time.h"

namespace zento {

struct TStaffRec;

// Result codes of the staff edits.
enum : int32_t {
  STAFF_EDIT_DONE = 0,
  STAFF_EDIT_AA_TAKEN = 1,
  STAFF_EDIT_UNKNOWN = 2,
  STAFF_EDIT_NOT_ADDED = 3,
  STAFF_EDIT_NO_FREE_SLOT = 4,
  STAFF_EDIT_NOT_SAVED = 5,  // a change that could not be stored
};

struct TStaff_Edit_Result {
  TEdit_Outcome Outcome = TEdit_Outcome::Not_Found;  // Refused: nothing was done
  QString Why;
  int32_t Code = STAFF_EDIT_DONE;
  TStaffRec* Staff = nullptr;  // the member added or changed
};

enum class TStaff_Member_Action { Add, Change, Delete };

struct TStaff_Member_Edit {
  TStaff_Member_Action Action = TStaff_Member_Action::Add;
  int32_t AA = 0;
  int32_t New_AA = 0;  // a change may give the member another number
  QString Surname;     // up to 35 characters
  QString Name;        // up to 25 characters
  uint8_t Kind = 0;
  uint8_t Supervisor = 0;
};

// Add: a number in use -> AA_TAKEN; a member that could not be stored -> NOT_ADDED.
// Change: an unknown member -> UNKNOWN; another member's number -> AA_TAKEN; a change that
// could not be stored -> NOT_SAVED.
// Delete: an unknown member -> UNKNOWN; otherwise the staff list's result.
TStaff_Edit_Result Save_Staff_Member(const TStaff_Member_Edit& edit, const TEdit_Caller& caller);

enum class TStaff_Action {
  Lodge,           // his key into the first free slot of the room, out of the previous one
  Leave,           // his key out of the lodging room
  Delete_Key,      // his network key and lodging rooms erased
};

// Lodging 1 or 2 names which of his two lodging rooms the action is about. An unknown
// member -> UNKNOWN; a room without a free slot -> NO_FREE_SLOT.
TStaff_Edit_Result Apply_Staff_Action(TStaff_Action action, int32_t staff_aa, int lodging, int32_t room_aa,
                                      int32_t previous_room_aa, const TEdit_Caller& caller);

// The rooms his network key opens (none for an empty list) and its hours and last day,
// stored with the member. Not_Found for an unknown member.
struct TStaff_Access {
  QList<int32_t> Rooms;
  TDateTime Access_Apo = 0, Access_Mexri = 0, Access_Valid_Till = 0;
};
TStaff_Edit_Result Set_Staff_Access(int32_t staff_aa, const TStaff_Access& access, const TEdit_Caller& caller);

}  // namespace zento

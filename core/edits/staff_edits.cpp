/*
 * Turns a staff edit request into a call on the staff list and one result record for the caller.
 * Each of the three entry points tests the caller's right before it changes anything and finds the
 * member by number. A refusal leaves through Staff_Refused, a numbered result through
 * Staff_Result. The record pointer found here is passed on to the staff list, the key code or the
 * data module.
 */
#include "core/edits/staff_edits.h"

#include <memory>
#include <mutex>

#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/services/data_module.h"
#include "core/services/staff_members.h"

namespace zento {

namespace {

// Code 0 becomes Applied and any other code Unchanged, so STAFF_EDIT_AA_TAKEN (1) answers
// Unchanged with Code 1.
TStaff_Edit_Result Staff_Result(int32_t code, TStaffRec* staff = nullptr) {
  TStaff_Edit_Result result;
  result.Outcome = code == STAFF_EDIT_DONE ? TEdit_Outcome::Applied : TEdit_Outcome::Unchanged;
  result.Code = code;
  result.Staff = staff;
  return result;
}

// Code keeps its default, STAFF_EDIT_DONE, so a reader must look at Outcome before Code.
TStaff_Edit_Result Staff_Refused(const QString& what) {
  TStaff_Edit_Result result;
  result.Outcome = TEdit_Outcome::Refused;
  result.Why = QStringLiteral("the operator may not ") + what;
  return result;
}

}  // namespace

TStaff_Edit_Result Save_Staff_Member(const TStaff_Member_Edit& edit, const TEdit_Caller& caller) {
  TStaffRec* staff = Find_Staff(edit.AA);
  switch (edit.Action) {
    case TStaff_Member_Action::Add: {
      if (!caller.May(RIGHT_STAFF_ADD)) return Staff_Refused(QStringLiteral("add staff members"));
      if (staff != nullptr) return Staff_Result(STAFF_EDIT_AA_TAKEN);
      TStaffRec* added = Staff_Members().Add_Staff_Member(edit.AA, edit.Surname, edit.Name, edit.Kind, edit.Supervisor);
      return added != nullptr ? Staff_Result(STAFF_EDIT_DONE, added) : Staff_Result(STAFF_EDIT_NOT_ADDED);
    }
    case TStaff_Member_Action::Change:
      if (!caller.May(RIGHT_STAFF_CHANGE)) return Staff_Refused(QStringLiteral("change staff members"));
      if (staff == nullptr) return Staff_Result(STAFF_EDIT_UNKNOWN);
      // Keeping the own number skips the lookup, which would find the member himself. Moving 12 to
      // 15 is stopped when 15 is in use.
      if (edit.New_AA != edit.AA && Find_Staff(edit.New_AA) != nullptr) return Staff_Result(STAFF_EDIT_AA_TAKEN);
      if (!Staff_Members().Update_Staff_Member(staff, edit.New_AA, edit.Surname, edit.Name, edit.Kind,
                                               edit.Supervisor))
        return Staff_Result(STAFF_EDIT_NOT_SAVED, staff);
      return Staff_Result(STAFF_EDIT_DONE, staff);
    case TStaff_Member_Action::Delete:
      if (!caller.May(RIGHT_STAFF_DELETE)) return Staff_Refused(QStringLiteral("delete staff members"));
      if (staff == nullptr) return Staff_Result(STAFF_EDIT_UNKNOWN);
      // The staff list's own code decides the outcome, and no record pointer goes back after a
      // delete.
      return Staff_Result(Staff_Members().Delete_Staff_Member(staff));
  }
  return Staff_Result(STAFF_EDIT_UNKNOWN);
}

TStaff_Edit_Result Apply_Staff_Action(TStaff_Action action, int32_t staff_aa, int lodging, int32_t room_aa,
                                      int32_t previous_room_aa, const TEdit_Caller& caller) {
  // Tested before the lookup, so a caller without the right gets Refused even for an unknown
  // number.
  if (!caller.May(RIGHT_STAFF_CHANGE)) return Staff_Refused(QStringLiteral("change staff members"));
  TStaffRec* staff = Find_Staff(staff_aa);
  if (staff == nullptr) return Staff_Result(STAFF_EDIT_UNKNOWN);
  switch (action) {
    case TStaff_Action::Lodge:
      // The staff list takes the previous room first, the reverse of this function's own parameter
      // order.
      if (!Staff_Members().Set_Staff_Lives_In_Room(staff, previous_room_aa, room_aa, lodging))
        return Staff_Result(STAFF_EDIT_NO_FREE_SLOT, staff);
      break;
    case TStaff_Action::Leave: Staff_Leave_Room(staff, lodging); break;
    case TStaff_Action::Delete_Key: Staff_Members().DO_DELETE_STAFF_KEY(staff); break;
  }
  return Staff_Result(STAFF_EDIT_DONE, staff);
}

TStaff_Edit_Result Set_Staff_Access(int32_t staff_aa, const TStaff_Access& access, const TEdit_Caller& caller) {
  if (!caller.May(RIGHT_STAFF_NET_KEYS)) return Staff_Refused(QStringLiteral("change network keys"));
  TStaffRec* staff = Find_Staff(staff_aa);
  // Answers Not_Found with the default code, where the other edits answer STAFF_EDIT_UNKNOWN.
  if (staff == nullptr) return {};
  {
    // The four fields change under one lock, so a reader holding it can't see new rooms with old
    // hours. The block ends before the save, which runs without this lock.
    std::lock_guard<std::mutex> lock(staff->Lock);
    // No rooms is held as a null pointer, not as an empty list, so readers must test the pointer
    // first.
    staff->NET_ROOMS = access.Rooms.isEmpty() ? nullptr : std::make_unique<QList<int32_t>>(access.Rooms);
    staff->ACCESS_APO = access.Access_Apo;
    staff->ACCESS_MEXRI = access.Access_Mexri;
    staff->ACCESS_VALID_TILL = access.Access_Valid_Till;
  }
  if (TDataModuleService* data = Data_Module()) data->Save_Staff_With_Net_Keys(staff);
  return Staff_Result(STAFF_EDIT_DONE, staff);
}

}  // namespace zento

/*
 * Logs each staff request and, for an added member, builds a real record in the global Staff_List.
 * The answers are read from the fields at the moment of the call, so one fake can succeed first
 * and fail later. Update, delete and lodging requests change neither the record nor the list,
 * whatever they answer.
 */
#pragma once
// The staff list, for tests: requests are recorded; an added member joins Staff_List
// (the test frees the list), the answers are the test's.

#include "core/guests/staff.h"
#include "core/rooms/global_lists.h"
#include "core/services/staff_members.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeStaffMembers : public TStaffMembersService, public CallRecorder {
 public:
  bool add_fails = false;
  bool update_fails = false;
  int delete_result = 0;
  bool lodging_result = true;

  // The request is recorded before add_fails is looked at, so a refused add still shows among the
  // calls while Staff_List stays as it was. An aa already in the list is not checked: adding 5
  // twice gives two records.
  TStaffRec* Add_Staff_Member(int32_t aa, const QString& surname, const QString& name, uint8_t kind,
                              uint8_t supervisor) override {
    record(__func__, aa, surname, name, kind, supervisor);
    if (add_fails) return nullptr;
    TStaffRec* staff = New_Staff_Rec();
    staff->AA = aa;
    staff->SURNAME = surname;
    staff->NAME = name;
    staff->KIND = kind;
    staff->IS_SUPERVISOR = supervisor;
    Staff_List.Add(staff);
    return staff;
  }
  bool Update_Staff_Member(TStaffRec* staff, int32_t new_aa, const QString& surname, const QString& name,
                           uint8_t kind, uint8_t supervisor) override {
    record(__func__, staff, new_aa, surname, name, kind, supervisor);
    return !update_fails;
  }
  int Delete_Staff_Member(TStaffRec* staff) override {
    record(__func__, staff);
    return delete_result;
  }
  bool Set_Staff_Lives_In_Room(TStaffRec* staff, int32_t previous_room_aa, int32_t room_aa, int lodging) override {
    record(__func__, staff, previous_room_aa, room_aa, lodging);
    return lodging_result;
  }
  void DO_DELETE_STAFF_KEY(TStaffRec* staff) override { record(__func__, staff); }
};

using ScopedFakeStaffMembers = ScopedFake<FakeStaffMembers, TStaffMembersService>;

}  // namespace zento::testkit

#pragma once
// What the system asks of the staff list (the staff windows' subsystem): staff members
// added, changed and deleted, their lodging rooms and their network keys. The guests
// subsystem installs the real one at start; tests install
// testkit/fakes/fake_staff_members.h. Without one installed nothing changes: no member
// is added or deleted and no room takes a member in.

#include <QString>

#include <cstdint>

#include "core/services/service_slot.h"

namespace zento {

struct TStaffRec;

class TStaffMembersService {
 public:
  virtual ~TStaffMembersService() = default;

  // Main thread. A new member (surname up to 35, name up to 25 characters; kind 1..3),
  // stored and in the staff list; none when he could not be stored.
  virtual TStaffRec* Add_Staff_Member(int32_t aa, const QString& surname, const QString& name, uint8_t kind,
                                      uint8_t supervisor) = 0;
  // The member's number, names, kind and supervisor mark (his access, key and lodging
  // rooms stay); with a new number the old one is free again. False when the change
  // could not be stored.
  virtual bool Update_Staff_Member(TStaffRec* staff, int32_t new_aa, const QString& surname, const QString& name,
                                   uint8_t kind, uint8_t supervisor) = 0;
  // The answers of Delete_Staff_Member.
  enum : int { STAFF_DELETED_DONE = 0, STAFF_NOT_LISTED = 33, STAFF_DELETE_REFUSED = 44 };
  virtual int Delete_Staff_Member(TStaffRec* staff) = 0;
  // The member's key goes into the first free key slot of the room (and out of the
  // previous room); lodging 1 or 2 names which of his two rooms it is. False when the
  // room had no free slot.
  virtual bool Set_Staff_Lives_In_Room(TStaffRec* staff, int32_t previous_room_aa, int32_t room_aa,
                                       int lodging) = 0;
  // The member's network key and lodging rooms are erased.
  virtual void DO_DELETE_STAFF_KEY(TStaffRec* staff) = 0;
};

// While no staff list is there.
class TNo_Staff_Members final : public TStaffMembersService {
 public:
  TStaffRec* Add_Staff_Member(int32_t, const QString&, const QString&, uint8_t, uint8_t) override { return nullptr; }
  bool Update_Staff_Member(TStaffRec*, int32_t, const QString&, const QString&, uint8_t, uint8_t) override {
    return false;
  }
  int Delete_Staff_Member(TStaffRec*) override { return STAFF_NOT_LISTED; }
  bool Set_Staff_Lives_In_Room(TStaffRec*, int32_t, int32_t, int) override { return false; }
  void DO_DELETE_STAFF_KEY(TStaffRec*) override {}
};

inline TStaffMembersService& Staff_Members() { return Installed_Or<TStaffMembersService, TNo_Staff_Members>(); }

}  // namespace zento

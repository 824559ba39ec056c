/*
 * Puts the arrival and staff functions behind the core service interfaces, so callers in the lower
 * folders reach them through a base reference and need not include anything from this folder. Both
 * classes are final, declare no fields of their own and only override what the bases declare, so a
 * changed signature must be changed in the base as well. Results travel in two ways: by return
 * value, and through reference parameters that the call may write to.
 */
#pragma once
// The arrival list and the staff list as the lower folders ask for them
// (core/services/arrival_list.h, core/services/staff_members.h): the station makes one of
// each and installs it. Main thread.

#include "core/services/arrival_list.h"
#include "core/services/staff_members.h"

namespace zento {

class TPeople_Arrival_List final : public TArrivalListService {
 public:
  int32_t Create_PMS_Arrival_Cust(int32_t pms_aa, const QString& name, int32_t room_aa, TDateTime arrival,
                                  TDateTime departure, bool share, int on_hold, bool notice, int32_t ro_aa,
                                  const QString& ws) override;
  // group_aa goes in and comes out: a caller passes the group it knows, or 0, and must use the
  // value left there afterwards, since a new arrival day can move the customer to another group.
  bool Update_Or_Create_PMS_Arrival_Cust(int32_t pms_aa, int32_t cust_aa, const QString& name, TDateTime arrival,
                                         TDateTime departure, int32_t room_aa, int32_t& group_aa,
                                         TDateTime stored_arrival, bool share) override;
  void Save_PMS_Cust_Keys(int32_t pms_aa, TRoom* room, TKeys_Snapshot& snapshot, int32_t cust_aa) override;
  bool Find_PMS_Arrival_Cust(int32_t pms_aa, TPms_Arrival_Cust& customer) override;
  void Set_Arrival_Cust_OnHold(int32_t cust_aa, int value) override;
  void Purge_Old_Arrival_Groups(TDateTime business_date) override;
  int Move_Arrival_Cust_To_Room(TRoom* room, int32_t cust_aa, int32_t group_aa, int32_t pms_aa, const QString& name,
                                TDateTime arrival, TDateTime departure, bool share, bool ignore_clean) override;
  void Move_OnHold_Customers(TRoom* room, int departure_code) override;
  void Notify_Arrival_Cust_Changed(int32_t id, bool by_pms_aa, bool share_override, bool share_value) override;
  void Delete_Arrival_Cust(int32_t cust_aa, int32_t group_aa, bool with_pms_rows) override;
  bool Load_Arrival_Cust_Rec(int32_t cust_aa, TArrival_Rec_Ptr& record, bool allocate) override;
};

class TPeople_Staff_Members final : public TStaffMembersService {
 public:
  TStaffRec* Add_Staff_Member(int32_t aa, const QString& surname, const QString& name, uint8_t kind,
                              uint8_t supervisor) override;
  bool Update_Staff_Member(TStaffRec* staff, int32_t new_aa, const QString& surname, const QString& name,
                           uint8_t kind, uint8_t supervisor) override;
  // The result is a code, not a success flag: 0 means deleted, so testing it as a bool reads the
  // wrong way round.
  int Delete_Staff_Member(TStaffRec* staff) override;
  bool Set_Staff_Lives_In_Room(TStaffRec* staff, int32_t previous_room_aa, int32_t room_aa, int lodging) override;
  void DO_DELETE_STAFF_KEY(TStaffRec* staff) override;
};

}  // namespace zento

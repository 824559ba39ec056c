/*
 * Puts the arrival list and staff functions of the zento namespace behind the methods of two
 * classes. Each method passes its arguments on in the same order to the free function of the same
 * name and hands back whatever that returns. No check, conversion or locking is added at this
 * level, so a change in behaviour belongs in the free functions. A changed parameter list has to
 * be followed here as well.
 */
#include "people/people_services.h"

#include "people/arrival_list.h"
#include "people/arrival_moves.h"
#include "people/pms_arrival_custs.h"
#include "people/staff_members.h"

namespace zento {

int32_t TPeople_Arrival_List::Create_PMS_Arrival_Cust(int32_t pms_aa, const QString& name, int32_t room_aa,
                                                      TDateTime arrival, TDateTime departure, bool share,
                                                      int on_hold, bool notice, int32_t ro_aa, const QString& ws) {
  // The zento:: prefix is essential here and in the methods below. Inside a member function the
  // plain name finds the member first, so without the prefix the method would call itself without
  // end.
  return zento::Create_PMS_Arrival_Cust(pms_aa, name, room_aa, arrival, departure, share, on_hold, notice, ro_aa, ws);
}

bool TPeople_Arrival_List::Update_Or_Create_PMS_Arrival_Cust(int32_t pms_aa, int32_t cust_aa, const QString& name,
                                                             TDateTime arrival, TDateTime departure, int32_t room_aa,
                                                             int32_t& group_aa, TDateTime stored_arrival,
                                                             bool share) {
  // group_aa is a reference to the caller's own variable, handed on without a copy in between. The
  // dates come before room_aa here, while Create_PMS_Arrival_Cust takes the room first.
  return zento::Update_Or_Create_PMS_Arrival_Cust(pms_aa, cust_aa, name, arrival, departure, room_aa, group_aa,
                                                  stored_arrival, share);
}

void TPeople_Arrival_List::Save_PMS_Cust_Keys(int32_t pms_aa, TRoom* room, TKeys_Snapshot& snapshot,
                                              int32_t cust_aa) {
  zento::Save_PMS_Cust_Keys(pms_aa, room, snapshot, cust_aa);
}

bool TPeople_Arrival_List::Find_PMS_Arrival_Cust(int32_t pms_aa, TPms_Arrival_Cust& customer) {
  // The result is passed back untouched along with the caller's customer record, so callers should
  // test the bool before they use the record.
  return zento::Find_PMS_Arrival_Cust(pms_aa, customer);
}

void TPeople_Arrival_List::Set_Arrival_Cust_OnHold(int32_t cust_aa, int value) {
  zento::Set_Arrival_Cust_OnHold(cust_aa, value);
}

void TPeople_Arrival_List::Purge_Old_Arrival_Groups(TDateTime business_date) {
  zento::Purge_Old_Arrival_Groups(business_date);
}

int TPeople_Arrival_List::Move_Arrival_Cust_To_Room(TRoom* room, int32_t cust_aa, int32_t group_aa, int32_t pms_aa,
                                                    const QString& name, TDateTime arrival, TDateTime departure,
                                                    bool share, bool ignore_clean) {
  // Three int32_t numbers follow each other, customer, group and PMS. The compiler accepts them in
  // any order, so check the sequence when editing this call.
  return zento::Move_Arrival_Cust_To_Room(room, cust_aa, group_aa, pms_aa, name, arrival, departure, share,
                                          ignore_clean);
}

void TPeople_Arrival_List::Move_OnHold_Customers(TRoom* room, int departure_code) {
  zento::Move_OnHold_Customers(room, departure_code);
}

void TPeople_Arrival_List::Notify_Arrival_Cust_Changed(int32_t id, bool by_pms_aa, bool share_override,
                                                       bool share_value) {
  zento::Notify_Arrival_Cust_Changed(id, by_pms_aa, share_override, share_value);
}

void TPeople_Arrival_List::Delete_Arrival_Cust(int32_t cust_aa, int32_t group_aa, bool with_pms_rows) {
  zento::Delete_Arrival_Cust(cust_aa, group_aa, with_pms_rows);
}

bool TPeople_Arrival_List::Load_Arrival_Cust_Rec(int32_t cust_aa, TArrival_Rec_Ptr& record, bool allocate) {
  // record is the caller's own pointer object, not a copy made here.
  return zento::Load_Arrival_Cust_Rec(cust_aa, record, allocate);
}

TStaffRec* TPeople_Staff_Members::Add_Staff_Member(int32_t aa, const QString& surname, const QString& name,
                                                   uint8_t kind, uint8_t supervisor) {
  // The pointer comes straight from the free function; this level neither stores nor frees it.
  return zento::Add_Staff_Member(aa, surname, name, kind, supervisor);
}

bool TPeople_Staff_Members::Update_Staff_Member(TStaffRec* staff, int32_t new_aa, const QString& surname,
                                                const QString& name, uint8_t kind, uint8_t supervisor) {
  return zento::Update_Staff_Member(staff, new_aa, surname, name, kind, supervisor);
}

int TPeople_Staff_Members::Delete_Staff_Member(TStaffRec* staff) { return zento::Delete_Staff_Member(staff); }

bool TPeople_Staff_Members::Set_Staff_Lives_In_Room(TStaffRec* staff, int32_t previous_room_aa, int32_t room_aa,
                                                    int lodging) {
  // The previous room goes before the new one; both are int32_t, so a swap would compile
  // unnoticed.
  return zento::Set_Staff_Lives_In_Room(staff, previous_room_aa, room_aa, lodging);
}

void TPeople_Staff_Members::DO_DELETE_STAFF_KEY(TStaffRec* staff) { zento::DO_DELETE_STAFF_KEY(staff); }

}  // namespace zento

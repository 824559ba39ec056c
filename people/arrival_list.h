#pragma once
// The arrival list: groups of guests who are expected and not yet in their rooms
// (ARRIVAL_GROUPS) and their customers (ARRIVAL_CUSTS), each with up to seven prepared
// keys. These routines load one customer, tell the workstations and the groups window
// that a customer changed, delete a customer (and the group he leaves empty), keep the
// share marks of a room's customers and purge old groups. Every change is told before
// the routine returns (people/arrival_notices.h). Main thread; the data module is dm1,
// and while it is not connected nothing is found or changed.

#include <cstdint>

#include "core/guests/arrival_rec.h"
#include "database/arrival_rows.h"
#include "platform/date_time.h"

namespace zento {

// The customer's record: with allocate a new one (none when the row is missing), else
// the given one is overwritten. False when there is no such row. Changes nothing.
bool Load_Arrival_Cust_Rec(int32_t customer_aa, TArrival_Rec_Ptr& record, bool allocate);

// The customer (by AA, or by PMS_AA) is read again and sent as updated: record 9
// sub-code 2 and 1628 with wParam 21, with share_value in place of the stored share mark
// when share_override is set. A missing name is "** Unknown **", missing dates are the
// group's (tomorrow when the group has none). Nothing while the program closes, or when
// neither the groups window is open nor a workstation connected.
void Notify_Arrival_Cust_Changed(int32_t id, bool by_pms_aa, bool share_override, bool share_value);

// Deletes the customer (AA not 0) with the extra-room rows of his keys and, with
// with_pms_rows, the PMS guest's PMS_KEYS and PMS_CUSTS rows; then the group (AA not 0)
// when it has no customer left, keeping the id of an emptied automatic day group in
// OLD_GROUPS for its day.
void Delete_Arrival_Cust(int32_t customer_aa, int32_t group_aa, bool with_pms_rows);

// Every group (but group 0) that arrived more than five days before the business date
// goes, with its customers and their PMS rows.
void Purge_Old_Arrival_Groups(TDateTime business_date);

// When exactly one other customer of the group has the room (not 0), he gets the share
// mark.
void Set_Share_Partner(int32_t group_aa, int32_t room_aa, int32_t customer_aa, bool share_value);

// A customer's record of a stored row (name cut to 30, at least one person).
void Fill_Arrival_Cust_Rec(const TArrival_Cust_Stored& row, TArrival_Rec& record);

}  // namespace zento

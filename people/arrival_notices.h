#pragma once
// How the arrival routines tell of a change: records 8 (a group) and 9 (a customer) to
// every ready workstation, through the main window's 1630 and 1632 to the workstation
// server, and messages 1628 and 1629 to the arriving groups window while it is open
// (wsserver/people_windows.h). The record senders never take the record; a record handed
// to the groups window is the window's, and is freed here when the window is closed.
// Main thread.

#include <cstdint>

#include "core/guests/arrival_rec.h"

namespace zento {

// Sub-codes of records 8 and 9: sub-codes 1 and 2 carry every field, 3 the ids only.
enum : uint8_t { ARRIVAL_REC_ADDED = 1, ARRIVAL_REC_UPDATED = 2, ARRIVAL_REC_DELETED = 3 };

// Nothing is sent for a group AA of 0 (record 9: a GROUP_AA of 0) or another sub-code.
void Send_Group_Rec_To_Clients(uint8_t sub_code, const TArrival_Rec& group);
void Send_Group_Delete_To_Clients(int32_t group_aa);
// notice: the workstations show their room notice for the customer.
void Send_Cust_Rec_To_Clients(uint8_t sub_code, const TArrival_Rec& customer, bool notice);
void Send_Cust_Delete_To_Clients(int32_t group_aa, int32_t customer_aa);

bool Groups_Window_Open();
// 1628 with wParam 1, 2 or 21 and the customer; 1629 with wParam 1 and the group.
void Post_Cust_To_Groups_Window(uintptr_t what, TArrival_Rec_Ptr customer);
void Post_Group_To_Groups_Window(TArrival_Rec_Ptr group);
// 1628 and 1629 with wParam 3 and the AA.
void Post_Cust_Deleted_To_Groups_Window(int32_t customer_aa);
void Post_Group_Deleted_To_Groups_Window(int32_t group_aa);
// 1628 with wParam 4: the customer moved from one group to another (the record may be
// none).
void Post_Cust_Moved_To_Groups_Window(int32_t old_group_aa, int32_t new_group_aa, int32_t customer_aa,
                                      TArrival_Rec_Ptr customer);
// 1629 with wParam 1 sent, so that the window holds the group before a message posted
// afterwards names it. The window answers 1 when it took the record.
void Send_Group_To_Groups_Window(TArrival_Rec_Ptr group);

}  // namespace zento

#pragma once
// An arriving customer's key written at this workstation: its key id and access word in
// the customer's entry of Groups_List, and the groups window told. Main thread.

#include <cstdint>

namespace zento::ws {

// The first customer of any group with that id gets the key id and the 12 access bits in
// slot 1..7; the open groups window gets 1611 (group, customer). False when the slot is
// outside 1..7 or no group holds the customer.
bool Set_Arrival_Customer_Key(int32_t cust_aa, int slot, uint32_t magic, int16_t access);

}  // namespace zento::ws

#pragma once
// Moving arrival customers into their rooms: the room is emptied when its rental is over,
// the customer's prepared keys go into free key slots (of the twin and the family members
// too, and of the extra rooms the keys open), he is checked in and leaves the arrival
// list. A customer whose room is not ready waits on hold; the rooms reported clean and
// inspected work their on-hold queue off (Move_OnHold_Customers), after checking out the
// guests whose stay is over. Main thread (a room's connection thread calls in through its
// synchronised call).

#include <QString>

#include <cstdint>

#include "platform/date_time.h"

namespace zento {

struct TRoom;

// The results of Move_Arrival_Cust_To_Room.
enum : int {
  ARRIVAL_MOVED = 0,            // also when the customer's row is gone: nothing was done
  ARRIVAL_NO_ROOM = 1,
  ARRIVAL_ROOM_NOT_EMPTIED = 2, // rented, and could not be emptied (staff lodge there, STF_CLR off)
  ARRIVAL_KEYS_DO_NOT_FIT = 4,  // too few free slots in the room or in an extra room
  ARRIVAL_ROOM_NOT_READY = 5,   // not clean and inspected: the customer is on hold
  ARRIVAL_ROOM_NOT_PMS = 6,     // a PMS guest, PROT_SYNC on, the room not under the PMS
  ARRIVAL_ROOM_STILL_RENTED = 7,// a customer entered by hand, the rental not due yet
  ARRIVAL_GUEST_STAYS = 8,      // another PMS guest stays beyond the business date
};

int Move_Arrival_Cust_To_Room(TRoom* room, int32_t cust_aa, int32_t group_aa, int32_t pms_aa, const QString& name,
                              TDateTime arrival, TDateTime departure, bool share, bool ignore_clean);

// The room was reported clean and inspected (departure_code, 1 or 2, is the GONE_HOW of
// the PMS guests checked out here).
void Move_OnHold_Customers(TRoom* room, int departure_code);

// ON_HOLD 1 for a customer of that group who is not on hold; the workstations and the
// groups window hear of it.
void Set_OnHold_If_In_Group(int32_t cust_aa, int32_t group_aa);
// ON_HOLD := value when it differs, told as above.
void Set_Arrival_Cust_OnHold(int32_t cust_aa, int value);
// 4 (and the customer on hold) when an extra room of his keys has fewer free slots than
// his keys need there; else 0.
int Check_SI_Key_Space(int32_t room_aa, int32_t cust_aa, int32_t group_aa);
// The keys of the PMS room that none of its PMS guests holds leave it (but the reserved
// slot), and with STF_CLR the staff lodging there leave it.
void Remove_Non_PMS_Keys(TRoom* room);

}  // namespace zento

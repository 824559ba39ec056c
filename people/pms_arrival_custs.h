#pragma once
// PMS guests who wait as arrival customers: a guest the PMS link cannot put into his
// room at once (the room is not ready, he arrives later, keys are asked for first, he
// moves) becomes a customer with his PMS_AA, in the automatic group of his arrival day,
// "PMS dd/mm/yy", made when needed and given its day's old id again (OLD_GROUPS). The
// keys already written for him wait with the customer until he moves in. Main thread.

#include <QString>

#include <cstdint>

#include "core/services/arrival_list.h"
#include "platform/date_time.h"

namespace zento {

struct TRoom;
struct TKeys_Snapshot;

// The name of the automatic group of a day: "PMS dd/mm/yy".
QString PMS_Day_Group_Name(TDateTime day);

// A new customer in the day group of the arrival, with the room (0 none: then not on
// hold), share mark and on-hold value; RO_AA and WS are kept for his check-in. With
// notice the room notice shows (when room notices are on) and the workstations show
// theirs. The customer's AA, or 0 when the day group could not be stored.
int32_t Create_PMS_Arrival_Cust(int32_t pms_aa, const QString& name, int32_t room_aa, TDateTime arrival,
                                TDateTime departure, bool share, int on_hold, bool notice, int32_t ro_aa,
                                const QString& ws);

// The guest's customer (by pms_aa when cust_aa and group_aa are 0, else the one given
// with his stored arrival) gets the new name, departure, room and share mark, or moves to
// the day group of another arrival day; group_aa then holds his group. False when he has
// no customer.
bool Update_Or_Create_PMS_Arrival_Cust(int32_t pms_aa, int32_t cust_aa, const QString& name, TDateTime arrival,
                                       TDateTime departure, int32_t room_aa, int32_t& group_aa,
                                       TDateTime stored_arrival, bool share);

// The customer moves from his old group to the day group of the arrival; the share marks
// of his old and new room follow. The new group, or 0 (he then stays where he was).
int32_t Move_PMS_Cust_To_Day_Group(const QString& name, int32_t room_aa, TDateTime arrival, TDateTime departure,
                                   int32_t cust_aa, int32_t old_group_aa);

// The snapshot's keys (but local ones) become the prepared keys of the guest's customer
// (cust_aa, or found by pms_aa for 0) with the extra rooms of the keys the room owned;
// the keys leave the rooms that shared them. The workstations hear of the customer.
void Save_PMS_Cust_Keys(int32_t pms_aa, TRoom* room, TKeys_Snapshot& snapshot, int32_t cust_aa);

// The guest's first customer; false when he has none.
bool Find_PMS_Arrival_Cust(int32_t pms_aa, TArrivalListService::TPms_Arrival_Cust& customer);

}  // namespace zento

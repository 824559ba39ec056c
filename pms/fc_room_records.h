#pragma once
// The records the links to other FIAS interfaces build from the rooms: a room's check-in
// state (for a resync and a resend request), a room's live state (RE), and the queue
// table rows of waiting records and back. Main thread.

#include <QString>

#include "database/ifc_dm1.h"
#include "pms/ifc/fc_record.h"

namespace zento {

struct TRoom;

// A zero-filled record of the kind, made now, from the station named, about the room (its
// AA and its number cut to 8 characters); none for the room leaves both empty.
FC_Rec_Ptr New_FC_Room_Record(uint8_t kind, const TRoom* room, const QString& station);

// The records that state the room's check-in state, check sums written: one GI per PMS
// guest of a let room that holds two or more (with the PMS link on), else one GI from its
// first guest or its tenant, or one GO with PMS_AA 0 for a room not let. SF is the resync
// flag, live-only its opposite; WS and SI stay empty.
FC_Rec_List Build_Room_State_Records(const TRoom* room, bool resync);
// The same for the room with that AA (above 0), else the guest room with that number
// (no letter); empty when there is no such room.
FC_Rec_List Room_State_Records(int32_t room_aa, const QString& room_number, bool resync);

// The room's live state as an RE record.
FC_Rec_Ptr Build_Room_State_RE(const TRoom* room, bool door_input);

// A GI, GC or GO as a queue table row, and a row back as its record.
TFC_Queue_Row FC_Queue_Row_Of(const FC_Rec& rec);
FC_Rec_Ptr FC_Record_Of_Queue_Row(const TFC_Queue_Row& row);

}  // namespace zento

#pragma once
// Moves of PMS guests between rooms: the whole rental of a let room moved by the operator
// or a workstation, and one guest moved by the PMS (a guest-change record that names a
// new room). The guests take their keys along through a key snapshot (core/keys/key_moves.h);
// the check-in and the vacating of the rooms are the data module's. Main thread.

#include <QString>

#include <cstdint>

#include "platform/date_time.h"

namespace zento {

struct TRoom;

// Moves the rental of old_room into new_room (which is emptied first when it is let):
// the tenant, the PMS guests with their rows, the keys (written into new_room and its
// family, the old room's copies erased), then old_room is vacated. The workstations, the
// other FIAS interfaces (while DO_FC is on) and the key-sharing debug window hear of it.
// False, with nothing changed, when either room is missing, old_room is not let,
// new_room is old_room or its twin, or new_room cannot be emptied.
bool Move_Rental_To_Room(TRoom* old_room, TRoom* new_room);

// Moves the PMS guest pms_aa with his keys from old_room (or from the room he is found
// in) into new_room. sharer: he joins the rental of a let new_room; pms_text goes with
// him to the arrival list; departure is the one the PMS record gives; from_pms: the PMS
// asked for the move (its log lines then go to the debug log while the main window's
// "Log FIAS" box is checked). A new room that is not ready (from the PMS) or lacks free
// key slots gets him on its arrival list instead. A guest or new room that cannot be
// found, or a let new room that cannot be emptied, stops the move before anything
// changed. True when the guest left his room: moved in, or put on the new room's arrival
// list; false when the move stopped (the reason is in the debug log).
bool FIAS_GC_Guest_Move(int32_t pms_aa, bool sharer, TRoom* old_room, const QString& pms_text,
                        TDateTime departure, bool from_pms, TRoom* new_room);

}  // namespace zento

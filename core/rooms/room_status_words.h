#pragma once
// The room's yes/no states packed into the two status words of the workstation room
// record. The workstations unpack the same bits, so the positions are a wire format.
// Both read the record without changing it; the room must not be null.

#include <cstdint>

namespace zento {

struct TRoom;

// Alarms, relays, rent and clean state, local keys and staff owners of slots 1..3,
// pending packages of slots 1..3, a shared room, a forced door reported live.
uint32_t Room_Status_Word1(const TRoom* room);

// Slots 4..7, the PMS and family flags, SET_FLAGS bits 0..4, the make-my-room request,
// the service request, DND by the cleaner and the door left open.
uint32_t Room_Status_Word2(const TRoom* room);

}  // namespace zento

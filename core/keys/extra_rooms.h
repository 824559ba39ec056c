#pragma once
// The further rooms a key written for a PMS request must open: the key of a room's slot
// is shared with the rooms its SI field lists, at once or later from the rows of
// ARRIVAL_SI_KEYS kept for the key. Main thread; no room does nothing.

#include <QString>

#include <cstdint>

namespace zento {

struct TRoom;

// Shares the key of the source's slot n with the target, in the target's first free
// slot (the reserved one included): the owner's share list (made when missing) takes
// the target, the target's slot takes the key's package, the same list and is not
// owned, and is saved with its EXTRA_KEYS row; a twin target's twin takes the same in
// that slot. Without an owner, the owner is the source or, when the source holds the key
// from another room's share, that room. False, and nothing changes, without a key, a
// free slot, the owner's slot of the key, or when the target already holds the key.
bool Copy_Key_To_Room(TRoom* source, int n, TRoom* target, TRoom* owner);

// Shares the key of the room's slot with each room (kind 0) the SI text lists, each
// once, that has a free key slot; tokens equal to the room's own title are passed over,
// and a token that is no room number ends the walk.
void Copy_Key_To_Listed_Rooms(TRoom* room, int slot, const QString& si);
void Copy_Key_To_SI_Rooms_By_Number(int32_t number, char letter, int slot, const QString& si);

// Keeps an ARRIVAL_SI_KEYS row of the key for each room the SI text lists, each once
// (the same walk as above, without the free-slot check).
void Save_Arrival_SI_Keys(TRoom* room, int32_t key_id, const QString& si);
void Save_Arrival_SI_Keys_By_Number(int32_t number, char letter, int32_t key_id, const QString& si);
void Save_Arrival_SI_Keys_By_AA(int32_t aa, int32_t key_id, const QString& si);

// Shares the key of the room's slot with every other existing room that has a free key
// slot and an ARRIVAL_SI_KEYS row of the key (each once). Nothing without a key id or
// when the rows cannot be read.
void Copy_Key_To_SI_Rooms(TRoom* room, int slot, int32_t key_id);

}  // namespace zento

#pragma once
// Making room records and the changes that concern a whole record: the device keys, the
// twin links made after loading, the rooms of a pair. Main thread.

#include <QList>

#include <cstdint>
#include <memory>

#include "core/rooms/room.h"

namespace zento {

// A record with the values of a new record: see the member defaults of TRoom; the
// balcony watch takes the tick count now; every key slot empty, nothing pending.
TRoom* New_Room_Rec();

// A special device (kind above 0) keeps no keys: every slot's key id, share list, local
// flag and package are emptied and its owner flag set; HAS_PACKAGES and TWIN_AA are
// cleared. A guest room (kind 0) is left alone.
void Clear_Device_Keys(TRoom* room);

// After loading: each guest room with the twin flag and a TWIN_AA is linked both ways
// with the first record of Rooms_List that has that AA, and when exactly one of the two
// has a PMS guest list the other takes the same list. A room whose twin is missing, or
// that names itself, gets TWIN_AA 0.
void Link_Twin_Rooms();

// The records of Rooms_List with the (up to two) AAs that exist, in that order (a record
// once); none when neither exists.
std::unique_ptr<QList<TRoom*>> Rooms_Of_Pair(int32_t aa1, int32_t aa2);

}  // namespace zento

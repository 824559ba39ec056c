#pragma once
// A room controller or device that was exchanged: the record found on the LAN takes
// over the old record's place, configuration, keys, guests and links. Main thread.

namespace zento {

struct TRoom;

// The new record (from New_Devices_List) replaces the old one (of Rooms_List) in every
// list and link; the replacement is logged (event 17 for a room, 43 for a device), the
// old record's connection is ended and the old record is freed once its connection
// threads have let go of it (core/services/device_link.h). Nothing for a missing record
// or the same record twice.
void Copy_Room_Data_To(TRoom* old_room, TRoom* new_room);

}  // namespace zento

/*
 * Takes the records' mutual references apart in separate passes, each finished for the whole list
 * before the next starts. The records themselves stay allocated, since a later pass still follows
 * pointers between them.
 */
#include "core/rooms/room_sharing_end.h"

#include "core/rooms/family_rooms.h"
#include "core/keys/key_shares.h"
#include "core/guests/pms_guests_clear.h"
#include "core/rooms/room.h"

namespace zento {

void Undo_Room_Sharing(const QList<TRoom*>& rooms) {
  for (TRoom* room : rooms) Forget_Borrowed_Key_Shares(room);
  for (TRoom* room : rooms) Free_Key_Share_Lists(room);
  for (TRoom* room : rooms) {
    if (Is_Family_Parent(room))
      Dissolve_Family(room);
    else if (room && room->FAMILY_PARENT)
      Leave_Family(room);
  }
  for (TRoom* room : rooms) Clear_Room_PMS_Guests(room, true);
}

}  // namespace zento

// The events list's view of a room record of the live model (core/events/gs_object.h).

#include "core/events/gs_object.h"
#include "core/rooms/room.h"

namespace zento {

TGS_Room::TGS_Room(const TRoom* room) {
  if (!room) return;
  DEVICE_KIND = room->XPORT_TYPE;
  LABEL = GS_Room_Label(room->XPORT_TYPE, room->TITLE, room->CUSTOMER_NAME);
  AA = room->AA;
}

}  // namespace zento

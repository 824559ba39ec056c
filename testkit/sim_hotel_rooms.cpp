/*
 * Fills the station's room list with records whose MACs come from the formula the simulated
 * modules use, so they match a SimHotel with first_index 0.
 */
#include "testkit/sim_hotel_rooms.h"

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "testkit/sim_hotel.h"

namespace zento::testkit {

void addSimHotelRooms(int count) {
  for (int i = 0; i < count; ++i) {
    TRoom* room = New_Room_Rec();
    room->AA = i + 1;
    room->XPORT_TYPE = XPORT_ROOM;
    room->ROOM_NAME = 1000 + i;
    room->TITLE = QString::number(room->ROOM_NAME);
    const uint64_t mac = simRoomMac(i);
    // Low 32 bits first, then the rest: room 0 passes 0x00000001 and 0x0200.
    room->Set_MAC(static_cast<uint32_t>(mac), static_cast<uint32_t>(mac >> 32));
    Rooms_List.Add(room);
  }
}

}  // namespace zento::testkit

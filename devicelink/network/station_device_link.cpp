#include "devicelink/network/station_device_link.h"

#include <utility>

#include "core/frames/status_bits.h"
#include "core/rooms/room.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/network/room_controller_server.h"

namespace zento {

void TStation_Device_Link::Send_Dirty(TRoom* room, uint8_t dirty, uint8_t requester, uint8_t flag) {
  if (room && room->THREAD) room->THREAD->SEND_DIRTY(dirty, requester, flag);
}

bool TStation_Device_Link::Controller_Answers(const TRoom* room) const {
  return room && room->THREAD && !room->THREAD->No_Data();
}

bool TStation_Device_Link::Last_Status_Shows_Door_Forced(const TRoom* room) const {
  if (!room || !room->THREAD) return false;
  const std::optional<uint8_t> z3 = room->THREAD->Last_Status_Z3();
  return z3 && Status_Bit(*z3, Z3_DOOR);
}

void TStation_Device_Link::End_Room_Connection(TRoom* room, std::function<void()> after) {
  server_.End_Room_Connection(room, std::move(after));
}

}  // namespace zento

#include "devicelink/network/station_device_link.h"

#include <utility>

#include "core/frames/room_commands.h"
#include "core/frames/status_bits.h"
#include "core/rooms/room.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/network/room_controller_server.h"
#include "platform/date_time.h"

namespace zento {

void TStation_Device_Link::Send_Dirty(TRoom* room, uint8_t dirty, uint8_t requester, uint8_t flag) {
  if (room && room->THREAD) room->THREAD->SEND_DIRTY(dirty, requester, flag);
}

void TStation_Device_Link::Send_Command(TRoom* room, uint8_t command, uint8_t parameter) {
  if (room && room->THREAD) room->THREAD->Send_Command2(command, parameter);
}

void TStation_Device_Link::Send_Stop_Need_Service(TRoom* room) {
  TClientThread* thread = room ? room->THREAD : nullptr;
  if (!thread) return;
  // The stamp first: the thread reads it when the room's next report still shows the
  // service input.
  thread->FStop_Service_Tick = Get_Tick_Count();
  thread->FStop_Service_Sent = true;
  thread->Send_Command2(CMD_STOP_NEED_SERVICE, 0);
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

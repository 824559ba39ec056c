/*
 * Reads a room's live record and connection for the device line and carries out that line's
 * actions, each action returning false when the room's state rules it out.
 */
#include "roomwindows/form_a_room_device_logic.h"

#include "core/frames/room_commands.h"
#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"
#include "devicelink/connection/client_thread.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

TDevice_Line_Facts Device_Line_Facts_Of(TRoom* room, bool closed) {
  TDevice_Line_Facts facts;
  // Without a room the facts keep their default values.
  if (!room) return facts;
  facts.Has_Room = true;
  facts.Closed = closed;
  facts.Has_Connection = room->THREAD != nullptr;
  facts.Connection_Dead = room->THREAD && room->THREAD->No_Data();
  facts.IP = room->IP();
  facts.Firmware = room->Lock_Live()->FIRMWARE;
  facts.MAC = MAC_To_Str(room->MAC_Low(), room->MAC_High());
  return facts;
}

bool Open_Room_Door(TRoom& room, int div_val) {
  if (!room.THREAD) return false;
  // The marker goes in before the command is queued, so it is already there when the door's report
  // comes back.
  room.Lock_Live()->OPEN_DOOR_WAIT = Open_Door_Marker(div_val);
  room.THREAD->Send_Command2(CMD_OPEN_DOOR, 0);
  return true;
}

bool Ask_Module_Address(const TRoom& room) {
  const uint32_t ip = room.IP();
  // The address is posted, not sent, so true means the query was queued, not answered.
  if (ip == 0 || mainWindowHandle() == No_Window) return false;
  // The station's module link takes the address as the rooms hold it (first octet high).
  PostMessage(mainWindowHandle(), WM_UDP_ASK_FOR_MAC_ADDRESS, ip, 0);
  return true;
}

bool Forget_Offline_Address(TRoom& room) {
  if (room.THREAD) return false;
  room.Set_IP(0);
  return true;
}

}  // namespace zento

#include "core/edits/edit_rights.h"

#include "core/frames/room_commands.h"
#include "core/rooms/room.h"

namespace zento {

int Edit_Right_Of_Kind(int kind) {
  if (kind <= XPORT_ROOM) return RIGHT_EDIT_ROOM;
  return kind == XPORT_AUTOMATION ? RIGHT_EDIT_AUTOMATION : RIGHT_EDIT_DEVICE;
}

int Room_Command_Right(uint8_t command) {
  switch (command) {
    case CMD_DIRTY: return RIGHT_CLEAN_COMMAND;
    case CMD_OUT_OF_ORDER: return RIGHT_OUT_OF_ORDER;
    default: return RIGHT_EDIT_ROOM;
  }
}

int Delete_Right_Of_Kind(int kind) { return kind == XPORT_ROOM ? RIGHT_DELETE_ROOM : RIGHT_DELETE_DEVICE; }

}  // namespace zento

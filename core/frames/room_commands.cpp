/*
 * Turns protocol command numbers and wait kinds into readable text and time-outs. The key-kind
 * test feeds the time-out choice, which the two-argument TCommandsRec constructor relies on when a
 * frame is made without an explicit time-out.
 */
#include "core/frames/room_commands.h"

#include "core/routines/text_routines.h"

namespace zento {

namespace {

const char* Command_Name(int command) {
  switch (command) {
    case CMD_WRITE_KEY: return "CMD_WRITE_KEY";
    case CMD_MONITOR: return "CMD_MONITOR";
    case CMD_CLEAR_KEYS: return "CMD_CLEAR_KEYS";
    case CMD_FIRMWARE_UPGRADE: return "CMD_FIRMWARE_UPGRADE";
    case CMD_OUT_OF_ORDER: return "CMD_OUT_OF_ORDER";
    case CMD_OPEN_DOOR: return "CMD_OPEN_DOOR";
    case CMD_OPEN_AIRC: return "CMD_OPEN_AIRC";
    case CMD_DIRTY: return "CMD_DIRTY";
    case CMD_READ_QUARLEN: return "CMD_READ_QUARLEN";
    case CMD_OK_READ_FROM_QUARLEN: return "CMD_OK_READ_FROM_QUARLEN";
    case CMD_WRITE_QUARLEN: return "CMD_WRITE_QUARLEN";
    case CMD_OK_WRITE_FROM_QUARLEN: return "CMD_OK_WRITE_FROM_QUARLEN";
    case CMD_SAVE_ID: return "CMD_SAVE_ID";
    case CMD_STOP_NEED_SERVICE: return "CMD_STOP_NEED_SERVICE";
    case CMD_MAKE_MY_ROOM: return "CMD_MAKE_MY_ROOM";
    case CMD_UPGRADE_NEEDS_NEXT: return "CMD_UPGRADE_NEEDS_NEXT";
    case CMD_UPGRADE_NEEDS_SAME: return "CMD_UPGRADE_NEEDS_SAME";
    case CMD_UPGRADE_END: return "CMD_UPGRADE_END";
    case CMD_HOTEL_CODE_CHANGED: return "CMD_HOTEL_CODE_CHANGED";
    case CMD_PLC_READ: return "CMD_PLC_READ";
    case CMD_PLC_WRITE: return "CMD_PLC_WRITE";
    default: return "unknown";
  }
}

}  // namespace

bool Is_Key_Wait_Kind(uint8_t wait_kind) {
  // Kinds 3 (clear keys) and 4 lie between WAIT_KEY and the job range, so a single range test from
  // 2 to 13 would wrongly take them in.
  return wait_kind == WAIT_KEY || (wait_kind >= WAIT_KEY_JOB_FIRST && wait_kind <= WAIT_KEY_JOB_LAST);
}

int32_t Wait_Kind_Time_Out(uint8_t wait_kind) {
  if (wait_kind == WAIT_UPGRADE) return Upgrade_Time_Out;
  if (wait_kind == WAIT_CLEAR_KEYS) return Clear_Keys_Time_Out;
  // Kinds 2 and 5 to 13 give 1000 ms; 3 was already answered with 1500, and 4 or 14 falls through
  // to 330.
  if (Is_Key_Wait_Kind(wait_kind)) return Key_Time_Out;
  return Plain_Time_Out;
}

QString Room_Command_Name(int command) {
  // An unlisted number keeps its value in the text: 113 gives "113 - unknown".
  return QString::number(command) + QStringLiteral(" - ") + QLatin1String(Command_Name(command));
}

QString TCommandsRec::Hex_Text() const {
  return Bytes_To_Hex_Lines(PACKET, static_cast<int>(PACKET.size()), false, 0, 0);
}

}  // namespace zento

/*
 * Translates key kinds and slots into the position codes of key commands, and result codes and
 * writer states into names for the log. The two tables are indexed directly, so their look-ups
 * check the range first and answer -1 or nullptr outside it; KeyWriterErrorText builds its
 * fallback text on that nullptr.
 */
#include "keycards/key_kinds.h"

#include <array>

#include "core/keys/key_slot_numbers.h"

namespace zento::keycards {

int Slot_Position_Code(int slot) {
  // Listed by slot, so slot 1 gives 2, slot 3 gives 0 and slot 5 gives 7.
  static constexpr int codes[] = {2, 1, 0, 6, 7, 8, 9};
  return slot >= 1 && slot <= 7 ? codes[slot - 1] : -1;
}

int Kind_Position_Code(int kind) {
  // The shop key sits in slot 1 of its own device, so it is answered before the mapping of kinds
  // to slots is asked.
  if (kind == Kind_Shop) return Slot_Position_Code(1);
  return Slot_Position_Code(Key_Type_To_Slot(kind));
}

namespace {

// The index is the result code, so the order must not change. The 28 names cover 0 to 27; KR_Busy
// (28) therefore comes out as "28 - unhandled error code".
constexpr std::array<const char*, 28> Result_Names{
    "NO_ERROR",
    "QUARLEN_NOT_FOUND",
    "QUARLEN_NOT_ALIVE",
    "QUARLEN_OTHER",
    "ROOM_NOT_FOUND",
    "ROOM_NOT_ALIVE",
    "ROOM_TIMEOUT",
    "QUARLEN_CMD_TIMEOUT",
    "QUARLEN_KEY_TIMEOUT",
    "UNKNOWN_ERROR",
    "APETYXE",
    "STAFF_NOT_FOUND",
    "END",
    "DISPLAY_QUARLEN_ANAMENO",
    "DISPLAY_KEY_DETAILS",
    "DISPLAY_NETPORT_ANAMENO",
    "DISPLAY_MAGIC",
    "UKNOWN_KEY_TYPE",
    "TOO_MANY_KEYS",
    "KEY_NOT_FOUND",
    "CUSTOMER_FOUND_OTHER_ROOM",
    "DUMMY",
    "CUSTOMER_NOT_FOUND",
    "CLIENT_ASKED_ROOM_ALIVE",
    "CLIENT_CODER_BUSY",
    "ARRIVAL_BEFORE_TODAY",
    "CLIENT_WAITING_ANSWER",
    "EXTRA_ROOM_ENVOLVED",
};

}  // namespace

const char* Key_Result_Name(int code) {
  return code >= 0 && code < static_cast<int>(Result_Names.size()) ? Result_Names[code] : nullptr;
}

QString KeyWriterErrorText(int code) {
  const char* name = Key_Result_Name(code);
  return QString::number(code) + QStringLiteral(" - ") +
         (name ? QString::fromLatin1(name) : QStringLiteral("unhandled error code"));
}

const char* State_Name(int state) {
  switch (state) {
    case STATE_IDLE: return "STATE_IDLE";
    case STATE_SEND_CMD_TO_QUARLEN: return "STATE_SEND_CMD_TO_QUARLEN";
    case STATE_ANAMENETAI: return "STATE_ANAMENETAI";
    case STATE_SEND_CMD_TO_XPORT: return "STATE_SEND_CMD_TO_XPORT";
    case STATE_DEN_APOKRINETAI: return "STATE_DEN_APOKRINETAI";
    case STATE_EGGRAFI_APETYXE: return "STATE_EGGRAFI_APETYXE";
    case STATE_SMALL_DELAY: return "STATE_SMALL_DELAY";
    case STATE_NO_NEXT_KEY: return "STATE_NO_NEXT_KEY";
    case STATE_WAIT_NEXT_KEY: return "STATE_WAIT_NEXT_KEY";
    case STATE_END: return "STATE_END";
    default: return "???";
  }
}

}  // namespace zento::keycards

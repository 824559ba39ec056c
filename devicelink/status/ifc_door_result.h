#pragma once
// The answer to another PMS interface that asked to open a room's door: the 12-byte
// record posted to the main window with message 1661, which hands it to the forwarding
// link and frees it.

#include <cstdint>

namespace zento {

struct TIfc_Door_Result {
  int32_t CLIENT = 0;    // the forwarding client that asked
  int32_t ROOM_AA = 0;
  int32_t RESULT = 0;    // 1 opened, -1 timed out
};

enum : int32_t { IFC_DOOR_OPENED = 1, IFC_DOOR_TIMEOUT = -1 };

// Posts a new record to the main window; false (and the record freed) when there is no
// main window. Any thread.
bool Post_Ifc_Door_Result(int32_t client, int32_t room_aa, int32_t result);

}  // namespace zento

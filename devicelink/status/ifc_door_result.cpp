/*
 * Passes a door answer to the main window as a heap record, which stays this function's to free
 * until the post succeeds.
 */
#include "devicelink/status/ifc_door_result.h"

#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

bool Post_Ifc_Door_Result(int32_t client, int32_t room_aa, int32_t result) {
  auto* record = new TIfc_Door_Result{client, room_aa, result};
  if (PostMessage(mainWindowHandle(), WM_IFC_DOOR_RESULT, reinterpret_cast<uintptr_t>(record), 0))
    return true;
  delete record;
  return false;
}

}  // namespace zento

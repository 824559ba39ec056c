/*
 * Finds a customer in the shared Groups_List under its lock, stores one key in a numbered slot and
 * posts the change to the groups window.
 */
#include "workstation/arrival_keys.h"

#include <mutex>

#include "platform/message_ids.h"
#include "platform/messages.h"
#include "workstation/ws_model.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

bool Set_Arrival_Customer_Key(int32_t cust_aa, int slot, uint32_t magic, int16_t access) {
  if (slot < 1 || slot > 7) return false;
  std::lock_guard lock(Groups_List.Lock);
  for (const auto& group : Groups_List.Items) {
    for (const auto& cust : group->Customers) {
      if (cust->AA != cust_aa) continue;
      const auto at = static_cast<std::size_t>(slot - 1);
      cust->KEYS[at] = static_cast<int32_t>(magic);
      // Slots count from 1 and the arrays from 0, so slot 7 is index 6. The mask drops the top
      // four bits: 0x7123 is stored as 0x0123.
      cust->Key_Codes[at] = static_cast<int16_t>(access & 0x0FFF);
      PostMessage(Window_Of(WIN_GROUPS), WM_GROUP_CUST_CHANGED, static_cast<uintptr_t>(static_cast<uint32_t>(cust->GROUP_AA)),
                  cust->AA);
      return true;
    }
  }
  return false;
}

}  // namespace zento::ws

#pragma once
// The windows that a workstation's change is told to while they are open: the operators
// (1637), staff (1638), groups (1628 customers, 1629 groups) and PMS customers (1644)
// windows set their handle when they open and clear it when they close. The notices
// carry a record the receiving window frees; a closed window gets none.

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/messages.h"

namespace zento {

extern std::atomic<WindowHandle> Operators_Window_Handle;
extern std::atomic<WindowHandle> Staff_Window_Handle;
extern std::atomic<WindowHandle> Groups_Window_Handle;
extern std::atomic<WindowHandle> PMS_Customers_Window_Handle;

// Posts msg with the record as lParam to the window when it is open; the window then
// owns the record, which is freed here otherwise.
template <class T>
void Post_Window_Notice(const std::atomic<WindowHandle>& window, unsigned msg, uintptr_t wParam,
                        std::unique_ptr<T> record) {
  const WindowHandle handle = window.load();
  if (handle == No_Window) return;
  if (PostMessage(handle, msg, wParam, reinterpret_cast<intptr_t>(record.get()))) record.release();
}

// The notice of a PMS customer that a workstation moved (kind 2: from room, PMS_AA, to
// room) or checked out (kind 3: room, PMS_AA, 0), posted to the PMS customers window as
// 1644 (the notice, and 1: the window frees it).
struct TPMS_Cust_Notice {
  uint8_t Kind = 0;
  int32_t Room_AA = 0;
  int32_t PMS_AA = 0;
  int32_t Other_AA = 0;
};
void Post_PMS_Cust_Notice(uint8_t kind, int32_t room_aa, int32_t pms_aa, int32_t other_aa);

// The notice of a workstation's staff change, posted to the staff window as 1638 (wParam
// the member's number, lParam the notice, which the window frees): code 6 added, 7
// changed, 8 deleted, 77 his lodging rooms, key or access changed; the member's number
// and his new (or the same) number.
enum : uint8_t { STAFF_SYNC_ADDED = 6, STAFF_SYNC_CHANGED = 7, STAFF_SYNC_DELETED = 8, STAFF_SYNC_KEYS = 77 };
struct TStaff_Sync_Notice {
  uint8_t Code = 0;
  int32_t Staff_AA = 0;
  int32_t New_AA = 0;
};
void Post_Staff_Sync_Notice(uint8_t code, int32_t staff_aa, int32_t new_aa);

}  // namespace zento

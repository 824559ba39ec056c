/*
 * Holds the handles of four windows, all starting as No_Window, and builds the notices posted to
 * two of them. A notice is allocated on the heap and belongs to the receiving window only once its
 * post succeeds.
 */
#include "wsserver/people_windows.h"

#include "platform/message_ids.h"

namespace zento {

std::atomic<WindowHandle> Operators_Window_Handle{No_Window};
std::atomic<WindowHandle> Staff_Window_Handle{No_Window};
std::atomic<WindowHandle> Groups_Window_Handle{No_Window};
std::atomic<WindowHandle> PMS_Customers_Window_Handle{No_Window};

void Post_PMS_Cust_Notice(uint8_t kind, int32_t room_aa, int32_t pms_aa, int32_t other_aa) {
  const WindowHandle handle = PMS_Customers_Window_Handle.load();
  if (handle == No_Window) return;
  auto notice = std::make_unique<TPMS_Cust_Notice>(TPMS_Cust_Notice{kind, room_aa, pms_aa, other_aa});
  // The notice travels in wParam, not in lParam as Post_Window_Notice sends it. When the post
  // fails, the unique_ptr still owns the notice and frees it.
  if (PostMessage(handle, WM_PMS_CUSTS_CHANGED, reinterpret_cast<uintptr_t>(notice.get()), 1)) notice.release();
}

void Post_Staff_Sync_Notice(uint8_t code, int32_t staff_aa, int32_t new_aa) {
  Post_Window_Notice(Staff_Window_Handle, WM_STAFF_SYNC, static_cast<uintptr_t>(staff_aa),
                     std::make_unique<TStaff_Sync_Notice>(TStaff_Sync_Notice{code, staff_aa, new_aa}));
}

}  // namespace zento

#include "core/guests/staff.h"

namespace zento {

TStaffRec* New_Staff_Rec() {
  auto* staff = new TStaffRec;
  staff->ACCESS_APO = Encode_Time(0, 0, 0, 0);
  staff->ACCESS_MEXRI = Encode_Time(23, 59, 59, 999);
  staff->ACCESS_VALID_TILL = Date() + 365;
  return staff;
}

void Free_Staff_Rec(TStaffRec* staff) {
  if (!staff) return;
  {
    std::lock_guard<std::mutex> g(staff->Lock);
    staff->NET_ROOMS.reset();
  }
  delete staff;
}

}  // namespace zento

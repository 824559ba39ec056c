/*
 * Decides whether a staff member's key opens a given door right now: the access must not have
 * ended, the hour must fit unless the device is XPORT_AUTOMATION, and the room must be listed.
 */
#include "core/rooms/room.h"
#include "core/guests/staff.h"
#include "devicelink/connection/client_link.h"
#include "platform/date_time.h"

#include <cmath>
#include <mutex>

namespace zento {

bool Staff_May_Enter(TStaffRec* staff, int32_t room_aa, int device_kind) {
  if (!staff || staff->KEY1 == 0) return false;
  const TDateTime now = Now();
  // Whole days are compared, so a key still works throughout its last day.
  if (std::floor(now) > std::floor(staff->ACCESS_VALID_TILL)) return false;
  if (device_kind != XPORT_AUTOMATION) {
    const double time_of_day = now - std::floor(now);
    const double from = staff->ACCESS_APO - std::floor(staff->ACCESS_APO);
    const double to = staff->ACCESS_MEXRI - std::floor(staff->ACCESS_MEXRI);
    if (time_of_day < from || time_of_day > to) return false;
  }
  std::lock_guard<std::mutex> guard(staff->Lock);
  return staff->NET_ROOMS && staff->NET_ROOMS->contains(room_aa);
}

}  // namespace zento

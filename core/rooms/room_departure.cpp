#include "core/rooms/room_departure.h"

#include <cmath>
#include <cstdint>

#include "core/business_date.h"
#include "core/rooms/room.h"
#include "core/services/data_module.h"
#include "core/settings.h"
#include "core/guests/staff_keys.h"

namespace zento {

namespace {
// Without the PMS link a departure counts as near only within this time of day ahead.
constexpr int64_t Near_Departure_Ms = 3600 * 1000;

// Whole milliseconds, so that times of day a round hour apart compare as such.
int64_t Ms_Of(TDateTime time_of_day) { return std::llround(time_of_day * 86400000.0); }
}  // namespace

bool Check_Room_Departure(TRoom* room) {
  if (!room || !room->IS_RENTED || room->HMERA_TO_FREE == 0 || room->DEPARTURE_PASSED)
    return false;
  const bool pms_link = Settings.PROT_SYNC;
  const TDateTime clock = Now();
  const TDateTime now = pms_link ? Business_Date() + Time_Of(clock) : clock;
  const TDateTime departure = room->HMERA_TO_FREE;

  if (departure > now) {
    if (Date_Of(departure) != Date_Of(now)) return false;
    if (!pms_link && Ms_Of(Time_Of(departure)) - Ms_Of(Time_Of(now)) >= Near_Departure_Ms)
      return false;
    room->DEPARTURE_NEAR = true;
    return true;
  }

  room->DEPARTURE_NEAR = false;
  room->DEPARTURE_PASSED = true;
  if (!pms_link && Settings.ERASE_ACT && Room_Has_No_Staff_Key(room)) {
    if (TDataModuleService* dm = Data_Module()) dm->room_adeiasma(room, true, true, true, true);
  }
  return true;
}

}  // namespace zento

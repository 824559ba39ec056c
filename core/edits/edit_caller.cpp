#include "core/edits/edit_caller.h"

#include "core/rooms/room_notices.h"
#include "core/services/workstation_push.h"

namespace zento {

TWorkstationPushService* TEdit_Caller::Push() const { return Pushes ? Pushes : Workstation_Push(); }

uint32_t TEdit_Result::Mask_Of(const TRoom* room) const {
  uint32_t mask = 0;
  for (const TRoom_Change& change : Changes)
    if (change.Room == room) mask |= change.Mask;
  return mask;
}

void Announce(TEdit_Result& result, TRoom* room, uint32_t mask) {
  if (room == nullptr) return;
  Post_Room_Changed(room, mask);
  result.Changes.push_back({room, mask});
}

TEdit_Result Refused_Edit(const QString& what) {
  TEdit_Result result;
  result.Outcome = TEdit_Outcome::Refused;
  result.Why = what;
  return result;
}

TEdit_Result Rejected_Edit(const QString& why) {
  TEdit_Result result;
  result.Outcome = TEdit_Outcome::Rejected;
  result.Why = why;
  return result;
}

TEdit_Outcome Outcome_Of(bool changed) { return changed ? TEdit_Outcome::Applied : TEdit_Outcome::Unchanged; }

}  // namespace zento

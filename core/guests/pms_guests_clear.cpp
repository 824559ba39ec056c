#include "core/guests/pms_guests_clear.h"

#include <QList>

#include "core/guests/pms_guests.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/services/data_module.h"

namespace zento {

void Clear_Room_PMS_Guest_Keys(TRoom* room) {
  if (!room || !room->PMS_GUESTS) return;
  TDataModuleService* dm = Data_Module();
  if (!dm) return;
  for (const auto& guest : room->PMS_GUESTS->Guests) {
    if (guest && guest->PMS_AA > 0) dm->Delete_PMS_Guest_Keys(guest->PMS_AA);
  }
}

void Clear_Room_PMS_Guests(TRoom* room, bool free_list) {
  if (!room || !room->PMS_GUESTS) return;
  const std::shared_ptr<TPMS_Guest_List> list = room->PMS_GUESTS;
  list->Guests.clear();

  QList<TRoom*> sharing_members;
  if (room->FAMILY_MEMBERS) {
    for (TRoom* member : *room->FAMILY_MEMBERS) {
      if (member && member->PMS_GUESTS == list) sharing_members << member;
    }
  }
  if (free_list) room->PMS_GUESTS.reset();
  if (room->TWIN) room->TWIN->PMS_GUESTS = room->PMS_GUESTS;
  for (TRoom* member : sharing_members) member->PMS_GUESTS = room->PMS_GUESTS;
  Send_Sharing_Notice(room);
}

}  // namespace zento

/*
 * Makes records and repairs the relations of whole records. Link_Twin_Rooms turns the stored
 * TWIN_AA numbers into pointers, so it needs Rooms_List complete; a twin not yet listed would
 * count as missing and its number would be cleared.
 */
#include "core/rooms/room_records.h"

#include <QHash>

#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/keys/key_slots.h"
#include "platform/date_time.h"

namespace zento {

TRoom* New_Room_Rec() {
  auto* room = new TRoom;
  room->Lock_Live()->BALCONY_WATCH_TICK = Get_Tick_Count();
  Clear_Key_Packages(room, true);
  return room;
}

void Clear_Device_Keys(TRoom* room) {
  if (!room || room->XPORT_TYPE <= XPORT_ROOM) return;
  for (TKeySlot& slot : room->Key_Slots) {
    slot.KEY = 0;
    slot.SHARE_LIST.reset();
    slot.OWNER = true;
    slot.LOCAL = false;
    slot.PACKAGE.clear();
    slot.PKG_LOCAL = false;
  }
  room->HAS_PACKAGES = false;
  room->TWIN_AA = 0;
}

void Link_Twin_Rooms() {
  const QList<TRoom*>& rooms = Rooms_List.RawList();
  QHash<int32_t, TRoom*> first_by_aa;
  first_by_aa.reserve(rooms.size());
  for (TRoom* room : rooms) {
    // QHash::insert would replace an earlier entry, so the test keeps the first record when an AA
    // occurs twice.
    if (!first_by_aa.contains(room->AA)) first_by_aa.insert(room->AA, room);
  }

  for (TRoom* room : rooms) {
    if (room->XPORT_TYPE != XPORT_ROOM || room->TWIN_AA <= 0 ||
        !Test_FAC_Flag(room->FAC1(), Twin_Room_Flag))
      continue;
    TRoom* twin = first_by_aa.value(room->TWIN_AA, nullptr);
    if (!twin || twin == room) {
      room->TWIN_AA = 0;
      continue;
    }
    // Both directions are set from one side, even when the twin has no TWIN_AA or flag of its own.
    // When both rooms name each other, the second visit sets the same pointers again.
    room->TWIN = twin;
    twin->TWIN = room;
    // The two rooms then share one guest list. When both already have one, each keeps its own.
    if (room->PMS_GUESTS && !twin->PMS_GUESTS)
      twin->PMS_GUESTS = room->PMS_GUESTS;
    else if (!room->PMS_GUESTS && twin->PMS_GUESTS)
      room->PMS_GUESTS = twin->PMS_GUESTS;
  }
}

std::unique_ptr<QList<TRoom*>> Rooms_Of_Pair(int32_t aa1, int32_t aa2) {
  auto rooms = std::make_unique<QList<TRoom*>>();
  for (int32_t aa : {aa1, aa2}) {
    TRoom* room = Get_Room_By_AA(aa);
    // Equal arguments find the same record twice; it is appended once.
    if (room && !rooms->contains(room)) rooms->append(room);
  }
  if (rooms->isEmpty()) return nullptr;
  return rooms;
}

}  // namespace zento

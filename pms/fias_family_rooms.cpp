/*
 * Merges two members of one family room into a single rental held by their common parent. The
 * order carries the result: the parent is filled first, the members are copied from it, and only
 * then are the rooms saved, pushed and announced.
 */
#include "pms/fias_family_rooms.h"

#include "core/guests/pms_guests.h"
#include "core/keys/key_moves.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/twin_rooms.h"
#include "core/services/data_module.h"
#include "core/services/workstation_push.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "core/rooms/client_notice.h"
#include "wsserver/room_records.h"

namespace zento {
namespace {

// The addressing record lives on this stack: the push is sent, not posted.
void Push_Room(TRoom* room) {
  const TClient_Notice notice{Who_Ref{}, ROOM_PUSH_CHANGED, CHANGED_NAMES};
  SendMessage(mainWindowHandle(), WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice),
              reinterpret_cast<intptr_t>(room));
}

}  // namespace

bool Join_Family_Rooms(TRoom* old_room, TRoom* new_room, TKeys_Snapshot& snapshot, int32_t) {
  TRoom* parent = old_room ? old_room->FAMILY_PARENT : nullptr;
  // Both rooms must differ and share a non-null parent; this test precedes every change, so false
  // leaves the rooms and the snapshot untouched.
  if (!parent || !new_room || new_room == old_room || new_room->FAMILY_PARENT != parent) return false;
  // The guest's keys stay in the member he lives in.
  Restore_Keys_Snapshot(snapshot);
  Clear_Keys_Snapshot(snapshot);

  TDataModuleService* dm = Data_Module();
  // Must come before the loop below, which would otherwise copy an unlet parent over the old
  // member's rental.
  if (!parent->IS_RENTED) {
    Copy_Twin_Room(old_room, parent, false);
    parent->PMS_GUESTS = old_room->PMS_GUESTS;
  }
  for (TRoom* member : {old_room, new_room}) {
    Copy_Twin_Room(parent, member, false);
    member->PMS_GUESTS = parent->PMS_GUESTS;
  }
  for (TRoom* room : {old_room, new_room, parent}) {
    if (dm) dm->Save_Room(room);
    Send_Sharing_Notice(room);
  }
  // A separate loop, so that all three rooms are complete and saved before the first push.
  for (TRoom* room : {old_room, new_room, parent}) Push_Room(room);
  if (parent->PMS_GUESTS) {
    TWorkstationPushService* push = Workstation_Push();
    for (const TPMS_Guest_Ptr& guest : parent->PMS_GUESTS->Guests) {
      // The list is shared by the three rooms, so one pass covers the guests of both members.
      guest->ROOM_AA = parent->AA;
      if (dm) dm->Move_PMS_Guest_To_Room(guest->PMS_AA, parent->AA);
      if (push) push->Send_PMS_Guest_Rec(*guest, PMS_GUEST_CHANGED);
    }
  }
  for (TRoom* room : {old_room, new_room, parent}) Post_Room_Changed(room);
  return true;
}

}  // namespace zento

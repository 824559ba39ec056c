/*
 * Takes PMS guests' keys out of room slots, guest key lists, the database and arrival entries.
 * Delete_Pms_Customer_Keys looks for the guest's room first: a rented one is handled through
 * Erase_Guest_Keys_In_Room, which clears slots with Clear_Slot_If_Key, otherwise the arrival entry
 * is cleared. Changed guests are pushed to the workstations after their key list is updated.
 */
#include "keycards/pms_keys.h"

#include <array>

#include "core/guests/pms_guests.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/room.h"
#include "core/services/arrival_list.h"
#include "core/services/data_module.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "devicelink/services/window_handles.h"
#include "platform/message_ids.h"

namespace zento::keycards {

namespace {

void Push_Guest(const TPMS_Guest& guest) {
  if (TWorkstationPushService* server = Workstation_Push()) server->Send_PMS_Guest_Rec(guest, PMS_GUEST_CHANGED);
}

}  // namespace

void Delete_Pms_Key(TRoom* room, int32_t key_id) {
  if (!room || !room->PMS_GUESTS) return;
  for (const TPMS_Guest_Ptr& guest : room->PMS_GUESTS->Guests) {
    if (!guest || !guest->KEYS || !guest->KEYS->contains(key_id)) continue;
    guest->KEYS->removeOne(key_id);
    if (TDataModuleService* dm = Data_Module()) dm->Delete_PMS_Key_Row(key_id);
    Push_Guest(*guest);
    return;
  }
}

bool Clear_Slot_If_Key(TRoom* room, int slot, int32_t key_id) {
  // Key id 0 is refused, because it would match a slot that holds no key.
  if (!room || !Valid_Slot(slot) || key_id == 0 || room->Slot(slot).KEY != key_id) return false;
  // Ownership is read before the release, which works on the same slot and may change it.
  const bool owner = room->Slot(slot).OWNER;
  Release_Shared_Key(room, slot, false);
  if (owner) Set_Erase_Package(room, slot);
  return true;
}

namespace pms_keys {

// The room must not be null. Keys found in a slot are cleared and dropped from the guest's list,
// the rest are kept: with keys 11 and 12 and only 11 in a slot, the list ends as 12.
int Erase_Guest_Keys_In_Room(TRoom* room, int32_t pms_aa) {
  if (room->PMS_GUESTS && !room->PMS_GUESTS->Guests.empty()) {
    TPMS_Guest* guest = Find_Room_PMS_Guest(pms_aa, room);
    if (guest && guest->KEYS) {
      QList<int32_t> kept;
      for (int32_t key : *guest->KEYS) {
        bool found = false;
        for (int slot = 1; slot <= Key_Slot_Count && !found; ++slot) {
          if (!Clear_Slot_If_Key(room, slot, key)) continue;
          found = true;
          // The twin and the family members are cleared at the same slot number, and only where
          // that slot holds this very key; a different key there stays.
          if (room->TWIN) Clear_Slot_If_Key(room->TWIN, slot, key);
          if (Is_Rented_Family_Parent(room))
            for (TRoom* member : *room->FAMILY_MEMBERS) Clear_Slot_If_Key(member, slot, key);
        }
        if (!found) kept << key;
      }
      *guest->KEYS = kept;
      Push_Guest(*guest);
    }
    // The database rows go even when the guest is not among the room's guests, although the result
    // is then Keys_Refused.
    if (pms_aa != 0)
      if (TDataModuleService* dm = Data_Module()) dm->Delete_PMS_Guest_Keys(pms_aa);
    return guest ? Guest_Keys_Erased : Keys_Refused;
  }
  // With no PMS guests in the room, the request cannot be tied to one guest's keys, so it is all
  // or nothing: refused while PROT_SYNC is on without PMS_CLSMAN.
  if (Settings.PROT_SYNC && !Settings.PMS_CLSMAN) return Keys_Refused;
  Erase_Room_Keys(room, false, false);
  if (room->TWIN) Erase_Room_Keys(room->TWIN, false, false);
  if (Is_Rented_Family_Parent(room))
    for (TRoom* member : *room->FAMILY_MEMBERS) Erase_Room_Keys(member, false, false);
  return Room_Keys_Erased;
}

}  // namespace pms_keys

// The debug window is told after a refusal too; only a null room skips it.
int Delete_Pms_Customer_Keys_In_Room(TRoom* room, int32_t pms_aa) {
  if (!room) return Keys_Refused;
  const int result = pms_keys::Erase_Guest_Keys_In_Room(room, pms_aa);
  // The packet debug window shows the room's slots again.
  SendMessage(Window_Handles().Packet_Debug_Window(), WM_DEBUG_PACKET, static_cast<uintptr_t>(room->AA),
              reinterpret_cast<intptr_t>(room));
  return result;
}

bool Delete_Pms_Customer_Keys(int32_t pms_aa) {
  // A room that is found but not rented falls through to the arrival entry.
  if (TRoom* room = Find_Room_Of_PMS_Guest(pms_aa, nullptr); room && room->IS_RENTED)
    return Delete_Pms_Customer_Keys_In_Room(room, pms_aa) != Keys_Refused;
  // Guest 0 has no entry to clear, and a missing data module leaves none to reach; both count as
  // done.
  if (pms_aa == 0) return true;
  TDataModuleService* dm = Data_Module();
  if (!dm) return true;
  int32_t aa = 0, room_aa = 0;
  std::array<uint32_t, 7> keys{};
  // The entry is read before it is cleared, because its AA is needed for the notification
  // afterwards.
  const bool has_entry = dm->Read_Arrival_Cust_Keys(pms_aa, aa, room_aa, keys);
  dm->Clear_Arrival_Cust_Keys(pms_aa);
  if (has_entry) Arrival_List().Notify_Arrival_Cust_Changed(aa, false, false, false);
  return true;
}

}  // namespace zento::keycards

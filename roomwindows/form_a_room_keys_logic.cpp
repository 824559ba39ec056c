/*
 * Builds plain view structs from a live room for the keys panel and passes the panel's changes on
 * to the key edit layer. The views are snapshots, so after a change the caller has to build a
 * fresh one. Slot numbers start at 1 and are tested with Valid_Slot before they index anything
 * here. Erasing and sharing name the room by its AA, while releasing works on the record of the
 * row's room and posts its own notices.
 */
#include "roomwindows/form_a_room_keys_logic.h"

#include "core/edits/key_slot_edits.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_content.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "roomwindows/form_copy_to_logic.h"

namespace zento {

TKey_Slot_View Key_Slot_View_Of(const TRoom& room, int n) {
  TKey_Slot_View view;
  // A slot number out of range gives the default view: no key, no picture and the add button
  // disabled.
  if (!Valid_Slot(n)) return view;
  const TKeySlot& slot = room.Slot(n);
  bool held = false;
  view.Picture = Key_Slot_Image(&room, n, held);
  // Picture 5 together with a stored package means the id is taken from the package content; in
  // the other cases the slot's own KEY is shown.
  view.Shown_Id = view.Picture == 5 && !slot.PACKAGE.isEmpty() ? static_cast<int32_t>(Key_Id_Of_Content(slot.PACKAGE))
                                                               : slot.KEY;
  for (std::size_t i = 0; i < Key_Access_Flags.size(); ++i) view.Access[i] = Test_FAC_Flag(slot.FAC, Key_Access_Flags[i]);
  if (slot.SHARE_LIST)
    for (const int32_t aa : *slot.SHARE_LIST)
      if (const TRoom* shared = Get_Room_By_AA(aa)) view.Extra_Rows.append(Get_Room_Number_Str(shared));
  view.Add_Enabled = Get_Key_Id(&room, n) != 0;
  view.Has_Staff_Key = Room_Has_Staff_Key(&room);
  if (const TStaffRec* staff = slot.STAFF_OWNER) {
    view.Staff_Owner = true;
    view.Staff_Name = (staff->SURNAME + QLatin1Char(' ') + staff->NAME).trimmed();
    view.Staff_Kind = staff->KIND;
  }
  return view;
}

int Sharer_Count(const TRoom& room) { return room.PMS_GUESTS ? static_cast<int>(room.PMS_GUESTS->Guests.size()) : 0; }

TSharer_View Sharer_View_Of(const TRoom& room, int index) {
  TSharer_View view;
  const int count = Sharer_Count(room);
  // The counter text is set before the range test, so a room without guests still gets one while
  // the other fields stay empty.
  view.Counter = Sharer_Counter_Text(index, count);
  if (index < 0 || index >= count) return view;
  const TPMS_Guest& guest = *room.PMS_GUESTS->Guests[static_cast<std::size_t>(index)];
  view.Name = guest.NAME;
  view.Arrived = Sharer_Date_Text(guest.HMERA_RENTED);
  view.Leaving = Sharer_Date_Text(guest.HMERA_TO_FREE);
  view.Pms_Id = Sharer_Pms_Id_Text(guest.PMS_AA);
  if (guest.KEYS)
    for (const int32_t key : *guest.KEYS) {
      // A zero key id is not looked up: it becomes slot 0, which fails Valid_Slot and is skipped.
      const int slot = key != 0 ? Find_Key_Slot(&room, key, false) : 0;
      if (!Valid_Slot(slot)) continue;
      bool held = false;
      // The array starts at 0 and slots at 1, so a key found in slot 3 fills Slot_Pictures[2].
      // Pictures not reached here stay -1.
      view.Slot_Pictures[static_cast<std::size_t>(slot - 1)] = Key_Slot_Image(&room, slot, held);
    }
  return view;
}

void Erase_Room_Key(TRoom& room, int n) { Erase_Key_Slot(room.AA, n, Room_Window_Caller()); }

QString Extra_Room_Key_Refusal(TRoom& room, int n) { return Share_Key_Refusal(&room, n); }

void Add_Extra_Rooms(TRoom& room, int n, const std::vector<int32_t>& aas) {
  if (aas.empty()) return;
  Share_Key_Slot(room.AA, n, aas, Room_Window_Caller());
}

TRoom* Extra_Row_Room(const QString& row, QString& why, int language) {
  const std::optional<TExtra_Room_Name> name = Parse_Extra_Room_Row(row);
  if (!name) {
    why = Extra_Room_Bad_Name_Text(row, language);
    return nullptr;
  }
  // Any device kind: the first record of that number and letter.
  TRoom* room = nullptr;
  {
    // The guard is held only for the search; the texts for why are made after it is released.
    TRoomList::ListGuard guard(Rooms_List);
    for (TRoom* record : guard.list())
      if (record->ROOM_NAME == name->Number && record->RLETTER == name->Letter) {
        room = record;
        break;
      }
  }
  if (!room) why = Extra_Room_Not_Found_Text(row, language);
  return room;
}

bool Release_Extra_Room(TRoom& room, int n, int32_t key, TRoom& row_room) {
  // The key is looked up by id in the row's room, because it may sit there in another slot than n.
  const int slot = Find_Key_Slot(&row_room, key, true);
  if (!Valid_Slot(slot)) return false;
  Release_Shared_Key(&row_room, slot, false);
  if (row_room.IS_VIRTUAL) PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(&row_room), 1);
  // The twin's window entry is refreshed too, but only when the twin is virtual.
  if (Is_Twin_Room(&row_room) && row_room.TWIN && row_room.TWIN->IS_VIRTUAL)
    PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(row_room.TWIN), 1);
  Send_Sharing_Notice(&row_room);
  // Compares the records themselves, so the result is true only when the row named this very room
  // and the key was in slot n.
  return &row_room == &room && slot == n;
}

}  // namespace zento

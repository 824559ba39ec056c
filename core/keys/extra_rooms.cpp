#include "core/keys/extra_rooms.h"

#include <QList>
#include <QSet>

#include "core/keys/fias_key_fields.h"
#include "core/rooms/global_lists.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/rooms/room.h"
#include "core/rooms/room_state.h"
#include "core/services/data_module.h"

namespace zento {

namespace {

// The first slot 1..7 (the reserved one included) with no key, pending or local: a slot
// whose package still waits for the controller is not free.
int First_Free_Slot(const TRoom* room) {
  for (int n = 1; n <= Key_Slot_Count; ++n)
    if (Get_Key_Id(room, n) == 0 && !room->Slot(n).LOCAL) return n;
  return 0;
}

// Slot m of the room takes the owner's key of slot c, its share list and no ownership.
void Take_Shared_Key(TRoom* owner, int c, TRoom* room, int m) {
  Copy_Key_Slot_Data(owner, c, room, m);
  TKeySlot& slot = room->Slot(m);
  slot.SHARE_LIST = owner->Slot(c).SHARE_LIST;
  slot.OWNER = false;
}

// Calls visit(found) for each distinct room (kind 0) that the SI text lists, other than
// the room itself and tokens equal to its title, until a token is no room number.
template <class Visit>
void For_Each_Listed_Room(const TRoom* room, const QString& si, Visit visit) {
  QString rest = si;
  QString token;
  QSet<const TRoom*> seen;
  const QString own_title = room->TITLE.toUpper();
  while (!rest.isEmpty()) {
    Split_First_Token(rest, token);
    if (token.toUpper() == own_title) continue;
    int32_t number = 0;
    char letter = 0;
    if (!Read_Room_Token(token, number, letter)) return;
    TRoom* found = Rooms_List.Find_By_Number_Kind(number, letter, XPORT_ROOM);
    if (!found || found == room || seen.contains(found)) continue;
    seen.insert(found);
    visit(found);
  }
}

}  // namespace

bool Copy_Key_To_Room(TRoom* source, int n, TRoom* target, TRoom* owner) {
  if (!source || !target || !Valid_Slot(n) || target == source || target == owner) return false;
  const int32_t key_id = Get_Key_Id(source, n);
  if (key_id == 0) return false;
  // A room holds a key once: a second copy would only take another of its slots.
  if (Find_Key_Slot(target, key_id, false) != 0) return false;
  const int m = First_Free_Slot(target);
  if (m == 0) return false;

  int c = n;
  if (!owner) {
    owner = source;
    const auto& list = source->Slot(n).SHARE_LIST;
    if (list && !list->isEmpty() && list->first() != source->AA) {
      owner = Get_Room_By_AA(list->first());
      if (!owner) return false;
      c = Find_Key_Slot(owner, key_id, false);
    }
  } else {
    c = Find_Key_Slot(owner, key_id, false);
  }
  if (c == 0 || owner == target) return false;

  New_Key_Share_List(owner, c, false);
  const std::shared_ptr<QList<int32_t>> list = owner->Slot(c).SHARE_LIST;
  if (!list) return false;
  if (!list->contains(target->AA)) list->append(target->AA);
  Take_Shared_Key(owner, c, target, m);

  TDataModuleService* db = Data_Module();
  if (db) {
    db->DB_ROOM_SAVE_KEYS(target, m);
    db->Save_Extra_Key(key_id, target->AA, owner->AA, m, c);
  }

  // The twin holds the same keys in the same slots; a slot it uses for another key is
  // left alone.
  if (Is_Twin_Room(target)) {
    TRoom* twin = target->TWIN;
    const int32_t twin_key = Get_Key_Id(twin, m);
    if ((twin_key == 0 || twin_key == key_id) && !twin->Slot(m).LOCAL) {
      Take_Shared_Key(owner, c, twin, m);
      if (db) db->DB_ROOM_SAVE_KEYS(twin, m);
    }
  }
  return true;
}

void Copy_Key_To_Listed_Rooms(TRoom* room, int slot, const QString& si) {
  if (!room) return;
  For_Each_Listed_Room(room, si, [&](TRoom* listed) {
    if (Count_Free_Key_Slots(listed) > 0) Copy_Key_To_Room(room, slot, listed, nullptr);
  });
}

void Copy_Key_To_SI_Rooms_By_Number(int32_t number, char letter, int slot, const QString& si) {
  Copy_Key_To_Listed_Rooms(Rooms_List.Find_By_Number_Kind(number, letter, XPORT_ROOM), slot, si);
}

void Save_Arrival_SI_Keys(TRoom* room, int32_t key_id, const QString& si) {
  TDataModuleService* db = Data_Module();
  if (!room || key_id == 0 || !db) return;
  For_Each_Listed_Room(room, si, [&](TRoom* listed) { db->Save_Arrival_SI_Key_Row(key_id, listed->AA); });
}

void Save_Arrival_SI_Keys_By_Number(int32_t number, char letter, int32_t key_id, const QString& si) {
  Save_Arrival_SI_Keys(Rooms_List.Find_By_Number_Kind(number, letter, XPORT_ROOM), key_id, si);
}

void Save_Arrival_SI_Keys_By_AA(int32_t aa, int32_t key_id, const QString& si) {
  Save_Arrival_SI_Keys(Get_Room_By_AA(aa), key_id, si);
}

void Copy_Key_To_SI_Rooms(TRoom* room, int slot, int32_t key_id) {
  TDataModuleService* db = Data_Module();
  if (!room || key_id == 0 || !db) return;
  QList<int32_t> room_aas;
  if (!db->Arrival_SI_Key_Rooms(key_id, room_aas)) return;
  QSet<int32_t> done;
  for (int32_t aa : room_aas) {
    if (aa == room->AA || done.contains(aa)) continue;
    done.insert(aa);
    TRoom* listed = Get_Room_By_AA(aa);
    if (listed && Count_Free_Key_Slots(listed) > 0) Copy_Key_To_Room(room, slot, listed, nullptr);
  }
}

}  // namespace zento

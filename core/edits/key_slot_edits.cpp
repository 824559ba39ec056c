#include "core/edits/key_slot_edits.h"

#include <QList>
#include <QString>

#include <algorithm>

#include "core/edits/room_list_edits.h"
#include "core/keys/extra_rooms.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/language.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_window_ref.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

// The texts of a rejected share, English / Greek / German.
const TLang_Triple Share_Owner_Not_Found{
    "Could not find the room in which the key belongs to", "Δε βρέθηκε το δωμάτιο στο οποίο ανήκει το κλειδί !",
    "Konnte nicht gefunden werden das Zimmer,\rin dem der Schluessel gehoert"};
const TLang_Triple Share_No_Owner{"The key does not belong to anyone", "Το κλειδί πρέπει να ανήκει σε κάποιον !",
                                  "Der Schluessel muss mit jemandem gehoeren"};
const TLang_Triple Share_No_Key{"There is no key in the selected position", "Δεν υπάρχει κλειδί στην επιλεγμένη θέση",
                                "Es gibt keinen Schluessel in der gewaehlten Position"};
const TLang_Triple Share_Not_In_Owner{"There is no key in the selected position\rin the chief room ",
                                      "Δεν υπάρχει κλειδί στην επιλεγμένη θέση\rστο επικεφαλής δωμάτιο ",
                                      "Es gibt keinen Schluessel zu der gewaehlten Position,\rin der Chef-Raum "};
const TLang_Triple Share_Network_Key{"This feature is not available for network key",
                                     "Αυτή η δυνατότητα δεν προσφέρεται για δικτυακά κλειδιά.",
                                     "Diese Funktion ist nicht verfuegbar fuer Netzwerk-Schluessel"};

void Tell_Room_Window_Keys(int32_t room_aa, int slot) {
  const WindowHandle editor = Room_Window_Ref().HANDLE;
  if (editor != No_Window) PostMessage(editor, WM_KEYS_CHANGED, static_cast<uintptr_t>(room_aa), slot);
}

// The owner room of the room's slot and the owner's slot of the key; none with the
// rejection's text when the key may not be shared.
TRoom* Share_Owner(TRoom* room, int slot, int& owner_slot, QString& why) {
  const int32_t key_id = Get_Key_Id(room, slot);
  if (key_id == 0) {
    why = Active_Text(Share_No_Key);
    return nullptr;
  }
  const TKeySlot& held = room->Key_Slots[static_cast<std::size_t>(slot - 1)];
  TRoom* owner = nullptr;
  if (held.SHARE_LIST && !held.SHARE_LIST->isEmpty()) {
    owner = Get_Room_By_AA(held.SHARE_LIST->first());
    if (owner == nullptr) {
      why = Active_Text(Share_Owner_Not_Found);
      return nullptr;
    }
  } else if (room->IS_RENTED) {
    owner = room;
  } else {
    why = Active_Text(Share_No_Owner);
    return nullptr;
  }
  owner_slot = owner == room ? slot : Find_Key_Slot(owner, key_id, false);
  if (!Valid_Slot(owner_slot)) {
    why = Active_Text(Share_Not_In_Owner) + owner->TITLE;
    return nullptr;
  }
  if (owner->Key_Slots[static_cast<std::size_t>(owner_slot - 1)].STAFF_OWNER != nullptr) {
    why = Active_Text(Share_Network_Key);
    return nullptr;
  }
  return owner;
}

// The target is the twin of a room that already shares the key.
bool Twin_Of_Listed(const TRoom* target, const QList<int32_t>* list) {
  if (list == nullptr) return false;
  for (const int32_t aa : *list) {
    const TRoom* listed = Get_Room_By_AA(aa);
    if (listed != nullptr && Is_Twin_Room(listed) && listed->TWIN == target) return true;
  }
  return false;
}

}  // namespace

std::vector<TRoom*> Key_Rooms_Of(TRoom* room) {
  std::vector<TRoom*> rooms;
  if (room == nullptr) return rooms;
  rooms.push_back(room);
  if (Is_Twin_Room(room)) rooms.push_back(room->TWIN);
  if (room->IS_RENTED && Is_Family_Parent(room))
    for (TRoom* member : *room->FAMILY_MEMBERS)
      if (member != nullptr && std::find(rooms.begin(), rooms.end(), member) == rooms.end()) rooms.push_back(member);
  return rooms;
}

TEdit_Result Erase_Key_Slot(int32_t room_aa, int slot, const TEdit_Caller& caller) {
  if (!caller.May(RIGHT_ERASE_KEY)) return Refused_Edit(QStringLiteral("the operator may not erase keys"));
  TRoom* room = Get_Room_By_AA(room_aa);
  if (room == nullptr || !Valid_Slot(slot)) return {};
  // The first slot that holds a key decides for the others: a shared key the room does
  // not own only leaves the sharing in the twin and the members; any other is cleared.
  bool done = false;
  bool owner = false;
  bool shared = false;
  for (TRoom* target : Key_Rooms_Of(room)) {
    Erase_Room_Key_Slot(target, slot, !caller.Workstation && target == room, done, owner, shared);
    Tell_Room_Window_Keys(target->AA, slot);
  }
  TEdit_Result result;
  result.Outcome = TEdit_Outcome::Applied;
  return result;
}

QString Share_Key_Refusal(TRoom* room, int slot) {
  if (room == nullptr || !Valid_Slot(slot)) return {};
  int owner_slot = 0;
  QString why;
  return Share_Owner(room, slot, owner_slot, why) ? QString() : why;
}

TEdit_Result Share_Key_Slot(int32_t room_aa, int slot, const std::vector<int32_t>& room_aas,
                            const TEdit_Caller& caller) {
  std::vector<int32_t> named = room_aas;
  named.push_back(room_aa);
  if (const int right = Missing_Edit_Right(named, caller))
    return Refused_Edit(QStringLiteral("the operator lacks right ") + QString::number(right) +
                        QStringLiteral(" for a room of the list"));
  TRoom* room = room_aa != 0 ? Get_Room_By_AA(room_aa) : nullptr;
  if (room == nullptr || !Valid_Slot(slot) || Get_Key_Id(room, slot) == 0) return {};
  int owner_slot = 0;
  QString why;
  TRoom* owner = Share_Owner(room, slot, owner_slot, why);
  if (owner == nullptr) return Rejected_Edit(why);
  New_Key_Share_List(room, slot, true);
  for (TRoom* target : Rooms_Of_List(room_aas, room)) {
    const QList<int32_t>* list = room->Key_Slots[static_cast<std::size_t>(slot - 1)].SHARE_LIST.get();
    if ((list != nullptr && list->contains(target->AA)) || Twin_Of_Listed(target, list)) continue;
    Copy_Key_To_Room(room, slot, target, owner);
  }
  Tell_Room_Window_Keys(owner->AA, owner_slot);
  TEdit_Result result;
  result.Outcome = TEdit_Outcome::Applied;
  return result;
}

}  // namespace zento

/*
 * Finds out whose key a slot carries and turns the workstation's rooms into what the keys panel
 * shows and sends. A slot's share list names the owner first, and both owner searches follow that
 * entry to the room and then look for the same key id among its slots. Slots count from 1 and
 * arrays from 0, so the lookups by slot check the range before subtracting one. Refusals come back
 * as text for the window to show, and requests as bytes for it to send; nothing here opens a box
 * or sends.
 */
#include "workstation/roomwindow/form_a_room_cs_keys_logic.h"

#include <algorithm>
#include <mutex>

#include "core/language.h"
#include "core/routines/greek_keyboard.h"
#include "workstation/roomwindow/form_a_room_cs_messages_logic.h"
#include "workstation/ws_model.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_rec.h"

namespace zento::ws {

namespace {

// Gives null for a slot out of range, a missing list and an empty one alike, so callers may use
// front() after a single null test.
const TShare_List* Share_List_Of(const TRoom& room, int n) {
  if (n < 1 || n > Key_Slots) return nullptr;
  const TShare_List_Ref& list = room.Slot_Shares[static_cast<std::size_t>(n - 1)];
  return list && !list->empty() ? list.get() : nullptr;
}

// 0 stands for no key, and a slot out of range counts as having none.
int32_t Slot_Key_Id(const TRoom& room, int n) {
  return n >= 1 && n <= Key_Slots ? room.Key_Id[static_cast<std::size_t>(n - 1)] : 0;
}

TKey_Owner Refused(TRoom_CS_Msg msg, int language, const QString& value = {}) {
  TKey_Owner owner;
  // The test is for null, not empty: a caller that passes an empty but non-null text still gets
  // the message with a value.
  owner.Error = value.isNull() ? Room_CS_Msg(msg, language) : Room_CS_Msg(msg, language, value);
  return owner;
}

// The owner holds the key in one of its slots, not a staff member's.
TKey_Owner Owner_Slot(const TRoom* owner, int32_t key_id, int language) {
  // The shared key may sit in another slot of the owner than in the room shown, so it is searched
  // by id. 0 means the owner does not hold it.
  const int slot = Room_Key_Slot_Of(owner, key_id);
  if (slot == 0)
    return Refused(Msg_No_Key_In_Chief_Room, language, Room_Number_Text(owner));
  // The staff states run in slot order: slot 1 tests DS_SLOT_STAFF itself and slot 3 tests
  // DS_SLOT_STAFF + 2.
  if (owner->State(DS_SLOT_STAFF + slot - 1))
    return Refused(Msg_Network_Key, language);
  TKey_Owner found;
  found.Owner = owner;
  found.Owner_Slot = slot;
  return found;
}

}  // namespace

// A rented room without a share list owns its key itself; a room not rented must have a list. The
// owner is settled before the key id, so a slot lacking both reports the owner.
TKey_Owner Key_Owner_For_Add(const TRoom& room, int n, int language) {
  const TShare_List* list = Share_List_Of(room, n);
  const TRoom* owner = nullptr;
  if (room.Is_Rented()) {
    owner = list != nullptr ? Get_Room_By_AA(list->front()) : &room;
  } else {
    if (list == nullptr)
      return Refused(Msg_Key_No_Owner, language);
    owner = Get_Room_By_AA(list->front());
  }
  if (owner == nullptr)
    return Refused(Msg_Owner_Not_Found, language);
  const int32_t key_id = Slot_Key_Id(room, n);
  if (key_id == 0)
    return Refused(Msg_No_Key_In_Slot, language);
  return Owner_Slot(owner, key_id, language);
}

// Here the key is checked first, and a rented room is not taken as its own owner: without a list
// there are no extra rooms.
TKey_Owner Key_Owner_For_Remove(const TRoom& room, int n, int language) {
  const int32_t key_id = Slot_Key_Id(room, n);
  if (key_id == 0) return Refused(Msg_No_Key, language);
  const TShare_List* list = Share_List_Of(room, n);
  const TRoom* owner = list != nullptr ? Get_Room_By_AA(list->front()) : nullptr;
  if (owner == nullptr) return {};  // nothing to remove: no message
  return Owner_Slot(owner, key_id, language);
}

QStringList Extra_Room_Rows(const TRoom& room, int n) {
  QStringList rows;
  const TShare_List* list = Share_List_Of(room, n);
  if (list == nullptr) return rows;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const TRoom* shared = Get_Room_By_AA((*list)[i]);
    // A room missing from the model still gets a row, by its AA, so row i keeps matching entry i
    // of the list.
    const QString text = shared != nullptr ? Room_Number_Text(shared) : Room_AA_Text((*list)[i]);
    rows << (i == 0 ? QStringLiteral("*") + text : text);
  }
  return rows;
}

const TRoom* Extra_Room_Of_Row(const QString& row) {
  const std::optional<TExtra_Room_Name> name = Parse_Extra_Room_Row(row);
  if (!name) return nullptr;
  // The lock covers the search only; the pointer returned is used after it is released.
  std::lock_guard<std::recursive_mutex> lock(Rooms_List.Lock);
  for (const auto& room : Rooms_List.Items)
    if (room->ROOM_NAME == name->Number && room->RLETTER == static_cast<uint8_t>(name->Letter)) return room.get();
  return nullptr;
}

TReq_Bytes Erase_Key_Request(int32_t room_aa, int n) {
  TRoom_Command_Req request;
  request.Room_AA = room_aa;
  request.Command = static_cast<uint8_t>(n);
  return Encode_Room_Command(ROOM_ERASE_SLOT, request);
}

TReq_Bytes Remove_Extra_Room_Request(int32_t owner_aa, int owner_slot, int32_t extra_aa) {
  return Encode_Erase_Extra_Keys({ERASE_ONE_EXTRA_KEY, owner_aa, static_cast<uint8_t>(owner_slot), extra_aa});
}

TReq_Bytes Remove_All_Extra_Rooms_Request(int32_t owner_aa, int owner_slot) {
  // The last field, an extra room's AA in the other request, is 0 because no single room is meant.
  return Encode_Erase_Extra_Keys({ERASE_ALL_EXTRA_KEYS, owner_aa, static_cast<uint8_t>(owner_slot), 0});
}

bool Key_Shares_Concern(const TRoom& room, int n, int32_t changed_aa, int changed_slot) {
  if (changed_aa == room.AA && changed_slot == n) return true;
  const TShare_List* list = Share_List_Of(room, n);
  // The owner's slot is not compared. If room 12 shows a key shared from room 7, any slot changed
  // in room 7 counts.
  return Slot_Key_Id(room, n) != 0 && list != nullptr && list->front() == changed_aa;
}

bool Net_Customer_Name_Usable(const QString& customer) {
  const QString latin = Greek_To_Latin_Str(customer, true);
  // One usable character is enough: a name of only spaces and dots fails, while "A." passes.
  return std::any_of(latin.begin(), latin.end(), [](QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
  });
}

namespace {

TSrv_Slot_Owners Slot_Owners_Of(const TCur_Room_Data& data) {
  TSrv_Rec rec(SRV_SLOT_OWNERS);
  // The stored block lacks the record's first byte, so it is copied from position 1 on.
  std::copy(data.Slot_Block.begin(), data.Slot_Block.end(), rec.Span().begin() + 1);
  return Decode_Srv_Slot_Owners(rec);
}

}  // namespace

QString Slot_Staff_Name(const TCur_Room_Data& data, int n) {
  if (n < 1 || n > Key_Slots) return {};
  const TSrv_Slot_Owners owners = Slot_Owners_Of(data);
  const auto i = static_cast<std::size_t>(n - 1);
  return owners.Owned[i] ? owners.Name[i] : QString();
}

int Slot_Staff_Kind(const TCur_Room_Data& data, int n) {
  if (n < 1 || n > Key_Slots) return 0;
  const TSrv_Slot_Owners owners = Slot_Owners_Of(data);
  const auto i = static_cast<std::size_t>(n - 1);
  const int kind = owners.Owned[i] ? owners.KIND[i] : 0;
  // Kinds outside 1 to 3 become 0, which keeps the window from asking for a picture that has no
  // person.
  return kind >= 1 && kind <= 3 ? kind : 0;
}

std::array<bool, 12> Key_Access_Ticks(const TRoom& room, int n) {
  std::array<bool, 12> ticks{};
  if (n < 1 || n > Key_Slots) return ticks;
  const int32_t fac = room.FAC[static_cast<std::size_t>(n - 1)];
  // Each slot has its own word of flags; tick i is the flag at place i of Key_Access_Flags, so
  // that order must match the tick boxes.
  for (std::size_t i = 0; i < ticks.size(); ++i) ticks[i] = Room_Flag(fac, Key_Access_Flags[i]);
  return ticks;
}

}  // namespace zento::ws

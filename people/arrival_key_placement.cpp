#include "people/arrival_key_placement.h"

#include <QList>

#include "core/keys/extra_rooms.h"
#include "core/keys/key_content.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/rooms/room.h"
#include "core/rooms/room_state.h"

namespace zento {

namespace {

QByteArray Content_Of_Words(const std::array<int32_t, 5>& words) {
  QByteArray content(20, '\0');
  for (int w = 0; w < 5; ++w) {
    const auto word = static_cast<uint32_t>(words[w]);
    for (int b = 0; b < 4; ++b) content[w * 4 + b] = static_cast<char>((word >> (24 - 8 * b)) & 0xFF);
  }
  return content;
}

// The room, its twin and its family members: the rooms one key slot is written in.
QList<TRoom*> Slot_Rooms(TRoom* room) {
  QList<TRoom*> rooms{room};
  if (TRoom* twin = Twin_Of(room)) rooms << twin;
  if (room->FAMILY_MEMBERS)
    for (TRoom* member : *room->FAMILY_MEMBERS)
      if (member && !rooms.contains(member)) rooms << member;
  return rooms;
}

void Write_Key(TRoom* target, int n, const TPrepared_Key& key, TPlacement placement) {
  TKeySlot& slot = target->Slot(n);
  if (placement == TPlacement::Hand_Entered) Release_Shared_Key(target, n, true);
  if (target->IS_VIRTUAL) {
    slot.KEY = key.Key_Id;
    slot.PACKAGE.clear();
    if (placement == TPlacement::Hand_Entered_On_Hold) slot.FAC = key.Access_Word;
    else Set_Key_Slot_Flags(target, n, key.D19(), key.D20());
  } else {
    slot.PACKAGE = key.Content;
  }
  if (placement != TPlacement::PMS) slot.LOCAL = false;
  slot.PKG_LOCAL = false;
  target->HAS_PACKAGES = true;
}

}  // namespace

std::vector<TPrepared_Key> Prepared_Keys_Of(const TArrival_Cust_Stored& row) {
  std::vector<TPrepared_Key> keys;
  for (int n = 1; n <= 7; ++n) {
    const std::array<int32_t, 5>& words = row.Key_Words[n - 1];
    bool has_data = false;
    for (int32_t word : words) has_data = has_data || word != 0;
    if (!has_data) continue;
    TPrepared_Key key;
    key.Number = n;
    key.Content = Content_Of_Words(words);
    key.Key_Id = static_cast<int32_t>(Key_Id_Of_Content(key.Content));
    key.Access_Word = static_cast<uint16_t>((static_cast<uint8_t>(key.Content[18]) << 8) |
                                            static_cast<uint8_t>(key.Content[19]));
    keys.push_back(key);
  }
  return keys;
}

int Keys_With_Id(const std::vector<TPrepared_Key>& keys) {
  int count = 0;
  for (const TPrepared_Key& key : keys) count += key.Key_Id != 0 ? 1 : 0;
  return count;
}

std::array<bool, 7> Used_Slots(const TRoom* room, TPlacement placement) {
  std::array<bool, 7> used{};
  for (int n = 1; n <= Key_Slot_Count; ++n)
    used[n - 1] = Get_Key_Id(room, n) != 0 || (placement == TPlacement::PMS && room->Slot(n).LOCAL);
  return used;
}

int Free_Slots(const std::array<bool, 7>& used) {
  int free = 0;
  for (bool taken : used) free += taken ? 0 : 1;
  return free;
}

bool Place_Prepared_Keys(TRoom* room, const std::vector<TPrepared_Key>& keys, TPlacement placement,
                         std::array<bool, 7>& used) {
  for (const TPrepared_Key& key : keys) {
    int n = 1;
    while (n <= Key_Slot_Count && used[n - 1]) ++n;
    if (n > Key_Slot_Count) {
      if (placement == TPlacement::PMS) return false;
      continue;
    }
    used[n - 1] = true;
    for (TRoom* target : Slot_Rooms(room)) Write_Key(target, n, key, placement);
    Copy_Key_To_SI_Rooms(room, n, key.Key_Id);
  }
  return true;
}

}  // namespace zento

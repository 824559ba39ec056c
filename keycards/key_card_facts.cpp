/*
 * Decodes a card's bytes into facts and relates them to staff records and rooms. Key_Card_Facts_Of
 * reads the packet once, and Network_Key_Valid then works on that result. The room lookups start
 * from a key id instead: one finds the owning room, the other the slot within a room.
 */
#include "keycards/key_card_facts.h"

#include "core/frames/packeto.h"
#include "core/guests/staff.h"
#include "core/keys/key_slots.h"
#include "core/keys/key_template.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/settings.h"

namespace zento::keycards {

uint8_t Key_Byte(const TPacketo& card, int n) { return card.Get_Byte(Pos_D1 + n - 1); }

TKey_Card_Facts Key_Card_Facts_Of(const TPacketo& card) {
  TKey_Card_Facts facts;
  const KeyContent20 master = Master_Key_Template();
  facts.master = true;
  // A single differing byte is enough to clear the flag.
  for (int i = 0; i < 20; ++i)
    if (card.Get_Byte(Pos_D1 + i) != master[i]) facts.master = false;
  facts.programming_card = Key_Byte(card, 1) == Master_Key_Marker;
  facts.key_id = card.Get_Magic_Number();
  // The high nibble is masked off because it belongs to the room number, see Key_Room_Number_Text.
  facts.key_class = Key_Byte(card, 16) & 0x0F;
  facts.our_hotel = card.Is_Our_Hotel();
  const uint8_t d7 = Key_Byte(card, 7), d8 = Key_Byte(card, 8);
  facts.automation_access = d7 == 0x80 && d8 == 0x80;
  facts.shop_employee = d7 == 0xC0 && d8 == 0xC0;
  facts.staff_number = card.Get_Room_Number();
  facts.persons = Key_Byte(card, 18) >> 4;
  return facts;
}

QString Key_Room_Number_Text(const TPacketo& card) {
  const uint8_t d7 = Key_Byte(card, 7), d8 = Key_Byte(card, 8);
  if (d7 == 0 && d8 == 0) return QString();
  return Byte_To_Hex2(d7) + Byte_To_Hex2(d8) + Nibble_To_Hex_Char(Key_Byte(card, 16) >> 4, true);
}

bool Network_Key_Valid(const TKey_Card_Facts& facts, const TStaffRec* staff) {
  // The null test comes first, so a missing member simply gives false.
  return staff && facts.our_hotel && facts.key_id == static_cast<uint32_t>(staff->KEY1);
}

int Cleaner_Picture(const TStaffRec* staff) { return staff && staff->IS_SUPERVISOR ? 32 : 2; }

int Staff_Kind_Picture(const TStaffRec* staff) {
  if (!staff) return -1;
  if (staff->KIND == Staff_Kind_Cleaner) return Cleaner_Picture(staff);
  if (staff->KIND == Staff_Kind_Maintainer) return 3;
  return -1;
}

TKey_Access_Names Key_Access_Names(const TPacketo& card, const QString& automation_word) {
  return Key_Access_Names(card, automation_word, Settings.S_Names);
}

TRoom* Key_Owner_Room(uint32_t key_id) {
  if (key_id == 0) return nullptr;
  return Rooms_List.Find_By_Key(static_cast<int32_t>(key_id), XPORT_ROOM);
}

int Key_Slot_Of_Room(const TRoom* room, uint32_t key_id, bool* from_package) {
  // Set before the early return, so the caller gets a defined value even when nothing is found.
  if (from_package) *from_package = false;
  if (!room || key_id == 0) return 0;
  const auto key = static_cast<int32_t>(key_id);
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    if (Get_Key_Id(room, n) != key) continue;
    // Get_Key_Id matched, so a different own KEY means the id came from the pending package. With
    // own KEY 500 and a pending 700, a search for 700 returns this slot with the flag true.
    if (from_package) *from_package = room->Slot(n).KEY != key;
    return n;
  }
  return 0;
}

}  // namespace zento::keycards

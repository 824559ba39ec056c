/*
 * Turns a key seen by a device's reader into the texts of its event, plus the facts the caller
 * stores about that reader. A guest key is sorted in a fixed order: the D7/D8 marks, then the room
 * holding the key id, then the slot inside that room. Staff keys share one helper, fed either by
 * the record from the key decoding or by a member's number. Results hold texts and numbers, not
 * pointers to records, so they stay usable after the main thread changes its lists.
 */
#include "devicelink/status/device_event_texts.h"

#include "core/rooms/global_lists.h"
#include "core/events/language.h"
#include "core/frames/packeto.h"
#include "core/guests/person_words.h"
#include "core/rooms/room.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "devicelink/status/room_status_findings.h"

namespace zento {

namespace {

// Language table entries of these texts.
constexpr int Unknown_Cleaner = 20;
constexpr int Unknown_Person = 21;
constexpr int No_Room_For_Key = 103;
constexpr int Not_Found = 105;
constexpr int Invalid_Key = 106;

constexpr int Pos_D7 = Pos_D1 + 6;
constexpr int Pos_D8 = Pos_D1 + 7;
constexpr int Holder_Length = 30;

TDevice_Staff_Key_Texts textsOf(const TStaffRec* staff, uint8_t presence) {
  TDevice_Staff_Key_Texts result;
  // Without a record FOUND stays false and both staff numbers stay -1; only a cleaner has an
  // unknown text of its own.
  if (!staff) {
    const int entry = presence == PRESENCE_CLEANER ? Unknown_Cleaner : Unknown_Person;
    result.TEXTS = Event_Texts_Of([&](int language) { return Lang_Table_Of(language)[entry]; });
    return result;
  }
  result.FOUND = true;
  const QString name = Staff_Full_Name(staff);
  result.TEXTS = {name, name, name};
  result.EVENT_STAFF_ID = staff->AA;
  // The event names the member whatever the kind, but the reader's id needs a match: a maintainer
  // (kind 2) at presence 2 sets EVENT_STAFF_ID and leaves STAFF_AA at -1.
  if (staff->KIND == Staff_Kind_Of_Presence(presence)) result.STAFF_AA = staff->AA;
  result.SUPERVISOR = staff->KIND == 1 && staff->IS_SUPERVISOR != 0;
  return result;
}

}  // namespace

QString Device_Access_Key_Text(int language) {
  return Text_Of_Language({"Access Key", "Κλειδί πρόσβασης", "Zugangschluessel"}, language);
}

QString Device_Shop_Key_Text(int language) {
  return Text_Of_Language({"Shop KEY", "Κλειδί Shop", "Shop-Schluessel"}, language);
}

TDevice_Guest_Key_Texts Device_Guest_Key_Texts(const TPacketo& packet, uint8_t variant) {
  TDevice_Guest_Key_Texts result;
  result.VARIANT = variant;
  const uint8_t d7 = packet.Get_Byte(Pos_D7);
  const uint8_t d8 = packet.Get_Byte(Pos_D8);
  // Both bytes must carry the same mark; 0x80 with 0xC0 is looked up as an ordinary key id.
  if ((d7 == 0x80 && d8 == 0x80) || (d7 == 0xC0 && d8 == 0xC0)) {
    const bool access = d7 == 0x80;
    result.KIND = access ? TDevice_Guest_Key_Texts::ACCESS_KEY : TDevice_Guest_Key_Texts::SHOP_KEY;
    result.TEXTS = Event_Texts_Of(access ? Device_Access_Key_Text : Device_Shop_Key_Text);
    return result;
  }

  const auto key_id = static_cast<int32_t>(packet.Get_Magic_Number());
  TRoom* room = Rooms_List.Find_By_Key(key_id, XPORT_ROOM);
  if (!room) {
    result.KIND = TDevice_Guest_Key_Texts::NO_ROOM;
    result.TEXTS = Event_Texts_Of([&](int language) {
      return Key_Slot_Label(variant, language) + QStringLiteral(": ") + Lang_Table_Of(language)[No_Room_For_Key];
    });
    result.TEXTS.SHOWN = Lang_Table_Of(Active_Language())[Not_Found];
    return result;
  }

  int slot = 0;
  // Slots count from 1 here, so 0 can mean not found. The first match wins, and slot 3 becomes
  // variant 2.
  for (int n = 1; n <= Key_Slot_Count && slot == 0; ++n)
    if (room->Slot(n).KEY == key_id) slot = n;
  const auto room_part = [&](int language, uint8_t label_variant) {
    return Lang_Table_Of(language)[LANG_ROOM_WORD] + u' ' + room->TITLE + u'-' +
           Key_Slot_Label(label_variant, language);
  };
  if (slot == 0) {
    result.KIND = TDevice_Guest_Key_Texts::INVALID_KEY;
    result.TEXTS = Event_Texts_Of([&](int language) {
      return room_part(language, variant) + QStringLiteral(": ") + Lang_Table_Of(language)[Invalid_Key];
    });
    result.TEXTS.SHOWN = Lang_Table_Of(Active_Language())[Invalid_Key];
    result.VARIANT = No_Key_Slot;
    return result;
  }

  result.KIND = TDevice_Guest_Key_Texts::ROOM_KEY;
  result.VARIANT = static_cast<uint8_t>(slot - 1);
  const QString holder = Key_Holder_Name(room, key_id).left(Holder_Length);
  result.TEXTS = Event_Texts_Of([&](int language) {
    // The label uses the slot found in the room, which may differ from the variant passed in.
    QString text = room_part(language, result.VARIANT);
    if (!holder.isEmpty()) text += QStringLiteral(": ") + holder;
    return text;
  });
  result.TEXTS.SHOWN = holder;
  return result;
}

TDevice_Staff_Key_Texts Device_Staff_Key_Texts(TStaffRec* matched, const TPacketo& packet, uint8_t presence) {
  // A connection thread's key decoding may have found the record before the main thread
  // freed it.
  const bool listed = matched && Staff_List.IndexOf(matched) >= 0;
  // If the record has left the list, the number in the packet is tried; if that finds nobody, the
  // unknown text results.
  const TStaffRec* staff = listed ? matched : Find_Staff(packet.Get_Room_Number());
  return textsOf(staff, presence);
}

TDevice_Staff_Key_Texts Device_Staff_Texts_Of(int32_t staff_aa, uint8_t presence) {
  return textsOf(staff_aa > 0 ? Find_Staff(staff_aa) : nullptr, presence);
}

}  // namespace zento

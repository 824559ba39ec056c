/*
 * Builds the texts of key, staff, door and alarm events for one language at a time. Event_Texts_Of
 * runs such a builder once per stored or shown language, so a builder takes the language as its
 * only changing input. For a guest key the owning room is found first, since it decides both the
 * label and whose guest is named; warnings and the holder's name are then appended.
 */
#include "devicelink/status/event_texts.h"

#include "core/events/language.h"
#include "core/guests/person_words.h"
#include "core/guests/pms_guests.h"
#include "core/link_settings.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/guests/staff_keys.h"

namespace zento {

namespace {

constexpr int Staff_Text_Length = 61;  // surname, a blank and the first name

// Entries of the language tables.
enum : int {
  ENTRY_LOCAL_PROGRAMMING = 23,  // "ATTENTION: local programming of key"
  ENTRY_OTHER_HOTEL = 24,        // "- doesn't reside to hotel keys!"
};

QString Table_Text(int language, int entry) { return Lang_Table_Of(language)[entry]; }

// Ids are kept signed but shown unsigned, so an id stored as -1 reads 4294967295.
QString Key_Id_Text(int32_t id) { return QString::number(static_cast<uint32_t>(id)); }

}  // namespace

int Data0_Language_Setting() { return Link_Settings()->DATA0_LANG; }
int Data1_Language_Setting() { return Link_Settings()->DATA1_LANG; }

// Calls the builder three times before returning, even if the languages are the same, so it may
// capture locals by reference but must not have side effects.
TEvent_Texts Event_Texts_Of(const std::function<QString(int language)>& build) {
  TEvent_Texts texts;
  texts.DATA0 = build(Data_Text_Language(Data0_Language_Setting()));
  texts.DATA1 = build(Data_Text_Language(Data1_Language_Setting()));
  texts.SHOWN = build(Active_Language());
  return texts;
}

QString Key_Word(int language) { return Text_Of_Language({"Key", "Κλειδί", "Schluessel"}, language); }

QString Door_Opened_By_PC_Text(int language) {
  return Text_Of_Language({"Door opened by PC", "Ανοιξε η πόρτα από τον ΗΥ", "Tuer geoeffnet von PC"}, language);
}

// A guest found by the key wins even when that guest's name is empty; the customer name is used
// only when no guest matches.
QString Key_Holder_Name(const TRoom* room, int32_t key_id) {
  if (!room) return {};
  if (const TPMS_Guest* guest = Room_Guest_Of_Key(room, key_id)) return guest->NAME;
  return room->CUSTOMER_NAME;
}

QString Customer_Key_Text(const TRoom* room, int variant, uint32_t key_id, bool our_hotel,
                          bool inside, int language) {
  if (!room) return {};
  const auto id = static_cast<int32_t>(key_id);

  // The room that owns the key: another room first in the share list of the slot that
  // holds it.
  const TRoom* owner = room;
  bool shared = false;
  QString owner_note;
  // Id 0 skips the search, so an unused slot is never taken for the key's slot.
  for (int n = 1; n <= Key_Slot_Count && id != 0; ++n) {
    const TKeySlot& slot = room->Slot(n);
    if (slot.KEY != id) continue;
    if (slot.SHARE_LIST && !slot.SHARE_LIST->isEmpty() && slot.SHARE_LIST->first() != room->AA) {
      // Set even when the sharing room can't be found; the label is then "Key" with the number,
      // while the holder is still looked up in this room.
      shared = true;
      if (const TRoom* other = Get_Room_By_AA(slot.SHARE_LIST->first())) {
        owner = other;
        owner_note = QStringLiteral(" (") + other->TITLE + u')';
      }
    }
    break;
  }

  QString text = shared ? Key_Word(language) + QString::number(variant + 1)
                        : Key_Slot_Label(variant, language);
  // The variant counts from 0 and the slots from 1: variant 2 is slot 3. If that slot holds key
  // 700 and key 500 was read, the warning ends in "500<>700".
  if (variant >= 0 && variant < Key_Slot_Count) {
    const TKeySlot& slot = room->Slot(variant + 1);
    if (slot.LOCAL || slot.KEY != id) {
      text += u' ' + Table_Text(language, ENTRY_LOCAL_PROGRAMMING);
      if (!slot.LOCAL) text += u' ' + Key_Id_Text(id) + QStringLiteral("<>") + Key_Id_Text(slot.KEY);
    }
  }
  if (our_hotel || inside) {
    text += owner_note;
    const QString holder = Key_Holder_Name(owner, id);
    if (!holder.isEmpty()) text += QStringLiteral(": ") + holder;
  } else {
    text += u' ' + Table_Text(language, ENTRY_OTHER_HOTEL);
  }
  return text;
}

QString Staff_Key_Text(const TStaffRec* staff, bool kind_matches, bool our_hotel, int language) {
  if (!staff) return Table_Text(language, ENTRY_LOCAL_PROGRAMMING);
  // Only the name is cut to length; the warnings that follow are added whole.
  QString text = Staff_Full_Name(staff).left(Staff_Text_Length);
  if (!kind_matches) text += u' ' + Table_Text(language, ENTRY_LOCAL_PROGRAMMING);
  if (!our_hotel) text += u' ' + Table_Text(language, ENTRY_OTHER_HOTEL);
  return text;
}

QString Alarm_End_Text(int inside_presence, int outside_presence, int language) {
  const int who = inside_presence != 0 ? inside_presence : outside_presence;
  return Table_Text(language, LANG_BY_ENTRANCE) + u' ' + Person_Kind_Word(who, language);
}

}  // namespace zento

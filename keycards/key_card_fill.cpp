/*
 * Turns the bytes of a key card into the texts, pictures and valid flag that the popup shows.
 * Fill_Card first recognises the programming card, then lets the low half of D16 choose between
 * the staff path and the room path. Each path looks up its record in the live lists and sets
 * view.valid, and only a valid view gets its facilities added afterwards. The arrival list is
 * reached through a function passed in, so the room path does not call the data module itself;
 * Station_Key_Card_Fill supplies the real look-up.
 */
#include "keycards/key_card_fill.h"

#include "core/frames/packeto.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/keys/key_slots.h"
#include "core/keys/key_template.h"
#include "core/language.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/settings.h"
#include "core/services/main_window_flags.h"
#include "database/data_module.h"

namespace zento::keycards {

namespace {

const TLang_Triple Invalid_Texts{"INVALID KEY", "ΜΗ ΕΓΚΥΡΟ ΚΛΕΙΔΙ", "NICHT GUELTIGER SCHLUESSEL"};
const TLang_Triple Access_Key_Texts{"Access Key", "Κλειδί πρόσβασης", "Zugangschluessel"};
const TLang_Triple Shop_Texts{"Shop employee", "Υπάλληλος shop", "Mitarbeiter Shop"};
const TLang_Triple Emergency_Texts{"Emergency KEY", "KΛEIΔI Ασφαλείας", "Sicherheits Schluessel"};
const TLang_Triple Key_Texts{"KEY", "KΛEIΔI", "SCHLUESSEL"};
const TLang_Triple Arrival_Texts{"Arrival", "Άφιξη", "Anreise"};
const TLang_Triple Arriving_List_Texts{"Arriving List", "Arriving List", "Anreiseliste"};
const TLang_Triple Customers_Texts{"Customers of room", "Πλήθος ατόμων δωματίου", "Anzahl Personen"};
const TLang_Triple Automation_Texts{"automation access", "πρόσβαση αυτοματισμού", "Automatisierung Zugang"};

constexpr int Kind_Cleaner_Staff = 1, Kind_Maintainer_Staff = 2;

// n counts from 1 like the names D1..D20, so D(card, 1) reads Pos_D1 itself and D(card, 20) the
// byte at Pos_D1 + 19.
uint8_t D(const TPacketo& card, int n) { return card.Get_Byte(Pos_D1 + n - 1); }

bool Is_Programming_Card(const TPacketo& card) {
  const KeyContent20 master = Master_Key_Template();
  for (int i = 0; i < 20; ++i)
    if (card.Get_Byte(Pos_D1 + i) != master[i]) return false;
  return true;
}

void Show_Facilities(const TPacketo& card, int language, TKey_Card_View& view) {
  const uint8_t d19 = D(card, 19), d20 = D(card, 20);
  // Strip order: main door, parking, air condition, breakfast, lunch, dinner.
  const std::pair<int, int> icons[] = {{5, 9}, {1, 0}, {0, 8}, {2, 5}, {3, 6}, {4, 7}};
  // The pairs are {bit of D20, icon}, and their order, not the bit order, decides the order in the
  // strip: D20 = 0x22 has bits 1 and 5 set and gives icon 9 first, then icon 0.
  for (const auto& [bit, icon] : icons)
    if (d20 >> bit & 1) view.facility_icons << icon;
  if (d20 >> 6 & 1) view.access_names << Settings.S_Names[1];
  if (d20 >> 7 & 1) view.access_names << Settings.S_Names[2];
  if (d19 >> 0 & 1) view.access_names << Settings.S_Names[3];
  if (d19 >> 1 & 1) view.access_names << Settings.S_Names[4];
  if (d19 >> 2 & 1) view.access_names << Settings.S_Names[5];
  if (d19 >> 3 & 1) view.access_names << Text_Of_Language(Automation_Texts, language);
}

// A 0x0D card must carry the member's own KEY1, while 0x0E and 0x0F cards need only the hotel
// match and a known staff number. invalid_shown is kept apart from !valid: a 0x0D card with an
// unknown number, or one of the other two from our hotel, leaves the view invalid without the
// invalid text.
void Fill_Staff_Card(const TPacketo& card, int language, uint8_t extra, TKey_Card_View& view) {
  TStaffRec* staff = Find_Staff(card.Get_Room_Number());
  const QString invalid = Text_Of_Language(Invalid_Texts, language);
  bool valid = false;
  bool invalid_shown = false;
  if (extra == 0x0D) {
    if (staff) {
      valid = card.Is_Our_Hotel() && card.Get_Magic_Number() == static_cast<uint32_t>(staff->KEY1);
      invalid_shown = !valid;
    }
    view.person_image = 28;
    if (staff && staff->KIND == Kind_Cleaner_Staff) view.staff_kind_image = staff->IS_SUPERVISOR ? 32 : 2;
    if (staff && staff->KIND == Kind_Maintainer_Staff) view.staff_kind_image = 3;
  } else {
    valid = card.Is_Our_Hotel() && staff;
    invalid_shown = !card.Is_Our_Hotel();
    view.person_image = extra == 0x0E ? 3 : (staff && staff->IS_SUPERVISOR ? 32 : 2);
  }
  if (invalid_shown) {
    view.room_label = QStringLiteral("ID ???");
    view.bottom_lines << (extra == 0x0E ? QStringLiteral("**** ") : QStringLiteral("*** ")) + invalid +
                             QStringLiteral(" ***");
  } else if (valid) {
    // In both branches valid implies a found record, so staff can be read here. The number is
    // padded to four digits, 7 becoming "0007", and the same text is typed.
    const QString id = QStringLiteral("%1").arg(staff->AA, 4, 10, QLatin1Char('0'));
    view.room_label = QStringLiteral("ID ") + id;
    view.typed = id;
    view.surname = staff->SURNAME;
    view.name = staff->NAME;
  }
  view.valid = valid;
}

// Searches the rooms first and asks the arrival list only when no room holds the key. valid starts
// from the room match but can still be raised by a special card or an arrival entry, so the label,
// persons and invalid texts have to come after those branches.
void Fill_Room_Card(const TPacketo& card, int language, const TArrival_Lookup& arrival_lookup,
                    TKey_Card_View& view) {
  const uint32_t id = card.Get_Magic_Number();
  const auto key = static_cast<int32_t>(id);
  TRoom* room = id != 0 ? Rooms_List.Find_By_Key(key, XPORT_ROOM) : nullptr;
  // A member of a rented family is replaced by its parent before the slots are searched, so slot,
  // surname and label below all come from the parent room.
  if (room && room->FAMILY_PARENT && room->FAMILY_PARENT->IS_RENTED) room = room->FAMILY_PARENT;
  int slot = 0;
  if (room)
    for (int n = 1; n <= Key_Slot_Count && !slot; ++n)
      if (Get_Key_Id(room, n) == key) slot = n;
  bool valid = room && card.Is_Our_Hotel() && slot != 0;
  QString surname;
  if (room && room->IS_RENTED) surname = room->CUSTOMER_NAME;
  // With both settings on, a PMS guest who holds this very key takes the place of the room's
  // customer name.
  if (room && Settings.PROT_SYNC && Settings.FIAS_CKEYS)
    if (const TPMS_Guest* guest = Room_Guest_Of_Key(room, key)) surname = guest->NAME;
  bool special = false, arrival_card = false;
  // The special marks are tested before the room, so they decide the texts even when a room was
  // found. special also keeps the surname set here from being overwritten further down.
  if (D(card, 7) == 0x80 && D(card, 8) == 0x80) {
    view.surname = Text_Of_Language(Access_Key_Texts, language);
    special = valid = true;
    view.person_image = 21;
  } else if (D(card, 7) == 0xC0 && D(card, 8) == 0xC0) {
    view.surname = Text_Of_Language(Shop_Texts, language);
    special = valid = true;
    view.person_image = 21;
  } else if (room) {
    view.key_label_gray = room->Slot(slot).KEY != key;
    // The reserved slot counts as the emergency key only while no guest of the room holds this
    // key; otherwise it is labelled with its number like the other slots.
    if (slot == Reserved_Key_Slot && !Room_Guests_Have_Key(room, key)) {
      view.key_label = Text_Of_Language(Emergency_Texts, language);
      view.emergency = true;
      view.key_label_points = 11;
    } else if (slot) {
      view.key_label = Text_Of_Language(Key_Texts, language) + QLatin1Char(' ') + QString::number(slot);
      view.key_label_points = language == 2 ? 10 : 15;
    }
  } else if (id != 0 && arrival_lookup) {
    if (const std::optional<TArrival_Card> entry = arrival_lookup(id)) {
      arrival_card = valid = true;
      surname = entry->name;
      if (entry->slot) {
        view.key_label = Text_Of_Language(Key_Texts, language) + QLatin1Char(' ') + QString::number(entry->slot);
        view.key_label_points = language == 2 ? 12 : 15;
      }
      view.name = entry->arrival != 0
                      ? Text_Of_Language(Arrival_Texts, language) + QStringLiteral(": ") +
                            To_QDate(entry->arrival).toString(QStringLiteral("dd/MM/yyyy"))
                      : QStringLiteral("* ") + Text_Of_Language(Arriving_List_Texts, language) + QStringLiteral(" *");
      // room can now be set although no live room holds the key. arrival_card tells the label code
      // below to show that room alone and not its family.
      if (entry->room_aa > 0) room = Rooms_List.Find_By_AA(entry->room_aa, XPORT_ROOM);
    }
  }
  if (!special) view.surname = surname;
  if (room) {
    const bool rented_family = (room->FAMILY_PARENT && room->FAMILY_PARENT->IS_RENTED) ||
                               (room->IS_RENTED && Is_Family_Parent(room));
    if (!valid) {
      view.room_label = QStringLiteral("???");
    } else if (!arrival_card && !view.emergency && rented_family) {
      const bool parent = !room->FAMILY_PARENT;
      view.typed = Get_Room_Number_Str(parent ? room : room->FAMILY_PARENT);
      view.room_label = parent ? view.typed + QStringLiteral("+ ...") : view.typed;
    } else {
      view.typed = Get_Room_Number_Str(room);
      view.room_label = view.typed;
      if (room->TWIN) view.room_label += QLatin1Char('+') + Get_Room_Number_Str(room->TWIN);
      if (arrival_card) view.staff_kind_image = 4;
    }
  } else if (!valid) {
    view.room_label = QStringLiteral("???");
  }
  if (valid) {
    // The upper half of D18 is the number of persons, shown as one hex digit: 0x20 gives "2" and
    // 0xC0 gives "C" for twelve.
    view.bottom_lines << Text_Of_Language(Customers_Texts, language) + QStringLiteral(": ") +
                             QString::number(D(card, 18) >> 4, 16).toUpper();
    if (!special) view.person_image = 1;
  } else {
    view.bottom_lines << QStringLiteral("*** ") + Text_Of_Language(Invalid_Texts, language) + QStringLiteral(" ***");
  }
  view.valid = valid;
}

}  // namespace

TKey_Card_View Fill_Card(const TPacketo& card, int language, const TArrival_Lookup& arrival_lookup) {
  TKey_Card_View view;
  view.key_id_text = QString::number(card.Get_Magic_Number());
  // The programming card returns with valid still false, so it gets neither facilities nor an
  // invalid text.
  if (Is_Programming_Card(card)) {
    view.surname = view.name = QStringLiteral("MASTER");
    view.person_image = 4;
    return view;
  }
  const uint8_t extra = D(card, 16) & 0x0F;
  if (extra == 0x0D || extra == 0x0E || extra == 0x0F)
    Fill_Staff_Card(card, language, extra, view);
  else
    Fill_Room_Card(card, language, arrival_lookup, view);
  if (view.valid) Show_Facilities(card, language, view);
  return view;
}

TArrival_Lookup Data_Module_Arrival_Lookup() {
  return [](uint32_t key_id) -> std::optional<TArrival_Card> {
    // The connection is tested at each look-up, not when the function is made, so a look-up
    // created before the database is connected starts to answer once it is.
    if (!dm1 || !DB_INIT) return std::nullopt;
    const std::optional<Tdm1::TArrival_Key_Entry> entry = dm1->Find_Arrival_Key_Entry(key_id);
    if (!entry) return std::nullopt;
    return TArrival_Card{entry->name, entry->slot, entry->arrival, entry->room_aa};
  };
}

TKey_Card_View Station_Key_Card_Fill(const TPacketo& card, int language) {
  TKey_Card_View view = Fill_Card(card, language, Data_Module_Arrival_Lookup());
  view.key_id_shown = Main_Window_Flags().Debug_Panel_Shown();
  return view;
}

}  // namespace zento::keycards

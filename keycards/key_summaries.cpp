/*
 * Builds the marked-up summary of a key card, once for a key that was written and once for a key
 * that was read. Both entry points extract the card's facts, leave early for the master key, add
 * debug rows if wanted, append a staff or other-key part and end with the facilities. The parts
 * append to the same markup string, so the order of the calls is the order on the screen. A
 * written key is described from the context of its job, while a read key has to be matched against
 * the rooms and the arrival list, which also decides whether it is valid.
 */
#include "keycards/key_summaries.h"

#include "core/frames/packeto.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/keys/key_kind_names.h"
#include "core/language.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/routines/text_routines.h"
#include "core/settings.h"
#include "keycards/key_card_facts.h"
#include "keycards/key_kinds.h"

namespace zento::keycards {

namespace {

const TLang_Triple Summary_Network_Title{"NET ACCESS KEY", "Κλειδί πρόσβασης δικτύου", "NETKEY"};
const TLang_Triple Summary_Maintainer_Title{"MAINTAINER", "ΣΥΝΤΗΡΗΤΗΣ", "TECHNIKER"};
const TLang_Triple Summary_Cleaner_Title{"CLEANER", "ΚΑΜΑΡΙΕΡΑ", "ZIMMERMAEDCHEN"};
const TLang_Triple Summary_Customer{"CUSTOMER", "ΠΕΛΑΤΗΣ", "GAST"};
const TLang_Triple Summary_Key{"KEY", "KΛEIΔI", "SCHLUESSEL"};
const TLang_Triple Summary_Emergency{"Emergency KEY", "KΛEIΔI Ασφαλείας", "Sicherheits-Schluessel"};
const TLang_Triple Summary_Invalid{"INVALID KEY", "ΜΗ ΕΓΚΥΡΟ ΚΛΕΙΔΙ", "NICHT GUELTIGER SCHLUESSEL"};
const TLang_Triple Summary_Access_Key{"Access Key", "Κλειδί πρόσβασης", "Zugangschluessel"};
const TLang_Triple Summary_Shop_Employee{"Shop employee", "Υπάλληλος shop", "Mitarbeiter Shop"};
const TLang_Triple Summary_Room_Number{"Room number", "Αριθμός δωματίου", "Zimmer Nummer"};
const TLang_Triple Summary_Persons{"Customers of room", "Πλήθος ατόμων δωματίου", "Anzahl Personen"};
const TLang_Triple Summary_Facilities{"Facilities/Access", "Παροχές/Πρόσβαση", "Bestimmungen/Zugang"};
const TLang_Triple Summary_Automation{"automation access", "πρόσβαση αυτοματισμού", "Automatisierung Zugang"};

constexpr int Summary_Picture_Customer = 1, Summary_Picture_Maintainer = 3, Summary_Picture_Master = 4, Summary_Picture_Special = 21,
              Summary_Picture_Network = 28;

QString Summary_Blue() { return Font_Color_Tag(QStringLiteral("clBlue")); }
QString Summary_Black() { return Font_Color_Tag(QStringLiteral("clBlack")); }
QString Summary_Red() { return Font_Color_Tag(QStringLiteral("clRed")); }
QString Summary_Green() { return Font_Color_Tag(QStringLiteral("clGreen")); }
QString Summary_Gray() { return Font_Color_Tag(QStringLiteral("clGray")); }

QString Summary_Word(const TLang_Triple& texts, int language) { return Text_Of_Language(texts, language); }

// Switches back to black at the end so that the text appended after the mark does not stay red.
QString Summary_Invalid_Mark(int language) {
  return Summary_Red() + QStringLiteral("<b>        **** ") + Summary_Word(Summary_Invalid, language) + QStringLiteral(" ****</b>") +
         Summary_Black();
}

QString Summary_Key_Slot_Line(const QString& colour, const QString& text) {
  return QStringLiteral("<br><b>") + colour + text + QStringLiteral("</b>");
}

QString Summary_Numbered_Key(int language, int slot) { return Summary_Word(Summary_Key, language) + QLatin1Char(' ') + QString::number(slot); }

// The staff part of both summaries: the title, the member's line and the pictures.
void Staff_Summary(const TKey_Card_Facts& facts, int language, bool read_summary, TKey_Summary& summary) {
  // The cleaner title is the fallback: it serves every class other than network and maintainer, as
  // the default picture at the end of the function does.
  const TLang_Triple& title = facts.key_class == Key_Class_Network      ? Summary_Network_Title
                              : facts.key_class == Key_Class_Maintainer ? Summary_Maintainer_Title
                                                                        : Summary_Cleaner_Title;
  summary.markup += QStringLiteral("<br>") + Summary_Red() + QStringLiteral("<b>") + Summary_Word(title, language) +
                    QStringLiteral("</b>") + Summary_Black() + QStringLiteral("<br>");
  int index = -1;
  // Find_Staff_Idx needs index as an output, but the value is not used here; only the record
  // matters.
  TStaffRec* staff = read_summary ? Find_Staff_Idx(facts.staff_number, index) : Find_Staff(facts.staff_number);
  const QString staff_line =
      staff ? Summary_Red() + QStringLiteral("[") + QStringLiteral("%1").arg(staff->AA, 4, 10, QLatin1Char('0')) +
                  QStringLiteral("] ") + staff->SURNAME + QLatin1Char(' ') + staff->NAME + Summary_Black() + QStringLiteral("<br>")
            : QString();
  // Only a read key can be marked invalid. A network key that does not fit its staff record shows
  // the mark in place of the member's line, while a cleaner or maintainer key from another hotel
  // shows the line and then the mark.
  bool invalid = false;
  if (facts.key_class == Key_Class_Network) {
    if (read_summary && staff && !Network_Key_Valid(facts, staff))
      invalid = true;
    else
      summary.markup += staff_line;
  } else {
    summary.markup += staff_line;
    invalid = read_summary && !facts.our_hotel;
  }
  if (invalid) summary.markup += QStringLiteral("<br>") + Summary_Invalid_Mark(language) + QStringLiteral("<br>");
  summary.valid = !invalid;
  switch (facts.key_class) {
    case Key_Class_Network:
      if (read_summary) {
        summary.person_image = Summary_Picture_Network;
        // On reading, the network picture stays in the main place and the member's kind gets the
        // second picture. A written network key shows the kind as its main picture instead, and
        // without a staff record no picture is set here.
        summary.staff_kind_image = Staff_Kind_Picture(staff);
      } else if (staff) {
        summary.person_image = staff->KIND == Staff_Kind_Cleaner      ? Cleaner_Picture(staff)
                               : staff->KIND == Staff_Kind_Maintainer ? Summary_Picture_Maintainer
                                                                      : Summary_Picture_Network;
      }
      break;
    case Key_Class_Maintainer: summary.person_image = Summary_Picture_Maintainer; break;
    default: summary.person_image = Cleaner_Picture(staff); break;
  }
}

// The caller passes the line break because the two summaries differ: the written one uses "<br>",
// the read one a carriage return.
QString Summary_Special_Title(const QString& name, const QString& line_break) {
  return line_break + QStringLiteral("<b>**************</b>") + line_break + QStringLiteral("<b>") + name +
         QStringLiteral("</b>") + line_break + QStringLiteral("<b>**************</b>");
}

// The room's number text with its twin or its family, as the written summary gives it.
QString Written_Room_Text(const TRoom* room) {
  // The twin is tested first, so a room that has one never lists its family. Room 101 with twin
  // 102 gives "101+102"; a member or the parent of a rented family gets the family's members in
  // brackets after its own number.
  QString text = Get_Room_Number_Str(room);
  if (room->TWIN)
    text += QLatin1Char('+') + Get_Room_Number_Str(room->TWIN);
  else if (room->FAMILY_PARENT && room->FAMILY_PARENT->IS_RENTED)
    text += QStringLiteral(" (") + Family_Members_Text(room->FAMILY_PARENT) + QLatin1Char(')');
  else if (Is_Rented_Family_Parent(room))
    text += QStringLiteral(" (") + Family_Members_Text(room) + QLatin1Char(')');
  return text;
}

// In Plain mode the key's slot is found by searching the room, while in the other modes the
// context already names it. summary.valid is not set on this path, so it keeps its initial value.
void Written_Other_Summary(const TPacketo& card, const TKey_Card_Facts& facts, const TWritten_Key_Context& context,
                           int language, TKey_Summary& summary) {
  const TRoom* room = context.room;
  // The owner is named only for a plain write to a rented room; in the other cases the customer
  // line ends after its heading.
  const QString owner = context.mode == TWrite_Mode::Plain && room && room->IS_RENTED
                            ? QStringLiteral("<b>:</b> ") + Summary_Blue() + room->CUSTOMER_NAME + Summary_Black()
                            : QString();
  // A special key needs no slot, room or persons lines, so it returns here. The caller still
  // appends the facilities.
  if (facts.Special()) {
    const int kind = facts.automation_access ? Kind_Automation : Kind_Shop;
    summary.markup += Summary_Special_Title(Key_Kind_Name(kind, language), QStringLiteral("<br>"));
    summary.person_image = Summary_Picture_Special;
    return;
  }
  const QString key_room = Key_Room_Number_Text(card);
  const QString room_line_start = QStringLiteral("<br>") + Summary_Word(Summary_Room_Number, language) + QStringLiteral(": <b>");
  // The number of persons is one hex digit, so twelve persons appear as a single letter.
  const QString persons_line = QStringLiteral("<br>") + Summary_Word(Summary_Persons, language) + QStringLiteral(": <b>") +
                               Nibble_To_Hex_Char(facts.persons, false) + QStringLiteral("</b>");
  if (context.mode != TWrite_Mode::Plain) {
    // The slot comes from the context here, so the reserved slot is named as the emergency key
    // without asking whether a guest holds it.
    summary.markup += Summary_Key_Slot_Line(Summary_Blue(), context.slot == Reserved_Key_Slot ? Summary_Word(Summary_Emergency, language)
                                                                              : Summary_Numbered_Key(language, context.slot));
    if (!key_room.isEmpty()) summary.markup += room_line_start + key_room + QStringLiteral("</b>");
    summary.markup += persons_line + QStringLiteral("<br>");
  } else {
    if (room) {
      for (int n = 1; n <= Key_Slot_Count; ++n) {
        // The stored key is cast to unsigned to compare it with the card's id. The first matching
        // slot is used, and if none matches the summary simply has no key line.
        if (static_cast<uint32_t>(room->Slot(n).KEY) != facts.key_id) continue;
        // The reserved slot is an emergency key only as long as no guest of the room holds this
        // id; if one does, it is shown as a numbered key.
        const bool emergency = n == Reserved_Key_Slot && !Room_Guests_Have_Key(room, static_cast<int32_t>(facts.key_id));
        summary.markup += Summary_Key_Slot_Line(Summary_Blue(), emergency ? Summary_Word(Summary_Emergency, language) : Summary_Numbered_Key(language, n));
        break;
      }
    }
    summary.markup += QStringLiteral("<br><b>") + Summary_Word(Summary_Customer, language) + QStringLiteral("</b>") + owner;
    // A room number carried by the card itself goes before the room of the context. With neither,
    // the line is left out.
    if (!key_room.isEmpty())
      summary.markup += room_line_start + key_room + QStringLiteral("</b>");
    else if (room)
      summary.markup += room_line_start + Written_Room_Text(room) + QStringLiteral("</b>");
    // Here a count of zero is left out, whereas the other modes print it as well.
    if (facts.persons != 0) summary.markup += persons_line;
    summary.markup += QStringLiteral("<br>");
  }
  summary.person_image = Summary_Picture_Customer;
  // clone_check alone only makes the marker visible. Its value is chosen in Clone mode: 2 for a
  // slot that is not valid, 1 for the reserved slot and 0 for any other.
  if (context.mode == TWrite_Mode::Clone || context.clone_check) {
    summary.clone_marker_shown = true;
    if (context.mode == TWrite_Mode::Clone) {
      summary.clone_marker = !Valid_Slot(context.slot) ? 2 : context.slot == Reserved_Key_Slot ? 1 : 0;
    }
  }
}

// Starts by assuming the key is invalid: mark holds the warning and is cleared only when a room of
// our hotel has the key in a slot or the arrival list knows it. An empty mark is what makes the
// summary valid at the end, so a new way to accept a key has to clear it too.
void Read_Other_Summary(const TKey_Card_Facts& facts, int language,
                        const TArrival_Lookup& arrival_lookup, TKey_Summary& summary) {
  const auto key = static_cast<int32_t>(facts.key_id);
  TRoom* room = Key_Owner_Room(facts.key_id);
  QString mark = QStringLiteral("<br><br>") + Summary_Invalid_Mark(language);
  QString owner;
  if (room) {
    // Finding the room is not enough: the hotel must match and the key must be in one of the
    // room's slots.
    if (facts.our_hotel && Key_Slot_Of_Room(room, facts.key_id) != 0) mark.clear();
    if (room->IS_RENTED) {
      owner = QStringLiteral("<b>:</b> ") + Summary_Blue() + room->CUSTOMER_NAME + Summary_Black();
      // When the PMS supplies guests with their own keys, the guest holding this key replaces the
      // room's customer as owner.
      if (Settings.PROT_SYNC && Settings.FIAS_CKEYS && Room_Has_PMS_Guests(room, 1))
        if (const TPMS_Guest* guest = Room_Guest_Of_Key(room, key))
          owner = QStringLiteral("<b>:</b> ") + Summary_Blue() + guest->NAME + Summary_Black();
    }
  }
  // Returning here skips the invalid mark, summary.valid and the key id text, so for a special key
  // these keep their initial values.
  if (facts.Special()) {
    summary.markup +=
        Summary_Special_Title(Summary_Word(facts.automation_access ? Summary_Access_Key : Summary_Shop_Employee, language),
                      QStringLiteral("\r"));
    summary.person_image = Summary_Picture_Special;
    return;
  }
  bool emergency = false, from_arrival = false;
  if (room) {
    bool from_package = false;
    // The slot is asked for again, this time with from_package, which turns the key line gray
    // instead of blue. The line also appears for a card of another hotel, with the invalid mark
    // further down.
    const int slot = Key_Slot_Of_Room(room, facts.key_id, &from_package);
    if (slot != 0) {
      emergency = slot == Reserved_Key_Slot && !Room_Guests_Have_Key(room, key);
      summary.markup += Summary_Key_Slot_Line(from_package ? Summary_Gray() : Summary_Blue(),
                                      emergency ? Summary_Word(Summary_Emergency, language) : Summary_Numbered_Key(language, slot));
    }
  } else if (arrival_lookup && facts.key_id != 0) {
    if (const std::optional<TArrival_Card> entry = arrival_lookup(facts.key_id)) {
      from_arrival = true;
      owner = QStringLiteral("(in Arrival List)\r") + entry->name;
      if (Valid_Slot(entry->slot)) summary.markup += Summary_Key_Slot_Line(Summary_Blue(), Summary_Numbered_Key(language, entry->slot));
      mark.clear();
      // room now serves only for the room number line. The key line was already added from the
      // entry, and from_arrival keeps the family form away.
      if (entry->room_aa > 0) room = Get_Room_By_AA(entry->room_aa);
    }
  }
  summary.markup += QStringLiteral("\r<b>") + Summary_Word(Summary_Customer, language) + QStringLiteral("</b> ") + owner +
                    QStringLiteral("\r");
  const QString room_word = QStringLiteral("\r") + Summary_Word(Summary_Room_Number, language) + QStringLiteral(": ");
  if (room) {
    // parent is the room that stands for the whole rented family: the room's own rented parent,
    // the room itself if it is that parent, or null when no family is involved.
    const TRoom* parent = room->FAMILY_PARENT && room->FAMILY_PARENT->IS_RENTED ? room->FAMILY_PARENT
                          : Is_Rented_Family_Parent(room)         ? room
                                                                              : nullptr;
    // Arrival-list and emergency keys name just their own room, with its twin if any; other keys
    // of a rented family name the parent and its members.
    if (!from_arrival && !emergency && parent) {
      summary.markup += room_word + Get_Room_Number_Str(parent) + QStringLiteral(" (") + Family_Members_Text(parent) +
                        QStringLiteral(")\r");
    } else {
      summary.markup += room_word + Get_Room_Number_Str(room);
      if (room->TWIN) summary.markup += QLatin1Char('+') + Get_Room_Number_Str(room->TWIN);
      summary.markup += QStringLiteral("\r");
    }
  } else {
    summary.markup += room_word;
    if (!mark.isEmpty()) summary.markup += QStringLiteral("???\r");
  }
  summary.valid = mark.isEmpty();
  // The warning takes the place of the persons line, so a count is not shown for a key that was
  // not recognised.
  if (!summary.valid)
    summary.markup += mark + QStringLiteral("\r");
  else
    summary.markup += QStringLiteral("\r") + Summary_Word(Summary_Persons, language) + QStringLiteral(": ") +
                      Nibble_To_Hex_Char(facts.persons, false) + QStringLiteral("\r");
  summary.person_image = Summary_Picture_Customer;
  summary.key_id_text = QString::number(facts.key_id);
}

// The facilities heading, the pictures and the access line of both summaries.
void Facilities_Section(const TPacketo& card, int language, bool read_summary, TKey_Summary& summary) {
  // Runs for staff, special and guest keys alike, including those marked invalid, so the rights on
  // the card are listed whatever the verdict above.
  summary.markup += QStringLiteral("<br><b><u>") + Summary_Green() + Summary_Word(Summary_Facilities, language) + Summary_Black() +
                    QStringLiteral("</u></b><br>");
  summary.facility_icons = Key_Facility_Icons(card);
  const TKey_Access_Names names = Key_Access_Names(card, Summary_Word(Summary_Automation, language));
  summary.access_line = read_summary ? Read_Access_Line(names.first, names.second)
                                     : Written_Access_Line(names.first, names.second);
}

// The master key is only named: its bytes are the installation's secret.
TKey_Summary Summary_Master_Summary() {
  TKey_Summary summary;
  summary.markup = QStringLiteral("<br>") + Summary_Blue() + QStringLiteral("<b>MASTER</b>") + Summary_Black() + QStringLiteral("<br>");
  summary.person_image = Summary_Picture_Master;
  return summary;
}

}  // namespace

TKey_Summary Written_Key_Summary(const TPacketo& card, const TWritten_Key_Context& context, int language,
                                 bool debug_mode) {
  TKey_Summary summary;
  const TKey_Card_Facts facts = Key_Card_Facts_Of(card);
  // This return has to stay ahead of the debug rows, so that the master key's bytes are not handed
  // to them.
  if (facts.master) return Summary_Master_Summary();
  if (debug_mode) summary.markup += Key_Debug_Rows(card, false);
  if (facts.Staff_Key())
    Staff_Summary(facts, language, false, summary);
  else
    Written_Other_Summary(card, facts, context, language, summary);
  Facilities_Section(card, language, false, summary);
  return summary;
}

TKey_Summary Read_Key_Summary(const TPacketo& card, int language, bool debug_mode,
                              const TArrival_Lookup& arrival_lookup) {
  TKey_Summary summary;
  const TKey_Card_Facts facts = Key_Card_Facts_Of(card);
  // As for a written key, the master key leaves before the debug rows; it also skips the look-ups
  // in the staff, rooms and arrival list.
  if (facts.master) return Summary_Master_Summary();
  if (debug_mode) summary.markup += Key_Debug_Rows(card, true);
  if (facts.Staff_Key())
    Staff_Summary(facts, language, true, summary);
  else
    Read_Other_Summary(facts, language, arrival_lookup, summary);
  // Comes last because it appends its heading to the markup that the staff or other-key part has
  // just completed.
  Facilities_Section(card, language, true, summary);
  return summary;
}

}  // namespace zento::keycards

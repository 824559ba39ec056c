/*
 * Turns the raw bytes of a key card into text, pictures and markup for three displays: a popup
 * view, a summary of a card just read and a summary of a card just written. Each display first
 * decodes the card with Ws_Card_Facts and then tests in a fixed order: master, staff class, access
 * or shop key, and last a customer's key. The popup and the read summary find the owner in shared
 * lists and hold the list's lock while they use the record. Where both are needed, Rooms_List is
 * locked before Groups_List, and new code must keep that order to avoid a deadlock.
 */
#include "workstation/ws_key_display.h"

#include <QDate>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <utility>

#include "core/language.h"
#include "keycards/key_kinds.h"
#include "platform/date_time.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {

namespace {

using Display_Lock = std::lock_guard<std::recursive_mutex>;

// One word in three languages. The name is the lookup key and equals the English text, so renaming
// an entry means changing each Display_Word call that asks for it; a name without an entry is
// shown untranslated.
struct TDisplay_Text {
  const char* name;
  TLang_Triple texts;
};

// The key windows' words (English, Greek, German).
const TDisplay_Text Display_Texts[] = {
    {"INVALID KEY", {"INVALID KEY", "ΜΗ ΕΓΚΥΡΟ ΚΛΕΙΔΙ", "NICHT GUELTIGER SCHLUESSEL"}},
    {"Access Key", {"Access Key", "Κλειδί πρόσβασης", "Zugangschluessel"}},
    {"Automation Access Key", {"Automation Access Key", "Κλειδί πρόσβασης αυτοματισμού", "Zugangschluessel Automatismus"}},
    {"Shop employee", {"Shop employee", "Υπάλληλος shop", "Mitarbeiter Shop"}},
    {"Emergency KEY", {"Emergency KEY", "KΛEIΔI Ασφαλείας", "Sicherheits-Schluessel"}},
    {"KEY", {"KEY", "KΛEIΔI", "SCHLUESSEL"}},
    {"Arrival", {"Arrival", "Άφιξη", "Anreise"}},
    {"Arriving List", {"Arriving List", "Arriving List", "Anreiseliste"}},
    {"Customers of room", {"Customers of room", "Πλήθος ατόμων δωματίου", "Anzahl Personen"}},
    {"automation access", {"automation access", "πρόσβαση αυτοματισμού", "Zugang Automatismus"}},
    {"NET ACCESS KEY", {"NET ACCESS KEY", "Κλειδί πρόσβασης δικτύου", "NETKEY"}},
    {"MAINTAINER", {"MAINTAINER", "ΣΥΝΤΗΡΗΤΗΣ", "TECHNIKER"}},
    {"CLEANER", {"CLEANER", "ΚΑΜΑΡΙΕΡΑ", "ZIMMERMAEDCHEN"}},
    {"CUSTOMER", {"CUSTOMER", "ΠΕΛΑΤΗΣ", "GAST"}},
    {"Room number", {"Room number", "Αριθμός δωματίου", "Zimmer Nummer"}},
    {"Facilities/Access", {"Facilities/Access", "Παροχές/Πρόσβαση", "Bestimmungen/Zugang"}},
    {"Access", {"Access", "Πρόσβαση", "Zugang"}},
};

QString Display_Word(const char* name, int language) { return Ws_Key_Text(name, language); }

const QString Display_Red = QStringLiteral("<font color=\"clRed\">");
const QString Display_Blue = QStringLiteral("<font color=\"clBlue\">");
const QString Display_Black = QStringLiteral("<font color=\"clBlack\">");

// Main-image-list pictures of the key owners.
constexpr int Display_Picture_Customer = 1, Display_Picture_Cleaner = 2, Display_Picture_Maintainer = 3, Display_Picture_Master = 4,
              Display_Picture_Special = 21, Display_Picture_Network = 28;
constexpr int Display_Kind_Maid = 1, Display_Kind_Worker = 2;

// Pads to four digits with leading zeros: 7 gives "0007", and a number of five digits is not cut.
QString Display_Staff_Id(int32_t aa) { return QStringLiteral("%1").arg(aa, 4, 10, QLatin1Char('0')); }

// A network key is this member's when it is of this hotel and carries the member's KEY1.
bool Display_Network_Key_Valid(const TWs_Card_Facts& facts, const TStaff_Rec* staff) {
  // The signed KEY1 is compared by its bits, so a stored -1 equals the magic 0xFFFFFFFF. An
  // unknown staff member (null) makes the key invalid here, before the record is read.
  return staff && facts.our_hotel && facts.magic == static_cast<uint32_t>(staff->KEY1);
}

// The staff member of a staff key: maids are looked up in the staff list itself, the
// others by AA (one list either way).
const TStaff_Rec* Display_Staff_Of_Key(const TWs_Card_Facts& facts) { return Get_Staff_By_AA(facts.staff_number); }

// The slot whose slot key id is the magic number, 0 none.
int Display_Slot_Of_Key(const TRoom* room, uint32_t magic) {
  // A magic of 0 is refused before the slots are searched, so it cannot be taken for a match.
  // Callers read the result 0 as "no slot" and count real slots from 1.
  if (!room || magic == 0) return 0;
  return Room_Key_Slot_Of(room, static_cast<int32_t>(magic));
}

// The room line's number: the room's number text, + "+" and the twin's.
QString Display_Room_And_Twin(const TRoom* room) {
  QString text = Room_Number_Text(room);
  // Room 101 with twin 102 reads "101+102". Only one twin is followed, so the twin's own Twin is
  // not looked at.
  if (room && room->Twin) text += QLatin1Char('+') + Room_Number_Text(room->Twin);
  return text;
}

QString Display_Facilities_Heading(int language) {
  // The colour constants only open a font tag, so text returns to black by adding Display_Black
  // and not by a closing tag.
  return QStringLiteral("\r<b><u><font color=\"clGreen\">") + Display_Word("Facilities/Access", language) + Display_Black +
         QStringLiteral("</u></b>\r");
}

// The access line breaks before the comma in the written summary, after it in the read one.
void Display_Add_Facilities(const TPacketo& card, int language, bool read, keycards::TKey_Summary& summary) {
  // The markup is appended to, so this has to run after the caller has built the rest of its text.
  // The icons and the access line go into fields of their own.
  summary.markup += Display_Facilities_Heading(language);
  summary.facility_icons = Ws_Facility_Icons(card);
  const keycards::TKey_Access_Names names = Ws_Access_Names(card, language);
  summary.access_line = read ? keycards::Read_Access_Line(names.first, names.second)
                             : keycards::Written_Access_Line(names.first, names.second);
}

QString Display_Invalid_Line(int language) {
  // Starts and ends with a line break. Ws_Read_Key_Display relies on the last character being that
  // break, because it cuts one character off.
  return QStringLiteral("\r") + Display_Red + QStringLiteral("<b>        **** ") + Display_Word("INVALID KEY", language) +
         QStringLiteral(" ****</b>") + Display_Black + QStringLiteral("\r");
}

}  // namespace

QString Ws_Key_Text(const char* name, int language) {
  // The match is exact and case-sensitive, so "KEY" and "Emergency KEY" are separate entries. The
  // table is short enough for a linear search.
  for (const TDisplay_Text& t : Display_Texts)
    if (std::strcmp(t.name, name) == 0) return Text_Of_Language(t.texts, language);
  // An unknown name comes back as it is, in whatever language was asked for, so a caller gets some
  // text and not an empty one.
  return QString::fromUtf8(name);
}

// Key bytes are counted from 1: n = 1 reads Pos_D1 itself and n = 20 reads Pos_D1 + 19. The range
// is not checked here, so the caller must stay within 1..20.
uint8_t Ws_Key_Byte(const TPacketo& card, int n) { return card.Get_Byte(Pos_D1 + n - 1); }

TWs_Card_Facts Ws_Card_Facts(const TPacketo& card) {
  TWs_Card_Facts f;
  const auto d = [&card](int n) { return Ws_Key_Byte(card, n); };
  // An all-zero template (no master bytes on this session) never names a card master.
  const bool template_made = std::any_of(Hotel_Key_Template.begin(), Hotel_Key_Template.end(),
                                         [](uint8_t b) { return b != 0; });
  bool same = template_made;
  // Compares D1..D20 with template bytes 0..19 and stops at the first difference. One differing
  // byte is enough to make the card an ordinary key.
  for (int i = 0; i < 20 && same; ++i) same = d(i + 1) == Hotel_Key_Template[static_cast<std::size_t>(i)];
  f.master = same;
  f.our_hotel = d(2) == Server_Options.HOTEL[0] && d(3) == Server_Options.HOTEL[1] && d(4) == Server_Options.HOTEL[2];
  // The four bytes are not adjacent on the card, and D6 is the highest: D6 = 01, D10 = 02, D11 =
  // 03, D12 = 04 in hex give 0x01020304, shown in decimal as 16909060. The casts to 32 bits come
  // before the shifts, so a high D6 does not shift into a sign bit.
  f.magic = uint32_t(d(6)) << 24 | uint32_t(d(10)) << 16 | uint32_t(d(11)) << 8 | uint32_t(d(12));
  // D16 carries two values: 0xBE gives key class 0x0E here and letter 0x0B on the next line.
  f.key_class = d(16) & 0x0F;
  f.letter = d(16) >> 4;
  f.d7 = d(7);
  f.d8 = d(8);
  const uint8_t d14 = d(14) & 0x0F, d15 = d(15);
  // Each nibble is one decimal digit: D14 = 0x01 and D15 = 0x23 give 100 + 20 + 3 = 123. The high
  // nibble of D14 is masked off first and does not count.
  f.staff_number = d14 * 100 + (d15 >> 4) * 10 + (d15 & 0x0F);
  // One nibble, so the count is 0..15. The displays print it as one hex digit, and 12 persons
  // appear as "c".
  f.persons = d(18) >> 4;
  return f;
}

QString Ws_Key_Room_Text(const TPacketo& card) {
  const uint8_t d7 = Ws_Key_Byte(card, 7), d8 = Ws_Key_Byte(card, 8);
  if (d7 == 0 && d8 == 0) return {};
  return Byte_To_Hex(d7) + Byte_To_Hex(d8) + Nibble_To_Hex(Ws_Key_Byte(card, 16) >> 4);
}

QList<int> Ws_Facility_Icons(const TPacketo& card) { return keycards::Key_Facility_Icons(card); }

keycards::TKey_Access_Names Ws_Access_Names(const TPacketo& card, int language) {
  // Areas 1..4 are the names of device kinds 5..8, the shop kind 9's.
  return keycards::Key_Access_Names(card, Display_Word("automation access", language),
                                    {QString(), Kind_Names[5], Kind_Names[6], Kind_Names[7], Kind_Names[8], Kind_Names[9]});
}

// ===== the key card popup

keycards::TKey_Card_View Ws_Fill_Key_Card(const TPacketo& card, int language) {
  keycards::TKey_Card_View view;
  const TWs_Card_Facts f = Ws_Card_Facts(card);
  view.key_id_text = QString::number(f.magic);
  // Master is tested first because its template also has a D16 that could fall into one of the
  // classes below. It returns at once, so the popup of a master key gets no icons or access names.
  if (f.master) {
    view.surname = view.name = QStringLiteral("MASTER");
    view.person_image = Display_Picture_Master;
    return view;
  }
  const QString invalid_line = QStringLiteral("*** ") + Display_Word("INVALID KEY", language) + QStringLiteral(" ***");
  if (f.key_class == 0x0D || f.key_class == 0x0E || f.key_class == 0x0F) {
    // Held to the end of the block because the staff record is read through a pointer until then.
    Display_Lock lock(Staff_List.Lock);
    const TStaff_Rec* staff = Display_Staff_Of_Key(f);
    bool valid = false;
    if (f.key_class == 0x0D) {
      view.person_image = Display_Picture_Network;
      if (staff && staff->KIND == Display_Kind_Maid) view.staff_kind_image = 2;
      if (staff && staff->KIND == Display_Kind_Worker) view.staff_kind_image = 3;
      valid = Display_Network_Key_Valid(f, staff);
      if (staff && !valid) {
        view.bottom_lines << invalid_line;
        view.room_label = QStringLiteral("ID ???");
      }
    } else {
      view.person_image = f.key_class == 0x0E ? Display_Picture_Maintainer : Display_Picture_Cleaner;
      // Maintainer and cleaner keys have no KEY1 comparison: a known staff number and this hotel's
      // code are enough. An unknown number with the right hotel code is invalid, yet shows no
      // warning line.
      valid = staff != nullptr && f.our_hotel;
      if (!f.our_hotel) {
        view.bottom_lines << invalid_line;
        view.room_label = QStringLiteral("ID ???");
      }
    }
    // In both branches above valid implies that staff is not null, so the record can be read
    // without another test. Keep that when adding a condition.
    if (valid) {
      view.room_label = QStringLiteral("ID ") + Display_Staff_Id(staff->AA);
      view.typed = Display_Staff_Id(staff->AA);
      view.surname = staff->SURNAME;
      view.name = staff->NAME;
    }
    view.valid = valid;
  } else {
    Display_Lock lock(Rooms_List.Lock);
    std::vector<TRoom*> rooms;
    // The pointers are borrowed from the list and hold good only while its lock is kept.
    for (auto& r : Rooms_List.Items) rooms.push_back(r.get());
    TRoom* room = Find_Room_By_Key(rooms, 0, static_cast<int32_t>(f.magic));
    const int slot = Display_Slot_Of_Key(room, f.magic);
    // Starts from the strict rule: a room, this hotel's code and a slot are all needed. The
    // branches for access and shop keys and for arrivals below lift it.
    bool invalid = !(room && f.our_hotel && slot != 0);
    QString name_text;
    if (room && room->Is_Rented()) name_text = room->CUSTOMER_NAME;
    // With FIAS_CKEYS the sharer who owns this key replaces the customer's name, so this must come
    // after the line that sets the customer.
    if (room && Server_Options.FIAS_CKEYS && room->pSharing && !room->pSharing->empty())
      if (const TSharer* sharer = Find_Room_Sharer_By_Key(room, static_cast<int32_t>(f.magic))) name_text = sharer->NAME;
    bool special = false;
    if (f.Access_Key() || f.Shop_Key()) {
      view.surname = Display_Word(f.Access_Key() ? "Access Key" : "Shop employee", language);
      view.person_image = Display_Picture_Special;
      // Access and shop keys are told by D7 and D8 and belong to no room, so the room test above
      // does not apply to them. The special flag also skips the room label and the person count.
      invalid = false;
      special = true;
    } else {
      if (room) {
        // For slot 0 this wraps to a huge index. The test slot != 0 below must therefore stay in
        // front of the read of KEY[i].
        const auto i = static_cast<std::size_t>(slot - 1);
        // The reserved slot means an emergency key only while no sharer holds this key; a sharer's
        // key there falls through and is labelled as a numbered key.
        if (slot == Server_Options.Reserved_Slot && !Room_Has_Sharer_Key(room, static_cast<int32_t>(f.magic))) {
          // Only the German text has a hyphen: "Sicherheits-Schluessel" becomes "Sicherheits
          // Schluessel".
          view.key_label = Display_Word("Emergency KEY", language).replace(QLatin1Char('-'), QLatin1Char(' '));
          view.emergency = true;
          view.key_label_points = 11;
        } else if (slot != 0 && room->KEY[i] == static_cast<int32_t>(f.magic)) {
          view.key_label = Display_Word("KEY", language) + QLatin1Char(' ') + QString::number(slot);
          view.key_label_points = language == 2 ? 10 : 15;
        }
      } else {
        int cust_slot = 0;
        Display_Lock groups(Groups_List.Lock);
        // No room holds the key, so it may belong to a guest who has not arrived yet. A match
        // makes the key valid and supplies name, slot and arrival date; without one, invalid keeps
        // its value from above.
        if (const TArrival_Cust_Rec* cust = Find_Arrival_Cust_By_Key(static_cast<int32_t>(f.magic), &cust_slot)) {
          name_text = cust->ONOMA;
          view.key_label = Display_Word("KEY", language) + QLatin1Char(' ') + QString::number(cust_slot);
          view.key_label_points = language == 2 ? 12 : 15;
          view.name = cust->HMERA_IN != 0 ? Display_Word("Arrival", language) + QStringLiteral(": ") +
                                                To_QDate(cust->HMERA_IN).toString(QStringLiteral("dd/MM/yyyy"))
                                          : QStringLiteral("* ") + Display_Word("Arriving List", language) + QStringLiteral(" *");
          invalid = false;
          // Sets room for the label code below. An arrival without an assigned room leaves it
          // null, and the label then comes from the room bytes on the card.
          room = cust->ROOM_AA > 0 ? Get_Room_By_AA(cust->ROOM_AA) : nullptr;
        }
      }
      view.surname = name_text;
    }
    const bool valid = !invalid;
    if (!special) {
      if (room) {
        view.room_label = valid ? Display_Room_And_Twin(room) : QStringLiteral("???");
        // The label may name the twin as well, but typed takes the main room alone: "101+102" is
        // shown and "101" is typed.
        if (valid) view.typed = Room_Number_Text(room);
      } else if (!valid || Ws_Key_Room_Text(card).isEmpty()) {
        view.room_label = QStringLiteral("???");
      } else {
        view.room_label = Ws_Key_Room_Text(card);
        view.typed = view.room_label;
      }
      if (valid)
        view.bottom_lines << Display_Word("Customers of room", language) + QStringLiteral(": ") + QString::number(f.persons, 16);
      view.person_image = Display_Picture_Customer;
    }
    if (invalid) view.bottom_lines << invalid_line;
    view.valid = valid;
  }
  // Facilities are shown for a valid key only, while the two summaries add them for every card.
  if (view.valid) {
    view.facility_icons = Ws_Facility_Icons(card);
    view.access_names = Ws_Access_Names(card, language).All();
  }
  return view;
}

// ===== the read wizard's key display

keycards::TKey_Summary Ws_Read_Key_Display(const TPacketo& card, int language) {
  keycards::TKey_Summary s;
  const TWs_Card_Facts f = Ws_Card_Facts(card);
  if (f.master) {
    s.markup = QStringLiteral("\r") + Display_Blue + QStringLiteral("<b>MASTER</b>") + Display_Black + QStringLiteral("\r");
    s.person_image = Display_Picture_Master;
  } else if (f.key_class == 0x0D || f.key_class == 0x0E || f.key_class == 0x0F) {
    const char* title = f.key_class == 0x0D ? "NET ACCESS KEY" : f.key_class == 0x0E ? "MAINTAINER" : "CLEANER";
    s.markup = QStringLiteral("\r") + Display_Red + QStringLiteral("<b>") + Display_Word(title, language) + QStringLiteral("</b>") + Display_Black +
               QStringLiteral("\r");
    Display_Lock lock(Staff_List.Lock);
    const TStaff_Rec* staff = Display_Staff_Of_Key(f);
    // Looser than the popup: a maintainer's or cleaner's key needs only the hotel code, so an
    // unknown staff number is accepted and just leaves the name line out.
    const bool valid = f.key_class == 0x0D ? Display_Network_Key_Valid(f, staff) : f.our_hotel;
    if (staff && valid)
      s.markup += Display_Red + QStringLiteral("[") + Display_Staff_Id(staff->AA) + QStringLiteral("] ") + staff->SURNAME +
                  QLatin1Char(' ') + staff->NAME + Display_Black;
    if (f.key_class == 0x0D ? staff && !valid : !valid) {
      s.markup += Display_Invalid_Line(language);
      s.valid = false;
    }
    if (f.key_class == 0x0D) {
      s.person_image = Display_Picture_Network;
      if (staff && staff->KIND == Display_Kind_Maid) s.staff_kind_image = 2;
      if (staff && staff->KIND == Display_Kind_Worker) s.staff_kind_image = 3;
    } else {
      s.person_image = f.key_class == 0x0E ? Display_Picture_Maintainer : Display_Picture_Cleaner;
    }
  } else {
    Display_Lock lock(Rooms_List.Lock);
    std::vector<TRoom*> rooms;
    for (auto& r : Rooms_List.Items) rooms.push_back(r.get());
    const auto magic = static_cast<int32_t>(f.magic);
    const TRoom* room = Find_Room_By_Key(rooms, 0, magic);
    const int slot = Display_Slot_Of_Key(room, f.magic);
    QString warning = Display_Invalid_Line(language).prepend(QStringLiteral("\r"));
    // Drops the closing line break, since the person line that takes the warning adds its own. The
    // warning also serves as the validity flag: empty means valid.
    warning.chop(1);  // "\r\r<font ...>... ****</b><font color=clBlack>"
    if (room && f.our_hotel && slot != 0) warning.clear();
    QString customer;
    if (room && room->Is_Rented()) customer = QStringLiteral("<b>:</b> ") + room->CUSTOMER_NAME;
    if (room && Server_Options.FIAS_CKEYS && room->pSharing && !room->pSharing->empty())
      if (const TSharer* sharer = Find_Room_Sharer_By_Key(room, magic)) customer = QStringLiteral("<b>:</b> ") + sharer->NAME;
    const QString stars = QStringLiteral("\r<b>**************</b>");
    if (f.Access_Key() || f.Shop_Key()) {
      s.markup = stars + QStringLiteral("\r<b>") + Display_Word(f.Access_Key() ? "Access Key" : "Shop employee", language) +
                 QStringLiteral("</b>") + stars;
      s.person_image = Display_Picture_Special;
    } else {
      QString slot_line;
      if (room) {
        // Same rule as in the popup: a key in the reserved slot is an emergency key unless a
        // sharer holds it.
        if (slot == Server_Options.Reserved_Slot && !Room_Has_Sharer_Key(room, magic))
          slot_line = QStringLiteral("\r<b>") + Display_Blue + Display_Word("Emergency KEY", language) + QStringLiteral("</b>");
        else if (slot != 0)
          slot_line = QStringLiteral("\r<b>") + Display_Blue + Display_Word("KEY", language) + QLatin1Char(' ') + QString::number(slot) +
                      QStringLiteral("</b>");
      } else {
        int cust_slot = 0;
        Display_Lock groups(Groups_List.Lock);
        if (const TArrival_Cust_Rec* cust = Find_Arrival_Cust_By_Key(magic, &cust_slot)) {
          customer = QStringLiteral(" ") + Display_Blue + QStringLiteral("(") + Display_Word("Arriving List", language) +
                     QStringLiteral(")\r") + cust->ONOMA;
          slot_line = QStringLiteral("\r<b>") + Display_Blue + Display_Word("KEY", language) + QLatin1Char(' ') +
                      QString::number(cust_slot) + QStringLiteral("</b>");
          // Must run before s.valid is taken from the warning below, or an arriving guest's key
          // would be reported as invalid.
          warning.clear();
          room = cust->ROOM_AA > 0 ? Get_Room_By_AA(cust->ROOM_AA) : nullptr;
        }
      }
      s.markup = slot_line + Display_Black + QStringLiteral("\r<b>") + Display_Word("CUSTOMER", language) + QStringLiteral("</b>") +
                 customer + QStringLiteral("\r");
      // Unlike the popup, the number is shown even for an invalid key, with the warning beside the
      // person count.
      QString number = room ? Display_Room_And_Twin(room) : Ws_Key_Room_Text(card);
      if (number.isEmpty()) number = QStringLiteral("???");
      s.markup += Display_Word("Room number", language) + QStringLiteral(": ") + number + QStringLiteral("\r");
      s.markup += Display_Word("Customers of room", language) + QStringLiteral(": ") + QString::number(f.persons, 16) + warning +
                  QStringLiteral("\r");
      s.person_image = Display_Picture_Customer;
      s.valid = warning.isEmpty();
    }
    // Reached by customer, access and shop keys; for master and staff keys the id text is not set.
    s.key_id_text = QString::number(f.magic);
  }
  Display_Add_Facilities(card, language, true, s);
  return s;
}

// ===== the write wizard's summary of the key just written

keycards::TKey_Summary Ws_Written_Key_Summary(const TPacketo& card, const TWs_Written_Context& context, int language) {
  // No validity test is made here, so this summary has no warning line and leaves s.valid at its
  // default.
  keycards::TKey_Summary s;
  const TWs_Card_Facts f = Ws_Card_Facts(card);
  const auto slot_line = [language](int slot, bool emergency) {
    return QStringLiteral("\r<b>") +
           (emergency ? Display_Word("Emergency KEY", language) : Display_Word("KEY", language) + QLatin1Char(' ') + QString::number(slot)) +
           QStringLiteral("</b>");
  };
  // Leaves the bold tag open; whoever appends the number must close it.
  const QString room_line_start = QStringLiteral("\r") + Display_Word("Room number", language) + QStringLiteral(": <b>");
  if (f.master) {
    s.markup = QStringLiteral("\r") + Display_Blue + QStringLiteral("<b>MASTER</b>") + Display_Black + QStringLiteral("\r");
    s.person_image = Display_Picture_Master;
  } else if (f.key_class == 0x0D || f.key_class == 0x0E || f.key_class == 0x0F) {
    const char* title = f.key_class == 0x0D ? "NET ACCESS KEY" : f.key_class == 0x0E ? "MAINTAINER" : "CLEANER";
    s.markup = QStringLiteral("\r") + Display_Red + QStringLiteral("<b>") + Display_Word(title, language) + QStringLiteral("</b>") + Display_Black +
               QStringLiteral("\r");
    Display_Lock lock(Staff_List.Lock);
    const TStaff_Rec* staff = Display_Staff_Of_Key(f);
    if (staff)
      s.markup += Display_Red + QStringLiteral("[") + Display_Staff_Id(staff->AA) + QStringLiteral("] ") + staff->SURNAME +
                  QLatin1Char(' ') + staff->NAME + Display_Black;
    if (f.key_class == 0x0D)
      s.person_image = !staff ? Display_Picture_Network : staff->KIND == Display_Kind_Maid ? 2 : staff->KIND == Display_Kind_Worker ? 3 : Display_Picture_Network;
    else
      s.person_image = f.key_class == 0x0E ? Display_Picture_Maintainer : Display_Picture_Cleaner;
  } else if (f.Access_Key() || f.Shop_Key()) {
    const QString stars = QStringLiteral("\r<b>**************</b>");
    s.markup = stars + QStringLiteral("\r<b>") +
               Display_Word(f.Access_Key() ? "Automation Access Key" : "Shop employee", language) + QStringLiteral("</b>") + stars;
    s.person_image = Display_Picture_Special;
  } else {
    s.person_image = Display_Picture_Customer;
    const QString key_room = Ws_Key_Room_Text(card);
    // The selected room is not consulted in these modes: slot and emergency label come from the
    // context and the room number from the card. The person count is printed even when it is 0.
    if (context.arrival_mode || context.clone_mode) {
      s.markup = slot_line(context.slot, context.slot == Server_Options.Reserved_Slot);
      if (!key_room.isEmpty()) s.markup += room_line_start + key_room + QStringLiteral("</b>");
      s.markup += QStringLiteral("\r") + Display_Word("Customers of room", language) + QStringLiteral(": <b>") +
                  QString::number(f.persons, 16) + QStringLiteral("</b>\r");
    } else {
      // The room is the caller's and no list lock is taken in this branch, so the caller must keep
      // it alive and unchanged during the call. With a null room the slot is 0 and the slot line
      // is left out.
      const TRoom* room = context.room;
      const int slot = Display_Slot_Of_Key(room, f.magic);
      if (slot != 0)
        s.markup = slot_line(slot, slot == Server_Options.Reserved_Slot &&
                                       !Room_Has_Sharer_Key(room, static_cast<int32_t>(f.magic)));
      s.markup += QStringLiteral("\r<b>") + Display_Word("CUSTOMER", language) + QStringLiteral("</b>");
      if (room && room->Is_Rented())
        s.markup += QStringLiteral("<b>:</b> ") + Display_Blue + room->CUSTOMER_NAME + Display_Black;
      // The number on the card wins over the selected room's, which is used only when D7 and D8
      // are both 0.
      s.markup += room_line_start + (key_room.isEmpty() ? Room_Number_Text(room) : key_room) + QStringLiteral("</b>");
      if (f.persons != 0)
        s.markup += QStringLiteral("\r") + Display_Word("Customers of room", language) + QStringLiteral(": <b>") +
                    QString::number(f.persons, 16) + QStringLiteral("</b>");
      s.markup += QStringLiteral("\r");
    }
    // Sits inside the customer branch, so master, staff, access and shop keys do not show the copy
    // picture.
    if (context.copying) {
      s.clone_marker_shown = true;
      s.clone_marker = context.copy_marker;
    }
  }
  Display_Add_Facilities(card, language, false, s);
  return s;
}

}  // namespace zento::ws

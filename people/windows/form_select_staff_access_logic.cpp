/*
 * Turns plain room and member values into what the access window shows, and the window's entries
 * into what gets stored. It uses no widgets, locks or room objects: everything but the language
 * tables arrives as arguments. Staff_Access_Items prepares the rows on opening, and
 * Staff_Access_Save takes the checked ids and times on the way back.
 */
#include "people/windows/form_select_staff_access_logic.h"

#include <algorithm>

#include "core/events/language.h"
#include "people/staff_list_rules.h"

namespace zento {

namespace {

enum : int { Access_Entry_Save = 107, Access_Entry_Close = 108 };

struct TStaff_Access_Words {
  const char* Heading;
  const char* All;
  const char* Inverse;
  const char* Note;
  const char* From_After_To;
};

// Indexed by Effective_Language, so the rows must keep that function's numbering, and it must stay
// within 0 to 2.
const TStaff_Access_Words Staff_Access_Words[3] = {
    {"NET KEY Access", "All", "Inverse selection", "<b>COMMENT:</b>Time has no effect on automations",
     "\"from\" is later than \"to\": the key opens at no time of day"},
    {"Προσβάσεις δικτυακού κλειδιού", "Ολα", "Ανάστροφη επιλογή",
     "<b>ΣΗΜΕΙΩΣΗ</b>: στους αυτοματισμούς δεν ελέγχεται η ώρα",
     "\"from\" is later than \"to\": the key opens at no time of day"},
    {"Zugaenge von NETKEYS", "Alle", "Rueckwertige Auswahl",
     "<b>HINWEIS</b>: bei den Automatismen wird dei Uhrzeit nicht kontrolliert",
     "\"from\" is later than \"to\": the key opens at no time of day"},
};

}  // namespace

TStaff_Access_Texts Staff_Access_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  const TStaff_Access_Words& words = Staff_Access_Words[Effective_Language(language)];
  TStaff_Access_Texts texts;
  // The literals hold UTF-8, and the Greek ones need more than one byte per letter, so each is
  // decoded explicitly.
  texts.Heading = QString::fromUtf8(words.Heading);
  texts.All = QString::fromUtf8(words.All);
  texts.Inverse = QString::fromUtf8(words.Inverse);
  texts.Note = QString::fromUtf8(words.Note);
  texts.From = QStringLiteral("from");
  texts.To = QStringLiteral("to");
  texts.Valid_Till = QStringLiteral("valid till");
  texts.Save = table[Access_Entry_Save];
  texts.Close = table[Access_Entry_Close];
  texts.From_After_To = QString::fromUtf8(words.From_After_To);
  return texts;
}

QList<TStaff_Access_Item> Staff_Access_Items(const QList<TStaff_Access_Room>& rooms, const QList<int32_t>& net_rooms) {
  // Pointers into rooms, so sorting moves no strings; they hold because rooms outlives this call
  // and is not changed.
  QList<const TStaff_Access_Room*> offered;
  for (const TStaff_Access_Room& room : rooms)
    if (Net_Key_Offers_Kind(room.Xport_Type)) offered << &room;
  // Stable, so entries whose number texts compare equal keep the order of the room list.
  std::stable_sort(offered.begin(), offered.end(), [](const TStaff_Access_Room* a, const TStaff_Access_Room* b) {
    return Compare_Room_Order(a->Number_Text, b->Number_Text) < 0;
  });
  QList<TStaff_Access_Item> items;
  items.reserve(offered.size());
  // The braces fill TStaff_Access_Item by position. Its four flags share one type, so reordering
  // them in the struct would swap meanings without a compile error. An id in net_rooms that
  // matches no offered room gets no row.
  for (const TStaff_Access_Room* room : offered)
    items.append({room->AA, Room_Device_Item_Text(room->Xport_Type, room->Title, room->Customer_Name, room->Kind_Name),
                  room->Is_Virtual, room->Is_Twin, room->Pms_Controlled, net_rooms.contains(room->AA)});
  return items;
}

// Before filling, both numbers are ignored; afterwards 3 of 40 reads "3 / 40".
QString Staff_Access_Counter(int checked, int total, bool filled) {
  if (!filled) return QStringLiteral("0 / ???");
  return QStringLiteral("%1 / %2").arg(checked).arg(total);
}

TStaff_Access_Saved Staff_Access_Save(const QList<int32_t>& checked_rooms, int from_hour, int from_minute,
                                      int to_hour, int to_minute, TDateTime valid_date) {
  TStaff_Access_Saved saved;
  saved.Rooms = checked_rooms;
  Try_Encode_Time(from_hour, from_minute, 0, 0, saved.Apo);
  // The two ends are converted differently: the start is encoded as entered, the end goes through
  // Staff_Access_Until.
  saved.Mexri = Staff_Access_Until(to_hour, to_minute);
  saved.Valid_Till = Date_Of(valid_date);
  return saved;
}

}  // namespace zento

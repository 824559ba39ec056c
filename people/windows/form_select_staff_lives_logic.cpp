/*
 * Supplies the lodging room window with its texts, its current-room line and its rows, from plain
 * values and without touching the window itself. The texts come partly from the language table and
 * partly from words held here. The rows come from filtering the rooms with Lodging_Room_Offered,
 * sorting them by number text and copying the three values a row needs.
 */
#include "people/windows/form_select_staff_lives_logic.h"

#include <algorithm>

#include "core/events/language.h"

namespace zento {

namespace {

enum : int { Lives_Entry_Error = 4, Lives_Entry_Save = 107, Lives_Entry_Close = 108 };

}  // namespace

TStaff_Lives_Texts Staff_Lives_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  // Only Greek is told apart here, so every other language gets the English heading, "Clear" and
  // note; "Save", "Close" and the error title follow the language table.
  const bool greek = Effective_Language(language) == LANG_GREEK;
  TStaff_Lives_Texts texts;
  texts.Heading = greek ? QStringLiteral("Διαμονή") : QStringLiteral("Lives in");
  texts.Clear = greek ? QStringLiteral("Καθαρισμός") : QStringLiteral("Clear");
  texts.Note = greek ? QStringLiteral("Εμφανίζονται μόνο τα απλά δωμάτια (όχι οι σουίτες) που δεν ελέγχονται από PMS,\r"
                                      "είναι ξενοίκιαστα ή αν μένουν εκεί υπάλληλοι υπάρχει χώρος για ένα κλειδί ακόμα")
                     : QStringLiteral("Only simple rooms (not suites), not controlled by PMS,\r"
                                      "empty or if there remain employees, there is space for one more key");
  texts.Save = table[Lives_Entry_Save];
  texts.Close = table[Lives_Entry_Close];
  texts.Select_Room = QStringLiteral("Select a room");
  texts.No_Space = QStringLiteral("There is no space in room %s");
  texts.Error = table[Lives_Entry_Error];
  return texts;
}

QString Staff_Lives_Now_In(int which, int language, const QString& room_number_text) {
  static const char* const words[3][2] = {
      {"Lives In", "Opens also"}, {"Μένει στο", "και ανοίγει"}, {"Wohnt in", "Oeffnet auch"}};
  // The table has three rows, so Effective_Language must yield 0 to 2. Any which other than 2
  // takes the first word: which 1, English and room 101 read "Lives In: 101", the number in bold.
  const QString word = QString::fromUtf8(words[Effective_Language(language)][which == 2 ? 1 : 0]);
  return word + QStringLiteral(": <b>") + (room_number_text.isEmpty() ? QStringLiteral("-") : room_number_text) +
         QStringLiteral("</b>");
}

QList<TStaff_Lives_Item> Staff_Lives_Items(const QList<TStaff_Lives_Room>& rooms) {
  QList<const TStaff_Lives_Room*> offered;
  for (const TStaff_Lives_Room& room : rooms)
    if (Lodging_Room_Offered(room.Facts)) offered << &room;
  // The sort is stable, so rooms whose number texts compare equal keep their order in rooms.
  std::stable_sort(offered.begin(), offered.end(), [](const TStaff_Lives_Room* a, const TStaff_Lives_Room* b) {
    return Compare_Room_Order(a->Number_Text, b->Number_Text) < 0;
  });
  QList<TStaff_Lives_Item> items;
  items.reserve(offered.size());
  for (const TStaff_Lives_Room* room : offered) items.append({room->AA, room->Title, room->Facts.Is_Rented});
  return items;
}

}  // namespace zento

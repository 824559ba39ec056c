/*
 * Turns a staff member's flag word, kind and names into values ready to show. The flag functions
 * test bits only through Staff_Flag_Set, and the duplicate message ends with the result of
 * Staff_Kind_Word. Nothing is kept between calls except the constant message texts.
 */
#include "people/staff_rules.h"

#include "core/events/language.h"

namespace zento {

namespace {

constexpr int Access_Line_Width = 40;
constexpr int Flag_Main_Door = 25;
constexpr int First_Access_Flag = 26;
constexpr int First_Breaking_Flag = 28;
constexpr int Entry_Cleaner = 17;
constexpr int Entry_Maintainer = 18;

}  // namespace

QList<int> Staff_Facility_Pictures(int32_t prosbasi) {
  QList<int> pictures;
  // Table order, not bit order, decides the result: flags 13 and 24 set give 8, 7.
  for (const TStaff_Facility& facility : Staff_Facilities)
    if (Staff_Flag_Set(prosbasi, facility.Flag)) pictures << facility.Picture;
  return pictures;
}

TStaff_Access_Text Staff_Access_Text(int32_t prosbasi, const QString& main_door,
                                     const std::array<QString, 5>& access_names) {
  TStaff_Access_Text text;
  if (Staff_Flag_Set(prosbasi, Flag_Main_Door)) text.Html = main_door + QLatin1Char(',');
  for (int flag = First_Access_Flag; flag <= 30; ++flag) {
    if (!Staff_Flag_Set(prosbasi, flag)) continue;
    // Flags 26 to 30 map to indexes 0 to 4, exactly filling the array.
    const QString& name = access_names[static_cast<std::size_t>(flag - First_Access_Flag)];
    // The length counts the commas so far but not the one after this name: 30 characters plus a
    // name of 10 stay on the line, one of 11 breaks it.
    if (flag >= First_Breaking_Flag && text.Line_Breaks == 0 && (text.Html + name).size() > Access_Line_Width) {
      text.Html += QStringLiteral("<br>");
      text.Line_Breaks = 1;
    }
    text.Html += name + QLatin1Char(',');
  }
  if (text.Html.endsWith(QLatin1Char(','))) text.Html.chop(1);
  return text;
}

QString Staff_Kind_Word(uint8_t kind, const QString& surname, const QString& name, int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  // Any other kind leaves the word empty, which the next test treats as no kind.
  const QString word = kind == 1 ? table[Entry_Cleaner] : kind == 2 ? table[Entry_Maintainer] : QString();
  const bool no_names = surname.isEmpty() && name.isEmpty();
  if (word.isEmpty()) return no_names ? QStringLiteral("Noname") : QString();
  return (no_names ? QStringLiteral("Noname (") : QStringLiteral(" (")) + word + QLatin1Char(')');
}

QString Staff_Duplicate_Message(int language, const QString& surname, const QString& name, uint8_t kind) {
  static const QString texts[] = {
      QStringLiteral("The employee code, should be unique among other employees.\rThis code belongs to employee: "),
      QStringLiteral("Ο κωδικός πρέπει να είναι μοναδικός ανάμεσα στους υπαλλήλους.\rΑυτός που δώσατε ανήκει στον/ην "
                     "υπάλληλο: "),
      QStringLiteral("Der Mitarbeiter-Code, sollte unter allen anderen Mitarbeitern einzigartig\rDieser Code gehoert "
                     "Mitarbeiter: ")};
  // Effective_Language's result is the index, so the texts must stay in language-number order.
  return texts[Effective_Language(language)] + surname + QLatin1Char(' ') + name +
         Staff_Kind_Word(kind, surname, name, language);
}

}  // namespace zento

/*
 * Picks the customer editor's captions, hint and messages for one language, and turns the outcome
 * of the group lookup into the label shown for it.
 */
#include "people/windows/form_pelatis_logic.h"

#include "core/language.h"

namespace zento {

TPelatis_Texts Pelatis_Texts(int language) {
  // Each triple is ordered English, Greek, German; the language is captured once, so the whole set
  // comes out in the same one.
  const auto of = [language](const TLang_Triple& texts) { return Text_Of_Language(texts, language); };
  TPelatis_Texts texts;
  texts.Name = of({"Surname Name", "Ονοματεπώνυμο", "Vor- und Nachname"});
  texts.Persons = of({"Persons", "Άτομα", "Personen"});
  texts.Room = of({"Room", "Δωμάτιο", "Zimmer"});
  texts.Room_Hint = of({"Click to clear the selected room field",
                        "Κάντε κλικ στον τίτλο για να\rκαθαρίσετε το επιλεγμένο δωμάτιο",
                        "Klicken Sie auf das ausgewaehlte Zimmer Feld klar"});
  texts.Arrival = of({"Arrival", "Άφιξη", "Anreise"});
  texts.Departure = of({"Departure", "Αναχώρηση", "Abreise"});
  texts.Group_Not_Given = of({"Group not given", "Δεν δώθηκε το Group", "Gruppe nicht gegeben"});
  texts.Group_Not_Found = of({"Group not found", "Δε βρέθηκε το Group", "Group nicht gefunden"});
  return texts;
}

QString Pelatis_Group_Label(bool found, const QString& name, int language) {
  // A group that was read but has an empty name gives an empty label, not the starred text.
  if (found) return name;
  return QStringLiteral("** ") + Text_Of_Language({"NOT FOUND", "ΔΕ ΒΡΕΘΗΚΕ", "Nicht gefunden"}, language) +
         QStringLiteral(" **");
}

}  // namespace zento

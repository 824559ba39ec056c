/*
 * Moves between the key slots, decides who may erase a key, reads a typed room name and words the
 * keys panel's labels and questions. The button states and the slot moves use the same limits, so
 * an enabled button has a slot to go to. Parse_Extra_Room_Row turns a row's text into number and
 * letter or refuses it, and the message functions take the row's raw text, so they can also quote
 * one that did not parse. All functions work on their arguments alone.
 */
#include "roomwindows/room_keys_rules.h"

#include "core/language.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

// Rows follow TKey_Panel_Text one for one, since Key_Panel_Text uses the enumerator as index.
const TLang_Triple Key_Panel_Texts[Key_Panel_Text_Count] = {
    {"Erase key", "Διαγραφή κλειδιού", "Schluessel entfernen"},
    {"Erasing keys\rin Staff rooms\ris allowed only by\rmenu -> Staff",
     "Διαγραφή κλειδιών\rσε δωμάτια υπαλλήλων\rείναι δυνατή μόνο από\rτο μενού -> Υπάλληλοι",
     "Loeschen von Schluesseln\rauf Mitarbeiterzimmern\rnur vom Menu\r\"Mitarbeiter\" moeglich"},
    {"Extra rooms", "Extra δωμάτια", "Extra Zimmer"},
    {"These settings are taken from key and thats why they are disabled",
     "Οι επιλογές αυτές ρυθμίζονται κατά την εγγραφή κλειδιού στο QUARLEN και γι'αυτό είναι απενεργοποιημένες.",
     "Diese Optionen werden waehrend des Schluesselschreib- vorgangs reguliert und sind deshalb deaktiviert."},
    {"Air condition", "Κλιματισμός", "Klimaanlage"},
    {"Breakfast", "Πρωϊνό", "Fruehstueck"},
    {"Lunch", "Γεύμα", "Mittagessen"},
    {"Dinner", "Δείπνο", "Abendessen"},
    {"Main Door", "Κεντρική Είσοδος", "Haupteingang"},
    {"Parking", "Πάρκινγκ", "Parkplatz"},
    {"automation access", "πρόσβαση αυτοματισμού", "Automatisierung Zugang"},
    {"Arrived:", "Άφιξη:", "Ankunft:"},
    {"Leaving:", "Αναχώρηση:", "Abreise:"},
    {"PMS guests", "Πελάτες PMS", "PMS Gaeste"},
};

}  // namespace

// Slots count from 1: slot 1 offers only Next, slot 7 only Prev, and slot 3 both.
TKey_Slot_Buttons Key_Slot_Buttons(int n) { return {n > 1, n < Key_Slots_Shown}; }
int Previous_Key_Slot(int n) { return n > 1 ? n - 1 : n; }
int Next_Key_Slot(int n) { return n < Key_Slots_Shown ? n + 1 : n; }

QString Key_Num_Text(int n, int language) {
  return Text_Of_Language({"Key", "Κλειδί", "Schluessel"}, language) + QLatin1Char(' ') + QString::number(n);
}

bool Erase_Key_Allowed(bool multi_user, bool delkeyenab, bool right_erase_keys) {
  return multi_user ? right_erase_keys : delkeyenab;
}

QString Erase_Key_Refusal_Text(bool multi_user, bool delkeyenab) {
  // Once Erase_Key_Allowed has refused, a missing right is the cause with multi_user and the
  // setting without it, so the setting is named only when both flags are false.
  return multi_user || delkeyenab ? QStringLiteral("User has not enough rights to Erase keys")
                                  : QStringLiteral("SET_ERASE_KEYS_ENABLE = false");
}

QString Erase_Key_Question(int n, int language) {
  return Text_Of_Language({"Erase room key %1 ?", "Να διαγραφεί το κλειδί %1 ;", "Schluessel %1 loeschen?"}, language)
      .arg(n);
}

std::optional<TExtra_Room_Name> Parse_Extra_Room_Row(const QString& text) {
  const QString row = text.trimmed();
  if (row.isEmpty()) return std::nullopt;
  bool ok = false;
  const int number = row.toInt(&ok);
  // A plain number is settled first and gets letter 0, so 12 gives {12, 0}. This path takes
  // whatever toInt accepts, a leading sign included.
  if (ok) return TExtra_Room_Name{number, 0};
  const QChar last = row.back();
  // Only ASCII letters pass, because the result is a single char and toLatin1 gives 0 for a Greek
  // letter, which would read as no letter. The size test refuses a letter standing alone.
  if (!last.isLetter() || last.unicode() > 0x7F || row.size() < 2) return std::nullopt;
  const QString digits = row.left(row.size() - 1);
  // Each character is tested because toInt alone would accept a sign or surrounding blanks. So 12b
  // gives {12, 'B'}, while -12b and 12 b are refused.
  for (const QChar c : digits)
    if (!c.isDigit()) return std::nullopt;
  const int with_letter = digits.toInt(&ok);
  // Digits alone do not ensure a value: a number too large for int fails here.
  if (!ok) return std::nullopt;
  return TExtra_Room_Name{with_letter, static_cast<char>(last.toUpper().toLatin1())};
}

QString Extra_Room_Not_Found_Text(const QString& row, int language) {
  return Text_Of_Language({"Could not find the room ", "Δε βρέθηκε το δωμάτιο ", "Konnte nicht gefunden werden das Zimmer "},
                          language) +
         row;
}

QString Extra_Room_Bad_Name_Text(const QString& row, int language) {
  return Text_Of_Language({"There is a mistake in the name of the room ", "Κάποιο λάθος υπάρχει στην ονομασία του δωματίου ",
                           "Es ist ein Fehler in den Namen der Zimmer "},
                          language) +
         row;
}

QString Extra_Rooms_Delete_All_Question(int language) {
  return Text_Of_Language(
      {"This will remove all the keys\ropening the \"extra rooms\" except the base one.\rProceed ?",
       "Θα διαγραφούν όλα τα κλειδιά\rπου ανοίγουν τα extra rooms εκτός από το βασικό.\rΝα συνεχίσω;",
       "Dies entfernt alle Schluessel\rEroeffnung des \"extra Zimmer\" mit Ausnahme der Basis.\rWeiter?"},
      language);
}

QString Extra_Room_Delete_Question(const QString& row, int language) {
  return Text_Of_Language({"Delete the selected key of the room ", "Να διαγραφεί το επιλεγμένο κλειδί από το δωμάτιο ",
                           "Loeschen Sie den ausgewaehlten Schluessel des Zimmers "},
                          language) +
         row + QLatin1Char(';');
}

QString No_Key_Text(int language) { return Text_Of_Language({"No key", "Δεν υπάρχει κλειδί", "Kein Schluessel"}, language); }
QString Key_Error_Caption(int language) { return Text_Of_Language({"ERROR", "ΛΑΘΟΣ", "Fehler"}, language); }

QString Sharer_Counter_Text(int index, int count) {
  // An index outside the list gives the same text as an empty list. Valid indexes count from 0 and
  // are shown from 1, so index 2 of 5 reads 3 / 5.
  if (count <= 0 || index < 0 || index >= count) return QStringLiteral("0 / 0");
  return QStringLiteral("%1 / %2").arg(index + 1).arg(count);
}

// In this pattern nn is the minutes, since mm already stands for the month.
QString Sharer_Date_Text(TDateTime when) { return Format_Date_Time(QStringLiteral("dd/mm/yyyy hh:nn"), when); }
QString Sharer_Pms_Id_Text(int32_t pms_id) { return Format_Float(QStringLiteral("#,##0;;0"), pms_id); }

QString Key_Panel_Text(int text, int language) {
  if (text < 0 || text >= Key_Panel_Text_Count) return {};
  return Text_Of_Language(Key_Panel_Texts[text], language);
}

}  // namespace zento

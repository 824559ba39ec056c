/*
 * Builds the operator editor's captions and messages for a language number, and the label and
 * colour for an editor mode. Texts that differ by language are written here as triples in the
 * order English, Greek, German, from which Text_Of_Language picks one, while a few captions come
 * from the language table. Neither function keeps anything between calls, so after a change of
 * language both have to be called again.
 */
#include "people/windows/form_a_user_logic.h"

#include "core/events/language.h"
#include "core/language.h"

namespace zento {

TA_User_Texts A_User_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  const auto text = [language](const TLang_Triple& triple) { return Text_Of_Language(triple, language); };
  TA_User_Texts t;
  t.User_Name = text({"username", "Όνομα χρήστη", "Benutzername"});
  t.Password = text({"password", "κωδικός", "Kennwort"});
  // This word and the next are the same for all languages, so they bypass the triple lookup.
  t.Administrator = QStringLiteral("administrator");
  t.Erased = QStringLiteral("erased");
  t.Yes = text({"YES", "NAI", "JA"});
  t.Events_Caption = text({"Select the events to show\rin the Events Window for this user",
                           "Επιλέξτε ποια συμβάντα θα εμφανίζονται στο παράθυρο συμβάντων όταν συνδέεται ο χρήστης",
                           "Waehle sie Ereignisse aus die beim Anmelden\rdes Benutzers angezeigt werden"});
  // The key name stays outside the table entry: the caption is "[F9] ", then whatever entry 107
  // holds for the language.
  t.Save = QStringLiteral("[F9] ") + table[107];
  t.Close = QStringLiteral("[Esc] ") + table[108];
  t.Empty_Name = text({"\"username\" should not be empty", "Το όνομα δε μπορεί να μείνει κενό.",
                       "Benutzername ist ein Pflichtfeld"});
  t.Name_Exists = text({"The username already exists", "Υπάρχει ήδη χειριστής με το ίδιο όνομα.",
                        "Es existirt bereits ein Benutzer mit dem gleichen Namen."});
  t.Not_Found = text({"Not found !", "Δε βρέθηκε !", "Nicht gefunden"});
  t.Save_Question = text({"You've made changes. Would you like to save ?", "Εχετε κάνει αλλαγές. Να αποθηκευτούν;",
                          "Aenderungen speichern?"});
  t.Locked = text({"This record is locked\rby another user\rTry later",
                   "Η εγγραφή είναι κλειδωμένη επειδή\rτην επεξεργάζεται κάποιος άλλος χειριστής.\rΠροσπαθείστε αργότερα.",
                   "Anzeige gesperrt da sie von einem\randeren Benutzer bearbeitet wird.\rBitte veruchen sie es spaeter."});
  t.Locked_Caption = table[4];
  return t;
}

TA_User_Mode_Label A_User_Mode_Label(TA_User_Mode mode, int language) {
  switch (mode) {
    case TA_User_Mode::New:
      return {Text_Of_Language({"New user", "Νέος χειριστής", "Neuer Benutzer"}, language), TA_User_Colour::Red};
    case TA_User_Mode::Edit:
      return {Text_Of_Language({"Edit", "Επεξεργασία", "Korrektur"}, language), TA_User_Colour::Blue};
    case TA_User_Mode::Locked:
      return {Text_Of_Language({"View - Locked", "Προβολή - Κλειδωμένη", "Anzeige gesperrt"}, language),
              TA_User_Colour::Green};
    // View leaves the switch for the return below, which also serves a value outside the enum.
    // With no default label, a compiler can warn when a new mode has no case.
    case TA_User_Mode::View: break;
  }
  return {Text_Of_Language({"View", "Προβολή", "Anzeige"}, language), TA_User_Colour::Black};
}

}  // namespace zento

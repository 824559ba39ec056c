/*
 * Builds the captions and messages of the recipient groups list and of the group editor in the
 * language asked for. Both functions work alike: some wordings come by number from the language's
 * table, most from an inline triple, and a few are fixed English. The result is a plain struct
 * returned by value, so a window that must follow a change of language has to ask again.
 */
#include "admin/windows/form_emails_logic.h"

#include "core/events/language.h"
#include "core/language.h"

namespace zento {

TEmails_Texts Emails_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  // Each triple below is written English, Greek, German. All three are plain strings, so the
  // compiler cannot catch a swapped pair.
  const auto text = [language](const TLang_Triple& triple) { return Text_Of_Language(triple, language); };
  TEmails_Texts t;
  // The key stands outside the triple here, while F3 and F8 are repeated in each language, so a
  // new key for those means three edits.
  t.Edit = QStringLiteral("[F2] ") + text({"Edit", "Επεξεργασία", "Korrektur"});
  t.New = text({"[F3] New group", "[F3] Νέα ομάδα", "[F3] Neuer Gruppe"});
  t.Erase = text({"[F8] Erase", "[F8] Διαγραφή", "[F8] Loeschen"});
  t.Close = QStringLiteral("[Esc] ") + table[108];
  // The number is typed into the text, so a change of Max_Email_Groups must be made here too.
  t.Too_Many = QStringLiteral("Maximum email groups is 3");
  t.Group_Gone = text({"The email group seems to be erased (maybe by another user on network ?)",
                       "Η ομάδα διαγράφηκε από άλλο χειριστή ;",
                       "Wurde die Gruppe von einem anderen Benutzer geloescht ?"});
  t.No_Edit_Right = table[116];
  t.No_Erase_Right = text({"You cannot delete email groups (no access)",
                           "Δεν έχετε το δικαίωμα να διαγράψετε ομάδες email", "Rechte zum Loeschen nicht ausreichend"});
  // The Greek and German wordings carry a carriage return before the question; the English one is
  // a single line.
  t.Erase_Question = text({"Erase selected email group?", "Θα διαγραφεί η επιλεγμένη ομάδα παραληπτών.\rΝα συνεχίσω;",
                           "Empfaεngergruppe wird geloescht.\rFortfahren?"});
  t.Erase_Failed = text({"Erase Failed", "Η διαγραφή απέτυχε", "Loeschen fehlgeschlagen"});
  t.Error_Caption = table[4];
  t.Attention_Caption = table[89];
  return t;
}

TAn_Email_Texts An_Email_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  const auto text = [language](const TLang_Triple& triple) { return Text_Of_Language(triple, language); };
  TAn_Email_Texts t;
  t.Name_Label = text({"Name", "Ονομασία", "Name"});
  t.Address_Label = QStringLiteral("email");
  t.Address_Hint = QStringLiteral("possible more than an email address separated by ;");
  t.Enabled_Label = QStringLiteral("enabled");
  t.Yes = text({"YES", "NAI", "JA"});
  t.Events_Caption = text({"Select the events for which emails will be sent",
                           "Επιλέξτε τα συμβάντα για τα οποία θα αποστέλλονται emails",
                           "Waehlen Sie die Ereignisse aus, fuer die E-Mails gesendet werden"});
  // Internet_Texts takes the same entries 107 and 108 without the key in front, so a changed entry
  // shows in both windows.
  t.Save = QStringLiteral("[F9] ") + table[107];
  t.Close = QStringLiteral("[Esc] ") + table[108];
  t.View = text({"View", "Προβολή", "Anzeige"});
  t.Edit = text({"Edit", "Επεξεργασία", "Korrektur"});
  t.New_Group = text({"New group", "Νέα ομάδα", "Neuer Gruppe"});
  t.Locked = text({"View - Locked", "Προβολή - Κλειδωμένη", "Anzeige gesperrt"});
  t.Name_Required = text({"\"Name\" should not be empty", "Το όνομα δε μπορεί να μείνει κενό.", "Name ist ein Pflichtfeld"});
  t.Not_Found = text({"Not found !", "Δε βρέθηκε !", "Nicht gefunden"});
  t.Save_Question = text({"You've made changes. Would you like to save ?", "Εχετε κάνει αλλαγές. Να αποθηκευτούν;",
                          "Aenderungen speichern?"});
  t.Locked_Message = text({"This record is locked\rby another user\rTry later",
                           "Η εγγραφή είναι κλειδωμένη επειδή\rτην επεξεργάζεται κάποιος άλλος χειριστής.\rΠροσπαθείστε αργότερα.",
                           "Anzeige gesperrt da sie von einem\randeren Benutzer bearbeitet wird.\rBitte veruchen sie es spaeter."});
  return t;
}

}  // namespace zento

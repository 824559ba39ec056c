/*
 * Holds the decisions of the group and customer editors as plain functions of their arguments,
 * with no widget and no stored state. Texts come from two sources: entries of the language table,
 * and triples written here in the order English, Greek, German. Closing runs in two steps:
 * Arrival_Editor_Close_Action says whether to cancel, save or ask, and after a question
 * Arrival_Editor_Answer_Action turns the button into the next action.
 */
#include "people/windows/form_group_logic.h"

#include "core/events/language.h"
#include "core/language.h"

namespace zento {

namespace {

// Indexes into the table that Lang_Table_Of returns; they must stay in step with the order of its
// entries.
enum : int { Group_Entry_Database_Error = 2, Group_Entry_Error = 4, Group_Entry_Save = 107, Group_Entry_Close = 108, Group_Entry_Connection_Lost = 115 };

QString Group_Text_Of(const TLang_Triple& texts, int language) { return Text_Of_Language(texts, language); }

}  // namespace

TGroup_Editor_Texts Group_Editor_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  TGroup_Editor_Texts texts;
  // The resting caption with F9. The Enter form depends on the focus, so an editor asks for it
  // separately.
  texts.Save = Arrival_Editor_Save_Caption(false, false, language);
  texts.Close = QStringLiteral("[Esc] ") + table[Group_Entry_Close];
  texts.Arrival = Group_Text_Of({"Arrival", "Άφιξη", "Anreise"}, language);
  texts.Departure = Group_Text_Of({"Departure", "Αναχώρηση", "Abreise"}, language);
  // The \r characters are the line breaks of the message, and each language breaks at its own
  // places.
  texts.Locked = Group_Text_Of({"This record is locked\rby another user\rTry later",
                     "Η εγγραφή είναι κλειδωμένη επειδή\rτην επεξεργάζεται κάποιος άλλος χειριστής.\rΠροσπαθείστε "
                     "αργότερα.",
                     "Anzeige gesperrt da sie von einem\randeren Benutzer bearbeitet wird.\rBitte veruchen sie es "
                     "spaeter."},
                    language);
  texts.Save_Question = Group_Text_Of({"You've made changes. Would you like to save ?", "Εχετε κάνει αλλαγές. Να αποθηκευτούν;",
                            "Aenderungen speichern?"},
                           language);
  texts.Not_Found = Group_Text_Of({"Not found !", "Δε βρέθηκε !", "Nicht gefunden"}, language);
  texts.Lost = table[Group_Entry_Connection_Lost];
  texts.Lost_Caption = table[Group_Entry_Database_Error];
  texts.Error_Caption = table[Group_Entry_Error];
  return texts;
}

// The customer flag changes the text of the New mode alone; the other modes read the same in both
// editors.
TArrival_Editor_Mode_Label Arrival_Editor_Mode_Label(TArrival_Editor_Mode mode, bool customer, int language) {
  switch (mode) {
    case TArrival_Editor_Mode::View:
      return {QStringLiteral("Προβολή"), TArrival_Editor_Colour::Black, 0};
    case TArrival_Editor_Mode::New:
      return {customer ? Group_Text_Of({"New customer", "Νέος πελάτης", "Neuer Gast"}, language)
                       : Group_Text_Of({"New Group", "Νέο Group", "Neue Gruppe"}, language),
              TArrival_Editor_Colour::Red, 0};
    case TArrival_Editor_Mode::Edit:
      return {Group_Text_Of({"Edit", "Επεξεργασία", "Korrektur"}, language), TArrival_Editor_Colour::Blue, 0};
    case TArrival_Editor_Mode::Locked:
      return {Group_Text_Of({"View - Locked", "Προβολή - Κλειδωμένη", "Anzeige gesperrt"}, language),
              TArrival_Editor_Colour::Green, -4};
  }
  // Reached only for a value outside the four modes; gives an empty black label with no change of
  // size.
  return {};
}

QString Arrival_Editor_Save_Caption(bool enter, bool customer, int language) {
  const QString word = Lang_Table_Of(language)[Group_Entry_Save];
  // Tested first, so without Enter the customer flag has no effect and the whole word is used.
  if (!enter) return QStringLiteral("[F9] ") + word;
  if (!customer) return QStringLiteral("[Enter] ") + word;
  // With the word "Speichern" this gives "[Enter] Speich"; language 1 adds a full stop to show the
  // cut. A word of six characters or fewer is kept whole.
  return QStringLiteral("[Enter] ") + word.left(6) + (language == 1 ? QStringLiteral(".") : QString());
}

TArrival_Editor_Close Arrival_Editor_Close_Action(bool modified, bool by_save) {
  // The save button on an unchanged row cancels the edit, so nothing is posted. By any other way
  // of closing, an unchanged row goes without a question and a changed one asks first.
  if (by_save) return modified ? TArrival_Editor_Close::Save : TArrival_Editor_Close::Cancel_Edit;
  return modified ? TArrival_Editor_Close::Ask : TArrival_Editor_Close::Cancel_Edit;
}

TArrival_Editor_Close Arrival_Editor_Answer_Action(int answer) {
  if (answer == 6) return TArrival_Editor_Close::Save;
  if (answer == 7) return TArrival_Editor_Close::Cancel_Edit;
  // Every other answer keeps the editor open, so an unexpected value cannot lose the changes.
  return TArrival_Editor_Close::Stay;
}

QString Group_Input_Fault_Text(TGroup_Input_Fault fault, bool customer, int language) {
  switch (fault) {
    case TGroup_Input_Fault::None:
    case TGroup_Input_Fault::Time_Order:
      // Time_Order is a fault without words: the group editor still moves the focus to the arrival
      // time, but there is no message to show. Callers must therefore not take an empty text to
      // mean that the input passed.
      return QString();
    case TGroup_Input_Fault::No_Name:
      return customer ? Group_Text_Of({"You have to give a Name", "Πρέπει να συμπληρώσετε το όνομα",
                            "Sie haben sich einen Namen geben"},
                           language)
                      : Group_Text_Of({"You have to give a GroupName", "Πρέπει να συμπληρώσετε το GroupName",
                            "Sie muessen einen Gruppennamen geben"},
                           language);
    // Worded alike for both editors, so the customer flag is not consulted.
    case TGroup_Input_Fault::No_Persons:
      return Group_Text_Of({"You have to give the number of persons", "Πρέπει να συμπληρώσετε τον αριθμό ατόμων",
                 "Sie haben die Anzahl der Personen geben"},
                language);
    case TGroup_Input_Fault::No_Arrival:
      return customer ? Group_Text_Of({"You have to fill the \"Arrival\" field", "Πρέπει να δηλώσετε το \"Ημέρα In\"",
                            "Sie muessen die \"Anreise\"-Feld fuellen"},
                           language)
                      : Group_Text_Of({"You have to fill the \"Arrival\" field", "Πρέπει να δηλώσετε την \"Άφιξη\"",
                            "Sie muessen die \"Anreise\"-Feld fuellen"},
                           language);
    case TGroup_Input_Fault::Arrival_Later:
      return customer ? Group_Text_Of({"\"Arrival\" should be earlier than \"Departure\"",
                            "Η \"Άφιξη\" πρέπει να είναι προγενέστερη της \"Αναχώρησης\"",
                            "\"Anreies\" muss vor \"Abreise\" stehen"},
                           language)
                      : Group_Text_Of({"\"Arrival\" should be earlier than \"Departure\"",
                            "Η \"Άφιξη\" πρέπει να είναι προγενέστερη της \"Αναχώρησης\"",
                            "\"Anreise\" muss vor \"Abreise\" stehen"},
                           language);
  }
  // Reached only for a value outside the listed faults, which is treated like one without a
  // message.
  return QString();
}

}  // namespace zento

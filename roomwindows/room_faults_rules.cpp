/*
 * Decides whether two filter dates may stand together and what a click on delete removes, and
 * supplies the faults list's texts in English, Greek and German. Both single-date checks go
 * through one contradiction test, so a date edit and the filter cannot disagree. Texts come from a
 * table by index or from a triple written in the function, and Text_Of_Language picks the
 * language. No state is kept, so the calls need no order.
 */
#include "roomwindows/room_faults_rules.h"

#include <cmath>

#include "core/language.h"

namespace zento {

namespace {

// A row's place is its column number, so moving one renames a column without any compile error.
const TLang_Triple Fault_Titles[Fault_Columns] = {
    {"Reported", "Πότε αναφέρθηκε", "Gemeldet"},
    {"Fixed", "Πότε διορθώθηκε", "Behoben"},
    {"Description", "Περιγραφή", "Beschreigung"},
    {"Restituted", "Αποκ.", "Wied."},
};

// Rows follow the order of TFault_Text. Leaving one out still compiles: the later texts shift and
// the last triple stays empty.
const TLang_Triple Fault_Texts[Fault_Text_Count] = {
    {"Filter", "Φίλτρο", "Filter"},
    {"from", "από", "von"},
    {"to", "μέχρι", "bis"},
    {"< need restitution >", "Οσα δεν αποκατασ.", "Nicht wiederhergestellte"},
    {"Reported", "Αναφέρθηκε", "Gemeldet"},
    {"Restitution", "Αποκαταστάθηκε", "Wiederhergestellt"},
    {"Add", "Προσθήκη", "Hinzufuegen"},
    {"Edit", "Επεξεργασία", "Bearbeiten"},
    {"Delete", "Διαγραφή", "Loeschen"},
    {"Print", "Εκτύπωση", "Drucken"},
    {"Alt-Click deletes all records", "Alt-Click deletes all records", "Alt-Click deletes all records"},
    {"Delete all", "Διαγραφή όλων", "Alle loeschen"},
};

}  // namespace

bool Fault_Dates_Contradict(std::optional<TDateTime> from, std::optional<TDateTime> until) {
  // Cutting to whole days lets the filter start and end on one date: 45000.9 and 45000.2 both
  // become 45000 and do not contradict.
  return from && until && std::trunc(*from) > std::trunc(*until);
}

bool Fault_From_Accepted(TDateTime from, std::optional<TDateTime> until) { return !Fault_Dates_Contradict(from, until); }
bool Fault_Until_Accepted(TDateTime until, std::optional<TDateTime> from) { return !Fault_Dates_Contradict(from, until); }

TFault_Delete Fault_Delete_Of(bool alt, bool shift_or_ctrl, bool list_empty) {
  // The empty list is tested first, so even Alt yields None there. Alt then outranks the other
  // keys: Alt with Shift gives All.
  if (list_empty) return TFault_Delete::None;
  if (alt) return TFault_Delete::All;
  return shift_or_ctrl ? TFault_Delete::None : TFault_Delete::One;
}

QString Fault_Dates_Error_Text(int language) {
  return Text_Of_Language({"\"FROM\" should not be greater than \"UNTIL\"",
                           "Το \"ΑΠΟ\" δεν μπορεί να είναι μεταγενέστερο του \"ΜΕΧΡΙ\"",
                           "\"von\" kann nicht spaeter als \"bis\" sein"},
                          language);
}

QString Fault_Delete_One_Question(int language) {
  return Text_Of_Language({"Delete the selected record?", "Επιλέξατε διαγραφή της επιλεγμένης εγγραφής. Να συνεχίσω;",
                           "Loeschen des ausgewaehlten Eintrages ausgewaehlt. Weiter?"},
                          language);
}

QString Fault_Delete_All_Question(int language) {
  return Text_Of_Language({"You've selected to delete all records. Continue?", "Επιλέξατε διαγραφή όλων. Να συνεχίσω;",
                           "\"Alle loeschen\" ausgewaehlt! Weiter?"},
                          language);
}

QString Fault_Column_Title(int column, int language) {
  if (column < 0 || column >= Fault_Columns) return {};
  return Text_Of_Language(Fault_Titles[column], language);
}

QString Fault_Text(int text, int language) {
  if (text < 0 || text >= Fault_Text_Count) return {};
  return Text_Of_Language(Fault_Texts[text], language);
}

QString Fault_Room_Title(const QString& number, int language) {
  return Text_Of_Language({"Room", "Δωμάτιο", "Zimmer"}, language) + QStringLiteral(": ") + number;
}

QString Fault_Print_Setup_Caption(int language) {
  return Text_Of_Language({"Print setup", "Ρυθμίσεις εκτύπωσης", "Druckeinstellungen"}, language);
}

}  // namespace zento

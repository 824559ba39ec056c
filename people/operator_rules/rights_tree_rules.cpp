/*
 * Supplies the texts of the operator rights tree and tells which commands count as deleting. A
 * command's explanation comes from one table searched by command number, and Rights_Command_Legend
 * joins it to the window and command names. The captions at the end are fixed texts picked by
 * language. Apart from the constant hint table no state is held.
 */
#include "people/operator_rules/rights_tree_rules.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/language.h"

namespace zento {

namespace {

// The initializer_list does not own its numbers. They live as long as the static table because the
// rows are initialised in place there; a row copied out of a shorter-lived one would be left
// pointing at nothing.
struct THint_Row {
  std::initializer_list<int> commands;
  TLang_Triple text;
};

// Built on the first call and shared by later ones. No command stands in two rows; if one did, the
// search would only ever show the earlier text.
const std::array<THint_Row, 12>& Hint_Rows() {
  static const std::array<THint_Row, 12> rows{{
      {{1, 4, 6, 8, 9, 10, 16, 18, 29}, {"Access for opening the window", "Πρόσβαση στο παράθυρο", "Zugriff auf Fenster"}},
      {{2}, {"Reserved", "Για μελλοντική χρήση", "Fuer zukuenftige Nutzung"}},
      {{3, 5, 7, 12, 19, 30},
       {"Edit fields in window", "Επεξεργασία των πεδίων του παραθύρου", "Bearbeiten von Felkdern in Fenster"}},
      {{13, 20, 31}, {"Input data to new records", "Εισαγωγή νέων εγγραφών", "Einfuegen neuer Datensaetze"}},
      {{14, 17, 21, 32}, {"Delete records", "Διαγραφή εγγραφών", "Loeschen von Datensaetzen"}},
      {{23},
       {"Customer keys (except of emergency)", "Δημιουργία κλειδιών πελατών (μόνο) εκτός από τα ασφαλείας",
        "Erstellen von Gaestekarten (nur) ausser Sicherheitskarten"}},
      {{24},
       {"Customer keys (except of emergency) and NET KEYS",
        "Δημιουργία κλειδιών πελατών (όχι ασφαλείας) και NET (δικτυακά)",
        "Erstellen von Gaestekarten (nicht Sicherheitskarten) und NETKEYS"}},
      {{25}, {"Creation of all kind of keys", "Δημιουργία όλων των κλειδιών", "Erstellen aller Schluesseltypen"}},
      {{26}, {"Delete rooms", "Διαγραφή δωματίων", "Loeschen von Zimmern"}},
      {{27},
       {"Delete device (except rooms)", "Διαγραφή άλλων συσκευών (εκτός δωματίων)",
        "Loeschen anderer Geraete (ausser Zimmer)"}},
      {{34},
       {"Allow changing Clean/Dirty status", "Επιτρέπει την αλλαγή καθαρού/βρώμικου στα δωμάτια",
        "Veraenderung Zimmerstatus"}},
      // The English text is ours: the Greek and German ones speak of the out-of-order status.
      {{35},
       {"Allow changing \"Out of order\" status", "Επιτρέπει την αλλαγή της κατάστασης \"Εκτός λειτουργίας\"",
        "Veraenderung \"Ausser Betrieb\" Status"}},
  }};
  return rows;
}

// Must stay the number of the "Reserved" row in the table above, since the legend picks its
// special style by this number and not by the text.
constexpr int Reserved_Command = 2;

}  // namespace

// This list is separate from the hint table, where 14, 17, 21 and 32 share "Delete records" and 26
// and 27 have texts of their own. A new deleting command needs an entry in both places to be
// painted red and explained.
bool Right_Is_Deleting(int command_id) {
  constexpr std::array<int, 6> deleting{14, 17, 21, 26, 27, 32};
  return std::find(deleting.begin(), deleting.end(), command_id) != deleting.end();
}

// An empty result is an ordinary answer, for example for commands 11 or 33, and
// Rights_Command_Legend relies on it to leave out the second line.
QString Right_Hint_Text(int command_id, int language) {
  for (const THint_Row& row : Hint_Rows()) {
    if (std::find(row.commands.begin(), row.commands.end(), command_id) != row.commands.end()) {
      return Text_Of_Language(row.text, language);
    }
  }
  return {};
}

QString Rights_Window_Legend(const QString& window_name) {
  return QStringLiteral("<b>") + window_name + QStringLiteral("</b>");
}

QString Rights_Command_Legend(const QString& window_name, const QString& command_name, int command_id,
                              int language) {
  QString legend = QStringLiteral("<b>") + window_name + QStringLiteral(" -> ") + command_name + QStringLiteral("</b>");
  const QString hint = Right_Hint_Text(command_id, language);
  if (hint.isEmpty()) return legend;
  // The break goes in only once a hint is known to exist, so a command without one does not end in
  // an empty line.
  legend += QLatin1Char('\r');
  if (command_id == Reserved_Command) legend += QStringLiteral("<font color=\"clRed\"><i>");
  return legend + hint;
}

QString Rights_Tree_Title(int language) {
  // The three texts stand in the order English, Greek, German, matching language numbers 0, 1 and
  // 2; the captions below keep the same order.
  return Text_Of_Language({"Windows / Functions", "Παράθυρα / Ενέργειες", "Fenster / Aktionen"}, language);
}
QString Rights_Legend_Caption(int language) {
  return Text_Of_Language({"Hint", "Επεξηγήσεις", "Hinweis"}, language);
}
QString Rights_Copy_Caption(int language) {
  return Text_Of_Language({"[F6] Copy from user", "[F6] Αντιγραφή από τον χειριστή", "[F6] Benutzer kopieren"}, language);
}
QString Rights_Expand_Caption(int language) {
  return Text_Of_Language({"Expand all", "Ανάπτυξη όλων", "Entwicklung aller"}, language);
}
QString Rights_Collapse_Caption(int language) {
  return Text_Of_Language({"Collapse all", "Σύμπτυξη όλων", "Minimierung"}, language);
}

}  // namespace zento

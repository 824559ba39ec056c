/*
 * Holds the program's texts in three languages and turns them into one lookup table per language.
 * The rows are plain UTF-8 literals, and Build_Table runs over them once for each language,
 * converting one column to QString and placing each text at its entry number. The event names and
 * the room labels read their words from such tables by entry number, so that number is the link
 * between a row and its users. The three tables are const and don't change once they are built,
 * which lets readers share them without a lock.
 */
#include "core/events/language.h"

// The three text tables. Every row holds an entry number and its English, Greek and
// German text; entries without a row are empty in every language.

namespace zento {

namespace {

// One text in its three languages. Rows are kept apart even where the English is the same, because
// the translations may differ: entries 20 and 21 both read "<unknown>" in English and German, but
// the Greek uses a feminine form in one and a masculine form in the other. Merging such rows would
// give one of their users the wrong word.
struct TLangRow {
  // The index in the finished table, not the row's position, so rows may be left out: 90, 92 to 95
  // and 98 have none. It is also not an event code: "Letting" is entry 33 but event code 1.
  // Renumbering a row would silently give its users another text. Two rows with the same number
  // would compile, and the later one would win.
  int entry;
  // Some texts end in a blank because a value is meant to follow, as in "Database upgraded to
  // version ", so trailing blanks must stay. A \r inside a text is a line break within the
  // message.
  const char* en;
  // Greek letters take two bytes each in UTF-8, so byte length says nothing about the displayed
  // length. Event names are cut by characters: the Greek of entry 54 has 40, which fits the long
  // limit of 50 but not the short limit of 30, while entry 80 says the same in 20.
  const char* el;
  // Umlauts are written as two letters, as in "Geraet", which adds to the length that counts
  // against the name limits.
  const char* de;
};

// clang-format off
constexpr TLangRow Lang_Rows[] = {
    {0, "Failed to connect to database.\rFile ", "Δεν είναι δυνατό να ανοιχτεί η βάση δεδομένων.\rΕίτε δεν υπάρχει το αρχείο", "Das Oeffnen der Basis ist nicht moeglich.\r"},
    {1, "does not exist or the firebird server is not installed properly.", "Eίτε δεν είναι σωστά εγκατεστημένος ο firebird server.", "Oder es gibt keine Daten, oder Firebird ist nicht richtig installiert worden."},
    {2, "DATABASE ERROR", "ΠΡΟΒΛΗΜΑ ΒΑΣΗΣ ΔΕΔΟΜΕΝΩΝ", "PROBLEM BEI DER DATENBANK"},
    {3, "Error while opening data", "Πρόβλημα στο άνοιγμα των δεδομένων", "Problem beim Oeffnen der Daten"},
    {4, "ERROR", "ΛΑΘΟΣ", "Fehler"},
    {5, "FAILURE: Upgrade of database to version ", "Απέτυχε η προσπάθεια αναβάθμισης της βάσης στην έκδοση ", "Gescheiterter Versuch eines Upgrades der Basis auf Version "},
    {6, "Database upgraded to version ", "Η Βάση δεδομένων αναβαθμίστηκε στην έκδοση ", "Die Datenbank wurde aktualisiert "},
    {7, "UPGRADE", "ΑΝΑΒΑΘΜΙΣΗ", "UPGRADE"},
    {8, "LIGHTS", "ΦΩΤΑ", "LICHTER"},
    {9, "ROOM", "ΔΩΜΑΤΙΟ", "ZIMMER"},
    {10, "AUTOMATION", "ΑΥΤΟΜΑΤΙΣΜΟΣ", "AUTOMATISMUS"},
    {11, "MAIN DOOR", "ΕΙΣΟΔΟΣ", "EINGANG"},
    {12, "Pool", "Πισίνα", "Pool"},
    {13, "Breakfast", "Πρωϊνό", "Fruehstueck"},
    {14, "Lunch", "Γεύμα", "Mittagessen"},
    {15, "Dinner", "Δείπνο", "Abendessen"},
    {16, "customer", "πελάτης", "Gast"},
    {17, "cleaner", "καμαριέρα", "Zimmermaedchen"},
    {18, "maintainer", "συντηρητής", "Techniker"},
    {19, "Room", "Δωμάτιο", "Zimmer"},
    {20, "<unknown>", "<άγνωστη>", "<Unbekannt>"},
    {21, "<unknown>", "<άγνωστος>", "<Unbekannt>"},
    {22, "because of entrance:", "λόγω εισόδου:", "Aufgrund Eintretens:"},
    {23, "ATTENTION: local programming of key", "ΠΡΟΣΟΧΗ: το κλειδί έχει προγραμματιστεί τοπικά", "VORSICHT: der Schluessel wurde lokal programmiert"},
    {24, "- doesn't reside to hotel keys!", "- δεν ανήκει στο ξενοδοχείο!", "- gehoert nicht zum Hotel!"},
    {25, "by cleaner", "από καμαριέρα", "vom Zimmermaedchen"},
    {26, "maintainer", "του συντηρητή", "des Technikers"},
    {27, "master", "του αφεντικού", "des Vorgesetzten"},
    {28, "Data transmission is not possible while upgrading.", "Δε μπορεί να γίνει αποστολή δεδομένων, επειδή το module κάνει αναβάθμιση.", "Es koennen keine Daten versendet werden, da gerade ein Upgrade des Moduls stattfindet."},
    {29, "command from computer", "από τον ΗΥ", "vom PC"},
    {30, "automatically", "αυτόματα", "automatisch"},
    {31, "old", "παλιό", "alt"},
    {32, "new", "νέο", "neu"},
    {33, "Letting", "Ενοικίαση", "Miete"},
    {34, "Vacant", "Ελεύθερο", "Frei"},
    {35, "Customer In", "Είσοδος πελάτη", "Eintritt Gast"},
    {36, "Customer Out", "Εξοδος πελάτη", "Ausgang Gast"},
    {37, "Cleaner In", "Είσοδος καμαριέρας", "Eintritt Zimmermaedchen"},
    {38, "Cleaner Out", "Εξοδος καμαριέρας", "Ausgang Zimmermaedchen"},
    {39, "Maintainer In", "Είσοδος συντηρητή", "Eintritt Techniker"},
    {40, "Maintainer Out", "Εξοδος συντηρητή", "Ausgang Techniker"},
    {41, "Not Clean", "Οχι καθαρό", "Nicht sauber"},
    {42, "Need maintenance", "Θέλει συντήρηση", "Muss gewartet werden"},
    {43, "Program start", "Εναρξη προγράμματος", "Programmbeginn"},
    {44, "Program stop", "Τερματισμός προγράμματος", "Programmende"},
    {45, "fire ALARM", "ALARM πυρανίχνευσης", "Feuermeldealarm"},
    {46, "Balcony infraction", "Παραβίαση μπαλκονόπορτας", "Einbruch Balkontuer"},
    {47, "Waken up", "Αφύπνιση", "Weckruf"},
    {48, "Room created", "Νέο δωμάτιο", "Neues Zimmer"},
    {49, "Room replacement", "Αντικατάσταση δωματίου", "Zimmer Ersetzen"},
    {50, "Room deleted", "Διαγραφή δωματίου", "Zimmer loeschen"},
    {51, "Room renamed", "Μετονομασία δωματίου", "Zimmer umbenennen"},
    {52, "MiniBar used", "Χρησιμοποίηση MiniBar", "Minibar-Nutzung"},
    {53, "MiniBar checked", "Ελεγχος MiniBar", "Minibar-Kontrolle"},
    {54, "Balcony alarm deactivated", "Απενεργοποίηση συναγερμού μπαλκονόπορτας", "Deaktivierung Balkontuer-Alarm"},
    {55, "Master In", "Είσοδος master", "Eintritt Master"},
    {56, "Master Out", "Εξοδος master", "Ausgang Master"},
    {57, "Radar ALARM or Room door opened", "Παραβίαση από radar ή πόρτα δωματίου", "Einbruch Zimmertuer"},
    {58, "Radar alarm (or room door) deactivated", "Ακύρωση παραβίασης radar ή πόρτας δωματίου", "Annulierung Einbruch Zimmertuer"},
    {59, "Out of order", "Εκτός λειτουργίας", "Ausser Betrieb"},
    {60, "became functional", "Επαναλειτουργία", "Wiederbetrieb"},
    {61, "Bath bell ALARM", "ALARM Κουδουνιού μπάνιου", "ALARM Bad-Klingel"},
    {62, "Bath bell ALARM deactivated", "Ακύρωση ALARM κουδουνιού μπάνιου", "Deaktivierung ALARM Bad-Klingel"},
    {63, "fire ALARM deactivated", "Ακύρωση ALARM πυρανίχνευσης", "Deaktivierung Feuer-ALARM"},
    {64, "Power off", "Διακοπή ρεύματος", "Stromausfall"},
    {65, "Power on", "Επαναφορά ρεύματος", "Wiederherstellung Strom"},
    {66, "Clean", "Καθαρό", "Sauber"},
    {67, "Key internal", "κλειδί στη μέσα μπρίζα", "Schluessel innen eingesteckt"},
    {68, "Key external", "κλειδί στην έξω μπρίζα", "Schluessel aussen"},
    {69, "Key internal take off", "βγήκε το κλειδί internal", "Schluessel ausgesteckt"},
    {70, "Special device deleted", "Διαγράφηκε ειδική συσκευή", "Spezielles Geraet wurde geloescht"},
    {71, "Error while updating room data", "Πρόβλημα στην ενημέρωση στοιχείων δωματίου", "Problem bei der Aktuallisierung der Zimmerdaten"},
    {72, "Error while erasing room data", "Πρόβλημα στον καθαρισμό στοιχείων δωματίου", "Problem beim Loeschen der Zimmerdaten"},
    {73, "The upgrade failed (room hardware program)", "Αποτυχία αναβάθμισης προγράμματος δωματίου", "Zimmerprogramm Upgrade gescheitert"},
    {74, "New special device", "Νέα συσκευή δικτύου", "Neues Netzwerk-Geraet"},
    {75, "Device replacement", "Αντικατάσταση συσκευής", "Geraet-Ersetzung"},
    {76, "Key Local programming", "Τοπικός προγραμματισμός κλειδιού", "Lokale Schluesselcodierung"},
    {77, "Local programming", "Τοπικός προγραμματισμός", "Lokale Kodierung"},
    {78, "Upgrade failed", "Αποτυχία αναβάθμισης", "Aktuallisierung gescheitert"},
    {79, "MiniBar used", "Χρησιμοπ. MiniBar", "Minibar-Nutzung"},
    {80, "Balc. ALARM deact", "Απεν. ALARM μπαλκον.", "Deaktivierung Balkontuer-Alarm"},
    {81, "Radar/room door", "radar ή πόρτα δωμ.", "Zimmertuer"},
    {82, "Radar/door deact", "Ακύρωση radar ή πόρτας", "Annulierung Zimmertuer"},
    {83, "bath ALARM", "ALARM μπάνιου", "Bad-Alarm"},
    {84, "bath ALARM deact", "Ακύρωση ALARM μπάνιου", "Deaktivierung Bad-Alarm"},
    {85, "fire ALARM deact", "Ακύρωση πυρανίχνευσης", "Deaktivierung Feuermelder"},
    {86, "Error updating room", "Πρόβλημα ενημέρωσης δωματίου", "Problem beim aktuallisieren des Zimmers"},
    {87, "Error erasing room", "Πρόβλημα καθαρισμού δωματίου", "Problem beim Saeubern des Zimmers"},
    {88, "Please change your password.", "Φροντίστε να αλλάξετε τον κωδικό σας.", "Bitte aendern sie das Passwort."},
    {89, "ATTENTION", "ΠΡΟΣΟΧΗ", "VORSICHT"},
    {91, "Password", "Κωδικός εισόδου", "Eintritts-code"},
    {96, "OK", "Εντάξει", "OK"},
    {97, "Cancel", "Ακυρο", "Cancel"},
    {99, "Main Door", "Κεντρική Είσοδος", "Haupteingang"},
    {100, "Wheelchair ALARM", "Συναγερμός ΑΜΕΑ", "Alarm fuer behinderte"},
    {101, "Wheelchair ALARM deactivated", "Απενεργοποίηση συναγερμού ΑΜΕΑ", "Deaktivierung Alarm fuer behinderte"},
    {102, "Wheelchair ALARM deact", "Απενεργοποίηση ΑΜΕΑ", "Deaktivierung behinderte"},
    {103, "no room found for this key", "δεν ανήκει σε κανένα δωμάτιο", "Gehoert zu keinem Zimmer"},
    {104, "You didn't set the room names.", "Δεν αποθηκεύτηκε κανένα δωμάτιο, επειδή δεν έχουν οριστεί ονόματα δωματίων.", "Es wurden kein Zimmer gespeichert\rda keine Zimmernamen gesetzt wurden."},
    {105, "NOT FOUND", "ΔΕ ΒΡΕΘΗΚΕ", "Nicht gefunden"},
    {106, "INVALID KEY", "ΑΚΥΡΟ ΚΛΕΙΔΙ", "Ungueltiger Schluessel"},
    {107, "Save", "Αποθήκευση", "Speichern"},
    {108, "Close", "Κλείσιμο", "Schliessen"},
    {109, "Device ALARM", "Συναγερμός συσκευής", "Geraete-Alarm"},
    {110, "Device ALARM deactivated", "Απενεργοποίηση Συναγερμού συσκευής", "Deaktivierung Geraete-Alarm"},
    {111, "Cancel maintenance", "Ακύρωση συντήρησης", "Wartung abbrechen"},
    {112, "Opened AIRCond.", "Ανοιξε AIRCond.", "Oeffen Aircodition."},
    {113, "Closed Aircond.", "Εκλεισε Aircond.", "Schliesse Aircondition"},
    {114, "High temperature", "Υψηλή θερμοκρασία", "Hohe Temperatur"},
    {115, "Database connection lost.\rPlease try later.", "Χάθηκε η σύνδεση με τη Βάση δεδομένων.\rΔοκιμάστε αργότερα.", "Verbindung zur Datenbank nicht vorhanden.\rBitte versuchen Sie es spaeter."},
    {116, "Access denied.", "Δεν έχετε πρόσβαση.", "Kein Zugriff."},
    {117, "Other", "Λοιπά", "Sonstiges"},
    {118, "Employee In", "Είσοδος υπαλλήλου", "Eintritt Personal"},
    {119, "Employee out", "Έξοδος υπαλλήλου", "Ausgang Personal"},
    {120, "Employee In/Out", "Είσοδος/Εξοδος υπαλλήλων", "Ein-/Ausgang Personal"},
    {121, "Balcony left open", "Η μπαλκονόπορτα έμεινε ανοιχτή", "Balkontuer offen geblieben"},
    {122, "Room number", "Αριθμός δωματίου", "Zimmer Nummer"},
    {123, "Customers of room", "Πλήθος ατόμων δωματίου", "Anzahl Personen"},
};
// clang-format on

enum class Column { EN, EL, DE };

// Starts from a table of empty texts and fills in the entries that have a row. For the Greek
// column, the row of entry 19 puts "Δωμάτιο" at index 19, while index 90 has no row and stays
// empty, so asking for it gives an empty string rather than another language's text.
TLang_Table Build_Table(Column column) {
  TLang_Table table;
  for (const TLangRow& row : Lang_Rows) {
    // German is the final branch and takes whatever is neither EN nor EL. A further language
    // therefore needs a branch of its own here, besides its column in the row and its value in
    // Column; otherwise it would show German.
    const char* text = column == Column::EN ? row.en : column == Column::EL ? row.el : row.de;
    // The literals must be decoded as UTF-8, or each Greek letter would turn into two wrong
    // characters. The entry number is used as index without a range check, so a row added with a
    // higher number must still fit the size of TLang_Table.
    table[row.entry] = QString::fromUtf8(text);
  }
  return table;
}

}  // namespace

// The QStrings are made at run time, during static initialization before main. The order of that
// between source files is not fixed by the language, so a global object elsewhere that reads a
// table in its own constructor could find it not yet built.
const TLang_Table Lang_Table_EN = Build_Table(Column::EN);
const TLang_Table Lang_Table_EL = Build_Table(Column::EL);
// The three tables share the same entry numbers, so an index found for one language is valid in
// the others: entry 19 is "Room", "Δωμάτιο" and "Zimmer".
const TLang_Table Lang_Table_DE = Build_Table(Column::DE);

}  // namespace zento

/*
 * Supplies the wording of the write-key wizards as compile-time constants, so that including units
 * share one definition of each text. Some texts are plain labels. Others carry markup, with a
 * carriage return or a br tag as line break, or a %s that has to be filled through
 * Write_With_Argument before the text is shown. Write_Messages is read by position and counts from
 * 0, so M1 is element 0 and M8 is element 7; inserting or reordering a message shifts the meaning
 * of the later ones.
 */
#pragma once
// The write-key wizard's texts in the three languages (English, Greek, German), which the
// main station's and the workstation's wizards show alike, and how a text takes its one
// argument.

#include <QString>

#include <array>

#include "core/language.h"

namespace zento::keycards {

// The strings of a triple stand in a fixed order, English, Greek, German, and nothing checks it: a
// swapped pair compiles and shows the wrong language. The colours use names such as clBlue, which
// are not among the colour names Qt knows by itself, so whatever draws these texts has to
// understand them.
inline constexpr TLang_Triple Write_Welcome{
    "Reception <b>QUARLEN</b>\ris ready to write a key\r\rPress the <font color=\"clBlue\"><b>Next<font "
    "color=\"clBlack\"></b>\" button to continue.\r\rPress \"<font color=\"clBlue\"><b>Close<font "
    "color=\"clBlack\"></b>\" to cancel the process.",
    "Πρόκειται να γίνει εγγραφή κλειδιού στο\rReception <b>QUARLEN</b>\r\rΠατήστε το κουμπί \"<font "
    "color=\"clBlue\"><b>Συνέχεια<font color=\"clBlack\"></b>\" για να συνεχίσετε.\r\rΠατήστε \"<font "
    "color=\"clBlue\"><b>Κλείσιμο<font color=\"clBlack\"></b>\" για ακύρωση της διαδικασίας.",
    "Es wird ueber <b>QUARLEN</b> ein Schluessel codiert.\r\rDruecke \"<font color=\"clBlue\"><b>Weiter<font "
    "color=\"clBlack\"></b>\" um mit dem\rSchreibvorgang fortzufahren.\r\rDruecke \"<font "
    "color=\"clBlue\"><b>Schliessen<font color=\"clBlack\"></b>\" um abzubrechen"};
// The place of %s differs by language, in the middle in English and at the end in Greek and
// German. A caller should therefore fill the placeholder and not join pieces around the name.
inline constexpr TLang_Triple Write_Select_Device{"Select %s device", "Επιλέξτε συσκευή %s", "Geraet auswaehlen %s"};
inline constexpr TLang_Triple Write_What_Kind{"What kind of key", "Τι κλειδί θα γράψετε", "Schluesselart"};
inline constexpr TLang_Triple Write_For_Room{"Register key to room number", "Για ποιο δωμάτιο;", "Fuer welches Zimmer?"};
inline constexpr TLang_Triple Write_For_Device{"Register key to device", "Για ποιά συσκευή;", "Fuer welches Geraet?"};
inline constexpr TLang_Triple Write_Facilities{"Facilities/Access", "Παροχές/Πρόσβαση", "Bestimmungen/Zugang"};
// Keep one %s in each language: only the first is replaced, so a second one would be shown to the
// user as it stands.
inline constexpr TLang_Triple Write_Insert_Key{
    "Insert key in %s<br><br>and click <font color=\"clBlue\"><b>Next<font color=\"clBlack\"></b>\"",
    "Βάλτε το κλειδί στο %s<br><br>και πατήστε το κουμπί \"<font color=\"clBlue\"><b>Συνέχεια<font "
    "color=\"clBlack\"></b>\"",
    "Lege Schlusselkarte auf %s<br>und druecke \"<font color=\"clBlue\"><b>Weiter<font color=\"clBlack\"></b>\""};
// Unlike its neighbours this text has no %s but ends in a blank, in all three languages. The name
// of the device goes behind it by joining; Write_With_Argument would return the text without the
// name.
inline constexpr TLang_Triple Write_Waiting{"Waiting answer from ", "Αναμένεται απάντηση από το ", "Warte auf Antwort von "};
// With the argument "Tcp Quarlen" the English text becomes "Tcp Quarlen does not respond …", while
// in Greek the name follows an article, so the argument should be the bare name.
inline constexpr TLang_Triple Write_No_Response{"%s does not respond …", "Το %s δεν ανταποκρίνεται …", "%s reagiert nicht …"};
inline constexpr TLang_Triple Write_Failed{"Writing key failed …", "Η εγγραφή απέτυχε …", "Codierung gescheitert …"};
inline constexpr TLang_Triple Write_Busy{"QUARLEN is BUSY", "Η συσκευή QUARLEN ήδη χρησιμοποιείται", "QUARLEN ist beschaeftigt"};
inline constexpr TLang_Triple Write_Complete{"<b><u>Writing complete.</b></u>", "<b><u>Εγινε η εγγραφή.</b></u>",
                                  "<b><u>Schreibvorgang erfolgreich beendet.</b></u>"};
// The leading carriage return sets this line off from whatever text it is appended to; it belongs
// to all three languages.
inline constexpr TLang_Triple Write_Key_Data{"\rKey data in %s", "\rΣτοιχεία του κλειδιού που βρίσκεται στο %s",
                                  "\rDaten vom Schluessel %s"};
// Takes Write_Room_Word or Write_Device_Word of the same language as its argument: with "ROOM" the
// English text reads " * ERROR WHILE UPDATING ROOM * ".
inline constexpr TLang_Triple Write_Room_Error{" * ERROR WHILE UPDATING %s * ", " * ΠΡΟΒΛΗΜΑ ΣΤΗΝ ΕΝΗΜΕΡΩΣΗ %s * ",
                                    " * Fehler beim Aktualisieren %s * "};
// The Greek words here and in the next triple are in the genitive, as the sentence of
// Write_Room_Error needs it. They would read wrongly as labels of their own.
inline constexpr TLang_Triple Write_Room_Word{"ROOM", "ΔΩΜΑΤΙΟΥ", "ZIMMER"};
inline constexpr TLang_Triple Write_Device_Word{"DEVICE", "ΣΥΣΚΕΥΗΣ", "GERAET"};
// Not found and not alive are separate cases, in the same way as Tkey_writer::Check_Encoder tells
// a missing encoder (-1) from one that is there but not connected (-2).
inline constexpr TLang_Triple Write_Not_Found{"<font color=\"clRed\">Quarlen <b>not found",
                                   "<font color=\"clRed\"><b>Δε βρέθηκε</b> η συσκευή QUARLEN",
                                   "QUARLEN <font color=\"clRed\"><b>nicht gefunden</b>"};
inline constexpr TLang_Triple Write_Not_Alive{"<font color=\"clRed\">Quarlen <b>not</b> alive",
                                   "<font color=\"clRed\">Η συσκευή QUARLEN <b>δεν είναι</b> συνδεδεμένη",
                                   "<font color=\"clRed\">QUARLEN <b>nicht angeschlossen</b>"};
// Here and in Write_Room_Offline the %s stands for the room and is followed by a line break, so
// the argument should not bring a break of its own.
inline constexpr TLang_Triple Write_Room_Not_Found{
    "<font color=\"clRed\">The selected room %s<br>is <b>not found",
    "<font color=\"clRed\">Το επιλεγμένο δωμάτιο %s<br><b>Δε βρέθηκε</b>",
    "<font color=\"clRed\">Das ausgewaehlte Zimmer %s<br><b>wurde nicht gefunden</b>"};
inline constexpr TLang_Triple Write_Room_Offline{
    "<font color=\"clRed\">The selected room %s <br>is <b>not</b> connected",
    "<font color=\"clRed\">Το επιλεγμένο δωμάτιο %s<br><b>δεν είναι</b> συνδεδεμένο",
    "<font color=\"clRed\">Das ausgewehlte Zimmer %s<br><b>ist nicht</b> angeschlossen"};
inline constexpr TLang_Triple Write_Next{"Next", "Συνέχεια", "Weiter"};
// The "<" is a plain character of the label. Read as markup it could be taken for the start of a
// tag, so this text and Write_Select_Quarlen belong where plain text is shown.
inline constexpr TLang_Triple Write_Back{"< Back", "< Προηγούμενο", "< Zurueck"};
inline constexpr TLang_Triple Write_Repeat{"Repeat", "Επανάληψη", "Weiderholen"};
inline constexpr TLang_Triple Write_New{"New", "Νέο", "Neu"};
inline constexpr TLang_Triple Write_Select_Quarlen{"< Select QUARLEN", "< Επιλογή QUARLEN", "< Auswahl QUARLEN"};
inline constexpr TLang_Triple Write_Close{"Close", "Κλείσιμο", "Schliessen"};
inline constexpr TLang_Triple Write_Caption{"QUARLEN write key", "Εγγραφή κλειδιού στο QUARLEN", "Coding Schluessel zum QUARLEN"};
inline constexpr TLang_Triple Write_Clone_Caption{"Clone a key", "Αντίγραφο κλειδιού", "Schluesselkopie"};
inline constexpr TLang_Triple Write_Persons{"Persons", "Άτομα", "Personen"};
inline constexpr TLang_Triple Write_Attention{"ATTENTION", "ΠΡΟΣΟΧΗ", "VORSICHT"};
inline constexpr TLang_Triple Write_Error{"ERROR", "ΛΑΘΟΣ", "Fehler"};
// M1..M8, the checks of the Next button.
inline constexpr std::array<TLang_Triple, 8> Write_Messages{{
    {"You have to select a QUARLEN device", "Πρέπει να επιλέξετε μια συσκευή QUARLEN",
     "Es muss ein Geraet (QUARLEN) ausgewaehlt werden"},
    {"You have to select key kind", "Πρέπει να επιλέξετε μια κατηγορία κλειδιού",
     "Es muss eine Schluesselkategorie ausgewaehlt werden"},
    {"You have to select a device", "Πρέπει να επιλέξετε μια συσκευή", "Es muss ein Geraet ausgewaehlt werden"},
    {"You have to select a room number", "Πρέπει να επιλέξετε ένα δωμάτιο", "Es muss ein Zimmer ausgewaehlt werden"},
    {"There is no valid key. Cannot proceed", "Δεν βρέθηκε έγκυρο κλειδί\rγια δημιουργία αντιγράφου",
     "Es wurde kein gueltiger Schluessel\rzum kopieren gefunden"},
    {"Το κλειδί της επιλεγμένης θέσης, ανοίγει και άλλα δωμάτια.\rΓια να γράψετε κλειδί στη θέση αυτή,\rθα "
     "πρέπει πρώτα να απελευθερωθεί η θέση του κλειδιού",
     "Το κλειδί της επιλεγμένης θέσης, ανοίγει και άλλα δωμάτια.\rΓια να γράψετε κλειδί στη θέση αυτή,\rθα "
     "πρέπει πρώτα να απελευθερωθεί η θέση του κλειδιού",
     "Το κλειδί της επιλεγμένης θέσης, ανοίγει και άλλα δωμάτια.\rΓια να γράψετε κλειδί στη θέση αυτή,\rθα "
     "πρέπει πρώτα να απελευθερωθεί η θέση του κλειδιού"},
    {"Customer key found at \"Εmergency Key\" position. Cannot proceed",
     "Στη θέση του κλειδιού ασφαλείας υπάρχει ήδη κλειδί πελάτη",
     "Im Feld fuer den Sicherheitsschluessel existiert\rbereits ein Gaesteschluessel"},
    {"Room is controlled by PMS System. Cannot proceed\r(except for \"Emergency Key\" - if not already given to a "
     "customer)",
     "Το δωμάτιο ελέγχεται από PMS σύστημα.\rΔε μπορείτε να γράψετε κλειδιά\r(εκτός από το κλειδί ασφαλείας - αν "
     "δεν έχει ήδη γραφτεί για πελάτη)",
     "Das Zimmer wird durch PMS kontrolliert.\rKann nicht geloescht werden"},
}};

// A text's first "%s" replaced by the argument (the others stay as they are).
inline QString Write_With_Argument(QString text, const QString& argument) {
  // Finds the first placeholder only. QString::arg() would not serve here, because it looks for
  // numbered markers such as %1 and does not know %s.
  const qsizetype at = text.indexOf(QStringLiteral("%s"));
  // In "Select %s device" the placeholder is found at 7, and its two characters give way to the
  // argument: "Select Usb Quarlen device". A text without a placeholder gives -1 and stays as it
  // is. The argument is not searched again, so a %s inside it survives.
  if (at >= 0) text.replace(at, 2, argument);
  // The text came in by value, so the caller's own string is unchanged and only the returned one
  // carries the argument.
  return text;
}

}  // namespace zento::keycards

/*
 * Keeps the room window's message texts in one constant table and looks them up by message and
 * language. The table has no keys: three strings a message, in the order of TRoom_CS_Msg, so a new
 * message needs its enum value and its three strings at the same place. Too many strings fail to
 * compile, but too few compile and leave null pointers at the end. Both lookups go through the
 * first one, which checks its arguments and decodes the text; the second then fills in a value.
 * The \r inside a text marks a line break.
 */
#include "workstation/roomwindow/form_a_room_cs_messages_logic.h"

namespace zento::ws {

// clang-format off
const std::array<const char*, Msg_Count * 3> Room_CS_Messages = {
    // Msg_Number_Exists
    "This room number already exists.\rPlease give unique numbers.",
    "Ο αριθμός δωματίου που δώσατε ήδη υπάρχει.\rΔώστε κάποιο άλλο μοναδικό αριθμό.",
    "Zimmernummer existiert bereits!\rBitte geben Sie eindeutige Nummern",
    // Msg_Wake_Up_Past
    "Please give current or future date and time.",
    "Δώστε τρέχουσα ή μελλοντική ημερομηνία και ώρα.",
    "Bitte geben Sie ein aktuelles oder zukuenftiges Datum und Uhrzeit an.",
    // Msg_Erase_Key
    "Erase room key %1 ?",
    "Να διαγραφεί το κλειδί %1 του δωματίου;",
    "Zimmerschluessel %1 loeschen?",
    // Msg_Key_No_Owner
    "The key does not belong to anyone",
    "Το κλειδί δεν ανήκει σε κανένα",
    "Der Schluessel gehoert niemandem",
    // Msg_Owner_Not_Found
    "Could not find the room in which the key belongs to",
    "Δεν βρέθηκε το δωμάτιο στο οποίο ανήκει το κλειδί",
    "Das Zimmer des Schluessels wurde nicht gefunden",
    // Msg_No_Key_In_Slot
    "There is no key in the selected position",
    "Δεν υπάρχει κλειδί στη θέση αυτή",
    "Kein Schluessel an dieser Position",
    // Msg_No_Key_In_Chief_Room
    "There is no key in the selected position\rin the chief room %1",
    "Δεν υπάρχει κλειδί στη θέση αυτή\rστο κύριο δωμάτιο %1",
    "Kein Schluessel an dieser Position\rim Hauptzimmer %1",
    // Msg_Network_Key
    "This feature is not available for network key",
    "Η λειτουργία δεν είναι διαθέσιμη για κλειδί δικτύου",
    "Diese Funktion ist fuer Netzwerkschluessel nicht verfuegbar",
    // Msg_No_Key
    "No key !!",
    "Δεν υπάρχει κλειδί !!",
    "Kein Schluessel !!",
    // Msg_Remove_All_Extra
    "This will remove all the keys\ropening the \"extra rooms\" except the base one.\rProceed ?",
    "Θα διαγραφούν όλα τα κλειδιά\rπου ανοίγουν τα \"extra δωμάτια\" εκτός από το βασικό.\rΝα συνεχίσω;",
    "Dies entfernt alle Schluessel,\rdie die \"Extra Zimmer\" oeffnen, ausser dem Basisschluessel.\rWeiter?",
    // Msg_Bad_Room_Name
    "There is a mistake in the name of the room %1",
    "Κάποιο λάθος υπάρχει στην ονομασία του δωματίου %1",
    "Es ist ein Fehler im Namen des Zimmers %1",
    // Msg_Room_Not_Found
    "Could not find the room %1",
    "Δε βρέθηκε το δωμάτιο %1",
    "Das Zimmer %1 wurde nicht gefunden",
    // Msg_Remove_Extra
    "Delete the selected key of the room %1;",
    "Να διαγραφεί το επιλεγμένο κλειδί από το δωμάτιο %1;",
    "Den ausgewaehlten Schluessel des Zimmers %1 loeschen?",
    // Msg_No_Customer_Name
    "There should be a customer name (rented room)",
    "Πρέπει να υπάρχει όνομα πελάτη (νοικιασμένο δωμάτιο)",
    "Gastname notwendig (belegtes Zimmer)",
    // Msg_Print_No_Database
    "Error connecting to database. Cannot Print",
    "Σφάλμα σύνδεσης με τη βάση δεδομένων. Δεν μπορεί να γίνει εκτύπωση",
    "Fehler bei der Verbindung zur Datenbank. Ausdruck nicht moeglich",
    // Msg_Print_No_File
    "File: %1 does not exist. Cannot Print",
    "Δεν υπάρχει το αρχείο: %1\rΔεν μπορεί να γίνει εκτύπωση",
    "Datei: %1 nicht vorhanden. Ausdruck nicht moeglich",
    // Msg_Print_Bad_File
    "Error opening file: %1\rCannot Print",
    "Πρόβλημα στο άνοιγμα του αρχείου: %1\rΔεν μπορεί να γίνει εκτύπωση",
    "Fehler beim Oeffnen der Datei: %1\rAusdruck nicht moeglich",
    // Msg_Twin_Staff_Room
    "You cannot connect it with another room\rbecause there is at least one employee living in it !",
    "Δεν μπορείτε να το συνδέσετε με άλλο δωμάτιο\rγιατί μένει τουλάχιστον ένας υπάλληλος σε αυτό !",
    "Sie koennen es nicht mit einem anderen Zimmer verbinden,\rda mindestens ein Mitarbeiter darin wohnt !",
    // Msg_Check_In_Rented
    "Cannot CheckIn - already rented",
    "Δεν γίνεται άφιξη - ήδη νοικιασμένο",
    "Check-In nicht moeglich - bereits vermietet",
    // Msg_Check_In_No_Name
    "Need customer name for CheckIn",
    "Χρειάζεται όνομα πελάτη για άφιξη",
    "Gastname fuer Check-In noetig",
    // Msg_Check_Out_Free
    "Cannot CheckOut - already empty",
    "Δεν γίνεται αναχώρηση - ήδη άδειο",
    "Check-Out nicht moeglich - bereits leer",
    // Msg_Check_Out_No_Name
    "Empty room. Cannot CheckOut",
    "Άδειο δωμάτιο. Δεν γίνεται αναχώρηση",
    "Leeres Zimmer. Check-Out nicht moeglich",
    // Msg_Device_No_Answer
    "Room device does not respond.",
    "Η συσκευή του δωματίου δεν ανταποκρίνεται.",
    "Zimmer reagiert nicht.",
    // Msg_Fault_Dates
    "\"FROM\" should not be greater than \"UNTIL\"",
    "Το \"ΑΠΟ\" δεν μπορεί να είναι μεταγενέστερο του \"ΜΕΧΡΙ\"",
    "\"VON\" darf nicht spaeter als \"BIS\" sein",
    // Msg_Fault_Delete_One
    "Delete the selected record?",
    "Να διαγραφεί η επιλεγμένη εγγραφή;",
    "Den ausgewaehlten Eintrag loeschen?",
    // Msg_Fault_Delete_All
    "You've selected to delete all records. Continue?",
    "Επιλέξατε διαγραφή όλων των εγγραφών. Να συνεχίσω;",
    "Sie haben das Loeschen aller Eintraege gewaehlt. Weiter?",
};
// clang-format on

QString Room_CS_Msg(TRoom_CS_Msg msg, int language) {
  // The enum is a plain int underneath, so a cast can bring in any number. A value below 0, or
  // Msg_Count itself, gives an empty string instead of a read outside the table.
  if (msg < 0 || msg >= Msg_Count) return {};
  // Only 0 and 2 pass through unchanged; 1 and any stray value such as -1 or 7 become 1. The
  // column is therefore within 0..2, which the index below relies on.
  const int column = language == 0 || language == 2 ? language : 1;
  // Msg_Erase_Key is 2, so in German the index is 2 * 3 + 2 = 8, the third string of its group.
  // The Greek strings take several bytes a letter, so they must be decoded as UTF-8, and the
  // source file must stay saved in that encoding.
  return QString::fromUtf8(Room_CS_Messages[static_cast<std::size_t>(msg * 3 + column)]);
}

// Meant for the messages that contain "%1". For a message without it, Qt logs a warning about the
// missing marker and returns the text unchanged; the same happens to the empty text of an invalid
// message.
QString Room_CS_Msg(TRoom_CS_Msg msg, int language, const QString& value) {
  // With Msg_Erase_Key, English and the value "4" the result is "Erase room key 4 ?". The value is
  // inserted as it is and not scanned again, so a percent sign in a file path does no harm.
  return Room_CS_Msg(msg, language).arg(value);
}

}  // namespace zento::ws

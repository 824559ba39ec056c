/*
 * Builds the texts, decisions and delete or key-erase requests behind the arriving groups window,
 * without touching any widget or sending anything. The texts go through one language chooser, and
 * several carry colour and bold tags that must be stripped before they can serve as plain text.
 * The move checks work only on the facts handed to them and answer with a text, where empty means
 * no objection. A group move is the one piece with state: a list of customers and a count of those
 * handed out, stepped by its caller one request at a time. The requests are filled from a tree
 * line and returned for the caller to send.
 */
#include "workstation/people/form_groups_cs_logic.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

#include "platform/date_time.h"
#include "wsserver/wire/wire_text.h"

namespace zento::ws {

namespace {

// Picks by language number: 0 is English, 2 is German, and any other value, 1 or an unexpected one
// alike, falls to Greek. The arguments stand in the order English, Greek, German, so swapping two
// of them compiles but shows the wrong language. The literals are read as UTF-8, which the Greek
// ones need.
QString Groups_Text(int language, const char* english, const char* greek, const char* german) {
  switch (language) {
    case 0: return QString::fromUtf8(english);
    case 2: return QString::fromUtf8(german);
    default: return QString::fromUtf8(greek);
  }
}

// The triple must hold its texts in the same order as the arguments above: index 0 English, 1
// Greek, 2 German.
QString Groups_Text(int language, const TLang_Triple& texts) {
  return Groups_Text(language, texts[0], texts[1], texts[2]);
}

// Both delete requests convert their names here, so group and customer names reach the wire in the
// same form.
std::string Bytes(const QString& text) { return TWire_Text<QString>::To_Bytes(text); }

}  // namespace

// Turns the numeric answer to a move into a tagged text. Code 6 is also used locally by
// Cust_Move_Refusal, so rewording it changes that refusal too.
QString Groups_Answer_Text(int32_t code, int language) {
  switch (code) {
    case 0: return QStringLiteral("<font color=\"clBlue\">Ok");
    case 1:
      return Groups_Text(language, "<b>room</b> <font color=\"clWhite\">not found",
                         "<font color=\"clWhite\">Δε βρέθηκε το <font color=\"clBlack\"><b>δωμάτιο</b>",
                         "<b>Zimmer</b> <font color=\"clWhite\">nicht gefunden");
    case 2:
      return Groups_Text(language, "room <font color=\"clWhite\">occupied<font color=\"clBlack\"> by <b>staff member</b>",
                         "Στο δωμάτιο <font color=\"clWhite\">μένει<font color=\"clBlack\"> <b>υπάλληλος</b>",
                         "Zimmer von <b>Mitarbeiter</b> <font color=\"clWhite\">belegt");
    case 3:
      return Groups_Text(language, "<b>customer</b> or <b>group</b> <font color=\"clWhite\">not found",
                         "<font color=\"clWhite\">Δε βρέθηκε<font color=\"clBlack\"> ο <b>πελάτης</b> ή το <b>group</b>",
                         "<b>Gast</b> oder <b>Gruppe</b> <font color=\"clWhite\">nicht gefunden");
    case 4:
      return Groups_Text(language, "Not enough space for the keys",
                         "Δεν υπάρχουν αρκετές ελεύθερες θέσεις για τα κλειδιά του πελάτη",
                         "Nicht genug Platz fuer Schluessel");
    case 5:
      return Groups_Text(language, "<b>Room</b> <font color=\"clWhite\">is not clean",
                         "Το <b>δωμάτιο</b> <font color=\"clWhite\">δεν είναι καθαρό",
                         "<b>Zimmer</b> <font color=\"clWhite\">nicht sauber");
    case 6:
      return Groups_Text(language, "<b>Room</b> <font color=\"clWhite\">is not controlled by PMS-System",
                         "Το <b>δωμάτιο</b> <font color=\"clWhite\">δεν ελέγχεται από PMS-System",
                         "<b>Das Zimmer</b> <font color=\"clWhite\">ist nicht von PMS-System kontrolliert");
    case 7:
      return Groups_Text(language, "<b>Room</b> <font color=\"clWhite\">is still rented",
                         "Το <b>δωμάτιο</b> <font color=\"clWhite\">παρέμεινε νοικιασμένο !",
                         "<b>Zimmer</b> <font color=\"clWhite\">ist noch vermietet");
    case 8:
      return Groups_Text(language, "<b>Room</b> <font color=\"clWhite\">is still rented by another customer",
                         "Το <b>δωμάτιο</b> <font color=\"clWhite\">παρέμεινε νοικιασμένο από άλλο πελάτη !",
                         "<b>Zimmer</b> <font color=\"clWhite\">ist noch vermietet");
    // An unknown code gives an empty text instead of a guess, so a new answer code stays silent
    // until a case is added for it.
    default: return {};
  }
}

QString Groups_Connection_Lost_Text(int language) {
  return QStringLiteral("<b>") + Groups_Text(language, "connection lost", "χάθηκε η σύνδεση", "Anschluss verloren") +
         QStringLiteral("</b> !");
}
QString Groups_Select_Group_Text(int language) {
  return QStringLiteral("<b>") +
         Groups_Text(language, "select a group with checked customers", "επιλέξτε group με μαρκαρισμένους πελάτες",
                     "Waehle eine Gruppe mit ausgewaehlten Gaesten") +
         QStringLiteral("</b> !");
}
// The group name replaces %1 in whichever language was chosen, so every translation has to keep
// that marker. The \r characters are the line breaks of the question.
QString Groups_Move_Question(const QString& group_name, int language) {
  return Groups_Text(language, "Checked customers of group %1\rare going to be moved in rooms.\rProceed?",
                     "Οι μαρκαρισμένοι πελάτες του group %1\rθα μεταφερθούν στα δωμάτια\rΝα συνεχίσω;",
                     "Ausgewaehlte Gaeste (Gruppe %1)\rwerden auf die Zimmer uebetragen.\rFortfahren?")
      .arg(group_name);
}
QString Groups_Access_Denied_Text(int language) {
  return Groups_Text(language, "Access denied.", "Δεν έχετε πρόσβαση.", "Kein Zugriff.");
}
QString Groups_Error_Caption(int language) { return Groups_Text(language, "ERROR", "ΛΑΘΟΣ", "Fehler"); }
QString Groups_Auto_Group_Text(int language) {
  return Groups_Text(language, "This is an auto created Group.\rNo Edit is allowed",
                     "Αυτό το Group δημιουργήθηκε αυτόματα.\rΔε μπορείτε να το αλλάξετε",
                     "Diese Gruppe wurde automatisch erstellt.\rAenderung nicht moeglich");
}
QString Groups_Auto_PMS_Group_Text(int language) {
  return Groups_Text(language, "This is an auto created Group by PMS system.\rNo Edit is allowed",
                     "Αυτό το Group δημιουργήθηκε αυτόματα από το PMS system.\rΔε μπορείτε να το αλλάξετε",
                     "Diese Gruppe wurde automatisch vom PMS erstellt.\rAenderung nicht moeglich");
}
QString Groups_Not_Movable_Text(int language) {
  return Groups_Text(language, "You are not allowed to move customers of this group",
                     "Οι πελάτες αυτού του Group δεν γίνεται να μετακινηθούν σε δωμάτια",
                     "Sie duerfen nicht, Kunden dieser Gruppe zu befoerdern");
}
QString Groups_Room_Should_Be_Clean_Text(int language) {
  return Groups_Text(language, "Room should be clean", "Το δωμάτιο πρέπει να είναι καθαρό", "Zimmer sollte sauber sein");
}
// The counterpart of answer 6: that one says the room is not under the PMS, this one says it is.
// It carries tags, so Cust_Move_Refusal strips them before returning it.
QString Groups_Room_Is_PMS_Text(int language) {
  return Groups_Text(language, "<b>Room</b> <font color=\"clWhite\">is controlled by PMS-System",
                     "Το <b>δωμάτιο</b> <font color=\"clWhite\">ελέγχεται από PMS-System",
                     "<b>Das Zimmer</b> <font color=\"clWhite\">ist von PMS-System kontrolliert");
}
QString Groups_Delete_Group_Question(int language) {
  return Groups_Text(language, "The selected Group and all of its customers\rare going to be erased.\rProceed?",
                     "Θα γίνει διαγραφή του επιλεγμένου Group\rκαι όλων των πελατών του.\rΝα συνεχίσω;",
                     "Die vorgewaehlte Gruppe und alle seine Gaeste werden geloescht werden.\rFahren Sie fort?");
}
QString Groups_Delete_Cust_Question(const QString& name, int language) {
  return Groups_Text(language, "Customer \"%1\" will be erased.\rProceed?",
                     "Θα γίνει διαγραφή του πελάτη \"%1\".\rΝα συνεχίσω;", "Gast \"%1\" wird geloescht.\rFahren Sie fort?")
      .arg(name);
}
// The base sentence stands alone when nothing suitable is selected. With a group line selected, a
// remark in brackets follows after one space, telling the user why the selection did not count.
QString Groups_Select_Cust_Text(bool group_selected, int language) {
  const QString text = Groups_Text(language, "First you should select a customer", "Επιλέξτε πρώτα ένα πελάτη.",
                                   "Zuerst sollten Sie einen Gast vorwaehlen");
  if (!group_selected) return text;
  return text + QStringLiteral(" ") +
         Groups_Text(language, "(you've selected a Group)", "(έχετε επιλέξει Group)", "(Sie haben eine Gruppe vorgewaehlt)");
}
QString Groups_Select_For_Delete_Text(int language) {
  return Groups_Text(language, "Select a group,\ror a Customer registered to this Group",
                     "Επιλέξτε πρώτα ένα Group\rή ένα πελάτη του Group που θέλετε να διαγράψετε",
                     "Waehlen Sie eine Gruppe oder einen Kunden vor,\rdie zu dieser Gruppe geregistriert werden");
}
QString Groups_First_Group_Text(int language) {
  return Groups_Text(language, "First you should create a Group", "Φτιάξτε πρώτα ένα Group",
                     "Zuerst sollten Sie eine Gruppe verursachen");
}
QString Groups_Select_Group_For_Cust_Text(int language) {
  return Groups_Text(language, "Select a Group in which the customer will be registered.",
                     "Επιλέξτε ένα Group στο οποίο θα καταχωρηθεί ο πελάτης.",
                     "Waehlen Sie eine Gruppe in dem der Gast registriert werden");
}
QString Groups_Leader_Text(int language) { return Groups_Text(language, Groups_Sharing_Leader_Texts); }
QString Groups_No_Key_To_Clone_Text(int language) { return Groups_Text(language, Groups_Nothing_To_Clone_Texts); }
// The slot is filled in before the name on purpose. Each arg call replaces the lowest numbered
// marker still in the text, so a name that itself contains something like %1 is inserted last and
// is not expanded again.
QString Groups_Erase_Key_Question(int slot, const QString& name, int language) {
  return Groups_Text(language, Groups_Erase_Key_Question_Texts).arg(slot).arg(name);
}
// Group_List_Refusal decides from the number of customers and the intended use. Its null result
// means no refusal and becomes an empty text here, so callers test for empty.
QString Groups_List_Refusal_Text(std::size_t customers, TGroup_List_Use use, int language) {
  const TLang_Triple* refusal = Group_List_Refusal(customers, use);
  return refusal ? Groups_Text(language, *refusal) : QString();
}
QString Groups_Select_Group_First_Text(int language) { return Groups_Text(language, Groups_Select_Group_First_Texts); }

// Removes everything from a < to the next >, so "<b>Room</b> <font color="clWhite">is not clean"
// becomes "Room is not clean". The tags go without leaving a space, so the spacing must already be
// in the text. A < with no > after it stays.
QString Groups_Plain_Text(QString text) {
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return text;
}

// Takes over the customer list by move; the order of the list is the order in which the requests
// are handed out.
TGroup_Move::TGroup_Move(std::vector<int32_t> customers, bool ignore_clean)
    : customers_(std::move(customers)), ignore_clean_(ignore_clean) {}

// Gives the next customer's check-in request and returns true, or returns false and leaves the
// request untouched when none remain. The caller sets the pace, and the clean-state choice made at
// construction applies to the whole run.
bool TGroup_Move::Next(TArrival_Check_In_Req& request) {
  if (Done()) return false;
  request = {customers_[static_cast<std::size_t>(sent_)], ignore_clean_};
  // The count advances when the request is handed out, not when it is answered, so a customer
  // whose request fails is not offered again.
  ++sent_;
  return true;
}

// Returns the reason a single customer may not be moved, or an empty text when neither check
// objects. The icon pointer may be null, and its target is written only together with a refusal,
// so the caller must not read it after an empty result.
QString Cust_Move_Refusal(const TCust_Move_Facts& facts, int language, int* icon) {
  // With Prot_Sync set, customer and room must agree: both tied to the PMS or neither. A customer
  // with PMS_AA 5 and a room with Room_PMS false gives true != false and is refused with text 6;
  // PMS_AA 0 and a PMS room gives the opposite text. This comes before the clean check, so
  // Ignore_Clean cannot lift it.
  if (facts.Prot_Sync && (facts.PMS_AA != 0) != facts.Room_PMS) {
    if (icon) *icon = 16;
    return Groups_Plain_Text(facts.PMS_AA != 0 ? Groups_Answer_Text(6, language) : Groups_Room_Is_PMS_Text(language));
  }
  if (!facts.Ignore_Clean && !facts.Room_Clean) {
    if (icon) *icon = 64;
    return Groups_Room_Should_Be_Clean_Text(language);
  }
  return {};
}

// Tells whether another sharer of the same room ranks before this customer; the lowest PMS_AA
// leads. With sharers 12 and 15 in one room, 15 gives true and 12 gives false. The list should
// hold the customers of the same group, since sharers outside it are not seen.
bool Cust_Not_Leader(const TGroup_Line& cust, const QList<TGroup_Line>& group_customers) {
  // Without sharing, a room or a PMS number there is no leader to defer to, so the customer counts
  // as free to act alone.
  if (!cust.IS_SHARE || cust.ROOM_AA == 0 || cust.PMS_AA == 0) return false;
  return std::any_of(group_customers.begin(), group_customers.end(), [&](const TGroup_Line& other) {
    return other.AA != cust.AA && other.ROOM_AA == cust.ROOM_AA && other.IS_SHARE && other.PMS_AA < cust.PMS_AA;
  });
}

// Composes the balloon from the room, the occupant, and the arrival and departure times, with \r
// between the lines. The staff flag changes only the word before the name.
QString Room_Balloon_Text(const QString& room_text, const QString& customer, bool staff, double rented,
                          double to_free, int language) {
  // Both times arrive as doubles and are converted once; the departure is then formatted twice, so
  // its date and its time can have different colours.
  const QDateTime arrival = To_QDateTime(rented);
  const QDateTime departure = To_QDateTime(to_free);
  return QStringLiteral("<u>") + Groups_Text(language, "Room", "Δωμάτιο", "Zimmer") +
         QStringLiteral(":</u> <font color=\"clBlue\"><b>") + room_text + QStringLiteral("</b>\r") +
         (staff ? Groups_Text(language, "staff", "υπάλληλος", "Personal") : Groups_Text(language, "customer", "πελάτης", "Gast")) +
         QStringLiteral(" <b>") + customer + QStringLiteral("<b>\r<u>") + Groups_Text(language, "Arrival", "Άφιξη", "Anreise") +
         QStringLiteral(":</u>\r") + arrival.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QStringLiteral("\r<u>") +
         Groups_Text(language, "Departure", "Αναχώρηση", "Abreise") +
         QStringLiteral(":</u>\r<b><font color=\"clRed\">") + departure.toString(QStringLiteral("dd/MM/yyyy")) +
         QStringLiteral(" <font color=\"clGreen\">") + departure.toString(QStringLiteral("hh:mm")) + QStringLiteral("</b>");
}

// The values are matched to the request's fields by position, so reordering the fields of
// TArrival_Group_Req would silently misplace any whose types still fit. The whole line is sent
// along with the delete action, not just its number.
TArrival_Group_Req Group_Delete_Request(const TGroup_Line& group) {
  return {PEOPLE_ACTION_DELETE, group.AA,      group.HMERA_IN, group.HMERA_OUT, Bytes(group.ONOMA),
          group.ORA_IN,         group.ORA_OUT, group.IS_AUTO_PMS};
}

// Filled by position like the group request, and it also carries the customer's group, room and
// PMS numbers and the sharing flag.
TArrival_Cust_Req Cust_Delete_Request(const TGroup_Line& cust) {
  return {PEOPLE_ACTION_DELETE, cust.AA,   cust.GROUP_AA, cust.HMERA_IN, cust.HMERA_OUT, Bytes(cust.ONOMA),
          cust.ATOMA,           cust.ROOM_AA, cust.PMS_AA, cust.IS_SHARE};
}

// Sets just the customer and the slot; the other fields keep what a default TArrival_Key_Req
// holds. The slot is narrowed to one byte, so callers must keep it within 0 to 255.
TArrival_Key_Req Cust_Erase_Key_Request(int32_t cust_aa, int slot) {
  TArrival_Key_Req request;
  request.Cust_AA = cust_aa;
  request.Key_Number = static_cast<uint8_t>(slot);
  return request;
}

}  // namespace zento::ws

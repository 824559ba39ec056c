/*
 * Decides what the operator's commands on the grids ask, refuse or start, and supplies the
 * wording. The functions only read the room and Settings and return a question, a TMove_Start or a
 * text; showing the box and acting on the answer is left to the caller. Most texts are kept here
 * and chosen by Commands_Text, while the last three functions read the shared language table.
 */
#include "mainwindow/room_commands_logic.h"

#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"
#include "core/settings.h"
#include "database/services/message_box.h"

namespace zento {

namespace {

// Any number other than 0 and 2 gives Greek, so an unknown language still gets a text.
QString Commands_Text(int language, const char16_t* en, const char16_t* el, const char16_t* de) {
  switch (language) {
    case 0: return QString::fromUtf16(en);
    case 2: return QString::fromUtf16(de);
    default: return QString::fromUtf16(el);
  }
}

// For calls that take the language number itself. Values outside 0..2 become 1, which matches the
// Greek fallback of Commands_Text: 7 gives 1.
int Commands_Language(int language) { return language >= 0 && language <= 2 ? language : 1; }

QString Delete_Room_Caption(int language) {
  return Commands_Text(language, u"DELETE ROOM", u"ΔΙΑΓΡΑΦΗ ΔΩΜΑΤΙΟΥ", u"Zimmer loeschen");
}

QString Room_Number_Words(int language) {
  return Commands_Text(language, u"room num: ", u"δωμάτιο No: ", u"Zimmer Nr.: ");
}

}  // namespace

TGrid_Question Dirty_Click_Question(const TRoom& room, int language) {
  TGrid_Question question;
  // With PROT_SYNC on, a PMS room or a rented one asks; with it off, only a rented room does, and
  // only if AUTO_MOVE is on. The text and flags are filled in even when Ask is false.
  question.Ask = Settings.PROT_SYNC ? (room.PMS_ENABLED || room.IS_RENTED) : (room.IS_RENTED && Settings.AUTO_MOVE);
  question.Text = Commands_Text(language, u"Do you want to change clean/dirty condition?",
                                u"Θέλετε να αλλάξετε κατάσταση\rκαθαρού/μη καθαρού στο δωμάτιο;",
                                u"Zimmerstatus aendern?");
  int icon = Msg_Icon_Question;
  // Ready takes both: NEED_CLEAN clear and status 6. A room with status 5 counts as not ready even
  // when NEED_CLEAN is clear.
  const bool not_ready = room.NEED_CLEAN || room.CLEAN_ROOM_STATUS != 6;
  if (room.IS_RENTED && not_ready && (Settings.PROT_SYNC || Settings.AUTO_MOVE)) {
    const QString departures = Room_Departure_Text(&room);
    // Without departure texts the plain question and its icon stay as they are.
    if (!departures.isEmpty()) {
      question.Text += QStringLiteral("\r--------------\r") +
                       Commands_Text(language, u"Departure", u"Αναχώρηση", u"Abreise") +
                       QStringLiteral("\r--------------\r") + departures;
      icon = Msg_Icon_Error;
    }
  }
  question.Caption = QString();
  // The parts are separate bits of one word: 4 for Yes/No, the icon, and 256 to make No the
  // default, so pressing Enter by accident changes nothing.
  question.Flags = Box_Yes_No | icon | Box_Default_Second;
  return question;
}

TGrid_Question Out_Of_Order_Question(int language) {
  TGrid_Question question;
  question.Ask = true;
  question.Text = Commands_Text(language, u"Do you want to change \"Out Of Order\" Status?",
                                u"Θέλετε να αλλάξετε την ένδειξη\rεκτός λειτουργίας στο δωμάτιο;", u"Anzeige aendern?");
  question.Flags = Box_Yes_No | Msg_Icon_Question | Box_Default_Second;
  return question;
}

// An unknown group matches no room, so a bulk order with such a number reaches nothing.
bool Room_In_Dirty_Group(const TRoom& room, int group) {
  switch (group) {
    case 1: return room.IS_RENTED;
    case 2: return !room.IS_RENTED;
    case 3: return true;
    default: return false;
  }
}

TGrid_Question Delete_Room_Question(const TRoom& room, int language) {
  // A room with ROOM_NAME 0 is called the selected room; others are named by title, so title 12
  // puts "room num: 12" in place of %1 in the English text.
  const QString what =
      room.ROOM_NAME == 0
          ? Commands_Text(language, u"selected room", u"επιλεγμένο δωμάτιο", u"Ausgewaehltes Zimmer")
          : Room_Number_Words(language) + room.TITLE;
  TGrid_Question question;
  question.Ask = true;
  question.Text = Commands_Text(language, u"Delete %1 and it's log events. Are you sure?",
                                u"Θα διαγραφεί το %1 και τα συμβάντα\rαπό το ημερολόγιο που αφορούν αυτό.\rΝα συνεχίσω;",
                                u"Zimmer %1 und seine Ereignisse vom Kalender\rwerden geloescht! Weiter?")
                      .arg(what);
  question.Caption = Delete_Room_Caption(language);
  question.Flags = Box_Yes_No | Msg_Icon_Question | Box_Default_Second;
  return question;
}

TGrid_Question Delete_All_Rooms_Question(int language) {
  TGrid_Question question;
  question.Ask = true;
  question.Text = QStringLiteral("Erase all these rooms?");
  question.Caption = Delete_Room_Caption(language);
  question.Flags = Box_Yes_No | Msg_Icon_Question | Box_Default_Second;
  return question;
}

TGrid_Question Delete_Device_Question(const TRoom& device, int language) {
  const QString what =
      Commands_Text(language, u"Device:", u"συσκευή: ", u"Geraet: ") + Room_Kind_Title(&device, Commands_Language(language));
  TGrid_Question question;
  question.Ask = true;
  question.Text = Commands_Text(language, u" %1 will be deleted. Are you sure?", u"Θα διαγραφεί η %1. Να συνεχίσω;",
                                u" %1 und seine Ereignisse vom Kalender\rwerden geloescht! Weiter?")
                      .arg(what);
  question.Caption = Commands_Text(language, u"DELETE DEVICE", u"ΔΙΑΓΡΑΦΗ ΣΥΣΚΕΥΗΣ", u"LOESCHEN GERAET");
  question.Flags = Box_Yes_No | Msg_Icon_Question | Box_Default_Second;
  return question;
}

QString Room_Delete_Wait_Text(const TRoom& room) {
  return QStringLiteral("Please wait ... (Room ") + room.TITLE + QLatin1Char(')');
}

QString Room_Delete_Wait_Caption() { return QStringLiteral("Deleting"); }

QString Room_Delete_Error_Text(int language) {
  return Commands_Text(language, u"ERROR on room delete", u"Παρουσιάστηκε κάποιο πρόβλημα κατά τη διαγραφή.",
                       u"ERROR im Zimmer loeschen");
}

QString Device_Not_Found_Text(int language) {
  return Commands_Text(language, u"An error occurred\r(device no found in device list)",
                       u"Παρουσιάστηκε κάποιο πρόβλημα\rκαι η συσκευή δεν βρίσκεται στη λίστα συσκευών.",
                       u"Ein Fehler ist aufgetreten\r(Geraet nicht gefunden in Geraeteliste)");
}

// The order of the tests decides the outcome. For a rented PMS room with sync on, the second test
// returns in either case, so the staff and PMS refusals are not reached. Otherwise a staff key is
// tested before PMS guests: a room with both gives Staff_Refused, and only a room with neither
// gets the move form.
TMove_Start Move_To_Room_Start(const TRoom& room, bool pms_sync) {
  if (!room.IS_RENTED) return TMove_Start::Nothing;
  if (pms_sync && room.PMS_ENABLED)
    return Room_Has_PMS_Guests(&room, 1) ? TMove_Start::PMS_Guests_Form : TMove_Start::Nothing;
  if (Room_Has_Staff_Key(&room)) return TMove_Start::Staff_Refused;
  if (Room_Has_PMS_Guests(&room, 1)) return TMove_Start::PMS_Refused;
  return TMove_Start::Move_Form;
}

QString Move_Staff_Refused_Text(int language) {
  return Commands_Text(language, u"This command is not able to move staff members.\rTry from the staff window !",
                       u"Με την εντολή αυτή δε μπορείτε να μετακινήσετε\rυπαλλήλους. Δοκιμάστε από το παράθυρο προσωπικού !",
                       u"Nicht von diesem Menu moeglich.\rVersuche es vom Mitarbeiter Menu");
}

QString Move_PMS_Refused_Text(int language) {
  return Commands_Text(language, u"This command is not able to move PMS customers.",
                       u"Αυτή η εντολή δε μπορεί να μετακινήσει PMS πελάτες", u"Nicht moeglich fuer PMS Gaeste");
}

// The text is found by its position in the language table, so entry 115 must keep its place there.
// The two captions below depend on their positions in the same way.
QString Database_Lost_Text(int language) { return Lang_Table_Of(Commands_Language(language))[115]; }

QString Database_Error_Caption(int language) { return Lang_Table_Of(Commands_Language(language))[2]; }

QString Error_Caption(int language) { return Lang_Table_Of(Commands_Language(language))[LANG_ERROR]; }

}  // namespace zento

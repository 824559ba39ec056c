/*
 * Decides, over plain values and without touching a window, what saving an arrival group does,
 * what an answer code from the station means to an editor, and which text goes with it. Group_Save
 * compares, checks and then fills the request; once an answer is back, Editor_Answer_Of maps its
 * code to what the editor does. The functions keep no state between calls, so their results follow
 * from the arguments.
 */
#include "workstation/people/form_group_cs_logic.h"

#include <cmath>

#include "wsserver/wire/wire_text.h"

namespace zento::ws {

namespace {

// Language 0 is English and 2 is German; any other number falls to Greek, so an unknown language
// still gets a text.
QString Group_Text(int language, const char* english, const char* greek, const char* german) {
  switch (language) {
    case 0: return QString::fromUtf8(english);
    case 2: return QString::fromUtf8(german);
    default: return QString::fromUtf8(greek);
  }
}

}  // namespace

TEditor_Answer Editor_Answer_Of(int32_t code, int awaited) {
  // Codes 11 and 12 are folded to 1 and 2 so that they compare with awaited. With awaited 1, code
  // 11 closes the editor, while code 12 ends as None because the switch has no case for it.
  const int32_t kind = code == 11 ? 1 : code == 12 ? 2 : code;
  // The second test limits Close to the two success kinds, so a code of 0 with an awaited value of
  // 0 is not taken for a success.
  if (kind == awaited && (kind == 1 || kind == 2)) return TEditor_Answer::Close;
  switch (code) {
    case 30: return TEditor_Answer::Locked;
    case 31: return TEditor_Answer::Post_Error;
    case 32: return TEditor_Answer::Validation_Error;
    default: return TEditor_Answer::None;
  }
}

QString Editor_Wait_Text(bool group) { return group ? QStringLiteral("PLease wait ...") : QStringLiteral("Please wait ..."); }
QString Editor_Post_Error_Text() { return QStringLiteral("Post Error"); }
QString Editor_Validation_Error_Text() { return QStringLiteral("Validation Error"); }
QString Editor_Lock_Error_Text() { return QStringLiteral("Lock Error"); }
QString Editor_Timeout_Text() { return QStringLiteral("Timeout ..."); }
QString Editor_Locked_Mode_Text(int language) {
  return Group_Text(language, "View - Locked", "Προβολή - Κλειδωμένη", "Anzeige gesperrt");
}
QString Editor_Locked_Message(int language) {
  return Group_Text(language, "This record is locked\rby another user\rTry later",
                    "Η εγγραφή είναι κλειδωμένη επειδή\rτην επεξεργάζεται κάποιος άλλος χειριστής.\rΠροσπαθείστε αργότερα.",
                    "Anzeige gesperrt da sie von einem\randeren Benutzer bearbeitet wird.\rBitte veruchen sie es spaeter.");
}
QString Editor_Error_Caption() { return QStringLiteral("ERROR"); }
QString Editor_Edit_Mode_Text(int language) { return Group_Text(language, "Edit", "Επεξεργασία", "Korrektur"); }
QString Editor_Save_Caption(int language, bool enter) {
  return (enter ? QStringLiteral("[Enter] ") : QStringLiteral("[F9] ")) +
         Group_Text(language, "Save", "Αποθήκευση", "Speichern");
}
QString Editor_Close_Caption(int language) {
  return QStringLiteral("[Esc] ") + Group_Text(language, "Close", "Κλείσιμο", "Schliessen");
}
QString Editor_Arrival_Text(int language) { return Group_Text(language, "Arrival", "Άφιξη", "Anreise"); }
QString Editor_Departure_Text(int language) { return Group_Text(language, "Departure", "Αναχώρηση", "Abreise"); }
QString Editor_Dates_Order_Text(int language) {
  return Group_Text(language, "\"Arrival\" should be earlier than \"Departure\"",
                    "Η \"Άφιξη\" πρέπει να είναι προγενέστερη της \"Αναχώρησης\"", "\"Anreise\" muss vor \"Abreise\" stehen");
}

QString Group_New_Mode_Text(int language) { return Group_Text(language, "New Group", "Νέο Group", "Neue Gruppe"); }
QString Group_Name_Label(int) { return QStringLiteral("Group Name"); }
QString Group_No_Name_Text(int language) {
  return Group_Text(language, "You have to give a GroupName", "Πρέπει να συμπληρώσετε το GroupName",
                    "Sie muessen einen Gruppennamen geben");
}
QString Group_No_Arrival_Text(int language) {
  return Group_Text(language, "You have to fill the \"Arrival\" field", "Πρέπει να δηλώσετε την \"Άφιξη\"",
                    "Sie muessen die \"Anreise\"-Feld fuellen");
}

TGroup_Save Group_Save(const TGroup_Editor_Values& values, const TGroup_Editor_Values* opened, int32_t group_aa,
                       int language) {
  TGroup_Save save;
  // A new group passes null here and goes on to the checks. The comparison takes in each member,
  // the times too, so a change of Time_Out alone is enough to send.
  if (opened && *opened == values) return save;  // unchanged: close, nothing sent
  TGroup_Input input;
  input.Name = values.Name;
  // A date of 0 stands for an empty field, so whether a date is present is worked out here, before
  // the rules are applied.
  input.Has_Arrival = values.Arrival != 0;
  input.Arrival = values.Arrival;
  input.Has_Departure = values.Departure != 0;
  input.Departure = values.Departure;
  input.Time_In = values.Time_In;
  input.Time_Out = values.Time_Out;
  // The request takes its dates from input after this call, not from values, so the check has to
  // stay ahead of filling it.
  save.Fault = Check_Group_Input(input);
  if (save.Fault != TGroup_Input_Fault::None) {
    save.Step = TEditor_Step::Fault;
    switch (save.Fault) {
      case TGroup_Input_Fault::No_Name: save.Message = Group_No_Name_Text(language); break;
      case TGroup_Input_Fault::No_Arrival: save.Message = Group_No_Arrival_Text(language); break;
      case TGroup_Input_Fault::Arrival_Later: save.Message = Editor_Dates_Order_Text(language); break;
      // Such a fault leaves Message empty while Step is still Fault, so callers have to test Step
      // and not the text.
      default: break;
    }
    return save;
  }
  save.Step = TEditor_Step::Send;
  save.Request.Action = opened ? PEOPLE_ACTION_CHANGE : PEOPLE_ACTION_ADD;
  // A new group goes out with number 0, whatever group_aa holds.
  save.Request.AA = opened ? group_aa : 0;
  // The cut counts UTF-16 units before the conversion, not the converted bytes: a name of 40 Latin
  // letters loses its last 5.
  save.Request.ONOMA = TWire_Text<QString>::To_Bytes(values.Name.left(35));
  save.Request.HMERA_IN = input.Arrival;
  save.Request.HMERA_OUT = input.Departure;  // the arrival when it was empty
  save.Request.ORA_IN = values.Time_In;
  save.Request.ORA_OUT = values.Time_Out;
  save.Request.IS_AUTO_PMS = false;
  return save;
}

}  // namespace zento::ws

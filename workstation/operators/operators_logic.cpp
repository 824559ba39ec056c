/*
 * Turns the station's operator records into list rows, editor answers and a rights tree, and turns
 * the operator's choices into request bytes, with no window or link touched here. List records
 * change a TUsers_Table, whose Apply returns a step saying what the caller has to do next: ask for
 * the state, or show or hide the warning. The check functions return one verdict for a row, and
 * the text builders supply the wording for a language. Changes travel as encoded requests, and the
 * table learns of them when a later record or a Put brings the new row. The rights tree belongs to
 * the caller, which passes it in again with each row.
 */
#include "workstation/operators/operators_logic.h"

#include <algorithm>

#include "people/operator_rules/operator_input_rules.h"
#include "platform/cp1253.h"
#include "workstation/staff/staff_texts_logic.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

namespace {

std::string Wire(const QString& text) { return Staff_Wire_Text(text, 10); }

}  // namespace

TUsers_Texts Users_Texts(int language) {
  // Staff_Text takes the language first, but t is called with English, Greek, German in that
  // order; swapped arguments would still compile.
  const auto t = [language](const char* en, const char* el, const char* de) { return Staff_Text(language, en, el, de); };
  TUsers_Texts x;
  // The key name is the same in the three languages, so it is joined on outside the translation.
  x.Edit = QStringLiteral("[F2] ") + t("Edit", "Επεξεργασία", "Korrektur");
  x.Append = t("[F3] New user", "[F3] Νέος Χειριστής", "[F3] Neuer Benutzer");
  x.Rights = t("[F6] Rights", "[F6] Δικαιώματα", "[F6] Rechte");
  x.Erase = t("[F8] Erase", "[F8] Διαγραφή", "[F8] Loeschen");
  x.Close = QStringLiteral("[Esc] ") + t("Close", "Κλείσιμο", "Schliessen");
  x.Waiting = t("Waiting for data", "Αναμονή δεδομένων", "Warte auf Daten");
  x.List_Ok = t("List OK", "List OK", "Liste OK");
  x.Corrupted = t("Data corrupted", "Αλλοιωμένα στοιχεία", "Daten beschaedigt");
  x.No_Admin_Panel = t("You've created users but there is no administrator. Create at least one !",
                       "Εχετε δημιουργήσει χειριστές χωρίς να υπάρχει ένας τουλάχιστον \"Διαχειριστής\". "
                       "Δημιουργείστε έναν διαχειριστή",
                       "Es wurden Benutzer erstellt ohne dass es mind. einen Administrator gibt. Bitte erstelle einen "
                       "Administrator");
  x.No_Edit_Admins = t("You cannot edit Administrators data", "Δεν μπορείτε να αλλάξετε στοιχεία διαχειριστών",
                       "Sie koennen die Daten der Administratoren nicht aendern");
  x.No_Edit_Others = t("You cannot view/edit other users data",
                       "Δεν μπορείτε να δείτε/αλλάξετε στοιχεία άλλων χειριστών",
                       "Sie koennen die Daten anderer Benutzer nicht sehen/aendern");
  x.Auto_No_Rights = t("This user has been created automatically. No possible to assign rights to him",
                       "Ο χειριστής δημιουργήθηκε αυτόματα. Δεν μπορούν να του δοθούν δικαιώματα",
                       "Dieser Benutzer wurde automatisch erstellt. Keine Rechte zuweisbar");
  x.Admin_All_Rights = t("Administrators have all of the rights", "Οι διαχειριστές έχουν όλα τα δικαιώματα",
                         "Administratoren haben alle Rechte");
  x.Auto_No_Erase = t("This is an auto created user. You cannot delete it !",
                      "Ο χειριστής δημιουργήθηκε αυτόματα. Δεν μπορεί να διαγραφεί !",
                      "Automatisch erstellter Benutzer. Loeschen nicht moeglich !");
  x.No_Erase_Right = t("You cannot delete users (no access)", "Δεν μπορείτε να διαγράψετε χειριστές (δεν έχετε πρόσβαση)",
                       "Sie koennen keine Benutzer loeschen (kein Zugang)");
  x.No_Erase_Self = t("You cannot erase your self !", "Δεν μπορείτε να διαγράψετε τον εαυτό σας !",
                      "Sie koennen sich nicht selbst loeschen !");
  x.No_Erase_Now = t("Erasing Users is not possible right now !", "Η διαγραφή χειριστών δεν είναι δυνατή τώρα !",
                     "Benutzer loeschen ist jetzt nicht moeglich !");
  x.Erase_Question = t("Erase selected user?", "Θα διαγραφεί ο επιλεγμένος χειριστής.\rΝα συνεχίσω;",
                       "Benutzer wird geloescht.\rFortfahren?");
  x.Error = t("ERROR", "ΛΑΘΟΣ", "Fehler");
  // Fixed Greek text whatever the language, unlike the Yes of A_User_Texts, which is translated.
  x.Yes = QStringLiteral("Ναι");
  return x;
}

// The braces fill TUser_Row by position. IS_ADMIN and IS_ERASED are both bool, so reordering the
// struct's members without this line would swap them silently.
TUser_Row User_Row_Of(const TOperator_Entry_Of<QString>& entry) {
  return {entry.AA, entry.USERNAME, entry.IS_ADMIN, entry.IS_ERASED, entry.GS_SHOW};
}

// Linear search that returns the first match, or -1. The index holds until the next Sort or until
// a first list part clears the rows.
int TUsers_Table::Row_Of(int32_t aa) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].AA == aa) return static_cast<int>(i);
  return -1;
}

// Does not sort: a new row lands at the end and a renamed one keeps its place until Sort is
// called.
void TUsers_Table::Put(const TUser_Row& row) {
  const int at = Row_Of(row.AA);
  if (at >= 0)
    rows_[static_cast<std::size_t>(at)] = row;
  else
    rows_.push_back(row);
}

// The comparison ignores case, and the stable sort lets names that differ only in case keep their
// relative order.
void TUsers_Table::Sort() {
  std::stable_sort(rows_.begin(), rows_.end(), [](const TUser_Row& a, const TUser_Row& b) {
    return a.USERNAME.compare(b.USERNAME, Qt::CaseInsensitive) < 0;
  });
}

// Changes the rows and reports the follow-up in the step; it sends nothing itself. A sub-code not
// handled here returns an empty step and leaves the rows alone.
TUsers_Step TUsers_Table::Apply(const TSrv_Operators& rec, bool waiting) {
  TUsers_Step step;
  switch (rec.Sub_Code) {
    case OPERATORS_FIRST:
    case OPERATORS_MORE:
    case OPERATORS_LAST:
      // A first part starts the list afresh, so a repeated request replaces the old rows; the
      // later parts append to what is there.
      if (rec.Sub_Code == OPERATORS_FIRST) rows_.clear();
      for (const auto& entry : rec.Entries) rows_.push_back(User_Row_Of(entry));
      step.List_Done = rec.Sub_Code == OPERATORS_LAST;
      // Within the wait, sorting and the state request are held back until the last part. With
      // three parts in time, only the third does both; once the wait has run out, every part does,
      // since a last part may not come.
      if (!waiting || step.List_Done) {
        Sort();
        step.Ask_State = true;
      }
      break;
    // No_Admin_Panel gets a value only here. In other steps it stays empty, which means the
    // warning is left as it is, not hidden. Count 2 gives true, any other count false.
    case OPERATORS_STATE: step.No_Admin_Panel = rec.Count == 2; break;
    case OPERATOR_ADDED:
      for (const auto& entry : rec.Entries) rows_.push_back(User_Row_Of(entry));
      step.Ask_State = !rec.Entries.empty();
      break;
    case OPERATOR_CHANGED:
    case OPERATOR_ERASED:
      // Only the first entry is used, and front() on an empty vector would be undefined, hence the
      // test.
      if (!rec.Entries.empty()) {
        const int at = Row_Of(rec.Entries.front().AA);
        // An operator the list does not hold is ignored, not added. An erased one is overwritten
        // in place, so his row stays with the IS_ERASED the station sent, and the order is not
        // renewed after a change of name.
        if (at >= 0) {
          rows_[static_cast<std::size_t>(at)] = User_Row_Of(rec.Entries.front());
          step.Ask_State = true;
        }
      }
      break;
    default: break;
  }
  return step;
}

void Keep_Pending(std::vector<TSrv_Operators>& pending, const TSrv_Operators& rec) {
  const int32_t aa = rec.Entries.empty() ? 0 : rec.Entries.front().AA;
  for (TSrv_Operators& kept : pending) {
    // Both records need an entry before their ids are compared, so records without entries are
    // each appended. A match takes over the old slot: with 5 and 7 kept, a new 5 gives new 5, then
    // 7.
    if (!kept.Entries.empty() && !rec.Entries.empty() && kept.Entries.front().AA == aa) {
      kept = rec;
      return;
    }
  }
  pending.push_back(rec);
}

TUser_Edit_Check User_Edit_Check(const TUser_Row& row, int32_t cur_aa, bool cur_admin, bool right_others) {
  // Comes before the other tests, so the right to edit others does not open an administrator's row
  // to someone who is not one.
  if (!cur_admin && row.IS_ADMIN) return TUser_Edit_Check::Not_Admins;
  if (row.AA == cur_aa || right_others) return TUser_Edit_Check::Open;
  return TUser_Edit_Check::Not_Others;
}

TUser_Rights_Check User_Rights_Check(const TUser_Row& row) {
  // Tested before IS_ADMIN, so an automatic operator marked as administrator gets the automatic
  // operator's message.
  if (User_Auto_Created(row.AA)) return TUser_Rights_Check::Auto_Created;
  if (row.IS_ADMIN) return TUser_Rights_Check::Administrator;
  return TUser_Rights_Check::Open;
}

// The order decides which refusal is shown: without the erase right, an operator on his own row
// gets No_Right, not Self. A cur_aa of 0 is refused as Nobody, while -1 can still reach Ask.
TUser_Erase_Check User_Erase_Check(const TUser_Row& row, int32_t cur_aa, bool right_erase) {
  if (User_Auto_Created(row.AA)) return TUser_Erase_Check::Auto_Created;
  if (!right_erase) return TUser_Erase_Check::No_Right;
  if (row.AA == cur_aa) return TUser_Erase_Check::Self;
  if (cur_aa == 0) return TUser_Erase_Check::Nobody;
  return TUser_Erase_Check::Ask;
}

TReq_Bytes Users_List_Request() { return Encode_Operator(OPERATORS_LIST, {}); }
// REQ_OPERATORS_STATE is the request's sub-code; the OPERATORS_STATE handled in Apply is the one
// of the answering record.
TReq_Bytes Users_State_Request() { return Encode_Operator(REQ_OPERATORS_STATE, {}); }

// Sends the row as the list holds it, Is_Erased included; the erase itself is expressed by the
// sub-code. The table is not changed here.
TReq_Bytes User_Erase_Request(const TUser_Row& row) {
  TOperator_Req request;
  request.AA = row.AA;
  request.User_Name = Wire(row.USERNAME);
  request.Is_Admin = row.IS_ADMIN;
  request.Is_Erased = row.IS_ERASED;
  request.GS_SHOW = row.GS_SHOW;
  return Encode_Operator(OPERATOR_DELETE, request);  // the password bytes stay empty
}

TA_User_Texts A_User_Texts(int language) {
  const auto t = [language](const char* en, const char* el, const char* de) { return Staff_Text(language, en, el, de); };
  TA_User_Texts x;
  x.Edit_Mode = t("Edit", "Επεξεργασία", "Korrektur");
  x.New_Mode = t("New user", "Νέος χειριστής", "Neuer Benutzer");
  x.Events_Hint = t("Select the events to show\nin the Events Window for this user",
                    "Επιλέξτε τα γεγονότα που εμφανίζονται\nστο παράθυρο γεγονότων για αυτόν τον χειριστή",
                    "Ereignisse fuer diesen Benutzer\nim Ereignisfenster auswaehlen");
  x.Save = t("Save", "Αποθήκευση", "Speichern") + QStringLiteral(" [F9]");
  x.Cancel = t("Close", "Κλείσιμο", "Schliessen") + QStringLiteral(" [Esc]");
  x.Yes = t("YES", "NAI", "JA");
  x.Save_Question = t("You've made changes. Would you like to save ?", "Εχετε κάνει αλλαγές. Να αποθηκευτούν;",
                      "Aenderungen speichern?");
  x.Empty_Name = t("\"username\" should not be empty", "Το όνομα δε μπορεί να μείνει κενό.",
                   "Benutzername ist ein Pflichtfeld");
  x.Name_Taken = t("The username already exists", "Υπάρχει ήδη χειριστής με το ίδιο όνομα.",
                   "Es existirt bereits ein Benutzer mit dem gleichen Namen.");
  // Save_Error stands alone for a new operator; A_User_Answer adds Save_Error_Edit on a second
  // line for an edit.
  x.Save_Error = t("Unknown error while saving data", "Αγνωστο σφάλμα κατά την αποθήκευση",
                   "Unbekannter Fehler beim Speichern aufgetreten");
  x.Save_Error_Edit = t("(perhaps another user is editing the same record)",
                        "(ίσως κάποιος άλλος χρήστης επεξεργάζεται την ίδια εγγραφή)",
                        "(Warscheinlich wird der gleiche Eintrag gerade von einem anderen Benutzer bearbeitet)");
  return x;
}

TReq_Bytes A_User_Request(const TA_User_Values& values) {
  TOperator_Req request;
  // A new operator goes out with id 0 even if values.AA holds something else.
  request.AA = values.Edit_Mode ? values.AA : 0;
  request.User_Name = Wire(Operator_Text_Fitted(User_Name_Rule, values.User_Name));
  request.Password = Wire(Operator_Text_Fitted(Password_Rule, values.Password));
  request.Is_Admin = values.Is_Admin;
  request.Is_Erased = values.Is_Erased;
  // A mask from A_User_Events_Mask is at most 0x0FFFFFFF, so the cast to a signed number keeps its
  // value.
  request.GS_SHOW = static_cast<int32_t>(values.GS_SHOW);
  return Encode_Operator(values.Edit_Mode ? OPERATOR_CHANGE : OPERATOR_ADD, request);
}

TA_User_Answer A_User_Answer(const TSrv_Operators& rec, bool edit_mode, int language) {
  TA_User_Answer answer;
  // The first entry's id carries the verdict: above 0 is accepted, 0 means the name is taken,
  // below 0 is the general save error. A record without entries counts as -1, so it is never read
  // as a success.
  const int32_t aa = rec.Entries.empty() ? -1 : rec.Entries.front().AA;
  if (aa > 0) {
    answer.Accepted = true;
    answer.Row = User_Row_Of(rec.Entries.front());
    return answer;
  }
  const TA_User_Texts texts = A_User_Texts(language);
  answer.Message = aa == 0 ? texts.Name_Taken
                           : texts.Save_Error + (edit_mode ? QStringLiteral("\r") + texts.Save_Error_Edit : QString());
  return answer;
}

uint32_t A_User_Events_Mask(uint32_t ticks, bool list_shown, uint32_t stored) {
  // With the list shown, ticks 0xF0000003 give 3. With it hidden the ticks are ignored and a
  // stored 0x10000005 gives 5, so the stored value is masked too.
  return (list_shown ? ticks : stored) & 0x0FFFFFFFu;
}

TRights_Touch Apply_Rights_Row(std::vector<TRights_Window>& tree, const TRights_Row& row, int32_t user_aa) {
  TRights_Touch touch;
  // A row of another operator leaves the tree alone and returns the default touch, -1 and -2.
  if (row.User_AA != user_aa) return touch;
  auto window = std::find_if(tree.begin(), tree.end(), [&](const TRights_Window& w) { return w.AA == row.Window_AA; });
  if (row.Kind == 0) {
    if (window == tree.end()) {
      tree.push_back({row.Window_AA, row.Name, {}});
      touch.New_Node = true;
      // push_back invalidates the end iterator and may move the whole vector, so window is set
      // again before it is used.
      window = tree.end() - 1;
    }
    window->Name = row.Name;
    touch.Window = static_cast<int>(window - tree.begin());
    touch.Function = -1;
    return touch;
  }
  // A function whose window has not arrived yet is dropped, so the window's row must come first.
  // Rows of any other kind end here too.
  if (row.Kind != 1 || window == tree.end()) return touch;
  touch.Window = static_cast<int>(window - tree.begin());
  auto& functions = window->Functions;
  auto function =
      std::find_if(functions.begin(), functions.end(), [&](const TRights_Function& f) { return f.AA == row.Command_AA; });
  if (function == functions.end()) {
    functions.push_back({row.Command_AA, row.COMMAND_ID, row.Name, row.ALLOWED});
    touch.New_Node = true;
    function = functions.end() - 1;
  }
  // Runs for new and repeated functions alike: a repeat refreshes the name, the command id and
  // Loaded_Allowed but leaves New_Node false. The second function of the third window returns
  // Window 2, Function 1.
  function->Name = row.Name;
  function->Command_Id = row.COMMAND_ID;
  function->Loaded_Allowed = row.ALLOWED;
  touch.Function = static_cast<int>(function - functions.begin());
  return touch;
}

TReq_Bytes Rights_Request(int32_t user_aa, int language) {
  // The request's language byte is a Greek flag in the shared layout: German asks in
  // English.
  return Encode_Rights({user_aa, Effective_Language(language) == LANG_GREEK, true});
}

std::vector<TReq_Bytes> Rights_Save_Requests(int32_t user_aa, const std::vector<std::pair<int32_t, bool>>& ticks) {
  std::vector<TReq_Bytes> requests;
  // With 19 entries to a request, 40 ticks start at 0, 19 and 38 and give requests of 19, 19 and
  // 2.
  for (std::size_t at = 0; at < ticks.size(); at += Max_Rights_Entries) {
    TSave_Rights_Req request;
    request.User_AA = user_aa;
    const std::size_t end = std::min(ticks.size(), at + Max_Rights_Entries);
    request.Entries.assign(ticks.begin() + static_cast<std::ptrdiff_t>(at), ticks.begin() + static_cast<std::ptrdiff_t>(end));
    // True for the slice that reaches the end, so 38 ticks flag the second request and no empty
    // third one follows. The requests have to be sent in the order returned for the flagged one to
    // go last.
    request.Resend = end == ticks.size();
    requests.push_back(Encode_Save_Rights(request));
  }
  return requests;
}

}  // namespace zento::ws

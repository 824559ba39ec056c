/*
 * Works out the editor's texts, its opening state and the verdict on the entered number, without
 * touching widgets or the staff list. Everything it needs comes in as arguments, and each function
 * returns a fresh result. The fields start from Ypallilos_View; on save the typed names pass
 * through Ypallilos_Clean_Name and the number through Ypallilos_Check.
 */
#include "people/windows/form_ypallilos_logic.h"

#include "core/events/language.h"

namespace zento {

namespace {

// Indexes into the language's table; they must stay in step with its numbering.
enum : int {
  Entry_Database_Error = 2,
  Entry_Error = 4,
  Entry_Cleaner = 17,
  Entry_Maintainer = 18,
  Entry_Save = 107,
  Entry_Close = 108,
  Entry_Connection_Lost = 115,
  Entry_Other = 117,
};

// The initialisers of Ypallilos_Words are matched by position, so a new member needs its word at
// the same place in both rows.
struct TYpallilos_Words {
  const char* Caption;
  const char* Code;
  const char* Surname;
  const char* Name;
  const char* Supervisor;
  const char* Facilities;
  const char* Access;
};

// English, Greek; German shows the English words.
const TYpallilos_Words Ypallilos_Words[2] = {
    {"Staff member data", "Code", "Surname", "Name", "Supervisor", "Facilities", "Access"},
    {"Στοιχεία υπαλλήλου", "Κωδικός", "Επώνυμο", "Όνομα", "Επόπτης", "Παροχές", "Πρόσβαση"},
};

}  // namespace

TYpallilos_Texts Ypallilos_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  // Only these words fall back to English; the table entries below follow the language asked for.
  const TYpallilos_Words& words = Ypallilos_Words[Effective_Language(language) == 1 ? 1 : 0];
  TYpallilos_Texts texts;
  texts.Caption = QString::fromUtf8(words.Caption);
  texts.Code = QString::fromUtf8(words.Code);
  texts.Range_Hint = QStringLiteral("1..999");
  texts.Surname = QString::fromUtf8(words.Surname);
  texts.Name = QString::fromUtf8(words.Name);
  texts.Supervisor = QString::fromUtf8(words.Supervisor);
  texts.Facilities = QString::fromUtf8(words.Facilities);
  texts.Access = QString::fromUtf8(words.Access);
  texts.Save = table[Entry_Save];
  texts.Close = QStringLiteral("[Esc] ") + table[Entry_Close];
  texts.Kinds = {table[Entry_Cleaner], table[Entry_Maintainer], table[Entry_Other]};
  return texts;
}

TYpallilos_View Ypallilos_View(const std::optional<TYpallilos_Member>& member, bool offer_kind, int kind,
                               int next_number, const QString& main_door, const std::array<QString, 5>& access_names) {
  TYpallilos_View view;
  if (!member) {
    view.Number = next_number;
    // Kind 2 gives index 1; a kind outside 1..3 preselects the cleaner.
    view.Kind_Index = kind >= 1 && kind <= 3 ? kind - 1 : 0;
    view.Kind_Visible = offer_kind;
    view.Supervisor_Visible = Supervisor_For_Kind_Index(view.Kind_Index);
    return view;
  }
  view.Editing = true;
  view.Number = member->AA;
  view.Surname = member->SURNAME;
  view.Name = member->NAME;
  view.Number_Enabled = member->KEY1 == 0;
  // An unknown stored kind shows as "other" here, unlike for a new member. SaveBtnClick still
  // keeps the stored value.
  view.Kind_Index = member->KIND >= 1 && member->KIND <= 3 ? member->KIND - 1 : 2;
  view.Supervisor_Visible = member->KIND == 1;
  view.Supervisor_Checked = member->IS_SUPERVISOR != 0;
  view.Facility_Pictures = Staff_Facility_Pictures(member->PROSBASI);
  view.Access = Staff_Access_Text(member->PROSBASI, main_door, access_names);
  return view;
}

// Trimming comes before the cut, so leading blanks do not use up the length. The cut comes after
// the capitals because they can lengthen a text: "ß" becomes "SS".
QString Ypallilos_Clean_Name(const QString& text, int max) { return text.trimmed().toUpper().left(max); }

// The connection is judged first, so while it is lost a taken number is not reported. Ok starts
// false and only the free number sets it.
TYpallilos_Check Ypallilos_Check(bool db_connected, const std::optional<TYpallilos_Member>& holder, int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  TYpallilos_Check check;
  if (!db_connected) {
    check.Message = table[Entry_Connection_Lost];
    check.Caption = table[Entry_Database_Error];
    return check;
  }
  if (!holder) {
    check.Ok = true;
    return check;
  }
  check.Message = Staff_Duplicate_Message(language, holder->SURNAME, holder->NAME, holder->KIND);
  check.Caption = table[Entry_Error];
  return check;
}

}  // namespace zento

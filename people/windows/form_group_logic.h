#pragma once
// What the group editor TForm_Group decides without widgets, and what the customer editor
// shares with it: the texts in the three languages, the mode label's text and colour,
// what a close does (cancel, ask, save), what the answer to the question does, and the
// message and field of a failed input check.

#include <QString>

#include "people/group_rules.h"

namespace zento {

// The modes the mode label shows.
enum class TArrival_Editor_Mode { View, New, Edit, Locked };
enum class TArrival_Editor_Colour { Black, Red, Blue, Green };

struct TGroup_Editor_Texts {
  QString Save;       // "[F9] " + the save word
  QString Close;      // "[Esc] " + the close word
  QString Arrival, Departure;
  QString Locked;     // the row-locked message
  QString Save_Question;
  QString Not_Found;
  QString Lost, Lost_Caption;  // the database connection lost, its caption
  QString Error_Caption;       // "ERROR"
};
TGroup_Editor_Texts Group_Editor_Texts(int language);

// The mode label: "Προβολή" until something happens, "New Group" (or "New customer") red,
// "Edit" blue, "View - Locked" green and 4 points smaller.
struct TArrival_Editor_Mode_Label {
  QString Text;
  TArrival_Editor_Colour Colour = TArrival_Editor_Colour::Black;
  int Font_Delta = 0;
};
TArrival_Editor_Mode_Label Arrival_Editor_Mode_Label(TArrival_Editor_Mode mode, bool customer, int language);

// The save button's caption: "[F9] " + the save word, or "[Enter] " + it while the last
// field has the focus (the customer editor takes the first six characters of the word,
// Greek adding ".").
QString Arrival_Editor_Save_Caption(bool enter, bool customer, int language);

enum class TArrival_Editor_Close {
  Cancel_Edit,  // nothing changed (or No): the row is cancelled, the editor closes
  Ask,          // the question with Yes, No and Cancel (the third the default)
  Save,         // the save button or Yes: the checks, then the post
  Stay,         // Cancel: the editor stays open
};
TArrival_Editor_Close Arrival_Editor_Close_Action(bool modified, bool by_save);
// The answer to the question (6 Yes, 7 No, else Cancel).
TArrival_Editor_Close Arrival_Editor_Answer_Action(int answer);
// The question's flags: Yes, No, Cancel, the question icon, the third button default.
constexpr int Arrival_Editor_Question_Flags = 547;

// What the editors' name edits refuse to take: a typing rule; the statements take the
// names as bound values.
inline QString Arrival_Name_Refused_Chars() { return QStringLiteral("'[]%"); }

// The message of a failed check (empty for a check that shows none) in the language.
QString Group_Input_Fault_Text(TGroup_Input_Fault fault, bool customer, int language);

}  // namespace zento

#pragma once
// What the fault record dialog TForm_Blabi1 decides without widgets: its texts in the
// three languages, what a close does (cancel, ask, save), what the answer to its question
// does, the date a typed day is stored with, and the stored form of a description.

#include <QString>

#include "platform/date_time.h"

namespace zento {

struct TBlabi1_Captions {
  QString Heading;            // RxLabel2: "Edit", or "New" (drawn red) for a new fault
  bool Heading_Red = false;
  QString Description;        // Label5
  QString Reported;           // Label13
  QString Restitution;        // MyDBCheckBox1
  QString Restitution_Date;   // Label4
  QString Calendar_Hint;      // Label1 and Label6
  QString Save;               // SaveBtn
  bool Tall_Restitution_Date = false;  // German: Label4 two lines high
};
TBlabi1_Captions Blabi1_Captions(int language, bool new_fault);

// "You've made changes. Would you like to save ?" in the language.
QString Blabi1_Save_Question(int language);

enum class TBlabi1_Close {
  Cancel_Edit,   // nothing changed (or No): the edit is cancelled, the dialog closes
  Ask,           // the question with Yes, No and Cancel (the default)
  Save,          // OK or Yes: the row is posted and the dialog closes with OK
  Stay,          // Cancel: the dialog stays open
};
// A close of the dialog: by SaveBtn it saves, otherwise it asks only when an input
// control holds a change.
TBlabi1_Close Blabi1_Close_Action(bool modified, bool by_save);
// The answer to the question (the message box's result: 6 Yes, 7 No, else Cancel).
TBlabi1_Close Blabi1_Answer_Action(int answer);

// A date typed into a date edit is stored as its whole days plus the time of day of now.
TDateTime Blabi1_Date_With_Time_Of_Day(TDateTime entered, TDateTime now);

// PERIGRAFI holds at most this many characters; an empty description is stored as null.
constexpr int Blabi1_Description_Length = 50;
bool Blabi1_Description_Is_Null(const QString& description);

}  // namespace zento

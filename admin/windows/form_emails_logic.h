#pragma once
// What the recipient groups list and the group editor decide, over plain values: their
// texts in the language, the limit of three groups, and the command each change gives
// the live recipient list. The windows are form_emails.h and form_an_email.h.

#include <QString>

#include <cstdint>

namespace zento {

constexpr int Max_Email_Groups = 3;
// Add is refused once the list holds this many rows.
constexpr bool Email_Group_Add_Refused(int rows) { return rows >= Max_Email_Groups; }

struct TEmails_Texts {
  QString Edit, New, Erase, Close;  // the button captions with their keys
  QString Too_Many;                 // "Maximum email groups is 3"
  QString Group_Gone;
  QString No_Edit_Right;            // entry 116
  QString No_Erase_Right;
  QString Erase_Question;
  QString Erase_Failed;
  QString Error_Caption, Attention_Caption;  // entries 4, 89
};
TEmails_Texts Emails_Texts(int language);

struct TAn_Email_Texts {
  QString Name_Label, Address_Label, Address_Hint, Enabled_Label, Yes;
  QString Events_Caption;
  QString Save, Close;
  QString View, Edit, New_Group, Locked;
  QString Name_Required, Not_Found, Save_Question, Locked_Message;
};
TAn_Email_Texts An_Email_Texts(int language);

// Rights: edit 38, add 39, erase 40.
enum : int { Email_Edit_Command = 38, Email_Add_Command = 39, Email_Erase_Command = 40 };

}  // namespace zento

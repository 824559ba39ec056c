#pragma once
// How the operator editors take a name and a password, on the main station and on the
// workstations alike: which characters, which case, how many, whether pasting is allowed
// and whether the text is shown masked. The station checks a workstation's request by the
// same rules before it stores anything.

#include <QString>

namespace zento {

struct TOperator_Input_Rule {
  int Max_Length = 0;
  // The only characters taken; empty: any character not in Chars_To_Reject.
  const char* Chars_To_Accept = "";
  const char* Chars_To_Reject = "";
  bool Lower_Case = false;    // typed letters become lower case
  bool Latin_Layout = false;  // typed on the Latin keyboard layout
  bool Paste_Allowed = true;
  bool Masked = false;        // shown as "*"
  bool Trimmed = false;       // blanks around the text are dropped
};

// The operator's name: a..z only, lower case, at most 10, no pasting.
inline constexpr TOperator_Input_Rule User_Name_Rule{10, "abcdefghijklmnopqrstuvwxyz", "", true, true, false, false,
                                                     false};
// The password: lower case, no blanks, at most 10, no pasting, masked.
inline constexpr TOperator_Input_Rule Password_Rule{10, "", " ", true, true, false, true, false};

// The character a typed one becomes under the rule (lower-cased when the rule says so), or
// a null QChar when the rule refuses it. Control characters (below 32) always pass.
QChar Operator_Typed_Char(const TOperator_Input_Rule& rule, QChar typed);

// Whether a whole text obeys the rule: not longer than Max_Length and every character
// one the rule takes as it stands (a capital letter fails a lower-case rule).
bool Operator_Text_Valid(const TOperator_Input_Rule& rule, const QString& text);

// A text brought into the rule's shape: lower-cased when the rule says so, refused
// characters dropped, cut to Max_Length.
QString Operator_Text_Fitted(const TOperator_Input_Rule& rule, const QString& text);

}  // namespace zento

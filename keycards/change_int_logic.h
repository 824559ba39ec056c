#pragma once
// What the small integer dialog (TForm_Change_int) decides: its texts, how the old value
// reads, and the value OK gives. No widgets.

#include <QString>

#include <optional>

namespace zento::keycards {

struct TChange_Int_Texts {
  QString ok;         // "[Enter] OK"
  QString cancel;     // "[Esc] Cancel"
  QString old_label;  // "Old:"
  QString new_label;  // "New:"
};
TChange_Int_Texts Change_Int_Texts(int language);

// The old value as the dialog shows it: the plain number for an empty format, else the
// format with the number in place of its "%1".
QString Integer_Text(int value, const QString& format);

// The new value when OK is pressed: the typed text read as a whole number within the
// bounds that differs from the old value; none otherwise (nothing changes).
std::optional<int> Changed_Integer(int old_value, const QString& typed, int minimum, int maximum);

}  // namespace zento::keycards

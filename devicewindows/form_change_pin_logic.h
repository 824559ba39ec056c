#pragma once
// The PIN pad (form_change_pin.h) without widgets: four digit cells filled by the keys,
// OK only with four digits, a beep for a fifth digit, for Backspace on an empty pad and
// for any other key. The digits are never shown: a cell shows that it holds one.

#include <QString>

namespace zento {

class TPIN_Pad {
 public:
  enum class TKey_Result { Taken, Beep, Confirm, Cancel };

  // A key: a digit character, '\b' for Backspace, '\r' for Enter, '\x1b' for Escape, any
  // other character as it is.
  TKey_Result Key(QChar key);

  const QString& Digits() const { return digits_; }
  int Count() const { return static_cast<int>(digits_.size()); }
  bool OK_Enabled() const { return digits_.size() == Cells; }
  // What cell 0..3 shows: "*" when it holds a digit.
  QString Cell_Text(int cell) const;

  static constexpr int Cells = 4;

 private:
  QString digits_;
};

struct TPIN_Pad_Texts {
  QString label, ok, cancel;
};
// "PIN:", "[Enter] " + the OK text, "[Esc] " + the Cancel text.
TPIN_Pad_Texts PIN_Pad_Texts(int language);

}  // namespace zento

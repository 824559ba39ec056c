/*
 * Decides what each key does to the PIN pad and supplies its masked cell text and captions; the
 * length of digits_ alone decides whether Enter confirms.
 */
#include "devicewindows/form_change_pin_logic.h"

#include "core/events/language.h"

namespace zento {

TPIN_Pad::TKey_Result TPIN_Pad::Key(QChar key) {
  // isDigit also accepts the digits of other scripts; the second test keeps the PIN to ASCII 0 to
  // 9.
  if (key.isDigit() && key.unicode() < 128) {
    if (digits_.size() >= Cells) return TKey_Result::Beep;
    digits_ += key;
    return TKey_Result::Taken;
  }
  switch (key.unicode()) {
    case '\b':
      if (digits_.isEmpty()) return TKey_Result::Beep;
      digits_.chop(1);
      return TKey_Result::Taken;
    case '\r': return OK_Enabled() ? TKey_Result::Confirm : TKey_Result::Beep;
    case 0x1B: return TKey_Result::Cancel;
    default: return TKey_Result::Beep;
  }
}

QString TPIN_Pad::Cell_Text(int cell) const {
  return cell >= 0 && cell < digits_.size() ? QStringLiteral("*") : QString();
}

TPIN_Pad_Texts PIN_Pad_Texts(int language) {
  const auto& table = Lang_Table_Of(language);
  return {QStringLiteral("PIN:"), QStringLiteral("[Enter] ") + table[96], QStringLiteral("[Esc] ") + table[97]};
}

}  // namespace zento

/*
 * Supplies an integer dialog's captions, number display and acceptance rule as functions without
 * state.
 */
#include "keycards/change_int_logic.h"

#include "core/language.h"

namespace zento::keycards {

TChange_Int_Texts Change_Int_Texts(int language) {
  TChange_Int_Texts texts;
  texts.ok = QStringLiteral("[Enter] ") + Text_Of_Language({"OK", "Εντάξει", "OK"}, language);
  texts.cancel = QStringLiteral("[Esc] ") + Text_Of_Language({"Cancel", "Ακυρο", "Cancel"}, language);
  texts.old_label = Text_Of_Language({"Old:", "Παλιό:", "alt:"}, language);
  texts.new_label = Text_Of_Language({"New:", "Νέο:", "neue:"}, language);
  return texts;
}

QString Integer_Text(int value, const QString& format) {
  return format.isEmpty() ? QString::number(value) : format.arg(value);
}

std::optional<int> Changed_Integer(int old_value, const QString& typed, int minimum, int maximum) {
  bool ok = false;
  // toInt clears ok for empty text, stray letters and values beyond int. With bounds 1 to 9 and
  // old value 5, " 7 " gives 7, while "", "5" and "10" give none.
  const int value = typed.trimmed().toInt(&ok);
  if (!ok || value < minimum || value > maximum || value == old_value) return std::nullopt;
  return value;
}

}  // namespace zento::keycards

/*
 * Provides the number dialog's captions and the conversions between a number with its letter and
 * their text, free of widgets and state.
 */
#include "roomwindows/form_change_timi_logic.h"

#include "core/language.h"
#include "core/rooms/room_texts.h"

namespace zento {

TChange_Timi_Captions Change_Timi_Captions(int language) {
  TChange_Timi_Captions c;
  c.Old = Text_Of_Language({"Old:", "Παλιό:", "alt:"}, language);
  c.New = Text_Of_Language({"New:", "Νέο:", "neue:"}, language);
  c.Ok = QStringLiteral("[Enter] ") + Text_Of_Language({"OK", "Εντάξει", "OK"}, language);
  c.Cancel = QStringLiteral("[Esc] ") + Text_Of_Language({"Cancel", "Ακυρο", "Cancel"}, language);
  return c;
}

QString Change_Timi_Old_Text(int32_t number, int min_digits, char letter) {
  // Short numbers are padded with zeros on the left and longer ones are not cut: 7 with min_digits
  // 3 and letter 'B' gives "007B", 1234 gives "1234B".
  QString text = QStringLiteral("%1").arg(number, min_digits > 0 ? min_digits : 0, 10, QLatin1Char('0'));
  if (letter >= 'A' && letter <= 'F') text += QChar(letter);
  return text;
}

// Upper-casing comes first, so "b" is read as 'B'.
char Letter_Of_Edit(const QString& text) { return Room_Letter_Of_Str(text.toUpper()); }

bool Number_Changed(int32_t old_number, char old_letter, int32_t number, char letter) {
  return number != old_number || letter != old_letter;
}

}  // namespace zento

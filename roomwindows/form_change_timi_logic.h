#pragma once
// What the number dialog TForm_Change_Timi shows and answers: its captions in the
// language, the old number as text, and whether the typed number and letter are a change.

#include <QString>

#include <cstdint>

namespace zento {

struct TChange_Timi_Captions {
  QString Old, New, Ok, Cancel;
};
TChange_Timi_Captions Change_Timi_Captions(int language);

// The old number with at least min_digits digits (0: as it is), then the letter when it
// is 'A'..'F'.
QString Change_Timi_Old_Text(int32_t number, int min_digits, char letter);

// The letter a letter edit's text gives: its first character when 'A'..'F', else none.
char Letter_Of_Edit(const QString& text);

// The typed number and letter differ from the old ones.
bool Number_Changed(int32_t old_number, char old_letter, int32_t number, char letter);

}  // namespace zento

#pragma once
// The edit masks of the masked edits, in the form the stored windows write them, and
// their Qt input masks.
//
// A mask is "characters;keep literals;blank": "0" a required digit, "9" an optional
// digit, "#" an optional digit or sign, "L"/"l" a required/optional letter, "A"/"a" a
// required/optional letter or digit, "C"/"c" a required/optional character, ":" and "/"
// the regional time and date separators, ">" and "<" upper and lower case from here,
// "<>" neither, "_" a blank, "\" the next character as it is; anything else is a
// literal ("!", which moves the blanks of optional places to the start, has no Qt
// counterpart and is left out). The second field 1 keeps the literals in the text, 0 leaves them out;
// the third is the character shown for a missing one (a blank when none is given).
// Qt reads digits the other way round ("9" required, "0" optional) and has no "keep
// literals" switch, so the translation also tells where the literals sit.

#include <QChar>
#include <QString>
#include <QVector>

namespace zento {

struct TEditMask {
  QString qt_mask;                // for QLineEdit::setInputMask; empty for no mask
  bool keep_literals = true;
  QChar blank{' '};
  QVector<bool> literal_at;       // per position of the shown text: a literal
};

TEditMask Translate_Edit_Mask(const QString& mask, QChar time_separator, QChar date_separator);

// The text of a masked edit as the program reads it: the shown text with the blank
// character as a blank, without the literals unless the mask keeps them.
QString Masked_Text(const QString& shown, const TEditMask& mask);

}  // namespace zento

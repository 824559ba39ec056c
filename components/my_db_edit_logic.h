#pragma once
// What the data-aware edit decides without widgets: which kind of value its field holds,
// and what becomes of a typed character by that kind (the number rules of numeric fields,
// the letter case and typing language of text fields, then the accept and reject lists).

#include <QChar>
#include <QString>

#include "components/input_convention_logic.h"
#include "database/data_set_field.h"

namespace zento {

// The kinds of values the data-aware controls tell apart.
enum class TFieldClass : uint8_t { Text, Integer, Float, Other };
TFieldClass Field_Class_Of(TFieldType type);
// Integer and float fields (a list box stores the item's index in them).
bool Is_Numeric_Field(TFieldType type);

struct TDBEditCharRules {
  ch_lang_type Lang_Type = ch_Normal;
  TEditCharCase CharCase = ecNormal;
  QString CharsToAccept;
  QString CharsToReject;
};

// What the edit holds when the character is typed.
struct TDBEditCharContext {
  QString text;  // as read (trimmed)
  int caret = 0;
  QString selected;  // the selected text; empty for none
  QChar decimal_separator{'.'};
  QChar thousand_separator{','};
};

// The typed character of a data-aware edit bound to a field of that class: the float
// fields' thousand separator becomes the decimal separator and a second one is refused;
// numeric fields take a sign only first and once; text fields take the letter case and
// the typing language; then the accept and reject lists. Control characters (below 32)
// pass the lists.
TTypedCharVerdict Filter_DB_Edit_Char(QChar typed, TFieldClass field, const TDBEditCharRules& rules,
                                      const TDBEditCharContext& context);

}  // namespace zento

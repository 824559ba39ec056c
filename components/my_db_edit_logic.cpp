/*
 * Decides what becomes of one character typed into a data-bound edit. The field type is folded
 * into a class, and the class picks the rules: separators and signs for numbers, letter case and
 * typing language for text. The accept and reject lists then judge the character as those rules
 * left it, and the verdict carries that changed character back with it.
 */
#include "components/my_db_edit_logic.h"

#include "core/routines/greek_keyboard.h"

namespace zento {

TFieldClass Field_Class_Of(TFieldType type) {
  switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
      return TFieldClass::Text;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      return TFieldClass::Integer;
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
      return TFieldClass::Float;
    default:
      return TFieldClass::Other;
  }
}

bool Is_Numeric_Field(TFieldType type) {
  const TFieldClass kind = Field_Class_Of(type);
  return kind == TFieldClass::Integer || kind == TFieldClass::Float;
}

TTypedCharVerdict Filter_DB_Edit_Char(QChar typed, TFieldClass field, const TDBEditCharRules& rules,
                                      const TDBEditCharContext& context) {
  QChar c = typed;
  if (field == TFieldClass::Float) {
    if (c == context.thousand_separator) c = context.decimal_separator;
    if (c == context.decimal_separator) {
      // With a selection the separator may replace one inside it.
      const bool in_selection = context.selected.contains(c);
      QString rest = context.text;
      // The removal counts forward from the caret, so caret has to be the start of the selection.
      if (!context.selected.isEmpty()) rest.remove(context.caret, static_cast<int>(context.selected.size()));
      // In "12.50", a '.' typed over the selected "2.5" passes because the old one goes; typed
      // over "5" it is refused, since "12.0" still holds one.
      if (context.selected.isEmpty() ? context.text.contains(c) : (!in_selection && rest.contains(c)))
        return {TTypedCharVerdict::Refuse_With_Beep, c};
    }
  }
  if ((field == TFieldClass::Integer || field == TFieldClass::Float) && context.selected.isEmpty() &&
      (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
    const bool signed_already = context.text.contains(QLatin1Char('-')) || context.text.contains(QLatin1Char('+'));
    if (context.caret != 0 || signed_already) return {TTypedCharVerdict::Drop, c};
  }
  if (field == TFieldClass::Text) {
    if (c.unicode() > 32) {
      if (rules.CharCase == ecUpperCase) c = c.toUpper();
      else if (rules.CharCase == ecLowerCase) c = c.toLower();
    }
    if (rules.Lang_Type == ch_English) c = Greek_To_Latin_Char(c, false);
    else if (rules.Lang_Type == ch_Greek) c = Latin_To_Greek_Char(c, false);
  }
  const bool printable = c.unicode() >= 32;
  // The lists see the converted character: a ',' turned into '.' needs '.' in CharsToAccept.
  if (!rules.CharsToAccept.isEmpty() && printable && !rules.CharsToAccept.contains(c))
    return {TTypedCharVerdict::Refuse_With_Beep, c};
  if (!rules.CharsToReject.isEmpty() && printable && rules.CharsToReject.contains(c))
    return {TTypedCharVerdict::Refuse_With_Beep, c};
  return {TTypedCharVerdict::Accept, c};
}

}  // namespace zento

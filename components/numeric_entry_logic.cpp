/*
 * Maps one typed character through the given separators, or through those of Format_Settings when
 * none are passed.
 */
#include "components/numeric_entry_logic.h"

namespace zento {

QChar Thousand_To_Decimal(QChar typed) { return Thousand_To_Decimal(typed, *Format_Settings()); }

QChar Thousand_To_Decimal(QChar typed, const TFormatSettings& settings) {
  return typed == settings.ThousandSeparator ? settings.DecimalSeparator : typed;
}

}  // namespace zento

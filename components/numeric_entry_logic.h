#pragma once
// Typing into a number field: the regional thousand separator typed there stands for the
// decimal separator (operators type the key they find, whichever the region uses), in
// every numeric entry of the own controls (edits, numeric edits, grid editors, data-aware
// edits).

#include <QChar>

#include "platform/format_settings.h"

namespace zento {

// The decimal separator when typed is the regional thousand separator, else typed.
QChar Thousand_To_Decimal(QChar typed);
QChar Thousand_To_Decimal(QChar typed, const TFormatSettings& settings);

}  // namespace zento

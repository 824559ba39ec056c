#pragma once
// What the numeric edit decides without widgets: how a typed text reads as a number,
// which keys it takes, how a value is clamped to its range and how it is shown.
//
// The separators come from the regional settings (platform/format_settings.h); every
// routine takes them, so that tests run under any locale.

#include <QChar>
#include <QString>

#include <optional>

#include "platform/format_settings.h"

namespace zento {

// The text as a number is read: trailing blanks off, thousand separators out (when they
// differ from the decimal one), "." and "," as the decimal separator unless either is a
// separator already, "" as "0" and "-" as "-0".
QString Text_To_Val_Text(const QString& text, const TFormatSettings& settings);

// The number a text of Text_To_Val_Text stands for: digits, signs, an exponent and the
// decimal separator only, all of it read; none when it does not convert.
std::optional<double> Val_Text_To_Float(const QString& val_text, const TFormatSettings& settings);
bool Is_Valid_Float(const QString& val_text, const TFormatSettings& settings);

// The text with a typed character in place of its selection.
QString Text_After_Typing(const QString& text, int selection_start, int selection_length,
                          QChar typed);

// Whether the text a typed character leads to may stand in the edit: no more decimals
// than `decimal_places` (the digits after the separator; before an exponent, the
// distance from the separator to the "E", one more than the digits), a valid number, and
// not negative when the range is [min >= 0, max > 0].
bool Num_Text_Acceptable(const QString& text, unsigned decimal_places, double min_value,
                         double max_value, const TFormatSettings& settings);

// The character a typed key becomes before the edit's other rules see it: "." and ","
// become the decimal separator unless the key is the thousand separator, which stays as
// it is; a "-" when the text holds one, or a "+" when it holds one, is dropped silently
// (none).
std::optional<QChar> Num_Typed_Char(QChar typed, const QString& text,
                                    const TFormatSettings& settings);

// The number within [min, max]: equal bounds mean no range; min > max means only the
// lower bound when max is 0, only the upper bound when min is 0, no range otherwise.
struct TClampedValue {
  double Value{0};
  bool Clamped{false};  // the number was outside the range
};
TClampedValue Check_Value(double value, double min_value, double max_value);

// The refusal of a number outside [min, max], both shown with `decimal_places` decimals.
QString Range_Error_Text(double min_value, double max_value, unsigned decimal_places,
                         const TFormatSettings& settings);

// The plain text a value shows while the edit has the focus: up to `decimal_places`
// decimals without thousand separators; empty for zero with `zero_empty`.
QString Edit_Text_Of_Value(double value, unsigned decimal_places, bool zero_empty,
                           const TFormatSettings& settings);

// The text shown without the focus: the value in `display_format`, or its general text
// when the format is empty.
QString Display_Text_Of_Value(double value, const QString& display_format,
                              const TFormatSettings& settings);

// The numeric edit's default display format, and the currency edit's from the
// regional currency settings (",0.00 €;-,0.00 €" for "€" after the number with a blank).
QString Num_Default_Display_Format();
QString Currency_Display_Format(const TFormatSettings& settings);

// The text with thousand separators in its integer part when `thousands` (a sign set
// aside; the integer part ends at the decimal separator or an exponent).
QString Format_Float_Str(const QString& text, bool thousands, const TFormatSettings& settings);

}  // namespace zento

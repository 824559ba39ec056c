#pragma once
// What the spin edit decides without widgets: the text of a value in its kind (integer,
// float with Decimal places, hexadecimal), the value of a text, the limits, which typed
// characters it takes, and the own spin edit's cap on typed decimals.

#include <QChar>
#include <QString>

#include <cstdint>

namespace zento {

enum TValueType : uint8_t { vtInteger = 0, vtFloat = 1, vtHex = 2 };

struct TSpinSettings {
  TValueType ValueType = vtInteger;
  // Both 0 (or equal): no limits.
  double MinValue = 0;
  double MaxValue = 0;
  int Decimal = 2;
  bool EditorEnabled = true;
  bool Allow_Negatives = true;
};

// The value kept inside the limits, when there are limits.
double Spin_Check_Value(double value, const TSpinSettings& settings);
// The text of a value (limits applied): whole numbers rounded half to even, floats with
// Decimal places and the decimal separator, hexadecimal in capitals (a negative number as
// its 32-bit pattern).
QString Spin_Value_Text(double value, const TSpinSettings& settings, QChar decimal_separator);
// The value of a text; a text that is no number of the kind gives MinValue (its whole
// part for integers and hexadecimal).
double Spin_Text_Value(const QString& text, const TSpinSettings& settings, QChar decimal_separator);

// Whether the spin edit takes a typed character into text: digits and "+" always, "-"
// with Allow_Negatives, for floats the decimal separator while the text has none and "E"
// while it has no exponent, for hexadecimal "A".."F" in either case; control characters
// except Enter. Nothing printable (and no Backspace) while the editor is off.
bool Spin_Char_Valid(QChar typed, const QString& text, const TSpinSettings& settings, QChar decimal_separator);

// The own spin edit's decimal cap (floats): with the decimal separator at 1-based
// position P of the text and the caret before character C (0-based), a sign at C >= P is
// refused, and a digit or sign at C > P when C - P >= decimals.
bool Spin_Decimal_Cap_Refuses(QChar typed, const QString& text, int caret, int decimals, QChar decimal_separator);

}  // namespace zento

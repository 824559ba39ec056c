#pragma once
// Numbers read and written with the regional separators, decimal rounding, and the
// integer value of database variants. None of these raise: bad input gives 0.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace zento {

// The text without regional thousand separators; "0" when nothing is left.
QString Remove_Thousand_Seps(const QString& text);

// A number typed or stored with the regional separators: thousand separators and
// surrounding blanks are dropped; "", "-" and "+" are 0; text that is no number gives 0.
double Str_To_Float_Safe(const QString& text);
// The same reading, but no value for text that is no number (the empty text included).
std::optional<double> Str_To_Float_Checked(const QString& text);

// The value through its 15-digit decimal text, which drops binary noise
// (0.1 + 0.2 becomes 0.3); 0 for not-a-number and infinities.
double Float_Normalize(double value);

// The integer part (cut towards zero) of the normalised value; 0 when it does not fit.
int32_t Float_Int_Part(double value);
int64_t Float_Int64_Part(double value);

// Rounded to 2 decimals, halves away from zero, in decimal arithmetic on the value's
// 20-digit decimal form: 0.125 gives 0.13, 2.345 (2.34499999... in binary) gives 2.34.
double Round_2_Decimals(double value);

// Decimal, or hexadecimal with `hex` ("$" in front is optional then; "$1F" is read as
// hexadecimal anyway). 0 for an empty text or anything that is no 32-bit integer.
int32_t Str_To_Int_Val(const QString& text, bool hex);

// Neither invalid (empty) nor null.
bool Var_Has_Value(const QVariant& value);
// Integers as they are; floating-point and date-time values rounded to the nearest
// integer (halves to the even neighbour); texts through Str_To_Float_Safe, rounded;
// booleans 1 and 0; empty, null and anything that does not convert 0.
int32_t Var_To_Int(const QVariant& value);
bool Var_To_Bool(const QVariant& value);
// The integer value of a variant that has one; the default when it is empty or null
// or does not convert.
int32_t Var_To_Int_Def(const QVariant& value, int32_t default_value);

}  // namespace zento

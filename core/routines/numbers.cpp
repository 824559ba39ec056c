/*
 * Turns regional texts, doubles and variants into numbers that fit their target type, or into a
 * fallback. Decimal texts lose thousand separators and outer blanks, then go through parseDecimal,
 * which takes the entire text or nothing; Str_To_Float_Checked passes a missing value on, while
 * Str_To_Float_Safe makes it 0. Var_To_Int and Var_To_Int_Def share variantToInt and differ in
 * what happens to unreadable values. The separators are fetched from Format_Settings during the
 * call, and nothing is stored between calls.
 */
#include "core/routines/numbers.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/date_time.h"
#include "platform/format_settings.h"

namespace zento {
namespace {

// Blanks in the regional sense of the old text routines: every control character too.
QString trimBlanks(const QString& text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && text[start].unicode() <= ' ') ++start;
  while (end > start && text[end - 1].unicode() <= ' ') --end;
  return text.mid(start, end - start);
}

QString withoutThousandSeps(const QString& text, QChar separator) {
  if (separator.isNull()) return text;
  QString out = text;
  out.remove(separator);
  return out;
}

// Reads [sign] digits [separator digits] [e [sign] digits]; at least one digit before
// the exponent.
std::optional<double> parseDecimal(const QString& text, QChar decimal_separator) {
  // The number is rebuilt with "." as its decimal point because from_chars knows no other,
  // whatever the regional separator is: "-12,50" becomes "-12.50".
  std::string ascii;
  ascii.reserve(text.size());
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') ascii += '-';
    ++i;
  }
  int mantissa_digits = 0;
  while (i < n && text[i] >= u'0' && text[i] <= u'9') {
    ascii += static_cast<char>(text[i++].unicode());
    ++mantissa_digits;
  }
  if (i < n && text[i] == decimal_separator) {
    ascii += '.';
    ++i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
      ascii += static_cast<char>(text[i++].unicode());
      ++mantissa_digits;
    }
  }
  // Digits on either side of the separator count, so ",5" and "5," are numbers, while a separator
  // alone or "e5" is not.
  if (mantissa_digits == 0) return std::nullopt;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ascii += static_cast<char>(text[i++].unicode());
    int exponent_digits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
      ascii += static_cast<char>(text[i++].unicode());
      ++exponent_digits;
    }
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  double value = 0;  // from_chars reads the minus itself; the plus was left out above
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // An exponent can pass the syntax check and still be out of range: "1e400" ends here with no
  // value rather than as infinity.
  if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Locale-free shortest text with `digits` significant digits and back.
double throughDecimalText(double value, int digits) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                     std::chars_format::general, digits);
  double out = 0;
  std::from_chars(buffer, written.ptr, out);
  return out;
}

// The cut is made on normalised decimal text, so binary noise can't lose a whole unit: 0.29 * 100
// is 28.999999999999996 as a double, normalises to 29 and gives 29, where a plain cast would give
// 28.
template <class Int>
Int integerPart(double value) {
  const double n = Float_Normalize(value);
  TFormatSettings plain;
  plain.DecimalSeparator = u'.';
  plain.ThousandSeparator = QChar();
  QString text = Float_To_Str(n, 16, plain);
  if (text.contains(u'E')) {
    // Exponent form: below 1 there is no integer part; above, the value is whole.
    if (std::fabs(n) < 1) return 0;
    const double whole = std::trunc(n);
    // The upper bound is written as minus the minimum because that is a power of two and exact as
    // a double. The 64-bit maximum would round up to 2^63, so comparing with it could let 2^63
    // itself through to a cast that can't hold it.
    if (whole < static_cast<double>(std::numeric_limits<Int>::min()) ||
        whole >= -static_cast<double>(std::numeric_limits<Int>::min()))
      return 0;
    return static_cast<Int>(whole);
  }
  const qsizetype point = text.indexOf(u'.');
  if (point >= 0) text.truncate(point);
  bool ok = false;
  const qlonglong parsed = text.toLongLong(&ok);
  // For 32 bits the text is still parsed in 64, so 2147483648 is recognised as too large and gives
  // 0 instead of wrapping.
  if (!ok || parsed < std::numeric_limits<Int>::min() || parsed > std::numeric_limits<Int>::max())
    return 0;
  return static_cast<Int>(parsed);
}

std::optional<int32_t> roundToInt(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double r = std::nearbyint(value);  // halves to the even neighbour
  // The range is checked after rounding: 2147483647.4 rounds down and fits, but 2147483647.5
  // rounds to 2147483648 and has no value.
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(r);
}

std::optional<int32_t> fitInt(qlonglong value) {
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

// The integer of a variant that has a value; texts are read tolerantly (as
// Str_To_Float_Safe) or strictly.
std::optional<int32_t> variantToInt(const QVariant& value, bool strict_text) {
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
      return fitInt(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      const qulonglong u = value.toULongLong();
      // Unsigned values are compared before any signed conversion; through toLongLong the largest
      // 64-bit value would turn into -1 and seem to fit.
      if (u > static_cast<qulonglong>(std::numeric_limits<int32_t>::max())) return std::nullopt;
      return static_cast<int32_t>(u);
    }
    case QMetaType::Double:
    case QMetaType::Float:
      return roundToInt(value.toDouble());
    case QMetaType::QDateTime:
      return roundToInt(From_QDateTime(value.toDateTime()));
    case QMetaType::QDate:
      return roundToInt(From_QDate(value.toDate()));
    case QMetaType::QTime:
      return roundToInt(From_QTime(value.toTime()));
    case QMetaType::QString:
    case QMetaType::QChar: {
      const QString text = value.toString();
      // Here the two modes part: "abc" is 0 when read tolerantly, but has no value when strict, so
      // that Var_To_Int_Def can put its default in place.
      if (!strict_text) return roundToInt(Str_To_Float_Safe(text));
      const auto parsed = Str_To_Float_Checked(text);
      if (!parsed) return std::nullopt;
      return roundToInt(*parsed);
    }
    default: {
      bool ok = false;
      const qlonglong n = value.toLongLong(&ok);
      if (!ok) return std::nullopt;
      return fitInt(n);
    }
  }
}

}  // namespace

QString Remove_Thousand_Seps(const QString& text) {
  const QString out = withoutThousandSeps(text, Format_Settings()->ThousandSeparator);
  return out.isEmpty() ? QStringLiteral("0") : out;
}

std::optional<double> Str_To_Float_Checked(const QString& text) {
  const auto settings = Format_Settings();
  // Separators go before the blanks are trimmed, so a blank that stood behind a leading separator
  // is trimmed too. They are dropped wherever they stand: with "." for thousands and "," for
  // decimals, "1.234,50" reads as 1234.5 and "1.5" as 15.
  const QString t = trimBlanks(withoutThousandSeps(text, settings->ThousandSeparator));
  return parseDecimal(t, settings->DecimalSeparator);
}

double Str_To_Float_Safe(const QString& text) {
  const auto settings = Format_Settings();
  const QString t = trimBlanks(withoutThousandSeps(text, settings->ThousandSeparator));
  if (t.isEmpty() || t == u"-" || t == u"+") return 0;
  return parseDecimal(t, settings->DecimalSeparator).value_or(0);
}

double Float_Normalize(double value) {
  if (!std::isfinite(value)) return 0;
  return throughDecimalText(value, 15);
}

int32_t Float_Int_Part(double value) { return integerPart<int32_t>(value); }

int64_t Float_Int64_Part(double value) { return integerPart<int64_t>(value); }

double Round_2_Decimals(double value) {
  if (!std::isfinite(value)) return value;
  // Beyond this a double has no decimals to round, and the hundredths would not fit
  // a 64-bit integer.
  if (std::fabs(value) >= 1e16) return value;
  using Decimal = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<25>>;
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                     std::chars_format::scientific, 19);
  // The 20 significant digits show on which side of a half the double really lies, which a binary
  // multiplication by 100 could blur: 1.005 is stored slightly below its name, so its hundredths
  // are 100.4999... and round to 100.
  const Decimal exact(std::string(buffer, written.ptr));
  const Decimal hundredths = boost::multiprecision::round(exact * 100);  // halves away from zero
  // The whole hundredths are read back as decimal text, so the result is the double nearest to it:
  // 0.125 gives 12.5, then 13, then "13e-2", which is 0.13.
  const std::string text = std::to_string(hundredths.convert_to<long long>()) + "e-2";
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

int32_t Str_To_Int_Val(const QString& text, bool hex) {
  QString t = trimBlanks(text);
  if (t.isEmpty()) return 0;
  bool negative = false;
  // The sign is taken before the prefix, so "-$10" is -16; a sign after the prefix is refused by
  // the digit check below.
  if (t.front() == u'+' || t.front() == u'-') {
    negative = t.front() == u'-';
    t.remove(0, 1);
  }
  bool is_hex = hex;
  if (t.startsWith(u'$')) {
    is_hex = true;
    t.remove(0, 1);
  } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    is_hex = true;
    t.remove(0, 2);
  }
  if (t.isEmpty()) return 0;
  // Qt's own conversions also accept signs and blanks, so the characters are checked first: in
  // "--5" only one minus has been removed, and the other makes the result 0.
  for (QChar c : t)
    if (!(c.isDigit() && c.unicode() < 128) && !(is_hex && QStringLiteral("abcdefABCDEF").contains(c)))
      return 0;
  bool ok = false;
  if (is_hex) {
    // Eight hex digits at most; the upper half reads as a negative number.
    if (t.size() > 8) return 0;
    const uint32_t bits = t.toUInt(&ok, 16);
    if (!ok) return 0;
    const int32_t v = static_cast<int32_t>(bits);
    // Negation is done unsigned because the smallest 32-bit number has no positive counterpart:
    // "-$80000000" stays -2147483648 without signed overflow, and "-$FFFFFFFF" gives 1.
    return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
  }
  const qlonglong v = t.toLongLong(&ok, 10);
  if (!ok) return 0;
  // The sign is applied in 64 bits before the range check; "-2147483648" would fail if its
  // magnitude had to fit 32 bits first.
  const qlonglong signed_value = negative ? -v : v;
  return fitInt(signed_value).value_or(0);
}

bool Var_Has_Value(const QVariant& value) { return value.isValid() && !value.isNull(); }

int32_t Var_To_Int(const QVariant& value) {
  if (!Var_Has_Value(value)) return 0;
  return variantToInt(value, false).value_or(0);
}

// Follows the rounded integer, so 0.5 is false (it rounds to 0) and 1.5 is true; the text "true"
// is no number and counts as false.
bool Var_To_Bool(const QVariant& value) { return Var_To_Int(value) != 0; }

int32_t Var_To_Int_Def(const QVariant& value, int32_t default_value) {
  if (!Var_Has_Value(value)) return default_value;
  // Strict reading also sends an empty text to the default: "" with default 7 gives 7, where
  // Var_To_Int gives 0.
  return variantToInt(value, true).value_or(default_value);
}

}  // namespace zento

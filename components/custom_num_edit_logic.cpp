/*
 * Holds the number edit's rules as functions without state; separators and currency settings come
 * in as an argument. A text on its way to a number passes Text_To_Val_Text, which leaves only the
 * decimal separator, and then Val_Text_To_Float, which converts it or gives nothing. Typing is
 * judged by Num_Typed_Char for the character and Num_Text_Acceptable for the resulting text. The
 * other direction builds format patterns for Format_Float, or groups the digits of a text still
 * being typed.
 */
#include "components/custom_num_edit_logic.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace zento {

QString Text_To_Val_Text(const QString& text, const TFormatSettings& settings) {
  const QChar decimal = settings.DecimalSeparator;
  const QChar thousand = settings.ThousandSeparator;
  QString s = text;
  while (!s.isEmpty() && s.back() == u' ') s.chop(1);
  // Thousand separators go first, so that a "." or "," still left can be taken as a decimal
  // separator. With "." as decimal and a space as thousand separator, "1 234,5" becomes "1234.5".
  // When both separators are the same character nothing is removed, or the decimals would be lost.
  if (decimal != thousand && !thousand.isNull()) s.remove(thousand);
  if (decimal != u'.' && thousand != u'.') s.replace(u'.', decimal);
  if (decimal != u',' && thousand != u',') s.replace(u',', decimal);
  if (s.isEmpty()) return QStringLiteral("0");
  // The zero keeps its sign, so Num_Text_Acceptable can tell a lone minus from an empty text.
  if (s == QLatin1String("-")) return QStringLiteral("-0");
  return s;
}

std::optional<double> Val_Text_To_Float(const QString& val_text, const TFormatSettings& settings) {
  const QString text = val_text.left(63);
  if (text.isEmpty()) return std::nullopt;
  std::string plain;
  plain.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) {
    if (c == settings.DecimalSeparator) {
      plain += '.';
    } else if (c.isDigit() && c.unicode() < 128) {
      plain += static_cast<char>(c.unicode());
    } else if (c == u'+' || c == u'-' || c == u'E' || c == u'e') {
      plain += static_cast<char>(c.unicode());
    } else {
      // Refusing every other character also keeps out words and hexadecimal forms that strtod
      // would accept, such as "inf" or "0x1F".
      return std::nullopt;
    }
  }
  char* end = nullptr;
  const double value = std::strtod(plain.c_str(), &end);
  // The whole text must be used up, so "1.5E" and "1-2" are refused, and so is "1E400", which
  // overflows to infinity.
  if (end != plain.c_str() + plain.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool Is_Valid_Float(const QString& val_text, const TFormatSettings& settings) {
  return Val_Text_To_Float(val_text, settings).has_value();
}

QString Text_After_Typing(const QString& text, int selection_start, int selection_length,
                          QChar typed) {
  QString s = text;
  return s.replace(selection_start, selection_length, typed);
}

bool Num_Text_Acceptable(const QString& text, unsigned decimal_places, double min_value,
                         double max_value, const TFormatSettings& settings) {
  const QString s = Text_To_Val_Text(text, settings);
  const qsizetype separator = s.indexOf(settings.DecimalSeparator);
  if (separator >= 0) {
    // The digits after the separator; before an exponent the count takes the "E" too, so
    // that "1.25E3" counts three decimals.
    qsizetype decimals = s.size() - separator - 1;
    for (qsizetype i = separator + 1; i < s.size(); ++i) {
      if (s[i] == u'E' || s[i] == u'e') {
        decimals = i - separator;
        break;
      }
    }
    if (decimals > static_cast<qsizetype>(decimal_places)) return false;
  }
  // The range is not tested here, because a number passes through smaller ones while it is typed:
  // on the way to 50 in a range of 10 to 99 the text is "5".
  const std::optional<double> value = Val_Text_To_Float(s, settings);
  if (!value) return false;
  // "-" reads as -0: the sign, not the size, makes a text negative here.
  if (std::signbit(*value) && min_value >= 0 && max_value > 0) return false;
  return true;
}

std::optional<QChar> Num_Typed_Char(QChar typed, const QString& text,
                                    const TFormatSettings& settings) {
  // The thousand separator stays as typed (reading leaves it out); the currency edit of
  // the forms turns it into the decimal separator before it gets here.
  if ((typed == u'.' || typed == u',') && typed != settings.ThousandSeparator) typed = settings.DecimalSeparator;
  // One minus and one plus are allowed in the whole text, an exponent's sign included.
  if (typed == u'-' && text.contains(u'-')) return std::nullopt;
  if (typed == u'+' && text.contains(u'+')) return std::nullopt;
  return typed;
}

TClampedValue Check_Value(double value, double min_value, double max_value) {
  double low = -INFINITY;
  double high = INFINITY;
  // Equal bounds mean no limit, which is how a new edit starts with 0 and 0. With the maximum
  // below the minimum, a bound of 0 counts as not set: 5 and 0 limit only from below, 0 and -5
  // only from above. Reversed bounds that are both nonzero limit nothing.
  if (max_value > min_value) {
    low = min_value;
    high = max_value;
  } else if (max_value < min_value) {
    if (max_value == 0) {
      low = min_value;
    } else if (min_value == 0) {
      high = max_value;
    }
  }
  if (value < low) return {low, true};
  if (value > high) return {high, true};
  return {value, false};
}

namespace {

QString Fixed_Text(double value, unsigned decimals, const TFormatSettings& settings) {
  QString s = QString::number(value, 'f', static_cast<int>(decimals));
  return s.replace(u'.', settings.DecimalSeparator);
}

}  // namespace

QString Range_Error_Text(double min_value, double max_value, unsigned decimal_places,
                         const TFormatSettings& settings) {
  return QStringLiteral("Value must be between %1 and %2")
      .arg(Fixed_Text(min_value, decimal_places, settings),
           Fixed_Text(max_value, decimal_places, settings));
}

QString Edit_Text_Of_Value(double value, unsigned decimal_places, bool zero_empty,
                           const TFormatSettings& settings) {
  // A negative zero equals 0 as well and gives the empty text.
  if (value == 0 && zero_empty) return {};
  QString format = QStringLiteral("0");
  // Two decimal places give "0.##" and none gives "0"; there is no "," in the pattern, so the
  // editable text is not grouped.
  if (decimal_places > 0) format += u'.' + QString(static_cast<qsizetype>(decimal_places), u'#');
  return Format_Float(format, value, settings);
}

QString Display_Text_Of_Value(double value, const QString& display_format,
                              const TFormatSettings& settings) {
  if (display_format.isEmpty()) return Float_To_Str(value, 15, settings);
  return Format_Float(display_format, value, settings);
}

QString Num_Default_Display_Format() { return QStringLiteral(",0.##"); }

QString Currency_Display_Format(const TFormatSettings& settings) {
  const QString number =
      QStringLiteral(",0.") + QString(qMax(settings.CurrencyDecimals, 0), u'0');
  // A "." or "," in the symbol would read as a separator of the format.
  QString symbol;
  for (QChar c : settings.CurrencyString) {
    // Quoted this way, "kr." with two decimals and currency format 3 gives ",0.00 kr'.'" as the
    // section.
    if (c == u'.' || c == u',') {
      symbol += u'\'' + QString(c) + u'\'';
    } else {
      symbol += c;
    }
  }
  QString section;
  switch (settings.CurrencyFormat) {
    case 1: section = number + symbol; break;
    case 2: section = symbol + u' ' + number; break;
    case 3: section = number + u' ' + symbol; break;
    default: section = symbol + number; break;
  }
  // The second section serves negative values and puts the minus before the whole amount, symbol
  // included: "$,0.00;-$,0.00".
  return section + QStringLiteral(";-") + section;
}

QString Format_Float_Str(const QString& text, bool thousands, const TFormatSettings& settings) {
  QString sign;
  QString s = text;
  // The sign is set aside so that it does not count as a digit; "-123" would otherwise become
  // "-,123".
  if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
    sign = s.front();
    s.remove(0, 1);
  }
  qsizetype integer_end = s.size();
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == settings.DecimalSeparator || s[i] == u'E' || s[i] == u'e') {
      integer_end = i;
      break;
    }
  }
  if (thousands && !settings.ThousandSeparator.isNull()) {
    // Going from right to left keeps the remaining positions valid. For "1234567.5" the integer
    // part ends at 7, so separators go in at 4 and then at 1, giving "1,234,567.5". The text must
    // arrive without separators, as they would be counted as digits.
    for (qsizetype at = integer_end - 3; at > 0; at -= 3) s.insert(at, settings.ThousandSeparator);
  }
  return sign + s;
}

}  // namespace zento

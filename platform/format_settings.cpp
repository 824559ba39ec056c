/*
 * Turns numbers and dates into text by patterns, with separators and names taken from a settings
 * object. One current settings object serves the whole process: it is made from the system locale
 * on first use and replaced as a whole under a mutex, so a caller keeps a consistent snapshot. The
 * overloads without a settings argument fetch that snapshot and pass it on. A number is cut into
 * decimal digits, rounded, and laid out by one parsed section of its pattern; a date is decoded
 * into fields that are written letter group by letter group.
 */
#include "platform/format_settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace zento {
namespace {

// Guards the pointer below, not the settings behind it: those are const and live as long as
// somebody holds them.
std::mutex settings_mutex;
std::shared_ptr<const TFormatSettings> current_settings;

std::shared_ptr<const TFormatSettings> systemSettings() {
  return std::make_shared<const TFormatSettings>(Format_Settings_For_Locale(QLocale::system()));
}

bool isPatternLetter(QChar c) { return c.isLetter(); }

// The first character of a Qt format that separates its fields; `fallback` when the
// format has none that is punctuation (a blank does not count).
QChar separatorOf(const QString& qt_format, QChar fallback) {
  // Quoted text is skipped, so punctuation inside it is not taken for the separator. "dd.MM.yyyy"
  // yields ".".
  bool quoted = false;
  for (QChar c : qt_format) {
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted || isPatternLetter(c) || c.isSpace() || c.isDigit()) continue;
    return c;
  }
  return fallback;
}

// Qt's short date format in our pattern language: months "M" become "m", the date
// separator becomes "/", quoted text stays quoted.
QString shortDateFromQt(const QString& qt_format, QChar date_separator) {
  // With "." as the separator, "dd.MM.yyyy" becomes "dd/mm/yyyy"; appendDateTime puts the real
  // separator back for each "/".
  QString out;
  bool quoted = false;
  for (QChar c : qt_format) {
    if (c == u'\'') {
      quoted = !quoted;
      // The quotes are copied too, because appendDateTime needs them to tell literal text from
      // field letters.
      out += c;
    } else if (quoted) {
      out += c;
    } else if (c == u'M') {
      out += u'm';
    } else if (c == date_separator) {
      out += u'/';
    } else {
      out += c;
    }
  }
  return out;
}

// The decimal digits of |value| rounded to `significant` digits, and the power of ten
// of the first one: value = d.ddd x 10^exponent.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// `value` must be finite, since the text of an infinity has no "e" to split at. The sign is
// dropped. With 15 digits, 1234.5 is written as "1.23450000000000e+03", which gives the digits
// 123450000000000 and the exponent 3. Callers ask for at most 17 digits, which fit the buffer
// easily.
Digits decimalDigits(double value, int significant) {
  Digits out;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, significant - 1);
  const std::string text(buffer, result.ptr);
  const auto e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] >= '0' && text[i] <= '9') out.digits += text[i];
  out.exponent = std::atoi(text.c_str() + e + 1);
  return out;
}

QString groupThousands(const QString& digits, QChar separator) {
  // A null separator stands for a locale without grouping.
  if (separator.isNull()) return digits;
  QString out;
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    // Groups are counted from the right: of 7 digits, those at index 1 and 4 get a separator
    // before them, so 1234567 becomes 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// One section of a number pattern, read once.
struct NumberSection {
  QString prefix;   // literal text before the first digit placeholder
  QString suffix;   // literal text after it (and between placeholders)
  bool has_digits = false;
  bool thousands = false;
  int min_integer = 0;
  int max_decimals = 0;
  int min_decimals = 0;
};

// Expects a single section, already split off by splitSections with its quotes still in place.
// "#,##0.0#" gives thousands, min_integer 1, min_decimals 1 and max_decimals 2.
NumberSection readSection(const QString& section) {
  NumberSection out;
  bool after_point = false;
  bool seen_zero = false;
  int integer_places_from_zero = 0;
  int decimal_places = 0;
  for (qsizetype i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    QString* literal = out.has_digits ? &out.suffix : &out.prefix;
    if (c == u'\'' || c == u'"') {
      // A quote that is never closed runs to the end of the section.
      const qsizetype end = section.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? section.size() : end;
      *literal += section.mid(i + 1, stop - i - 1);
      i = stop;
    } else if (c == u'0' || c == u'#') {
      out.has_digits = true;
      if (after_point) {
        ++decimal_places;
        if (c == u'0') out.min_decimals = decimal_places;
      } else {
        if (c == u'0') seen_zero = true;
        // Once a "0" was seen, a "#" to its right counts as a required place too: "0##" asks for
        // three digits.
        if (seen_zero) ++integer_places_from_zero;
      }
    } else if (c == u'.' && !after_point) {
      after_point = true;
    } else if (c == u',') {
      out.thousands = true;
    } else {
      *literal += c;
    }
  }
  out.min_integer = integer_places_from_zero;
  out.max_decimals = decimal_places;
  return out;
}

// The value's integer and fraction digits, rounded half away from zero at
// `decimals` places on its 15-digit decimal form.
void roundedDigits(double value, int decimals, QString& integer, QString& fraction) {
  integer.clear();
  fraction.clear();
  if (value == 0) {
    fraction = QString(decimals, u'0');
    return;
  }
  // 15 digits hide the binary error of a double: 1.005 is stored slightly below that, but its
  // 15-digit form is 1.00500000000000, so two decimals give 1.01 and not 1.00.
  Digits d = decimalDigits(value, 15);
  const int keep = d.exponent + 1 + decimals;  // digits left after the cut
  // Even the first digit lies beyond the place next to the cut, so nothing can round up: 0.004 at
  // one decimal has exponent -3 and keep -1.
  if (keep < 0) {
    fraction = QString(decimals, u'0');
    return;
  }
  if (keep < static_cast<int>(d.digits.size())) {
    // With keep 0 the first digit alone decides: 0.05 at one decimal keeps no digit, rounds up and
    // becomes 0.1 through the insertion below.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
      int i = keep - 1;
      while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
      if (i >= 0) {
        ++d.digits[i];
      } else {
        // The carry ran past the first digit: 9.995 at two decimals keeps 999, which turns to 000
        // and then 1000 with exponent 1, that is 10.00.
        d.digits.insert(d.digits.begin(), '1');
        ++d.exponent;
      }
    }
  }
  // Place the digits around the decimal point.
  const int integer_count = d.exponent + 1;
  // Places outside the known digits are filled with zeros. For values below 1 the integer part
  // stays empty, and a negative index stands for a zero right after the point, as in 0.05.
  std::string int_part, frac_part;
  for (int pos = 0; pos < integer_count; ++pos)
    int_part += pos < static_cast<int>(d.digits.size()) ? d.digits[pos] : '0';
  for (int pos = 0; pos < decimals; ++pos) {
    const int index = integer_count + pos;
    frac_part += (index >= 0 && index < static_cast<int>(d.digits.size())) ? d.digits[index] : '0';
  }
  integer = QString::fromLatin1(int_part);
  fraction = QString::fromLatin1(frac_part);
}

// An empty text counts as zero, which Format_Float relies on for the empty integer part of values
// below 1.
bool allZero(const QString& text) {
  for (QChar c : text)
    if (c != u'0') return false;
  return true;
}

QString formatSection(const NumberSection& section, double value, bool minus,
                      const TFormatSettings& settings) {
  // A section without placeholders is plain text: neither the number nor a minus is shown.
  if (!section.has_digits) return section.prefix + section.suffix;
  QString integer, fraction;
  roundedDigits(value, section.max_decimals, integer, fraction);
  while (!integer.isEmpty() && integer.front() == u'0') integer.remove(0, 1);
  // Padding comes before grouping so that the added zeros are grouped as well: 12 in "0,000"
  // becomes 0012 and then 0,012.
  if (integer.size() < section.min_integer)
    integer.prepend(QString(section.min_integer - integer.size(), u'0'));
  while (fraction.size() > section.min_decimals && fraction.back() == u'0') fraction.chop(1);
  if (section.thousands) integer = groupThousands(integer, settings.ThousandSeparator);
  QString number = integer;
  if (!fraction.isEmpty()) number += settings.DecimalSeparator + fraction;
  // The minus goes before the prefix: -5 in "$0" gives "-$5". `minus` is the only source of a
  // sign, as the digits carry none.
  return (minus ? QStringLiteral("-") : QString()) + section.prefix + number + section.suffix;
}

// Returns at least one section, even for an empty pattern. A ";" inside quotes does not split, and
// the quotes stay in the text for readSection to interpret.
QStringList splitSections(const QString& pattern) {
  QStringList sections;
  QString current;
  QChar quote;
  for (QChar c : pattern) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (c == u';') {
      sections << current;
      current.clear();
      continue;
    }
    current += c;
  }
  sections << current;
  return sections;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

void appendDateTime(QString& out, const QString& pattern, int year, int month, int day,
                    int day_of_week, int hour, int minute, int second, int msec,
                    const TFormatSettings& settings, int depth) {
  // The last field letter, kept across separators and quoted text, so that the "mm" of "hh:mm" is
  // still known to follow an hour.
  QChar last_letter;
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern[i];
    if (c == u'\'' || c == u'"') {
      const qsizetype end = pattern.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? pattern.size() : end;
      out += pattern.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    if (c == u'/') {
      out += settings.DateSeparator;
      ++i;
      continue;
    }
    if (c == u':') {
      out += settings.TimeSeparator;
      ++i;
      continue;
    }
    if (!c.isLetter()) {
      out += c;
      ++i;
      continue;
    }
    QChar letter = c.toLower();
    qsizetype count = 1;
    while (i + count < pattern.size() && pattern[i + count].toLower() == letter) ++count;
    // An "m" group right after an hour means minutes, elsewhere the month: "hh:mm dd/mm" has one
    // of each.
    if (letter == u'm' && last_letter == u'h') letter = u'n';
    switch (letter.unicode()) {
      case u'y':
        out += count <= 2 ? twoDigits(year % 100)
                          : QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
        break;
      case u'm':
        if (count <= 2)
          out += count == 1 ? QString::number(month) : twoDigits(month);
        else
          out += count == 3 ? settings.ShortMonthNames[month - 1] : settings.LongMonthNames[month - 1];
        break;
      // `day_of_week` runs from 1, for the first name in the tables, to 7. Five or more letters
      // insert the whole short date format; `depth` lets that happen once, so a short date format
      // that itself contains "ddddd" cannot recurse forever.
      case u'd':
        if (count <= 2)
          out += count == 1 ? QString::number(day) : twoDigits(day);
        else if (count == 3)
          out += settings.ShortDayNames[day_of_week - 1];
        else if (count == 4)
          out += settings.LongDayNames[day_of_week - 1];
        else if (depth == 0)
          appendDateTime(out, settings.ShortDateFormat, year, month, day, day_of_week, hour,
                         minute, second, msec, settings, depth + 1);
        break;
      case u'h':
        out += count == 1 ? QString::number(hour) : twoDigits(hour);
        break;
      case u'n':
        out += count == 1 ? QString::number(minute) : twoDigits(minute);
        break;
      case u's':
        out += count == 1 ? QString::number(second) : twoDigits(second);
        break;
      case u'z':
        out += count < 3 ? QString::number(msec)
                         : QStringLiteral("%1").arg(msec, 3, 10, QLatin1Char('0'));
        break;
      default:
        // Unknown letters are copied from the pattern, which keeps their case.
        out += pattern.mid(i, count);
        break;
    }
    last_letter = letter;
    i += count;
  }
}

}  // namespace

TFormatSettings Format_Settings_For_Locale(const QLocale& locale) {
  TFormatSettings s;
  const QString decimal = locale.decimalPoint();
  const QString group = locale.groupSeparator();
  s.DecimalSeparator = decimal.isEmpty() ? QChar(u'.') : decimal.front();
  // A null character here makes groupThousands leave numbers ungrouped.
  s.ThousandSeparator = group.isEmpty() ? QChar() : group.front();
  // Qt tells the currency's place and decimals only through a formatted amount.
  const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
  // Without a symbol the currency fields keep their defaults.
  if (!symbol.isEmpty()) {
    s.CurrencyString = symbol;
    const QString amount = locale.toCurrencyString(1.0);
    const qsizetype at = amount.indexOf(symbol);
    const bool after = at > 0;
    const bool blank = after ? amount.at(at - 1).isSpace()
                             : at + symbol.size() < amount.size() &&
                                   amount.at(at + symbol.size()).isSpace();
    // 0 is the symbol in front, 1 behind, 2 in front with a blank, 3 behind with a blank: "$1.00"
    // gives 0 and "1,00 €" gives 3.
    s.CurrencyFormat = (after ? 1 : 0) + (blank ? 2 : 0);
    const qsizetype point = amount.indexOf(s.DecimalSeparator);
    int decimals = 0;
    // Counts the digits after the decimal separator, so DecimalSeparator must be set by now; an
    // amount without one has 0 decimals.
    for (qsizetype i = point + 1; point >= 0 && i < amount.size() && amount.at(i).isDigit(); ++i)
      ++decimals;
    s.CurrencyDecimals = decimals;
  }
  const QString date_format = locale.dateFormat(QLocale::ShortFormat);
  s.DateSeparator = separatorOf(date_format, u'/');
  s.TimeSeparator = separatorOf(locale.timeFormat(QLocale::ShortFormat), u':');
  // Needs the DateSeparator found just above, which it replaces by "/".
  s.ShortDateFormat = shortDateFromQt(date_format, s.DateSeparator);
  for (int m = 1; m <= 12; ++m) {
    s.ShortMonthNames[m - 1] = locale.standaloneMonthName(m, QLocale::ShortFormat);
    s.LongMonthNames[m - 1] = locale.standaloneMonthName(m, QLocale::LongFormat);
  }
  for (int d = 0; d < 7; ++d) {
    // The tables start with Sunday, so index 0 asks Qt for day 7 and index 1 for day 1.
    const int qt_day = d == 0 ? 7 : d;  // Qt counts Monday 1 .. Sunday 7
    s.ShortDayNames[d] = locale.standaloneDayName(qt_day, QLocale::ShortFormat);
    s.LongDayNames[d] = locale.standaloneDayName(qt_day, QLocale::LongFormat);
  }
  return s;
}

// The returned snapshot stays valid and unchanged when another thread sets new settings meanwhile.
std::shared_ptr<const TFormatSettings> Format_Settings() {
  std::lock_guard lock(settings_mutex);
  if (!current_settings) current_settings = systemSettings();
  return current_settings;
}

void Set_Format_Settings(const TFormatSettings& settings) {
  // Copied before the mutex is taken, which keeps the locked part short.
  auto fresh = std::make_shared<const TFormatSettings>(settings);
  std::lock_guard lock(settings_mutex);
  current_settings = std::move(fresh);
}

void Reset_Format_Settings() {
  auto fresh = systemSettings();
  std::lock_guard lock(settings_mutex);
  current_settings = std::move(fresh);
}

// The previous settings are fetched before the new ones are set. The change is seen by the whole
// process, not just this thread, so nested scopes must end in reverse order.
ScopedFormatSettings::ScopedFormatSettings(const TFormatSettings& settings)
    : previous_(Format_Settings()) {
  Set_Format_Settings(settings);
}

ScopedFormatSettings::ScopedFormatSettings(const QLocale& locale)
    : ScopedFormatSettings(Format_Settings_For_Locale(locale)) {}

ScopedFormatSettings::~ScopedFormatSettings() {
  std::lock_guard lock(settings_mutex);
  // Puts back the very object that was current before, which also undoes a Set_Format_Settings
  // made within the scope.
  current_settings = previous_;
}

DateOrder Short_Date_Order(const TFormatSettings& settings) {
  const QString f = settings.ShortDateFormat.toLower();
  const qsizetype d = f.indexOf(u'd');
  const qsizetype m = f.indexOf(u'm');
  const qsizetype y = f.indexOf(u'y');
  // A leading year decides alone, whatever the order of day and month after it. A format that
  // lacks the day or the month, and does not start with the year, falls through to DayMonthYear.
  if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m)) return DateOrder::YearMonthDay;
  if (m >= 0 && d >= 0 && m < d) return DateOrder::MonthDayYear;
  return DateOrder::DayMonthYear;
}

QString Float_To_Str(double value, int digits) {
  return Float_To_Str(value, digits, *Format_Settings());
}

QString Float_To_Str(double value, int digits, const TFormatSettings& settings) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  // Also catches negative zero, which thus gets no sign.
  if (value == 0) return QStringLiteral("0");
  digits = std::clamp(digits, 1, 17);
  Digits d = decimalDigits(value, digits);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const QString all = QString::fromLatin1(d.digits);
  const QString sign = value < 0 ? QStringLiteral("-") : QString();
  // Scientific form is for values with more integer places than `digits`, or below 0.00001: at 15
  // digits, 1e15 gives "1E15", while 0.00001 (exponent -5) is still written out.
  if (d.exponent >= digits || d.exponent < -5) {
    QString text = sign + all.left(1);
    if (all.size() > 1) text += settings.DecimalSeparator + all.mid(1);
    return text + u'E' + QString::number(d.exponent);
  }
  // 0.05 has the digit 5 and exponent -2, so one zero goes between the separator and the digit.
  if (d.exponent < 0)
    return sign + u'0' + settings.DecimalSeparator + QString(-d.exponent - 1, u'0') + all;
  QString integer = all.left(d.exponent + 1);
  // Restores the zeros stripped above: 1200 is left with the digits 12 and exponent 3, and gets
  // two back.
  if (integer.size() < d.exponent + 1) integer += QString(d.exponent + 1 - integer.size(), u'0');
  const QString fraction = all.mid(d.exponent + 1);
  return sign + integer + (fraction.isEmpty() ? QString() : settings.DecimalSeparator + fraction);
}

QString Format_Float(const QString& pattern, double value) {
  return Format_Float(pattern, value, *Format_Settings());
}

QString Format_Float(const QString& pattern, double value, const TFormatSettings& settings) {
  if (std::isnan(value) || std::isinf(value) || pattern.isEmpty())
    return Float_To_Str(value, 15, settings);
  const QStringList texts = splitSections(pattern);
  const NumberSection positive = readSection(texts[0]);
  const bool negative = value < 0;
  // A negative section of its own brings its own sign marks, so no minus is added: -3.5 in
  // "0.00;(0.00)" gives "(3.50)". An empty section counts as missing.
  const bool own_negative = negative && texts.size() > 1 && !texts[1].isEmpty();
  const NumberSection chosen = own_negative ? readSection(texts[1]) : positive;

  QString integer, fraction;
  roundedDigits(value, chosen.max_decimals, integer, fraction);
  // Zero is judged after rounding, so -0.001 in "0.00" gives "0.00" without a minus, and a third
  // section also serves values that round to zero.
  if (allZero(integer) && allZero(fraction)) {
    if (texts.size() > 2 && !texts[2].isEmpty())
      return formatSection(readSection(texts[2]), 0.0, false, settings);
    return formatSection(positive, 0.0, false, settings);
  }
  return formatSection(chosen, value, negative && !own_negative, settings);
}

QString Format_Date_Time(const QString& pattern, TDateTime value) {
  return Format_Date_Time(pattern, value, *Format_Settings());
}

QString Format_Date_Time(const QString& pattern, TDateTime value,
                         const TFormatSettings& settings) {
  int year, month, day, hour, minute, second, msec;
  // A value that cannot be decoded gives an empty text.
  if (!Decode_Date_Time(value, year, month, day, hour, minute, second, msec)) return {};
  QString out;
  appendDateTime(out, pattern, year, month, day, Day_Of_Week(value), hour, minute, second,
                 msec, settings, 0);
  return out;
}

}  // namespace zento

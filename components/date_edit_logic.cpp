/*
 * Turns a locale's short date pattern into a small format (order, separator, year width) and uses
 * it to mask, write and read dates. Date_Format_For builds the format, and Format_Date and
 * Parse_Date go the two ways through it, so a text must be read with the format it was written in.
 * An invalid QDate stands for no date throughout. The functions keep no state; even today's date
 * comes in as an argument.
 */
#include "components/date_edit_logic.h"

namespace zento {

namespace {

struct Part_Names {
  const char* day;
  const char* month;
  const char* year2;
  const char* year4;
};

// The one place that orders the three parts, so the displayed format and Qt's format cannot drift
// apart. DMY leaves the switch and takes the last return.
QString Join(const TDateFormat& f, const Part_Names& names) {
  const QString y = QString::fromLatin1(f.four_digits ? names.year4 : names.year2);
  const QString d = QString::fromLatin1(names.day), m = QString::fromLatin1(names.month);
  const QString s(f.separator);
  switch (f.order) {
    case TDateOrder::MDY:
      return m + s + d + s + y;
    case TDateOrder::YMD:
      return y + s + m + s + d;
    case TDateOrder::DMY:
      break;
  }
  return d + s + m + s + y;
}

}  // namespace

QString TDateFormat::text() const { return Join(*this, {"DD", "MM", "YY", "YYYY"}); }

QString TDateFormat::qt_format() const { return Join(*this, {"dd", "MM", "yy", "yyyy"}); }

QString TDateFormat::mask(QChar blanks) const {
  QString digits;
  // A two-digit year gives three equal groups in every order; only a four-digit year makes the
  // order matter.
  if (!four_digits)
    digits = QStringLiteral("!99/99/99");
  else if (order == TDateOrder::YMD)
    digits = QStringLiteral("!9999/99/99");
  else
    digits = QStringLiteral("!99/99/9999");
  return digits + QStringLiteral(";1;") + blanks;
}

TDateFormat Date_Format_For(const QLocale& locale, TYearDigits digits) {
  const QString pattern = locale.dateFormat(QLocale::ShortFormat);
  TDateFormat format;
  const auto d = pattern.indexOf(QLatin1Char('d'));
  const auto m = pattern.indexOf(QLatin1Char('M'));
  const auto y = pattern.indexOf(QLatin1Char('y'));
  // A missing letter has index -1, hence the tests for >= 0. "M/d/yy" gives M at 0, d at 2 and y
  // at 5, so MDY; what matches neither test stays DMY.
  if (y >= 0 && y < m && y < d)
    format.order = TDateOrder::YMD;
  else if (m >= 0 && d >= 0 && m < d)
    format.order = TDateOrder::MDY;
  // The first character that is no letter, space or quote wins: "dd.MM.yyyy" gives a dot. A
  // pattern without one keeps the default slash.
  for (const QChar c : pattern) {
    if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\'')) {
      format.separator = c;
      break;
    }
  }
  format.four_digits = digits == dyFour || (digits == dyDefault && pattern.contains(QLatin1String("yyyy")));
  return format;
}

QString Format_Date(const QDate& date, const TDateFormat& format) {
  return date.isValid() ? date.toString(format.qt_format()) : QString();
}

QDate Parse_Date(const QString& text, const TDateFormat& format) {
  // An empty text splits into a single part and so fails the count.
  const QStringList parts = text.trimmed().split(format.separator);
  if (parts.size() != 3) return {};
  int values[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    values[i] = parts[i].trimmed().toInt(&ok);
    if (!ok || parts[i].trimmed().isEmpty()) return {};
  }
  // The parts are first taken as day, month, year, then rearranged for the other two orders.
  int day = values[0], month = values[1], year = values[2];
  int year_digits = static_cast<int>(parts[2].trimmed().size());
  if (format.order == TDateOrder::MDY) std::swap(day, month);
  if (format.order == TDateOrder::YMD) {
    year = values[0];
    month = values[1];
    day = values[2];
    year_digits = static_cast<int>(parts[0].trimmed().size());
  }
  // The typed width decides, not the value or the format: "24" becomes 2024 and "50" becomes 1950,
  // while "0024" stays the year 24.
  if (year_digits <= 2) year += year < 50 ? 2000 : 1900;
  return QDate(year, month, day);  // invalid for a day or month out of range
}

bool Date_Text_Empty(const QString& text, QChar blanks, QChar separator) {
  for (const QChar c : text)
    if (c != QLatin1Char(' ') && c != blanks && c != separator) return false;
  return true;
}

QString Invalid_Date_Text(const QString& text) {
  return QStringLiteral("''%1'' is not a valid date").arg(text);
}

QDate Clamp_Date(const QDate& date, const QDate& min_date, const QDate& max_date) {
  QDate result = date;
  // A null date is raised to the minimum too, but stays null when only a maximum is set. The
  // maximum is applied last and wins if the limits cross.
  if (min_date.isValid() && (!result.isValid() || result < min_date)) result = min_date;
  if (max_date.isValid() && result.isValid() && result > max_date) result = max_date;
  return result;
}

std::optional<QDate> Step_Date(const QDate& date, int days, const QDate& today, const QDate& min_date,
                               const QDate& max_date) {
  // A step over a limit is refused, not clamped. A null date counts from today, so +1 gives
  // tomorrow.
  const QDate to = (date.isValid() ? date : today).addDays(days);
  if (min_date.isValid() && to < min_date) return std::nullopt;
  if (max_date.isValid() && to > max_date) return std::nullopt;
  return to;
}

bool Is_Today_Key(const QString& text) {
  return text == QLatin1String("T") || text == QLatin1String("t") || text == QStringLiteral("Τ") ||
         text == QStringLiteral("τ");
}

}  // namespace zento

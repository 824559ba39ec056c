#pragma once
// What the date edit decides without widgets: its date format and edit mask from the
// locale's order of day, month and year and its date separator, reading and writing a
// date in that format, and the day steps of keypad plus and minus within the limits.

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace zento {

enum TYearDigits { dyDefault = 0, dyFour = 1, dyTwo = 2 };
enum class TDateOrder { DMY, MDY, YMD };

struct TDateFormat {
  TDateOrder order = TDateOrder::DMY;
  QChar separator{'/'};
  bool four_digits = true;
  // The format as the edit names it ("DD.MM.YYYY") and its edit mask ("!99/99/9999;1; ",
  // "/" standing for the separator).
  QString text() const;
  QString mask(QChar blanks) const;
  // Qt's format of the same ("dd.MM.yyyy").
  QString qt_format() const;
};

// The order and separator of the locale's short date format; four digits for dyFour, or
// for dyDefault when the locale writes four.
TDateFormat Date_Format_For(const QLocale& locale, TYearDigits digits);

// The text of a date in the format; empty for the null (invalid) date.
QString Format_Date(const QDate& date, const TDateFormat& format);
// The date a text gives; the null date for a text that is not a date in the format. Two
// digits of year read as 1950 .. 2049.
QDate Parse_Date(const QString& text, const TDateFormat& format);
// A text of nothing but blanks, the blanks character and date separators.
bool Date_Text_Empty(const QString& text, QChar blanks, QChar separator);

// The refusal of a text that is not a date.
QString Invalid_Date_Text(const QString& text);

// A date before a non-null minimum becomes it, one after a non-null maximum becomes that.
QDate Clamp_Date(const QDate& date, const QDate& min_date, const QDate& max_date);
// Keypad plus (+1) or minus (-1): the day after or before the date (today when null);
// nullopt when that lies outside a non-null limit.
std::optional<QDate> Step_Date(const QDate& date, int days, const QDate& today, const QDate& min_date,
                               const QDate& max_date);

// "T", "t" and the Greek "Τ", "τ" set today.
bool Is_Today_Key(const QString& text);

}  // namespace zento

#pragma once
// Regional format settings and the number and date-time patterns the system formats with.
//
// The settings start as the system locale's separators and names; the language switch
// replaces the day and month names, and tests install other settings (a German locale
// has "." thousands and "," decimals). Readers take a snapshot, so worker threads may
// format while the main thread switches the language.
//
// Number patterns (Format_Float), in up to three sections "positive;negative;zero":
//   0  a digit, shown even when it is a leading or trailing zero
//   #  a digit, left out when it is a leading or trailing zero
//   .  the decimal separator (the first one); ","  anywhere: thousand separators
//   'text' or "text"  copied as it is; any other character is copied too
// An empty negative section means the positive one with a minus sign; an empty or
// missing zero section means the positive one. A value that rounds to zero at the
// section's decimals takes the zero section. Values are rounded half away from zero
// on their 15-digit decimal form: "#,##0.0;;0.0", "#,##0;; " (zero shows a blank),
// "00#" (three digits), ",0.##".
//
// Date-time patterns (Format_Date_Time), letters in either case:
//   d dd ddd dddd   day, two-digit day, short and long day name; ddddd the short date
//   m mm mmm mmmm   month, two-digit month, short and long month name
//   yy yyyy         two- and four-digit year
//   h hh  n nn  s ss  z zzz   hour (0..23), minute, second, millisecond
//   /  :            the regional date and time separators
//   'text' "text"   copied as it is; any other character is copied too
// An "m" after an "h" with no other letter between means minutes, as in "hh:mm".
// Examples: "dd/mm/yyyy hh:nn:ss", "ddd dd/mm/yyyy", "m/d/yyyy", "MMMM, YYYY".

#include <QChar>
#include <QLocale>
#include <QString>

#include <array>
#include <memory>

#include "platform/date_time.h"

namespace zento {

struct TFormatSettings {
  QChar DecimalSeparator{'.'};
  QChar ThousandSeparator{','};
  QChar DateSeparator{'/'};
  QChar TimeSeparator{':'};
  // The short date in the pattern language above ("/" for the date separator).
  QString ShortDateFormat{QStringLiteral("dd/mm/yyyy")};
  std::array<QString, 12> ShortMonthNames;  // January first
  std::array<QString, 12> LongMonthNames;
  std::array<QString, 7> ShortDayNames;     // Sunday first
  std::array<QString, 7> LongDayNames;
  // The currency: its symbol, where it stands (0 before the number, 1 after it, 2 before
  // it with a blank, 3 after it with a blank) and its number of decimals.
  QString CurrencyString{QStringLiteral("$")};
  int CurrencyFormat{0};
  int CurrencyDecimals{2};
};

// The settings of a Qt locale (separators, short date order, standalone names).
TFormatSettings Format_Settings_For_Locale(const QLocale& locale);

// The current settings, as a snapshot that stays valid while others are installed.
std::shared_ptr<const TFormatSettings> Format_Settings();
void Set_Format_Settings(const TFormatSettings& settings);
// Back to the settings of the system locale.
void Reset_Format_Settings();

// Installs settings for the life of the object and puts the previous ones back (tests).
class ScopedFormatSettings {
 public:
  explicit ScopedFormatSettings(const TFormatSettings& settings);
  explicit ScopedFormatSettings(const QLocale& locale);
  ~ScopedFormatSettings();
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  std::shared_ptr<const TFormatSettings> previous_;
};

// Order of day, month and year in the short date format.
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };
DateOrder Short_Date_Order(const TFormatSettings& settings);

// The shortest text of a value with up to `digits` significant digits, in plain
// notation unless the value needs more integer digits than that or is below 0.00001
// ("1E20", "1.5E-7"); the decimal separator is the regional one. Not-a-number and
// infinities give "NAN", "INF" and "-INF".
QString Float_To_Str(double value, int digits = 15);
QString Float_To_Str(double value, int digits, const TFormatSettings& settings);

QString Format_Float(const QString& pattern, double value);
QString Format_Float(const QString& pattern, double value, const TFormatSettings& settings);

// Empty for a value outside the valid date range.
QString Format_Date_Time(const QString& pattern, TDateTime value);
QString Format_Date_Time(const QString& pattern, TDateTime value,
                         const TFormatSettings& settings);

}  // namespace zento

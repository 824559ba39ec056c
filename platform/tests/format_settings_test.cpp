#include <gtest/gtest.h>

#include <cmath>

#include "platform/format_settings.h"

namespace zento {
namespace {

TFormatSettings english() { return Format_Settings_For_Locale(QLocale(QLocale::English, QLocale::UnitedStates)); }
TFormatSettings german() { return Format_Settings_For_Locale(QLocale(QLocale::German, QLocale::Germany)); }

TEST(FormatSettings, TakesSeparatorsOrderAndNamesFromTheLocale) {
  const TFormatSettings de = german();
  EXPECT_EQ(de.DecimalSeparator, u',');
  EXPECT_EQ(de.ThousandSeparator, u'.');
  EXPECT_EQ(de.DateSeparator, u'.');
  EXPECT_EQ(de.TimeSeparator, u':');
  EXPECT_EQ(Short_Date_Order(de), DateOrder::DayMonthYear);
  EXPECT_EQ(de.LongMonthNames[2], QString::fromUtf8("März"));
  EXPECT_EQ(de.LongDayNames[0], QStringLiteral("Sonntag"));

  const TFormatSettings en = english();
  EXPECT_EQ(en.DecimalSeparator, u'.');
  EXPECT_EQ(en.ThousandSeparator, u',');
  EXPECT_EQ(en.DateSeparator, u'/');
  EXPECT_EQ(Short_Date_Order(en), DateOrder::MonthDayYear);
  EXPECT_EQ(en.ShortDayNames[2], QStringLiteral("Tue"));

  TFormatSettings ymd;
  ymd.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
  EXPECT_EQ(Short_Date_Order(ymd), DateOrder::YearMonthDay);
}

TEST(FormatSettings, ScopedSettingsAreUndoneAndSnapshotsStay) {
  const auto before = Format_Settings();
  {
    ScopedFormatSettings de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Format_Settings()->DecimalSeparator, u',');
    TFormatSettings other = german();
    other.DecimalSeparator = u'#';
    Set_Format_Settings(other);
    EXPECT_EQ(Format_Settings()->DecimalSeparator, u'#');
  }
  EXPECT_EQ(Format_Settings(), before);
  EXPECT_EQ(before->DecimalSeparator, Format_Settings_For_Locale(QLocale::system()).DecimalSeparator);
}

struct FloatCase {
  const char* pattern;
  double value;
  const char* english;
  const char* german;
};

TEST(FormatFloat, SectionsDigitsAndSeparators) {
  const FloatCase cases[] = {
      {"#,##0;;0", 1234567, "1,234,567", "1.234.567"},
      {"#,##0;;0", 0, "0", "0"},
      {"#,##0;;0", -1234.5, "-1,235", "-1.235"},
      {"#,##0;;0", 999.5, "1,000", "1.000"},
      {"#,##0.0;;0.0", 1234.56, "1,234.6", "1.234,6"},
      {"#,##0.0;;0.0", -0.04, "0.0", "0,0"},          // rounds to zero: no minus
      {"#,##0.00;;0.00", 1.5, "1.50", "1,50"},
      {"0.00", 2.345, "2.35", "2,35"},                 // halves up on the decimal form
      {"0.0", 9.96, "10.0", "10,0"},
      {"0", 0.5, "1", "1"},
      {"0", -0.5, "-1", "-1"},
      {"0", 0.49, "0", "0"},
      {"#,##0;; ", 0, " ", " "},                       // a blank for zero
      {"#,##0;; ", 7, "7", "7"},
      {"00#", 5, "005", "005"},
      {",0.##", 1234.5, "1,234.5", "1.234,5"},
      {",0.##", 3, "3", "3"},
      {"#0.0;;0", 0, "0", "0"},
      {"#", 0, "", ""},
      {"0.0%", 12.34, "12.3%", "12,3%"},
      {"#,##0;(#,##0);zero", -5, "(5)", "(5)"},
      {"#,##0;(#,##0);zero", 0.2, "zero", "zero"},
      {"'No. '0", 3, "No. 3", "No. 3"},
      {"#,##0", 1e15, "1,000,000,000,000,000", "1.000.000.000.000.000"},
      {"0.000", 0.0005, "0.001", "0,001"},
  };
  const TFormatSettings en = english();
  const TFormatSettings de = german();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern << " " << c.value);
    EXPECT_EQ(Format_Float(QString::fromUtf8(c.pattern), c.value, en), QString::fromUtf8(c.english));
    EXPECT_EQ(Format_Float(QString::fromUtf8(c.pattern), c.value, de), QString::fromUtf8(c.german));
  }
}

TEST(FloatToStr, ShortestTextWithFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.3"},   {2.5, "2.5"},          {-2.5, "-2.5"},
      {0, "0"},             {1e20, "1E20"},        {1.5e-7, "1.5E-7"},
      {0.00001, "0.00001"}, {1234567890.0, "1234567890"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {std::nan(""), "NAN"},  {-INFINITY, "-INF"},
  };
  const TFormatSettings en = english();
  for (const auto& c : cases) EXPECT_EQ(Float_To_Str(c.value, 15, en), QString::fromLatin1(c.text)) << c.text;
  EXPECT_EQ(Float_To_Str(2.5, 15, german()), QStringLiteral("2,5"));
  EXPECT_EQ(Float_To_Str(1234567890123456.0, 16, en), QStringLiteral("1234567890123456"));
}

TEST(FormatDateTime, PatternsOfTheSystem) {
  const TDateTime v = Encode_Date_Time(2024, 3, 5, 9, 5, 7, 45);  // a Tuesday
  const struct {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"dd/mm/yyyy hh:nn:ss", "05/03/2024 09:05:07"},
      {"m/d/yyyy", "3/5/2024"},
      {"m/d/yyyy h:n:s", "3/5/2024 9:5:7"},
      {" hh:nn", " 09:05"},
      {"ddd dd/mm/yyyy", "Tue 05/03/2024"},
      {"dddd d/m/yy", "Tuesday 5/3/24"},
      {"MMMM, YYYY", "March, 2024"},
      {"DD/MM/YYYY HH:NN:SS", "05/03/2024 09:05:07"},
      {"hh:mm", "09:05"},            // "m" after "h" is minutes
      {"h:m:s", "9:5:7"},
      {"hh:nn dd mm", "09:05 05 03"},  // after another letter it is the month again
      {"hh:nn:ss:zzz", "09:05:07:045"},
      {"yyyymmdd", "20240305"},
      {"yyyy_mm_dd_hh_nn_ss", "2024_03_05_09_05_07"},
      {"'at' hh\"h\"", "at 09h"},
      {"ddddd", "3/5/24"},
  };
  const TFormatSettings en = english();
  for (const auto& c : cases)
    EXPECT_EQ(Format_Date_Time(QString::fromLatin1(c.pattern), v, en), QString::fromLatin1(c.text))
        << c.pattern;
}

TEST(FormatDateTime, RegionalSeparatorsNamesAndRange) {
  const TDateTime v = Encode_Date_Time(2024, 3, 5, 9, 5, 0);
  ScopedFormatSettings de(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(Format_Date_Time(QStringLiteral("dd/mm/yyyy hh:nn"), v), QStringLiteral("05.03.2024 09:05"));
  EXPECT_EQ(Format_Date_Time(QStringLiteral("dddd, d. mmmm"), v), QString::fromUtf8("Dienstag, 5. März"));
  EXPECT_EQ(Format_Date_Time(QStringLiteral("dd/mm/yyyy hh:nn"), -1.25), QStringLiteral("29.12.1899 06:00"));
  EXPECT_EQ(Format_Date_Time(QStringLiteral("dd/mm/yyyy"), 1e9), QString());
}

}  // namespace
}  // namespace zento

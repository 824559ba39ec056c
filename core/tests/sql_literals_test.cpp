/*
 * Checks how values become SQL text: quoted strings, characters, flags, dates, numbers and date
 * conditions. SQL needs one fixed form, so the date and number tests run under German settings,
 * where a regional separator that slipped in would show. Only the descriptions meant for people
 * follow those settings.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "core/routines/sql_literals.h"
#include "platform/format_settings.h"

namespace zento {
namespace {

const QLocale German(QLocale::German, QLocale::Germany);

TEST(SqlLiterals, TextsAndCharacters) {
  EXPECT_EQ(SQL_Escape(QStringLiteral("O'Ne'il")), QStringLiteral("O''Ne''il"));
  EXPECT_EQ(SQL_Str(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
  // A null text becomes the SQL word null without quotes, not an empty quoted text.
  EXPECT_EQ(SQL_Str(QString()), QStringLiteral("null"));
  EXPECT_EQ(SQL_Quote(QStringLiteral("ROOMS")), QStringLiteral("'ROOMS'"));
  EXPECT_EQ(SQL_Char(QChar()), QStringLiteral("null"));
  // The character itself is doubled inside the two outer quotes, which makes four.
  EXPECT_EQ(SQL_Char(u'\''), QStringLiteral("''''"));
  EXPECT_EQ(SQL_Char(u'A'), QStringLiteral("'A'"));
  EXPECT_EQ(Bool_To_Int(true), 1);
  EXPECT_EQ(Bool_To_Int_Str(false), QStringLiteral("0"));
}

TEST(SqlLiterals, DatesAndNumbersIgnoreTheRegionalSeparators) {
  ScopedFormatSettings de(German);
  // The 600 milliseconds must be dropped, not rounded up: the expected time stays 9:5:7. Month
  // comes before day and nothing is padded, so 5 March is 3/5/2024.
  const TDateTime when = Encode_Date_Time(2024, 3, 5, 9, 5, 7, 600);
  EXPECT_EQ(SQL_Date(when, false), QStringLiteral("3/5/2024"));
  EXPECT_EQ(SQL_Date(when, true), QStringLiteral("'3/5/2024'"));
  EXPECT_EQ(SQL_Time(when, false), QStringLiteral("9:5:7"));
  EXPECT_EQ(SQL_DateTime(when, true), QStringLiteral("'3/5/2024 9:5:7'"));
  EXPECT_EQ(Float_To_Dot_Str(2.5), QStringLiteral("2.5"));
  // In binary the sum is slightly above 0.3, and that excess must not reach the SQL text.
  EXPECT_EQ(Float_To_Dot_Str(0.1 + 0.2), QStringLiteral("0.3"));
  EXPECT_EQ(Float_To_Dot_Str(-1234567.25), QStringLiteral("-1234567.25"));
  EXPECT_EQ(Float_To_Dot_Str(0), QStringLiteral("0"));
}

TEST(SqlLiterals, DateRanges) {
  // Descriptions use the regional date separator and day names.
  TFormatSettings settings = Format_Settings_For_Locale(German);
  // Index 2 is Tuesday, the weekday of 5 March 2024. Setting it here frees the expected text from
  // the locale data of the machine.
  settings.ShortDayNames[2] = QStringLiteral("Di.");
  ScopedFormatSettings de(settings);
  const TDateTime d5 = Encode_Date(2024, 3, 5);
  // 0.75 of a day is 18:00, a time that must not show up in any condition.
  const TDateTime d7 = Encode_Date(2024, 3, 7) + 0.75;
  const QString F = QStringLiteral("DATE_CREATED");
  // A date of 0 leaves that end open. whole_days sets the end of the range to 23:59:59 and, when
  // both ends are given, the start to 0:0:0. Equal dates give a plain = without it, and are
  // described by one date with its weekday.
  const struct {
    bool whole_days;
    TDateTime from, to;
    const char* condition;
    const char* description;
  } cases[] = {
      {false, 0, 0, "", ""},
      {true, d5, 0, "(DATE_CREATED >= '3/5/2024')", "από 05.03.2024"},
      {false, 0, d7, "(DATE_CREATED <= '3/7/2024')", "μέχρι 07.03.2024"},
      {true, 0, d7, "(DATE_CREATED <= '3/7/2024 23:59:59')", "μέχρι 07.03.2024"},
      {false, d5, d7, "(DATE_CREATED between '3/5/2024' and '3/7/2024')", "από 05.03.2024 μέχρι 07.03.2024"},
      {true, d5 + 0.5, d7, "(DATE_CREATED between '3/5/2024 0:0:0' and '3/7/2024 23:59:59')",
       "από 05.03.2024 μέχρι 07.03.2024"},
      {false, d5, d5, "(DATE_CREATED = '3/5/2024')", "Di. 05.03.2024"},
      {true, d5, d5, "(DATE_CREATED between '3/5/2024 0:0:0' and '3/5/2024 23:59:59')", "Di. 05.03.2024"},
  };
  for (const auto& c : cases) {
    // The preset text shows that the description is overwritten in every case, even with an empty
    // one when there are no dates.
    QString description = QStringLiteral("old");
    EXPECT_EQ(SQL_Date_Range_Desc(F, c.whole_days, c.from, c.to, description), QString::fromUtf8(c.condition));
    EXPECT_EQ(description, QString::fromUtf8(c.description));
    EXPECT_EQ(SQL_Date_Range(F, c.whole_days, c.from, c.to), QString::fromUtf8(c.condition));
  }
}

}  // namespace
}  // namespace zento

#include <gtest/gtest.h>

#include <QLocale>

#include "core/routines/text_routines.h"
#include "platform/format_settings.h"

namespace zento {
namespace {

TEST(TextRoutines, Joins) {
  const QString sep = QStringLiteral(", ");
  const struct {
    const char *a, *b, *joined, *distinct;
  } cases[] = {
      {"", "", "", ""},
      {"A", "", "A", "A"},
      {"", "B", "B", "B"},
      {"Room", "Suite", "Room, Suite", "Room, Suite"},
      {"Παπάς", "ΠΑΠΆΣ", "Παπάς, ΠΑΠΆΣ", "Παπάς"},  // equal ignoring case
  };
  for (const auto& c : cases) {
    const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
    EXPECT_EQ(Join_Str(a, b, sep), QString::fromUtf8(c.joined));
    EXPECT_EQ(Join_Distinct(a, b, sep), QString::fromUtf8(c.distinct));
  }
}

TEST(TextRoutines, TagsColoursAndTrims) {
  EXPECT_EQ(Font_Color_Tag(QStringLiteral("clRed")), QStringLiteral("<font color=\"clRed\">"));
  EXPECT_EQ(Color_To_Hex_Str(0xFF0080), QStringLiteral("#ff0080"));
  EXPECT_EQ(Color_To_Hex_Str(0xFF00000A), QStringLiteral("#00000a"));  // alpha ignored
  EXPECT_EQ(Trim_Char(QStringLiteral("**a*b**"), u'*'), QStringLiteral("a*b"));
  EXPECT_EQ(Trim_Char(QStringLiteral("***"), u'*'), QString());
  EXPECT_EQ(Trim_Char(QStringLiteral(" a "), u'*'), QStringLiteral(" a "));
}

TEST(TextRoutines, HexLines) {
  const QByteArray bytes("\x01\xAB\x10\xFF\x00\x7F", 6);
  const struct {
    int count;
    bool shorten;
    int indent, per_line;
    const char* text;
  } cases[] = {
      {6, false, 0, 0, "01 AB 10 FF 00 7F "},
      {3, false, 0, 0, "01 AB 10 "},
      {99, false, 0, 0, "01 AB 10 FF 00 7F "},  // never past the end
      {0, false, 0, 4, ""},
      {6, false, 0, 4, "01 AB 10 FF \r00 7F "},
      {6, false, 2, 2, "01 AB \r  10 FF \r  00 7F "},
      // Lines after the first lose indent / 3 bytes: 3 - 3 / 3 = 2.
      {6, true, 3, 3, "01 AB 10 \r   FF 00 \r   7F "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Bytes_To_Hex_Lines(bytes, c.count, c.shorten, c.indent, c.per_line), QString::fromLatin1(c.text))
        << c.count << " " << c.per_line;
}

TEST(TextRoutines, SizesInTheRegionalFormat) {
  const struct {
    int64_t size;
    const char *english, *german;
  } cases[] = {
      {0, "0 bytes", "0 bytes"},
      {1023, "1,023 bytes", "1.023 bytes"},
      {-5, "-5 bytes", "-5 bytes"},
      {1024, "1.00 Kb", "1,00 Kb"},
      {1536, "1.50 Kb", "1,50 Kb"},
      {1048575, "1,024.00 Kb", "1.024,00 Kb"},
      {5 * 1048576 + 262144, "5.25 MB", "5,25 MB"},
      {1073741824, "1.00 GB", "1,00 GB"},
      {int64_t(3000) * 1073741824, "3,000.00 GB", "3.000,00 GB"},
  };
  for (const auto& c : cases) {
    {
      ScopedFormatSettings en(QLocale(QLocale::English, QLocale::UnitedStates));
      EXPECT_EQ(Bytes_To_Size_Str(c.size), QString::fromLatin1(c.english));
    }
    ScopedFormatSettings de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Bytes_To_Size_Str(c.size), QString::fromLatin1(c.german));
  }
}

TEST(TextRoutines, FixedTexts) {
  EXPECT_EQ(Zip_Error_Text(2), QStringLiteral("Unexpected end of zip file"));
  EXPECT_EQ(Zip_Error_Text(18), QStringLiteral("File not found or no read permission"));
  EXPECT_EQ(Zip_Error_Text(-5), QStringLiteral("Password error"));
  for (int other : {0, 1, 6, 17, -2, 99}) EXPECT_EQ(Zip_Error_Text(other), QStringLiteral("unknown zip error"));
  EXPECT_EQ(Bool_To_Greek(true), QString::fromUtf8("Ναι"));
  EXPECT_EQ(Bool_To_Greek(false), QString::fromUtf8("Όχι"));
  EXPECT_EQ(Bool_To_Str(true), QStringLiteral("TRUE"));
  EXPECT_EQ(Bool_To_Str(false), QStringLiteral("FALSE"));
  ScopedFormatSettings de(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(Empty_Date_Text(), QStringLiteral("  .  .    "));
}

}  // namespace
}  // namespace zento

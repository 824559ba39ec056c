/*
 * Checks the conversions between texts, floating-point numbers, variants and integers. Reading
 * text as a floating-point number depends on the regional separators in force, so those tests
 * install German or English settings for a scope. Input that cannot be converted, or does not fit
 * the target type, gives 0, or the caller's default or no value where the function offers that.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

#include "core/routines/numbers.h"
#include "platform/format_settings.h"

namespace zento {
namespace {

// The two locales use opposite separators: German writes 1.234,5 where English writes 1,234.5.
const QLocale German(QLocale::German, QLocale::Germany);
const QLocale English(QLocale::English, QLocale::UnitedStates);

TEST(Numbers, ReadsTextWithTheRegionalSeparators) {
  const struct {
    const char* text;
    double german;
    double english;
  } cases[] = {
      {"1.234,5", 1234.5, 1.2345},  // English: "," is the thousand separator
      {"12.5", 125, 12.5},
      {"2,5", 2.5, 25},
      {"  -3,25  ", -3.25, -325},
      {" - ", 0, 0},
      {"+", 0, 0},
      {"", 0, 0},
      {"1e3", 1000, 1000},
      {",5", 0.5, 5},
      {"abc", 0, 0},
      {"1-2", 0, 0},
      {"1e", 0, 0},
      {"1e400", 0, 0},
      {"--1", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    {
      // The inner block ends the German settings before the English ones are installed.
      ScopedFormatSettings de(German);
      EXPECT_DOUBLE_EQ(Str_To_Float_Safe(QString::fromLatin1(c.text)), c.german);
    }
    ScopedFormatSettings en(English);
    EXPECT_DOUBLE_EQ(Str_To_Float_Safe(QString::fromLatin1(c.text)), c.english);
  }
  ScopedFormatSettings de(German);
  // The checked form tells "no number" apart from a real zero, which the safe form cannot.
  EXPECT_FALSE(Str_To_Float_Checked(QString()).has_value());
  EXPECT_FALSE(Str_To_Float_Checked(QStringLiteral("-")).has_value());
  EXPECT_EQ(Str_To_Float_Checked(QStringLiteral("1.000")), 1000.0);
  EXPECT_EQ(Remove_Thousand_Seps(QStringLiteral("1.234.567,5")), QStringLiteral("1234567,5"));
  // When only separators were there, the result is "0" and not an empty text.
  EXPECT_EQ(Remove_Thousand_Seps(QStringLiteral("..")), QStringLiteral("0"));
}

TEST(Numbers, NormaliseAndIntegerPart) {
  // The sum is 0.30000000000000004 as a double; the exact comparison shows that the noise in the
  // last digits is gone.
  EXPECT_EQ(Float_Normalize(0.1 + 0.2), 0.3);
  EXPECT_EQ(Float_Normalize(2.9999999999999996), 3.0);
  EXPECT_EQ(Float_Normalize(std::nan("")), 0);
  // The value is normalised first and then cut towards zero: 2.9999999999999996 becomes 3, but 7.9
  // gives 7 and -7.9 gives -7. One past the largest 32-bit value gives 0.
  const struct {
    double value;
    int32_t part;
  } cases[] = {
      {2.9999999999999996, 3}, {7.9, 7},   {-7.9, -7},  {-0.5, 0},   {0, 0},
      {1.5e-7, 0},             // written with an exponent: no integer part
      {2147483647.0, 2147483647}, {2147483648.0, 0},   {-2147483648.0, -2147483647 - 1},
      {1e20, 0},               {std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Float_Int_Part(c.value), c.part) << c.value;
  EXPECT_EQ(Float_Int64_Part(12345678901.75), 12345678901LL);
  EXPECT_EQ(Float_Int64_Part(1e17), 100000000000000000LL);
  // The 64-bit limit is about 9.22e18, so 1e19 does not fit, while 1e17 does.
  EXPECT_EQ(Float_Int64_Part(1e19), 0);
  ScopedFormatSettings de(German);  // the regional separators take no part
  EXPECT_EQ(Float_Int_Part(1234.5), 1234);
}

// 0.125 is exact in binary and so a true tie, which goes away from zero on both sides: 0.13 and
// -0.13.
TEST(Numbers, RoundsTwoDecimalsHalfAwayFromZero) {
  const struct {
    double value, rounded;
  } cases[] = {
      // The decimal form decides, not the text typed: 2.345 is 2.34500000000000019 as a
      // double and 2.355 is 2.35499999999999998, 1.005 is 1.00499999999999989.
      {0.125, 0.13}, {-0.125, -0.13}, {2.345, 2.35},  {2.355, 2.35},  {1.005, 1.0},
      {0.005, 0.01}, {-0.005, -0.01}, {0.0049, 0},    {19.999, 20.0}, {123456.785, 123456.79},
      {0, 0},        {1e17, 1e17},
  };
  for (const auto& c : cases) EXPECT_EQ(Round_2_Decimals(c.value), c.rounded) << c.value;
  // NaN is passed through, where Float_Normalize turns it into 0. It does not equal itself, hence
  // isnan.
  EXPECT_TRUE(std::isnan(Round_2_Decimals(std::nan(""))));
}

// The whole text must be a number, so 12a gives 0. The flag reads bare digits as hexadecimal; the
// prefixes $ and 0x work without it. Eight hexadecimal digits fill the 32 bits, so FFFFFFFF is -1,
// while a ninth overflows to 0.
TEST(Numbers, IntegerTexts) {
  const struct {
    const char* text;
    bool hex;
    int32_t value;
  } cases[] = {
      {"123", false, 123},  {" -42 ", false, -42}, {"+7", false, 7},        {"", false, 0},
      {"12a", false, 0},    {"1.5", false, 0},     {"2147483648", false, 0}, {"-2147483648", false, -2147483647 - 1},
      {"ff", true, 255},    {"$FF", true, 255},    {"$1F", false, 31},      {"0x10", false, 16},
      {"FFFFFFFF", true, -1}, {"100000000", true, 0}, {"g1", true, 0},     {"$", true, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Str_To_Int_Val(QString::fromLatin1(c.text), c.hex), c.value) << c.text;
}

// Dates count as days since 30 December 1899, with the time as a fraction: 18:00 on day 45356 is
// 45356.75 and rounds to 45357.
TEST(Numbers, VariantsAsIntegers) {
  ScopedFormatSettings de(German);
  const struct {
    QVariant value;
    int32_t as_int;
    int32_t as_int_def;  // with the default -1
  } cases[] = {
      {QVariant(), 0, -1},
      {QVariant::fromValue(nullptr), 0, -1},
      {QVariant(42), 42, 42},
      {QVariant(qlonglong(1) << 40), 0, -1},  // does not fit
      {QVariant(2.5), 2, 2},                   // halves to the even neighbour
      {QVariant(3.5), 4, 4},
      {QVariant(-2.5), -2, -2},
      {QVariant(true), 1, 1},
      {QVariant(false), 0, 0},
      {QVariant(QStringLiteral("2,5")), 2, 2},
      {QVariant(QStringLiteral("3,5")), 4, 4},
      {QVariant(QStringLiteral("1.234")), 1234, 1234},
      {QVariant(QStringLiteral("abc")), 0, -1},
      {QVariant(QString()), 0, -1},
      {QVariant(QDate(2024, 3, 5)), 45356, 45356},
      {QVariant(QDateTime(QDate(2024, 3, 5), QTime(18, 0))), 45357, 45357},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.toString().toStdString());
    EXPECT_EQ(Var_To_Int(c.value), c.as_int);
    // The truth value follows the integer, so whatever cannot be converted is false.
    EXPECT_EQ(Var_To_Bool(c.value), c.as_int != 0);
    EXPECT_EQ(Var_To_Int_Def(c.value, -1), c.as_int_def);
  }
  EXPECT_FALSE(Var_Has_Value(QVariant()));
  EXPECT_FALSE(Var_Has_Value(QVariant::fromValue(nullptr)));
  EXPECT_TRUE(Var_Has_Value(QVariant(0)));
  // An empty text counts as a value, although converting it above yields the default.
  EXPECT_TRUE(Var_Has_Value(QVariant(QString())));
  ScopedFormatSettings en(English);
  EXPECT_EQ(Var_To_Int(QVariant(QStringLiteral("3.5"))), 4);
}

}  // namespace
}  // namespace zento

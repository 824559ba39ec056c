/*
 * Checks the logic behind a number edit as plain functions, with no widget involved. Typing goes
 * through three of them in order: Num_Typed_Char turns a key into a character or drops it,
 * Text_After_Typing puts that character into the text, and Num_Text_Acceptable decides whether the
 * result may stand. Reading takes two steps, Text_To_Val_Text and then Val_Text_To_Float, and both
 * need the same settings because the text between them keeps the local decimal separator. The
 * remaining tests cover clamping to a range and the texts built for editing, display and currency.
 */
#include <gtest/gtest.h>

#include "components/custom_num_edit_logic.h"

namespace zento {
namespace {

TFormatSettings English() { return TFormatSettings{}; }  // "." decimals, "," thousands

TFormatSettings German() {
  TFormatSettings s;
  s.DecimalSeparator = u',';
  s.ThousandSeparator = u'.';
  return s;
}

// A zero bound has no fixed meaning; it depends on the other bound. With min 10 and max 0 the zero
// maximum is ignored, with min 0 and max -5 the zero minimum is ignored, but in 0 to 100 the zero
// is a real lower bound, so -3 becomes 0. Clamped tells the caller whether the value was changed.
TEST(NumEditRange, ClampsAsTheBoundsSay) {
  const struct {
    double min, max, value, expected;
    bool clamped;
  } cases[] = {
      {10, 0, 5, 10, true},     // only the lower bound
      {10, 0, 50, 50, false},
      {0, 0, -1e9, -1e9, false},  // no range
      {0, 0, 1e9, 1e9, false},
      {0, 100, 150, 100, true},
      {0, 100, -3, 0, true},
      {0, -5, 3, -5, true},     // only the upper bound
      {0, -5, -100, -100, false},
      {10, 5, 1000, 1000, false},  // min above a non-zero max: no range
  };
  for (const auto& c : cases) {
    const TClampedValue r = Check_Value(c.value, c.min, c.max);
    // Exact comparison of doubles is fine here, as the result is either the value passed in or one
    // of the bounds, with no arithmetic between.
    EXPECT_EQ(r.Value, c.expected) << c.min << ".." << c.max << " " << c.value;
    EXPECT_EQ(r.Clamped, c.clamped) << c.min << ".." << c.max << " " << c.value;
  }
  // The third argument sets the decimals of both bounds, so 0 is written as 0.00, and the settings
  // supply the separator.
  EXPECT_EQ(Range_Error_Text(0, 100, 2, English()), "Value must be between 0.00 and 100.00");
  EXPECT_EQ(Range_Error_Text(0, 100, 2, German()), "Value must be between 0,00 and 100,00");
}

// Rows with a range of 0 and 0 have no range at all, so they test just the number and decimal
// rules. The sign rule looks at the bounds: "-5" is refused for 0 to 100, yet taken for -10 to 10.
TEST(NumEditTyping, TextsTheEditTakes) {
  const struct {
    const char* text;
    unsigned places;
    double min, max;
    bool acceptable;
  } cases[] = {
      {"12.34", 2, 0, 0, true},
      {"12.345", 2, 0, 0, false},    // a third decimal
      {"12", 0, 0, 0, true},
      {"12.", 0, 0, 0, true},        // the separator alone adds no decimal
      {"1.5", 0, 0, 0, false},
      {"-", 2, 0, 100, false},       // no sign below a range of [0, 100]
      {"-5", 2, 0, 100, false},
      {"-5", 2, 0, 0, true},
      {"-5", 2, -10, 10, true},
      {"-5", 2, 10, 0, true},        // the sign check needs a positive maximum
      {"1.2E3", 2, 0, 0, true},      // before an exponent the "E" counts as well
      {"1.25E3", 2, 0, 0, false},
      {"1.255E3", 2, 0, 0, false},
      {"1E", 2, 0, 0, false},        // not a number (yet)
      {"12a", 2, 0, 0, false},
      {"1,234.5", 2, 0, 0, true},    // thousand separators are left out when reading
      {"", 2, 0, 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Num_Text_Acceptable(c.text, c.places, c.min, c.max, English()), c.acceptable)
        << '"' << c.text << "\" places " << c.places << " range " << c.min << ".." << c.max;
  }
  // The same characters change meaning with the settings. In German the point is dropped and "56"
  // are the two decimals, while "1,234" has three decimals and fails at two places; in English it
  // would read as 1234.
  EXPECT_TRUE(Num_Text_Acceptable("1.234,56", 2, 0, 0, German()));
  EXPECT_FALSE(Num_Text_Acceptable("1,234", 2, 0, 0, German()));
  // The numbers are the start and the length of the selection being replaced: from "1299" the two
  // characters at 1, "29", go and "5" takes their place, which gives "1" + "5" + "9".
  EXPECT_EQ(Text_After_Typing("1299", 1, 2, u'5'), "159");
}

// An empty result means the key is dropped. A sign is dropped when the text already starts with
// that same sign. The function isn't told where the caret is, so it judges by the key and the
// present text alone.
TEST(NumEditTyping, KeysBecomeTheDecimalSeparatorOrAreDropped) {
  const TFormatSettings english = English();
  const TFormatSettings german = German();
  TFormatSettings point_only;  // no thousand separator: "," is free to mean the decimal one
  point_only.ThousandSeparator = u' ';
  EXPECT_EQ(Num_Typed_Char(u'.', "12", english), QChar(u'.'));
  EXPECT_EQ(Num_Typed_Char(u',', "12", english), QChar(u',')) << "the thousand separator stays";
  EXPECT_EQ(Num_Typed_Char(u',', "12", point_only), QChar(u'.'));
  EXPECT_EQ(Num_Typed_Char(u'.', "12", german), QChar(u'.')) << "the thousand separator stays";
  EXPECT_EQ(Num_Typed_Char(u',', "12", german), QChar(u','));
  EXPECT_EQ(Num_Typed_Char(u'-', "-12", english), std::nullopt);
  EXPECT_EQ(Num_Typed_Char(u'+', "+12", english), std::nullopt);
  EXPECT_EQ(Num_Typed_Char(u'-', "12", english), QChar(u'-'));
  EXPECT_EQ(Num_Typed_Char(u'7', "12", english), QChar(u'7'));
}

// A key typed at a place of the edit's text, through the edit's own rules: it becomes its
// character, and a text the edit refuses leaves the old one. The thousand separator stays
// as typed and reads as nothing; before an exponent the "E" counts as a decimal.
TEST(NumEditTyping, TypedKeysUnderTheSeparatorAndDecimalRules) {
  const TFormatSettings english = English();
  const TFormatSettings german = German();
  const auto separators = [](QChar decimal, QChar thousand) {
    TFormatSettings s;
    s.DecimalSeparator = decimal;
    s.ThousandSeparator = thousand;
    return s;
  };
  const TFormatSettings blank_thousands = separators(u',', u' ');
  const TFormatSettings point_blank = separators(u'.', u' ');
  const struct {
    const char* name;
    // The rows refer to the settings instead of copying them, so the named settings above have to
    // live as long as the table.
    const TFormatSettings& settings;
    unsigned places;
    const char* before;
    int at;
    char key;
    const char* after;  // what the edit holds afterwards
    double value;       // what it reads as
  } cases[] = {
      {"thousand separator kept", english, 2, "1234", 1, ',', "1,234", 1234},
      {"thousand separator reads as nothing", english, 2, "1", 1, ',', "1,", 1},
      {"... so 1,5 is fifteen", english, 2, "1,", 2, '5', "1,5", 15},
      {"the other key is the decimal separator", blank_thousands, 2, "3", 1, '.', "3,", 3},
      {"German point kept", german, 2, "1234", 1, '.', "1.234", 1234},
      {"German comma", german, 2, "12", 2, ',', "12,", 12},
      {"... whichever it is", point_blank, 2, "3", 1, ',', "3.", 3},
      {"one digit before an exponent counts two", english, 2, "1.23", 3, 'E', "1.2E3", 1200},
      {"three digits before an exponent count four", english, 3, "1.2534", 5, 'E', "1.2534", 1.2534},
      {"three places take two digits and the E", english, 3, "1.253", 4, 'E', "1.25E3", 1250},
      {"a digit more is refused the same", english, 2, "1.2E3", 3, '5', "1.2E3", 1200},
      {"no places, no separator: the exponent is free", english, 0, "72", 1, 'E', "7E2", 700},
      {"plain decimals to the end", english, 2, "1.2", 3, '5', "1.25", 1.25},
      {"a third plain decimal is refused", english, 2, "1.25", 4, '5', "1.25", 1.25},
  };
  // Runs one key through the whole typing path. Example: "1.253" with three places and an E at 4
  // becomes "1.25E3"; "25E" counts as three decimals, so the text is taken and reads as 1250. With
  // "1.2534" the count would be four and the old text stays.
  for (const auto& c : cases) {
    QString text = QString::fromLatin1(c.before);
    if (const std::optional<QChar> typed = Num_Typed_Char(QLatin1Char(c.key), text, c.settings)) {
      // A length of 0 replaces nothing, so this is a pure insertion at the caret.
      const QString after = Text_After_Typing(text, c.at, 0, *typed);
      if (Num_Text_Acceptable(after, c.places, 0, 0, c.settings)) text = after;
    }
    EXPECT_EQ(text, QString::fromLatin1(c.after)) << c.name;
    // The text is read back even when the key was refused, which shows that the text left in the
    // edit still gives its old number.
    EXPECT_EQ(Val_Text_To_Float(Text_To_Val_Text(text, c.settings), c.settings), c.value) << c.name;
  }
}

// Text_To_Val_Text cuts trailing blanks, removes thousand separators and completes a text with no
// digits yet: nothing becomes "0" and a lone minus "-0". It doesn't check the rest, so "abc" and
// "1.2.3" pass through unchanged, and it is Val_Text_To_Float that answers with no value.
TEST(NumEditText, ReadsTextsAsNumbers) {
  const struct {
    const char* text;
    const char* val_text;
    std::optional<double> value;
  } english[] = {
      {"", "0", 0.0},          {"-", "-0", -0.0},   {"12.5  ", "12.5", 12.5},
      {"1,234.5", "1234.5", 1234.5}, {"1e3", "1e3", 1000.0}, {"1.2.3", "1.2.3", std::nullopt},
      {"abc", "abc", std::nullopt},
  };
  for (const auto& c : english) {
    const QString val = Text_To_Val_Text(c.text, English());
    EXPECT_EQ(val, c.val_text) << c.text;
    EXPECT_EQ(Val_Text_To_Float(val, English()), c.value) << c.text;
  }
  EXPECT_EQ(Text_To_Val_Text("1.234,5", German()), "1234,5");
  EXPECT_EQ(Val_Text_To_Float("1234,5", German()), 1234.5);
  // A point is no decimal separator in German, and this second step doesn't remove thousand
  // separators, so the text is no number.
  EXPECT_EQ(Val_Text_To_Float("1234.5", German()), std::nullopt);
  // The sign has to be tested on its own, because -0.0 equals 0.0 in the comparison above.
  EXPECT_TRUE(std::signbit(*Val_Text_To_Float(Text_To_Val_Text("-", English()), English())));
}

// The number of places is an upper limit, not a padding: 1234.5 with two places stays "1234.5".
// The flag decides whether zero shows as an empty text. Texts for editing carry no thousand
// separators; the default display format adds them.
TEST(NumEditText, ShowsValues) {
  EXPECT_EQ(Edit_Text_Of_Value(1234.5, 2, true, English()), "1234.5");
  EXPECT_EQ(Edit_Text_Of_Value(0, 2, true, English()), "");
  EXPECT_EQ(Edit_Text_Of_Value(0, 2, false, English()), "0");
  EXPECT_EQ(Edit_Text_Of_Value(2.125, 0, false, English()), "2");
  EXPECT_EQ(Edit_Text_Of_Value(-5.5, 2, false, German()), "-5,5");
  EXPECT_EQ(Display_Text_Of_Value(1234567.891, Num_Default_Display_Format(), English()),
            "1,234,567.89");
  EXPECT_EQ(Display_Text_Of_Value(0, Num_Default_Display_Format(), English()), "0");
  EXPECT_EQ(Display_Text_Of_Value(2.5, "", English()), "2.5");
}

// The result has two sections divided by a semicolon, for positive and for negative values.
// CurrencyFormat puts the symbol before (0), after (1), before with a blank (2) or after with a
// blank (3). A point inside the symbol is quoted, as it would otherwise count as part of the
// number pattern.
TEST(NumEditText, CurrencyDisplayFormat) {
  const struct {
    const char* symbol;
    int format;
    int decimals;
    const char* expected;
  } cases[] = {
      {"€", 3, 2, ",0.00 €;-,0.00 €"},
      {"€", 2, 2, "€ ,0.00;-€ ,0.00"},
      {"$", 0, 2, "$,0.00;-$,0.00"},
      {"kr", 1, 0, ",0.kr;-,0.kr"},
      {"Fr.", 2, 2, "Fr'.' ,0.00;-Fr'.' ,0.00"},
  };
  for (const auto& c : cases) {
    TFormatSettings s;
    s.CurrencyString = QString::fromUtf8(c.symbol);
    s.CurrencyFormat = c.format;
    s.CurrencyDecimals = c.decimals;
    EXPECT_EQ(Currency_Display_Format(s), QString::fromUtf8(c.expected)) << c.symbol;
  }
  TFormatSettings euro;
  euro.CurrencyString = QString::fromUtf8("€");
  euro.CurrencyFormat = 3;
  // The negative section brings its own minus sign, so the value must go in without one or the
  // sign would show twice.
  EXPECT_EQ(Display_Text_Of_Value(-1234.5, Currency_Display_Format(euro), euro),
            QString::fromUtf8("-1,234.50 €"));
}

// Works on the text and not on a number, so nothing is rounded: just the digits between the sign
// and the decimal separator or exponent are grouped. "+1234e5" becomes "+1,234e5", and the three
// decimals of the first row stay.
TEST(NumEditText, ThousandSeparatorsWhileEditing) {
  const struct {
    const char* text;
    bool thousands;
    const char* expected;
  } cases[] = {
      {"1234567.891", true, "1,234,567.891"}, {"-1234", true, "-1,234"},
      {"123", true, "123"},                   {"+1234e5", true, "+1,234e5"},
      {"1234567", false, "1234567"},          {"", true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Format_Float_Str(c.text, c.thousands, English()), c.expected) << c.text;
}

}  // namespace
}  // namespace zento

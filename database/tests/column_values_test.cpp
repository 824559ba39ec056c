// A column's value as the data modules read and write it.

#include <gtest/gtest.h>

#include <QVariant>

#include "database/column_values.h"

namespace zento {
namespace {

// Each case runs one found value through all three readers. The defaults -1, -1.5 and "default"
// differ from every stored value, so seeing one proves that the reader fell back. "abc" falls back
// as a number but is kept as a text, and an empty text counts as a found text, so it gives "" and
// not "default".
TEST(ColumnValues, FoundValuesKeepTheDefaultUnlessTheyHoldOne) {
  struct Case {
    const char* what;
    QVariant found;
    int32_t as_int;
    double as_double;
    const char* as_text;
  };
  const Case cases[] = {
      // QFind answers both with an empty variant.
      {"no row or a null column", QVariant(), -1, -1.5, "default"},
      {"an integer", QVariant(42), 42, 42.0, "42"},
      {"a whole number", QVariant(2.0), 2, 2.0, "2"},
      {"a text of digits", QVariant(QStringLiteral("17")), 17, 17.0, "17"},
      {"another text", QVariant(QStringLiteral("abc")), -1, -1.5, "abc"},
      {"an empty text", QVariant(QString()), -1, -1.5, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Found_Int(c.found, -1), c.as_int) << c.what;
    EXPECT_EQ(Found_Double(c.found, -1.5), c.as_double) << c.what;
    EXPECT_EQ(Found_Text(c.found, QStringLiteral("default")), QString::fromUtf8(c.as_text)) << c.what;
  }
}

TEST(ColumnValues, EmptyTextIsNullAndFlagsAreSmallIntegers) {
  EXPECT_TRUE(Text_Or_Null(QString()).isNull());
  EXPECT_TRUE(Text_Or_Null(QStringLiteral("")).isNull());
  // The blanks around the A must survive: only a text without characters becomes null, and nothing
  // is trimmed.
  const FbValue text = Text_Or_Null(QStringLiteral(" A "));
  EXPECT_FALSE(text.isNull());
  EXPECT_EQ(text.toString(), QStringLiteral(" A "));

  EXPECT_EQ(Flag_Value(true).kind(), FbValue::Kind::Int16);
  EXPECT_EQ(Flag_Value(true).toInt(), 1);
  EXPECT_EQ(Flag_Value(false).toInt(), 0);
  // A cleared flag is a real 0, so it must not turn into null the way an empty text does.
  EXPECT_FALSE(Flag_Value(false).isNull());
}

}  // namespace
}  // namespace zento

#include "database/fb/fb_value.h"

#include <gtest/gtest.h>

using namespace zento;

namespace {

TEST(FbValue, NumericKeepsItsDecimalsExactly) {
  struct Case {
    int64_t scaled;
    int scale;
    const char* text;
    int64_t rounded;
  };
  const Case cases[] = {
      {12345, -2, "123.45", 123}, {-12345, -2, "-123.45", -123}, {-5, -2, "-0.05", 0},
      {150, -2, "1.50", 2},       {-250, -2, "-2.50", -3},      {7, -4, "0.0007", 0},
      {-9223372036854775807LL - 1, -2, "-92233720368547758.08", -92233720368547758LL},
  };
  for (const Case& c : cases) {
    const FbValue value = FbValue::numeric(c.scaled, c.scale);
    EXPECT_EQ(value.toString(), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(value.toInt64(), c.rounded) << c.text;
    EXPECT_EQ(value.scaledInteger(), c.scaled) << c.text;
  }
  EXPECT_EQ(FbValue::numeric(42, 0).kind(), FbValue::Kind::Int64);
  EXPECT_DOUBLE_EQ(FbValue::numeric(-12345, -2).toDouble(), -123.45);
}

TEST(FbValue, ConversionsTellWhatHasNoSuchForm) {
  bool ok = true;
  EXPECT_EQ(FbValue().toInt64(&ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(FbValue(nullptr).isNull());
  EXPECT_FALSE(FbValue().toVariant().isValid());
  EXPECT_EQ(FbValue(" 17 ").toInt(&ok), 17);
  EXPECT_TRUE(ok);
  EXPECT_EQ(FbValue("17a").toInt(&ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(FbValue::int64(int64_t{1} << 40).toInt(&ok), 0);  // does not fit 32 bits
  EXPECT_FALSE(ok);
  EXPECT_EQ(FbValue(2.5).toInt64(), 3);
  EXPECT_EQ(FbValue(1e300).toInt64(&ok), 0);
  EXPECT_FALSE(ok);
  FbValue::date(45000).toDateTime(&ok);
  EXPECT_TRUE(ok);
  FbValue(45000.5).toDateTime(&ok);  // a double is no date
  EXPECT_FALSE(ok);
}

TEST(FbValue, VariantsCarryTheNaturalType) {
  EXPECT_EQ(FbValue::int16(5).toVariant().typeId(), QMetaType::Int);
  EXPECT_EQ(FbValue::int64(5).toVariant().typeId(), QMetaType::LongLong);
  EXPECT_EQ(FbValue::text(QStringLiteral("α")).toVariant(), QVariant(QStringLiteral("α")));
  EXPECT_EQ(FbValue::timestamp(45000.25).toVariant(), QVariant(45000.25));
  EXPECT_EQ(FbValue::boolean(true).toVariant(), QVariant(true));
  EXPECT_EQ(FbValue::bytes(QByteArray("\x01\x02", 2)).toVariant(), QVariant(QByteArray("\x01\x02", 2)));
}

}  // namespace

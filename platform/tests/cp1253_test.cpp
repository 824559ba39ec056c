#include <gtest/gtest.h>

#include "platform/cp1253.h"

namespace zento {
namespace {

TEST(Cp1253, EveryByteRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const QString text = Cp1253_Decode(all);
  ASSERT_EQ(text.size(), 256);
  bool fits = false;
  EXPECT_EQ(Cp1253_Encode(text, &fits), all);
  EXPECT_TRUE(fits);
  EXPECT_TRUE(Cp1253_Fits(text));
}

TEST(Cp1253, GreekAndSymbolsHaveTheirBytes) {
  const QString text = QString::fromUtf8("Θάλασσα € Άΐΰώ ΅΄―");
  const QByteArray bytes("\xC8\xDC\xEB\xE1\xF3\xF3\xE1 \x80 \xA2\xC0\xE0\xFE \xA1\xB4\xAF");
  EXPECT_EQ(Cp1253_Encode(text), bytes);
  EXPECT_EQ(Cp1253_Decode(bytes), text);
}

TEST(Cp1253, UndefinedBytesUsePrivateCodePoints) {
  for (int b : {0x81, 0x88, 0x8A, 0x8C, 0x90, 0x98, 0x9A, 0x9C, 0x9F, 0xAA, 0xD2, 0xFF}) {
    const QByteArray one(1, static_cast<char>(b));
    const QString decoded = Cp1253_Decode(one);
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(decoded[0].unicode(), 0xF700 + b) << b;
    EXPECT_EQ(Cp1253_Encode(decoded), one) << b;
  }
}

TEST(Cp1253, CharactersOutsideBecomeAQuestionMark) {
  const struct {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {QString::fromUtf8("Жx"), "?x"},
      {QString::fromUtf8("a😀b"), "a?b"},         // one '?' for a surrogate pair
      {QString(QChar(0xF780)), "?"},              // private point of a defined byte
      {QString(QChar(0x0081)), "?"},
      {QString(QChar(0xD800)), "?"},              // a lone surrogate
  };
  for (const auto& c : cases) {
    bool fits = true;
    EXPECT_EQ(Cp1253_Encode(c.text, &fits), c.bytes);
    EXPECT_FALSE(fits);
    EXPECT_FALSE(Cp1253_Fits(c.text));
  }
  bool fits = false;
  EXPECT_EQ(Cp1253_Encode(QString::fromUtf8("Ναι"), &fits), QByteArray("\xCD\xE1\xE9"));
  EXPECT_TRUE(fits);
  EXPECT_TRUE(Cp1253_Fits(QString()));
}

}  // namespace
}  // namespace zento

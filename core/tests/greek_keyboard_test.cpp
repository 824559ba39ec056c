#include <gtest/gtest.h>

#include "core/routines/greek_keyboard.h"

namespace zento {
namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

TEST(GreekKeyboard, LatinKeysTypeGreek) {
  EXPECT_EQ(Latin_To_Greek_Str(u8("abc"), true), u8("ΑΒΨ"));
  EXPECT_EQ(Latin_To_Greek_Str(u8("abc"), false), u8("αβψ"));
  EXPECT_EQ(Latin_To_Greek_Str(u8("abcdefghijklmnopqrstuvwxyz"), false),
            u8("αβψδεφγηιξκλμνοπ;ρστθωςχυζ"));
  EXPECT_EQ(Latin_To_Greek_Str(u8("abcdefghijklmnopqrstuvwxyz"), true),
            u8("ΑΒΨΔΕΦΓΗΙΞΚΛΜΝΟΠQΡΣΤΘΩΣΧΥΖ"));
  // Capitals without the capitals flag, and the characters between Z and a.
  EXPECT_EQ(Latin_To_Greek_Str(u8("QWa[\\]^_`1 "), false), u8("QΣα[\\]^_`1 "));
  // With capitals, lower-case Greek loses case, accent and diaeresis.
  EXPECT_EQ(Latin_To_Greek_Str(u8("άέήίόύώϊϋΰςσ"), true), u8("ΑΕΗΙΟΥΩΙΥΥΣΣ"));
  EXPECT_EQ(Latin_To_Greek_Str(u8("άΐΆ"), false), u8("άΐΆ"));
  EXPECT_EQ(Latin_To_Greek_Str(u8("ΐΆ"), true), u8("ΐΆ"));  // outside the lower-case range
}

TEST(GreekKeyboard, GreekLettersWrittenInLatin) {
  EXPECT_EQ(Greek_To_Latin_Str(u8("Θάλασσα"), true), u8("UALASSA"));
  EXPECT_EQ(Greek_To_Latin_Str(u8("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"), false), u8("ABGDEZHUIKLMNJOPRSTYFXCV"));
  EXPECT_EQ(Greek_To_Latin_Str(u8("αβγδεζηθικλμνξοπρστυφχψως"), false), u8("abgdezhuiklmnjoprstyfxcvs"));
  EXPECT_EQ(Greek_To_Latin_Str(u8("ΆΈΉΊΌΎΏΪΫάέήίόύώϊϋΐΰ"), true), u8("AEHIOYVIYAEHIOYVIYIY"));
  EXPECT_EQ(Greek_To_Latin_Str(u8("ΆάΐΰΫ"), false), u8("AaiyY"));
  // Other characters: ASCII upper-cased with capitals, kept without; the length stays.
  EXPECT_EQ(Greek_To_Latin_Str(u8("Καλή μέρα, abc-1 €"), true), u8("KALH MERA, ABC-1 €"));
  EXPECT_EQ(Greek_To_Latin_Str(u8("Καλή abc ΅"), false), u8("Kalh abc ΅"));
}

}  // namespace
}  // namespace zento

#include <gtest/gtest.h>

#include "core/language.h"

namespace zento {
namespace {

class LanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { Set_Language(LANG_ENGLISH); }
};

TEST_F(LanguageTest, SelectsTheTableOfTheLanguage) {
  struct Case {
    int language;
    uint8_t index;
    const char* room;
    const char* main_door;
  };
  const Case cases[] = {
      {0, LANG_ENGLISH, "ROOM", "MAIN DOOR"}, {1, LANG_GREEK, "ΔΩΜΑΤΙΟ", "ΕΙΣΟΔΟΣ"},
      {2, LANG_GERMAN, "ZIMMER", "EINGANG"},  {7, LANG_GREEK, "ΔΩΜΑΤΙΟ", "ΕΙΣΟΔΟΣ"},
      {-1, LANG_GREEK, "ΔΩΜΑΤΙΟ", "ΕΙΣΟΔΟΣ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Set_Language(c.language);
    EXPECT_EQ(Language_Index, c.index);
    EXPECT_EQ(Lang_Table[LANG_ROOM], QString::fromUtf8(c.room));
    EXPECT_EQ(Kind_Words[0], QString::fromUtf8(c.room));
    EXPECT_EQ(Kind_Words[4], QString::fromUtf8(c.main_door));
  }
}

TEST_F(LanguageTest, FixedKindWordsStayInEveryLanguage) {
  const char* fixed[] = {nullptr,   "QUARLEN", nullptr,   "PARKING", nullptr,
                         "ACCESS1", "ACCESS2", "ACCESS3", "ACCESS4", "SHOP"};
  for (int language : {0, 1, 2}) {
    Set_Language(language);
    for (int kind = 0; kind < Kind_Word_Count; ++kind) {
      if (fixed[kind]) {
        EXPECT_EQ(Kind_Words[kind], QString::fromLatin1(fixed[kind])) << kind;
      }
    }
    EXPECT_EQ(Kind_Words[2], Lang_Table[LANG_AUTOMATION]);
  }
}

}  // namespace
}  // namespace zento

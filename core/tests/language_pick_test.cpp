/*
 * Checks that a three-text set yields the text for a given or the active language; the active one
 * is process-wide, so the test ends by restoring English.
 */
#include "core/language.h"

#include <gtest/gtest.h>

#include "core/events/language.h"

namespace zento {
namespace {

TEST(LanguagePick, TripleTextFollowsTheLanguage) {
  const TLang_Triple texts = {"Yes", "Ναι", "Ja"};
  EXPECT_EQ(Text_Of_Language(texts, LANG_GREEK), QString::fromUtf8("Ναι"));
  EXPECT_EQ(Text_Of_Language(texts, LANG_GERMAN), "Ja");
  EXPECT_EQ(Text_Of_Language(texts, 7), "Yes");  // any other value is English

  Set_Language(LANG_GERMAN);
  EXPECT_EQ(Active_Text(texts), "Ja");
  Set_Language(LANG_ENGLISH);
  EXPECT_EQ(Active_Text(texts), "Yes");
}

}  // namespace
}  // namespace zento

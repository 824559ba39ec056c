// The event log's categories, its mask, the filter value they give, the data column of
// the interface language, and the rows' event texts and colours.

#include <gtest/gtest.h>

#include <set>

#include "admin/event_log_rows.h"
#include "database/log_categories.h"
#include "core/events/language.h"
#include "core/settings.h"

namespace zento {
namespace {

TEST(LogFilterLogicTest, CategoriesAndTheirCodes) {
  // Collects the codes of all categories. insert() reports false for a code already present, which
  // catches a code listed in two categories.
  std::set<int> seen;
  for (int item = 0; item < Log_Category_Count; ++item)
    for (int code : Log_Category_Codes(item)) EXPECT_TRUE(seen.insert(code).second) << "code " << code << " twice";
  // Every code 1..69 but those never stored belongs to exactly one category.
  for (int code = 1; code <= 69; ++code) {
    // Comparing the two conditions checks both directions: a stored code must have a category, and
    // a code that is never stored must have none.
    const bool never_stored = code == 50 || code == 51 || code == 66 || code == 67;
    EXPECT_EQ(seen.count(code) == 0, never_stored) << code;
  }
  // The items run from 0 to 27, so 28 is one past the end and gives an empty list.
  EXPECT_TRUE(Log_Category_Codes(28).isEmpty());

  const TSettings settings;
  // The items 9, 10 and 11 take their captions from the settings, by the names 3, 1 and 2 in that
  // order. The second argument is the language.
  EXPECT_EQ(Log_Category_Caption(9, 0, settings.IO_Kind_Names), settings.IO_Kind_Names[3]);
  EXPECT_EQ(Log_Category_Caption(10, 1, settings.IO_Kind_Names), settings.IO_Kind_Names[1]);
  EXPECT_EQ(Log_Category_Caption(11, 2, settings.IO_Kind_Names), settings.IO_Kind_Names[2]);
  EXPECT_EQ(Log_Category_Caption(9, 0, settings.IO_Kind_Names), QStringLiteral("VALVES (OUT1)"));
  EXPECT_EQ(Log_Category_Caption(0, 1, settings.IO_Kind_Names), QStringLiteral("Ενοικιάσεις-Αποχωρήσεις"));
  EXPECT_EQ(Log_Category_Caption(7, 2, settings.IO_Kind_Names), QStringLiteral("Mini Bar"));
  EXPECT_EQ(Log_Category_Caption(26, 2, settings.IO_Kind_Names), QStringLiteral("Programm Ein-/Ausgang "));
}

TEST(LogFilterLogicTest, TheMaskAndTheFilterItGives) {
  // "All events" on and off; program start and stop keeps its check either way.
  EXPECT_EQ(Log_All_Events_Mask(0, true), ((1u << 28) - 1u) & ~(1u << 26));
  // Bit 26 was set before, so turning everything on gives all 28 bits.
  EXPECT_EQ(Log_All_Events_Mask(1u << 26, true), (1u << 28) - 1u);
  // The 5 sets the bits 0 and 2. Turning everything off clears both and leaves bit 26.
  EXPECT_EQ(Log_All_Events_Mask((1u << 26) | 5u, false), 1u << 26);

  // Bit 1 brings the codes 3 and 4, bit 6 the code 15.
  const TLog_Filter_Value value = Log_Filter_Value((1u << 1) | (1u << 6), Log_Staff_None, 0, {}, {}, false, false);
  EXPECT_EQ(value.Codes, (QList<int>{3, 4, 15}));
  EXPECT_FALSE(value.Program_Start_Stop);
  const TLog_Filter filter = Build_Log_Filter(value);
  // The codes are passed as parameters, with one question mark for each of the three.
  EXPECT_EQ(filter.Where, QStringLiteral("(GEGONOS in (?,?,?))"));
  // Program start and stop has a flag of its own besides its codes 11 and 12, here together with
  // room 12.
  const TLog_Filter_Value with_room = Log_Filter_Value(1u << 26, Log_Staff_None, 12, {}, {}, false, false);
  EXPECT_TRUE(with_room.Program_Start_Stop);
  EXPECT_EQ(with_room.Codes, (QList<int>{11, 12}));
  // A room alone is not enough: without a category or an employee the filter is not valid.
  EXPECT_FALSE(Build_Log_Filter(Log_Filter_Value(0, Log_Staff_None, 12, {}, {}, false, false)).Ok);
  EXPECT_EQ(Log_From_After_Until_Text(0), QStringLiteral("\"FROM\" should not be greater than \"UNTIL\""));
  EXPECT_EQ(Log_From_After_Until_Text(2), QStringLiteral("\"von\" kann nicht spaeter als \"bis\" sein"));
}

TEST(LogFilterLogicTest, TheDataColumnOfTheInterfaceLanguage) {
  // The first two are the languages of the stored texts, then comes the interface's, with 0 for
  // English, 1 for Greek and 2 for German. The expected column is 0 for DATA0 and 1 for DATA1.
  struct Case {
    int data0, data1, language, column;
  };
  const Case cases[] = {
      {0, 1, 0, 0}, {0, 1, 1, 1},  // each language its own column
      {1, 2, 0, 1},                // English: its fallback German
      {1, 0, 2, 1},                // German: English
      {2, 1, 1, 1}, {2, 0, 1, 1},  // Greek found / Greek: English
      {1, 2, 2, 1}, {2, 1, 0, 0},
      {1, 1, 2, 1},                // nothing fits: DATA1
  };
  // The failure text names the three inputs, since the line number is the same for all cases.
  for (const Case& c : cases)
    EXPECT_EQ(Log_Data_Column(c.data0, c.data1, c.language), c.column)
        << c.data0 << " " << c.data1 << " " << c.language;
}

TEST(LogFilterLogicTest, EventTextsAndRowColours) {
  Set_Language(LANG_ENGLISH);
  // A local copy with one changed name shows that the text comes from the settings passed in. Code
  // 54 takes name 2, 57 takes name 3 and 52 takes name 1.
  TSettings settings;
  settings.IO_Kind_Names[2] = QStringLiteral("TV");
  EXPECT_EQ(Log_Event_Text(54, settings.IO_Kind_Names), QStringLiteral("TV"));
  EXPECT_EQ(Log_Event_Text(57, settings.IO_Kind_Names), settings.IO_Kind_Names[3]);
  EXPECT_EQ(Log_Event_Text(52, settings.IO_Kind_Names), settings.IO_Kind_Names[1]);
  // Other codes by their long name, modulo 128.
  EXPECT_FALSE(Log_Event_Text(3, settings.IO_Kind_Names).isEmpty());
  // 131 modulo 128 is 3, so both codes give the same text.
  EXPECT_EQ(Log_Event_Text(128 + 3, settings.IO_Kind_Names), Log_Event_Text(3, settings.IO_Kind_Names));
  EXPECT_NE(Log_Event_Text(3, settings.IO_Kind_Names), Log_Event_Text(4, settings.IO_Kind_Names));

  // Codes without colours give an empty optional, so this is checked before the value is used.
  ASSERT_TRUE(Log_Row_Colours(1));
  EXPECT_EQ(Log_Row_Colours(1)->Background, QColor(0xC2, 0xE6, 0xED));
  // 167 modulo 128 is 39, so the colours follow the same rule as the texts.
  EXPECT_EQ(Log_Row_Colours(128 + 39)->Background, QColor(0xF8, 0x38, 0x31));
  EXPECT_EQ(Log_Row_Colours(12)->Font, QColor(Qt::white));
  EXPECT_EQ(Log_Row_Colours(47)->Background, Log_Row_Colours(29)->Background);
  EXPECT_FALSE(Log_Row_Colours(2));
}

}  // namespace
}  // namespace zento

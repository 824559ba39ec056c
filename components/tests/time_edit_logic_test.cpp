/*
 * Checks the text and number rules behind a time editor without any widget: repairing half-typed
 * text, reading and bounding single parts, writing them back and filtering characters. The
 * functions work on plain values and keep no state between calls.
 */
#include "components/time_edit_logic.h"

#include <gtest/gtest.h>

namespace zento {
namespace {

TEST(TimeEditLogic, RepairFillsHalfTypedParts) {
  struct Case {
    const char* text;
    bool seconds;
    const char* repaired;
  } cases[] = {
      {"7 :  ", false, "07:00"}, {" 7:3 ", false, "07:03"}, {"  :  ", false, "00:00"},
      {"12:34", false, "12:34"}, {"1 :2 :3 ", true, "01:02:03"}, {"1 :2 :3 ", false, "01:02:3 "},
  };
  // Blanks count as missing digits, so " 7:3 " becomes "07:03". Without seconds the third part is
  // left as typed, which is why "3 " survives in the last row.
  for (const Case& c : cases) EXPECT_EQ(Repair_Time_Text(c.text, c.seconds), c.repaired) << c.text;
}

TEST(TimeEditLogic, PartsReadCheckAndWrite) {
  EXPECT_EQ(Read_Time_Part("12:34:56", Part_Second, 0), 56);
  EXPECT_EQ(Read_Time_Part(" 7:34", Part_Hour, 0), 7);
  EXPECT_EQ(Read_Time_Part("7 :34", Part_Hour, 3), 3);  // a trailing blank is no number
  EXPECT_EQ(Read_Time_Part("ab:34", Part_Hour, 2), 2);
  // A value out of range becomes the minimum, not the nearest bound: 24 gives 0, not 23. Equal
  // bounds mean no limit, so 99 passes below.
  EXPECT_EQ(Check_Time_Part(24, {0, 23}), 0);
  EXPECT_EQ(Check_Time_Part(-1, {0, 23}), 0);
  EXPECT_EQ(Check_Time_Part(99, {5, 5}), 99);
  EXPECT_EQ(Time_Text({3, 45, 9}, true, QLatin1Char('.')), "03.45.09");
  // Caret 2, just before the separator, still belongs to the hour; the next parts start at 3 and
  // 6.
  EXPECT_EQ(Time_Part_At(2), Part_Hour);
  EXPECT_EQ(Time_Part_At(3), Part_Minute);
  EXPECT_EQ(Time_Part_At(6), Part_Second);
  // Times are fractions of a day, and hour 24 is out of range and counts as 0.
  EXPECT_DOUBLE_EQ(Time_Of_Text("24:00", QLatin1Char(':')), 0);
  EXPECT_DOUBLE_EQ(Time_Of_Text("12:00", QLatin1Char(':')), 0.5);
  EXPECT_TRUE(Is_Valid_Time_Char(QChar(8), QLatin1Char(':'), true));
  EXPECT_FALSE(Is_Valid_Time_Char(QChar(8), QLatin1Char(':'), false));
  EXPECT_FALSE(Is_Valid_Time_Char(QChar(13), QLatin1Char(':'), true));
  EXPECT_TRUE(Is_Valid_Time_Char(QLatin1Char(':'), QLatin1Char(':'), true));
  EXPECT_FALSE(Is_Valid_Time_Char(QLatin1Char('5'), QLatin1Char(':'), false));
}

}  // namespace
}  // namespace zento

/*
 * Checks the arithmetic behind a month calendar without opening a window. The calendar is a grid
 * of seven columns and seven rows, with the weekday titles in row 0 and the days in rows 1 to 6.
 * Month_Offset turns a month and the weekday of the first column into an offset; Cell_Of_Day and
 * Cell_Day take it to go from day to cell and back, so they are checked against each other. The
 * other tests cover the steps by month, year and key, the sharing of the pixels among columns and
 * rows, and the colours of a cell. They work on tables of independent rows and share no state.
 */
#include "components/rx_calendar_logic.h"

#include <gtest/gtest.h>

namespace zento {
namespace {

TEST(CalendarLayout, FirstDayStandsInRowOneNeverInTheTitleRow) {
  // A cell is written {column, row}. January is given as its 15th, which shows that the day within
  // the month has no influence on the offset.
  struct Row {
    QDate month;
    TDayOfWeekName start;
    TCell day1;
  } rows[] = {
      {{2024, 1, 15}, Mon, {0, 1}},  // January 2024 begins on a Monday
      {{2024, 9, 1}, Mon, {6, 1}},   // September 2024 on a Sunday: the last column of row 1
      {{2024, 9, 1}, Sun, {0, 1}},
      {{2024, 2, 1}, Mon, {3, 1}},   // a Thursday
      {{2024, 2, 1}, Sat, {5, 1}},
  };
  for (const Row& row : rows) {
    const int offset = Month_Offset(row.month, row.start);
    const TCell cell = Cell_Of_Day(offset, 1);
    EXPECT_EQ(cell.col, row.day1.col) << row.month.toString().toStdString();
    EXPECT_EQ(cell.row, row.day1.row) << row.month.toString().toStdString();
    EXPECT_EQ(Cell_Day(offset, cell.col, cell.row, row.month.daysInMonth()), 1);
    // The cell before day 1 has no day; the last day is found back from its cell.
    if (cell.col > 0) {
      // 0 stands for "no day", so callers can tell a blank cell from a real date.
      EXPECT_EQ(Cell_Day(offset, cell.col - 1, 1, row.month.daysInMonth()), 0);
    }
    const int last = row.month.daysInMonth();
    const TCell last_cell = Cell_Of_Day(offset, last);
    EXPECT_EQ(Cell_Day(offset, last_cell.col, last_cell.row, last), last);
    // Six day rows are enough in the worst case: 31 days starting in the last column take 6 + 31 =
    // 37 cells, and six rows hold 42.
    EXPECT_LE(last_cell.row, 6);
  }
  EXPECT_EQ(Cell_Day(1, 0, 0, 31), 0) << "the title row holds no day";
}

TEST(CalendarLayout, DayTitlesFollowTheWidth) {
  // A fixed locale keeps the expected names independent of the machine's settings.
  const QLocale english(QLocale::English, QLocale::UnitedKingdom);
  EXPECT_EQ(Day_Title(english, Column_Weekday(0, Mon), 319), "Mon");
  // The full names begin at a width of exactly 320; one pixel less gives the short ones.
  EXPECT_EQ(Day_Title(english, Column_Weekday(0, Mon), 320), "Monday");
  EXPECT_EQ(Day_Title(english, Column_Weekday(6, Mon), 200), "Sun");
  // Columns count on from the first weekday: six days after Saturday is Friday.
  EXPECT_EQ(Day_Title(english, Column_Weekday(6, Sat), 400), "Friday");
}

TEST(CalendarSteps, MonthsAndYearsKeepTheDayWithinTheMonth) {
  struct Row {
    const char* name;
    QDate (*step)(const QDate&);
    QDate from, to;
  } rows[] = {
      {"leap day, next year", Year_Forward, {2024, 2, 29}, {2025, 2, 28}},
      {"leap day, previous year", Year_Back, {2024, 2, 29}, {2023, 2, 28}},
      {"plain next year", Year_Forward, {2023, 3, 31}, {2024, 3, 31}},
      {"31 January, next month (leap)", Month_Forward, {2024, 1, 31}, {2024, 2, 29}},
      {"31 January, next month", Month_Forward, {2023, 1, 31}, {2023, 2, 28}},
      {"31 March, previous month (leap)", Month_Back, {2024, 3, 31}, {2024, 2, 29}},
      {"31 March, previous month", Month_Back, {2023, 3, 31}, {2023, 2, 28}},
      {"December, next month", Month_Forward, {2023, 12, 15}, {2024, 1, 15}},
      {"January, previous month", Month_Back, {2024, 1, 31}, {2023, 12, 31}},
  };
  // The day is kept where the target month has it, otherwise the month's last day is taken: 31
  // January becomes 29 February in 2024 and 28 February in 2023.
  for (const Row& row : rows) EXPECT_EQ(row.step(row.from), row.to) << row.name;
}

TEST(CalendarKeys, StayInMonthKeepsTheDateAtTheBorders) {
  const QDate last(2024, 4, 30);
  const QDate mid(2024, 4, 10);
  // With `stay` set, a step that would leave the month is dropped whole, not shortened: Up from 3
  // April stays on the 3rd and does not go to the 1st. The key still counts as consumed.
  // Ctrl+PageDown never moves the date here; without `stay` it is reported as not consumed, so the
  // caller can tell it was not handled.
  struct Row {
    QDate from;
    TCalKey key;
    bool stay;
    QDate to;
    bool consumed;
  } rows[] = {
      {last, TCalKey::Right, false, {2024, 5, 1}, true},
      {last, TCalKey::Right, true, last, true},
      {last, TCalKey::KeypadPlus, true, last, true},
      {last, TCalKey::PageDown, false, {2024, 5, 30}, true},
      {last, TCalKey::PageDown, true, last, true},
      {mid, TCalKey::PageUp, false, {2024, 3, 10}, true},
      {mid, TCalKey::Up, true, {2024, 4, 3}, true},
      {mid, TCalKey::Up, false, {2024, 4, 3}, true},
      {{2024, 4, 3}, TCalKey::Up, true, {2024, 4, 3}, true},
      {{2024, 4, 3}, TCalKey::Up, false, {2024, 3, 27}, true},
      {mid, TCalKey::Down, true, {2024, 4, 17}, true},
      {{2024, 4, 1}, TCalKey::Left, false, {2024, 3, 31}, true},
      {{2024, 4, 1}, TCalKey::KeypadMinus, true, {2024, 4, 1}, true},
      {mid, TCalKey::CtrlPageDown, true, mid, true},
      {mid, TCalKey::CtrlPageDown, false, mid, false},
  };
  for (const Row& row : rows) {
    const TCalKeyResult result = Calendar_Key(row.from, row.key, row.stay);
    EXPECT_EQ(result.date, row.to) << static_cast<int>(row.key) << " stay " << row.stay;
    EXPECT_EQ(result.consumed, row.consumed) << static_cast<int>(row.key);
  }
}

TEST(CalendarSizes, TheLastColumnAndRowTakeTheRest) {
  // 226 wide, 1-pixel lines: (226 - 6) / 7 = 31, the last 226 - 6 x 32 = 34.
  const TCalendarSizes auto_rows = Calendar_Sizes(226, 142, 1, true, true, 0);
  EXPECT_EQ(auto_rows.col_widths[0], 31);
  EXPECT_EQ(auto_rows.col_widths[6], 34);
  EXPECT_EQ(auto_rows.row_heights[0], 19);  // (142 - 6) / 7
  // Six rows of 19 and their lines take 6 x 20 = 120, which leaves 22.
  EXPECT_EQ(auto_rows.row_heights[6], 142 - 6 * 20);
  // A fixed title row of 30: the rest shared among the six day rows.
  for (int height : {200, 250, 301}) {
    const TCalendarSizes fixed = Calendar_Sizes(300, height, 1, true, false, 30);
    EXPECT_EQ(fixed.row_heights[0], 30);
    // For height 250: (250 - 6 - 30) / 6 = 35, and the last row takes what is left, 250 - 6 - 30 -
    // 5 x 35 = 39.
    const int day_row = (height - 6 - 30) / 6;
    for (int r = 1; r < 6; ++r) EXPECT_EQ(fixed.row_heights[r], day_row);
    int total = 0;
    // Seven rows have six lines between them; together they must fill the height with no pixel
    // lost to the division.
    for (int r = 0; r < 7; ++r) total += fixed.row_heights[r] + (r < 6 ? 1 : 0);
    EXPECT_EQ(total, height) << height;
  }
  // Without vertical lines the lines are not taken off the width.
  EXPECT_EQ(Calendar_Sizes(70, 70, 1, false, true, 0).col_widths[0], 10);
}

TEST(CalendarCellLook, TodaySelectionWeekendAndEmpty) {
  const TCalendarColors c;
  // Row 0 has its own colours, even when `today` is set. A selection shows only if focus is drawn
  // as well; otherwise the cell looks like a plain day. `empty` is true for titles as well as for
  // cells without text, so it means "holds no day" and not "has no text".
  struct Row {
    const char* name;
    int row;
    QString text;
    bool weekend, selected, focus_drawn, today;
    TColor back, font;
    bool empty, highlight;
  } rows[] = {
      {"plain day", 2, "12", false, false, true, false, c.back, c.font, false, false},
      {"today", 2, "12", false, false, true, true, clAqua, clBlack, false, false},
      {"today, selected", 2, "12", false, true, true, true, c.selection, clAqua, false, true},
      {"selected without focus drawing", 2, "12", false, true, false, false, c.back, c.font, false, false},
      {"weekend day", 3, "13", true, false, true, false, c.back, c.weekend, false, false},
      {"weekend day, selected", 3, "13", true, true, true, false, c.selection, c.font, false, true},
      {"weekend title", 0, "Sat", true, false, true, false, c.fixed, c.weekend_title, true, false},
      {"work day title", 0, "Mon", false, false, true, true, c.fixed, c.work_day_title, true, false},
      {"no day", 6, "", false, false, true, false, Rgb_Color(224, 224, 224), c.font, true, false},
  };
  for (const Row& row : rows) {
    const TCellLook look =
        Calendar_Cell_Look(c, row.row, row.text, row.weekend, row.selected, row.focus_drawn, row.today);
    EXPECT_EQ(look.back, row.back) << row.name;
    EXPECT_EQ(look.font, row.font) << row.name;
    EXPECT_EQ(look.empty, row.empty) << row.name;
    EXPECT_EQ(look.highlight, row.highlight) << row.name;
  }
}

}  // namespace
}  // namespace zento

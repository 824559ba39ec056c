#pragma once
// What the month calendar decides without widgets: where the days of a month stand in its
// 7 x 7 grid (a title row of day names over six rows of days), the texts of its cells, its
// column and row sizes, the colours of a cell, and the dates its keys and buttons step to.

#include <QDate>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "components/color_logic.h"

namespace zento {

enum TDayOfWeekName { Sun = 0, Mon, Tue, Wed, Thu, Fri, Sat };
// A set of days: bit n for TDayOfWeekName n.
using TDaysOfWeek = uint8_t;
constexpr TDaysOfWeek Day_Bit(TDayOfWeekName day) { return static_cast<TDaysOfWeek>(1u << day); }
constexpr TDaysOfWeek Default_Weekends = Day_Bit(Sun) | Day_Bit(Sat);

// The number added to a cell index (column + (row - 1) x 7) to give its day: a month
// whose first day falls on the first column starts in row 1, never in row 0.
int Month_Offset(const QDate& any_day_of_month, TDayOfWeekName start_of_week);
// The day of a day cell (rows 1 to 6); 0 for a cell without a day.
int Cell_Day(int offset, int col, int row, int days_in_month);
struct TCell {
  int col;
  int row;
};
TCell Cell_Of_Day(int offset, int day);

// The weekday (0 Sunday .. 6 Saturday) of a column.
int Column_Weekday(int col, TDayOfWeekName start_of_week);
// The day name of a title cell: the locale's long name from 320 pixels of width, else the
// first three characters of its short name.
QString Day_Title(const QLocale& locale, int weekday, int calendar_width);

// The month and year steps of the bar buttons and of Page Up and Page Down.
QDate Month_Back(const QDate& date);
QDate Month_Forward(const QDate& date);
QDate Year_Back(const QDate& date);
QDate Year_Forward(const QDate& date);

// Column widths and row heights for a client size: the last column and row take what the
// division leaves. Without Row0_Auto_Height the title row keeps row0_height.
struct TCalendarSizes {
  std::array<int, 7> col_widths{};
  std::array<int, 7> row_heights{};
};
TCalendarSizes Calendar_Sizes(int width, int height, int line_width, bool vert_lines, bool row0_auto_height,
                              int row0_height);

// The colours of the calendar and the look of one cell.
struct TCalendarColors {
  TColor weekend = Rgb_Color(0, 0, 255);
  TColor weekend_title = clBlack;
  TColor work_day_title = clBlack;
  TColor selection = Rgb_Color(255, 0, 0);
  TColor empty_back = Rgb_Color(224, 224, 224);
  TColor font = clWindowText;
  TColor back = clWindow;
  TColor fixed = clBtnFace;
};
struct TCellLook {
  TColor back;
  TColor font;
  bool empty;       // no day, or a title cell
  bool highlight;   // drawn selected
};
// text: the cell's text; weekend: the column is a weekend column; today: the cell's date
// is today; focus_drawn: the calendar has the focus or draws the selection without it.
// A day cell without a day gets the empty colour (a calendar with its own cell handler
// offers the fixed colour instead).
TCellLook Calendar_Cell_Look(const TCalendarColors& colors, int row, const QString& text, bool weekend,
                             bool selected, bool focus_drawn, bool today);

// The keys of the calendar: the date a key moves to (unchanged when the key does nothing)
// and whether it is consumed; nullopt for a key the grid handles.
enum class TCalKey { PageUp, PageDown, Left, Right, Up, Down, KeypadMinus, KeypadPlus, CtrlPageUp, CtrlPageDown };
struct TCalKeyResult {
  QDate date;
  bool consumed;
};
TCalKeyResult Calendar_Key(const QDate& date, TCalKey key, bool stay_in_month);

}  // namespace zento

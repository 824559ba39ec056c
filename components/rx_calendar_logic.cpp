/*
 * Does the date and layout arithmetic of a month grid with titles in row 0 and days in rows 1 to
 * 6. Month_Offset yields the one number that Cell_Day and Cell_Of_Day use to turn cells into days
 * and back, so both must get the offset of the same month and week start. The other functions step
 * dates, split the client size into cells, pick colours and map keys to dates; nothing is stored
 * between calls.
 */
#include "components/rx_calendar_logic.h"

namespace zento {

int Month_Offset(const QDate& any_day_of_month, TDayOfWeekName start_of_week) {
  const QDate first(any_day_of_month.year(), any_day_of_month.month(), 1);
  const int weekday = first.dayOfWeek() % 7 + 1;  // Sunday 1 .. Saturday 7
  // The offset is the day number the first cell of row 1 would hold, from -5 to 1 once corrected.
  // With start_of_week 1, a month beginning on Sunday gives 2 - 0 = 2, which would lose day 1, so
  // it becomes -5 and day 1 lands in column 6.
  const int offset = 2 - ((weekday - start_of_week + 7) % 7);
  return offset == 2 ? -5 : offset;
}

int Cell_Day(int offset, int col, int row, int days_in_month) {
  if (row < 1) return 0;
  const int n = offset + col + (row - 1) * 7;
  return n < 1 || n > days_in_month ? 0 : n;
}

// Needs a day of at least 1 and an offset of at most 1, so the difference is not negative: offset
// -5 and day 31 give 36, which is column 1 of row 6.
TCell Cell_Of_Day(int offset, int day) { return {(day - offset) % 7, (day - offset) / 7 + 1}; }

int Column_Weekday(int col, TDayOfWeekName start_of_week) { return (col + start_of_week) % 7; }

QString Day_Title(const QLocale& locale, int weekday, int calendar_width) {
  const int qt_day = weekday == 0 ? 7 : weekday;
  if (calendar_width >= 320) return locale.dayName(qt_day, QLocale::LongFormat);
  return locale.dayName(qt_day, QLocale::ShortFormat).left(3);
}

QDate Month_Back(const QDate& date) {
  const QDate before = QDate(date.year(), date.month(), 1).addDays(-1);
  return QDate(before.year(), before.month(), std::min(date.day(), before.daysInMonth()));
}

QDate Month_Forward(const QDate& date) {
  const QDate after = QDate(date.year(), date.month(), date.daysInMonth()).addDays(1);
  return QDate(after.year(), after.month(), std::min(date.day(), after.daysInMonth()));
}

namespace {

QDate Year_Step(const QDate& date, int years) {
  QDate d = date;
  // 29 February becomes the 28th, since the years next to a leap year lack it. A step to year 0
  // yields an invalid date, as QDate has no such year.
  if (d.month() == 2 && d.day() == 29) d = QDate(d.year(), 2, 28);
  return QDate(d.year() + years, d.month(), d.day());
}

}  // namespace

QDate Year_Back(const QDate& date) { return Year_Step(date, -1); }
QDate Year_Forward(const QDate& date) { return Year_Step(date, 1); }

TCalendarSizes Calendar_Sizes(int width, int height, int line_width, bool vert_lines, bool row0_auto_height,
                              int row0_height) {
  TCalendarSizes sizes;
  const int lines = 6 * line_width;
  const int col_width = (vert_lines ? width - lines : width) / 7;
  sizes.col_widths.fill(col_width);
  if (row0_auto_height) {
    sizes.row_heights.fill((height - lines) / 7);
  } else {
    sizes.row_heights.fill((height - lines - row0_height) / 6);
    sizes.row_heights[0] = row0_height;
  }
  auto rest = [line_width](int total, const auto& sizes_of) {
    int used = 0;
    for (int i = 0; i < 6; ++i) used += sizes_of[i] + line_width;
    return total - used;
  };
  // The last column and row take what the division left over, so the grid fills the size exactly:
  // width 218 with lines of 1 gives six columns of 30 and a last one of 32.
  sizes.col_widths[6] = rest(width, sizes.col_widths);
  sizes.row_heights[6] = rest(height, sizes.row_heights);
  return sizes;
}

TCellLook Calendar_Cell_Look(const TCalendarColors& colors, int row, const QString& text, bool weekend,
                             bool selected, bool focus_drawn, bool today) {
  TCellLook look{row == 0 ? colors.fixed : colors.back, colors.font, text.isEmpty() || row == 0, false};
  if (weekend && !selected)
    look.font = row == 0 && !text.isEmpty() ? colors.weekend_title : colors.weekend;
  else if (row == 0)
    look.font = colors.work_day_title;
  look.highlight = selected && focus_drawn;
  if (look.highlight) look.back = colors.selection;
  if (!look.empty && today) {
    if (look.highlight) {
      look.font = clAqua;
    } else {
      look.back = clAqua;
      look.font = clBlack;
    }
  }
  if (row > 0 && look.empty) look.back = colors.empty_back;
  return look;
}

TCalKeyResult Calendar_Key(const QDate& date, TCalKey key, bool stay_in_month) {
  auto step = [&](int days) {
    const QDate to = date.addDays(days);
    // With stay_in_month set, a step out of the month is cancelled but still consumed: Down from
    // 28 January stays there.
    const bool same_month = to.month() == date.month() && to.year() == date.year();
    return TCalKeyResult{same_month || !stay_in_month ? to : date, true};
  };
  switch (key) {
    case TCalKey::PageUp:
      return {stay_in_month ? date : Month_Back(date), true};
    case TCalKey::PageDown:
      return {stay_in_month ? date : Month_Forward(date), true};
    case TCalKey::Left:
    case TCalKey::KeypadMinus:
      return step(-1);
    case TCalKey::Right:
    case TCalKey::KeypadPlus:
      return step(1);
    case TCalKey::Up:
      return step(-7);
    case TCalKey::Down:
      return step(7);
    case TCalKey::CtrlPageUp:
    case TCalKey::CtrlPageDown:
      return {date, stay_in_month};
  }
  return {date, false};
}

}  // namespace zento

#pragma once
// TRxCalendar: the month calendar, a 7 x 7 grid of a title row of day names over six rows
// of day numbers, with weekend, selection, today and empty-cell colours of its own; and
// TLocCalendar, the calendar inside the popup, which never takes the focus and gets its
// keys from the popup.

#include <QDate>
#include <QFont>
#include <QWidget>

#include <functional>

#include "components/color_logic.h"
#include "components/notify_event.h"
#include "components/rx_calendar_logic.h"

class QKeyEvent;

namespace zento {

class TRxCalendar;
// The cell colour hook: sender, empty (no day, or a title), the cell's date, the font,
// the background (in-out), highlight (drawn selected).
using TCalDrawCellEvent =
    std::function<void(TRxCalendar* sender, bool empty, const QDate& date, QFont& font, TColor& back, bool highlight)>;
using TCalMouseEvent = std::function<void(TRxCalendar* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                          QPoint position)>;

class TRxCalendar : public QWidget {
  Q_OBJECT
 public:
  explicit TRxCalendar(QWidget* parent = nullptr);

  QDate CalendarDate() const { return date_; }
  void SetCalendarDate(const QDate& date);
  int Day() const { return date_.day(); }
  int Month() const { return date_.month(); }
  int Year() const { return date_.year(); }
  void SetDay(int day) { SetDatePart(0, 0, day); }
  void SetMonth(int month) { SetDatePart(0, month, 0); }
  void SetYear(int year) { SetDatePart(year, 0, 0); }
  // Each part below 1 is left alone; a new month lowers the day to its last day.
  void SetDatePart(int year, int month, int day);
  int MonthDays() const { return date_.daysInMonth(); }
  QString CellCaption(int col, int row) const;
  // The day a cell shows; 0 for a title cell or one without a day.
  int CellDay(int col, int row) const;
  QRect CellRect(int col, int row) const;
  // The cell under a point; (-1, -1) outside the cells.
  TCell CellAt(QPoint point) const;
  TCell CurrentCell() const { return Cell_Of_Day(offset_, date_.day()); }

  void MonthBack() { SetCalendarDate(Month_Back(date_)); }
  void MonthForward() { SetCalendarDate(Month_Forward(date_)); }
  void YearBack() { SetCalendarDate(Year_Back(date_)); }
  void YearForward() { SetCalendarDate(Year_Forward(date_)); }
  void Relayout();

  bool ReadOnly = false;
  TDayOfWeekName StartOfWeek() const { return start_of_week_; }
  void SetStartOfWeek(TDayOfWeekName day);
  bool UseCurrentDate() const { return use_current_date_; }
  void SetUseCurrentDate(bool on);
  TDaysOfWeek Weekends() const { return weekends_; }
  void SetWeekends(TDaysOfWeek days);
  bool StayInMonth = false;
  bool Row0_Auto_Height() const { return row0_auto_height_; }
  void SetRow0_Auto_Height(bool on);
  // The title row's height (kept while Row0_Auto_Height is off).
  int Row0Height() const { return Sizes().row_heights[0]; }
  void SetRow0Height(int height);
  int ColWidth(int col) const { return Sizes().col_widths[col]; }
  int RowHeight(int row) const { return Sizes().row_heights[row]; }
  int GridLineWidth() const { return 1; }
  // The selected cell is drawn selected also without the focus.
  bool DrawFocusSelected = true;

  // The colours (every one repaints).
  TCalendarColors Colors() const { return colors_; }
  void SetColors(const TCalendarColors& colors);
  void SetWeekendColor(TColor color);
  TColor WeekendColor() const { return colors_.weekend; }

  TNotifyEvent OnChange;
  TNotifyEvent OnResize;
  TNotifyEvent OnDblClick;
  TCalDrawCellEvent OnDrawCell;
  TCalMouseEvent OnMouseUp;

  // The calendar's keys: true when consumed (the popup hands its keys on here).
  bool Handle_Key(QKeyEvent* event);
  // "T" and "t" set today; true when consumed.
  bool Handle_Char(const QString& text);

  QSize sizeHint() const override { return {218, 113}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Store_Date(const QDate& date);
  // The sizes for the present client size (a hidden calendar gets no resize events).
  const TCalendarSizes& Sizes() const;
  // Selects the day of the cell under a point (a title or empty cell: nothing).
  void Select_Cell_At(QPoint point);

  QDate date_;
  int offset_ = 0;
  TDayOfWeekName start_of_week_ = Mon;
  bool use_current_date_ = true;
  TDaysOfWeek weekends_ = Default_Weekends;
  bool row0_auto_height_ = true;
  int row0_height_ = 0;
  TCalendarColors colors_;
  mutable TCalendarSizes sizes_;
  mutable QSize sizes_for_;
  mutable bool sizes_valid_ = false;
};

class TLocCalendar : public TRxCalendar {
  Q_OBJECT
 public:
  explicit TLocCalendar(QWidget* parent = nullptr);
};

}  // namespace zento

/*
 * Shows the month of date_ as a grid and lets keys, clicks and setters move that date. Changes of
 * the date end in Store_Date, which sets it, recomputes offset_ through Relayout and then fires
 * OnChange. offset_ ties day numbers to cells for painting, captions and hit tests, so it must
 * follow both date_ and start_of_week_. Cell sizes are worked out on demand by Sizes and kept
 * until the widget's size or the title row's settings change.
 */
#include "components/rx_calendar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zento {

TRxCalendar::TRxCalendar(QWidget* parent) : QWidget(parent), date_(QDate::currentDate()) {
  setFocusPolicy(Qt::StrongFocus);
  resize(sizeHint());
  Relayout();
}

void TRxCalendar::Relayout() {
  offset_ = Month_Offset(date_, start_of_week_);
  update();
}

// Lays out before firing, so an OnChange handler already reads cells that match the new date. It
// checks nothing itself; SetCalendarDate drops invalid and unchanged dates beforehand.
void TRxCalendar::Store_Date(const QDate& date) {
  date_ = date;
  Relayout();
  Fire(OnChange, this);
}

void TRxCalendar::SetCalendarDate(const QDate& date) {
  if (!date.isValid() || date == date_) return;
  Store_Date(date);
}

void TRxCalendar::SetDatePart(int year, int month, int day) {
  int y = date_.year(), m = date_.month(), d = date_.day();
  bool changed = false;
  if (year >= 1 && year != y) {
    y = year;
    changed = true;
  }
  if (month >= 1 && month <= 12 && month != m) {
    m = month;
    changed = true;
  }
  // The old day is fitted to the new month before the asked day is tested: 31 January with month 2
  // gives 28 or 29 February. An asked day past the month's end is ignored, not lowered.
  d = std::min(d, QDate(y, m, 1).daysInMonth());
  if (day >= 1 && day <= QDate(y, m, 1).daysInMonth() && day != d) {
    d = day;
    changed = true;
  }
  const QDate date(y, m, d);
  if (!changed && date == date_) return;
  use_current_date_ = false;
  Store_Date(date);
}

void TRxCalendar::SetStartOfWeek(TDayOfWeekName day) {
  if (day == start_of_week_) return;
  start_of_week_ = day;
  Relayout();
}

void TRxCalendar::SetUseCurrentDate(bool on) {
  if (on == use_current_date_) return;
  use_current_date_ = on;
  if (on) SetCalendarDate(QDate::currentDate());
  Relayout();
}

void TRxCalendar::SetWeekends(TDaysOfWeek days) {
  if (days == weekends_) return;
  weekends_ = days;
  Relayout();
}

void TRxCalendar::SetRow0_Auto_Height(bool on) {
  // Freezes the height now in use, so it must be read while row0_auto_height_ still has its old
  // value.
  if (!on) row0_height_ = RowHeight(0);
  row0_auto_height_ = on;
  sizes_valid_ = false;
  update();
}

void TRxCalendar::SetRow0Height(int height) {
  row0_height_ = height;
  // The widget's size has not changed, so Sizes would keep its old result without this.
  sizes_valid_ = false;
  update();
}

void TRxCalendar::SetColors(const TCalendarColors& colors) {
  colors_ = colors;
  update();
}

void TRxCalendar::SetWeekendColor(TColor color) {
  colors_.weekend = color;
  update();
}

int TRxCalendar::CellDay(int col, int row) const { return Cell_Day(offset_, col, row, date_.daysInMonth()); }

QString TRxCalendar::CellCaption(int col, int row) const {
  if (row == 0) return Day_Title(locale(), Column_Weekday(col, start_of_week_), width());
  const int day = CellDay(col, row);
  return day ? QString::number(day) : QString();
}

QRect TRxCalendar::CellRect(int col, int row) const {
  int x = 0, y = 0;
  const TCalendarSizes& sizes = Sizes();
  for (int c = 0; c < col; ++c) x += sizes.col_widths[c] + GridLineWidth();
  for (int r = 0; r < row; ++r) y += sizes.row_heights[r] + GridLineWidth();
  return {x, y, sizes.col_widths[col], sizes.row_heights[row]};
}

TCell TRxCalendar::CellAt(QPoint point) const {
  // Each cell is widened by the grid line to its right and below, so a click on a line counts for
  // the cell before it: a first column 30 wide takes x from 0 to 30.
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 7; ++col)
      if (CellRect(col, row).adjusted(0, 0, GridLineWidth(), GridLineWidth()).contains(point)) return {col, row};
  return {-1, -1};
}

const TCalendarSizes& TRxCalendar::Sizes() const {
  if (!sizes_valid_ || sizes_for_ != size()) {
    sizes_ = Calendar_Sizes(width(), height(), GridLineWidth(), true, row0_auto_height_, row0_height_);
    sizes_for_ = size();
    sizes_valid_ = true;
  }
  return sizes_;
}

void TRxCalendar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Fire(OnResize, this);
}

void TRxCalendar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), To_QColor(clBtnShadow));  // the grid lines
  const TCell current = CurrentCell();
  const bool focus_drawn = hasFocus() || DrawFocusSelected;
  const QDate today = QDate::currentDate();
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 7; ++col) {
      const QString text = CellCaption(col, row);
      const bool weekend = weekends_ & (1u << Column_Weekday(col, start_of_week_));
      const bool selected = row > 0 && col == current.col && row == current.row;
      const int day = CellDay(col, row);
      // A cell without a day hands the hook the calendar's own date, so the hook has to look at
      // its empty argument first.
      const QDate cell_date = day ? QDate(date_.year(), date_.month(), day) : date_;
      const bool is_today = day && cell_date == today;
      TCellLook look = Calendar_Cell_Look(colors_, row, text, weekend, selected, focus_drawn, is_today);
      QFont cell_font = font();
      if (row > 0 && OnDrawCell) {
        TColor back = look.empty ? colors_.fixed : look.back;
        OnDrawCell(this, look.empty, cell_date, cell_font, back, look.highlight);
        look.back = back;
      }
      const QRect r = CellRect(col, row);
      painter.fillRect(r, To_QColor(look.back));
      painter.setFont(cell_font);
      painter.setPen(To_QColor(look.font));
      painter.drawText(r, Qt::AlignCenter, text);
    }
  }
}

bool TRxCalendar::Handle_Key(QKeyEvent* event) {
  // The keypad flag is taken off so that keypad arrows work like the others, and kept apart
  // because minus and plus count only from the keypad.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  std::optional<TCalKey> key;
  if (mods == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_PageUp: key = TCalKey::PageUp; break;
      case Qt::Key_PageDown: key = TCalKey::PageDown; break;
      case Qt::Key_Left: key = TCalKey::Left; break;
      case Qt::Key_Right: key = TCalKey::Right; break;
      case Qt::Key_Up: key = TCalKey::Up; break;
      case Qt::Key_Down: key = TCalKey::Down; break;
      case Qt::Key_Minus: if (keypad) key = TCalKey::KeypadMinus; break;
      case Qt::Key_Plus: if (keypad) key = TCalKey::KeypadPlus; break;
      default: break;
    }
  } else if (mods == Qt::ControlModifier) {
    if (event->key() == Qt::Key_PageUp) key = TCalKey::CtrlPageUp;
    if (event->key() == Qt::Key_PageDown) key = TCalKey::CtrlPageDown;
  }
  if (!key) return false;
  const TCalKeyResult result = Calendar_Key(date_, *key, StayInMonth);
  if (result.date != date_) SetCalendarDate(result.date);
  // Consumed can be true with the date unchanged, as when StayInMonth stops a step at the month's
  // edge.
  return result.consumed;
}

bool TRxCalendar::Handle_Char(const QString& text) {
  if (text != QLatin1String("T") && text != QLatin1String("t")) return false;
  if (!StayInMonth) SetCalendarDate(QDate::currentDate());
  return true;
}

void TRxCalendar::keyPressEvent(QKeyEvent* event) {
  if (Handle_Key(event) || Handle_Char(event->text())) return;
  QWidget::keyPressEvent(event);
}

void TRxCalendar::mousePressEvent(QMouseEvent* event) {
  if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(event);
}

void TRxCalendar::mouseReleaseEvent(QMouseEvent* event) {
  // Selects first, so OnMouseUp, which is called for every button, already sees the new date.
  if (event->button() == Qt::LeftButton) Select_Cell_At(event->position().toPoint());
  if (OnMouseUp) OnMouseUp(this, event->button(), event->modifiers(), event->position().toPoint());
}

void TRxCalendar::Select_Cell_At(QPoint point) {
  if (ReadOnly) return;
  const TCell cell = CellAt(point);
  // The row test drops titles and the (-1, -1) of a point outside; the zeros leave year and month
  // as they are.
  if (cell.row > 0 && CellDay(cell.col, cell.row) > 0) SetDatePart(0, 0, CellDay(cell.col, cell.row));
}

void TRxCalendar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Select_Cell_At(event->position().toPoint());
  QWidget::mouseDoubleClickEvent(event);
  Fire(OnDblClick, this);
}

// The focus policy set here replaces the base constructor's and makes mousePressEvent leave the
// focus alone. The date stays at today, as the base set it.
TLocCalendar::TLocCalendar(QWidget* parent) : TRxCalendar(parent) {
  setFocusPolicy(Qt::NoFocus);
  SetUseCurrentDate(false);
}

}  // namespace zento

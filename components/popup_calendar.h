#pragma once
// The popup calendar of the date edits (a black bar with the month name and four
// auto-repeating buttons over the calendar), the auto-repeating bar button, and the
// routines that make and set up the popup.

#include <QDate>
#include <QStringList>

#include "components/popup_window.h"
#include "components/rx_calendar.h"
#include "components/rx_speed_button.h"

class QLabel;
class QKeyEvent;

namespace zento {

// The bar button: AllowTimer on, so that a held button repeats its click.
class TRxTimerSpeedButton : public TRxSpeedButton {
  Q_OBJECT
 public:
  explicit TRxTimerSpeedButton(QWidget* parent = nullptr);
};

// The bar buttons in bar order: previous year, previous month, next month, next year.
enum TCalendarBarButton { cbPrevYear, cbPrevMonth, cbNextMonth, cbNextYear, Calendar_Bar_Buttons };
// Their glyph names and the built-in hints (before the language's texts are set).
const char* Calendar_Bar_Glyph(int button);
QString Calendar_Bar_Hint(int button);

// One bar button at its place, with its glyph, hint and the hand cursor.
TRxTimerSpeedButton* Make_Calendar_Bar_Button(QWidget* bar, int button, const QRect& geometry);
// The first up to four non-empty lines become the hints of the buttons in bar order.
void Apply_Calendar_Hints(TRxTimerSpeedButton* const* buttons, const QStringList& lines);

// The title of a calendar: the full month name, a comma and the four-digit year.
QString Calendar_Title(const QLocale& locale, const QDate& date);

class TPopupCalendar : public TPopupWindow {
  Q_OBJECT
 public:
  explicit TPopupCalendar(QWidget* editor);

  // A QDate, or a text: an empty or unreadable one, or none, gives today.
  QVariant GetValue() const override;
  void SetValue(const QVariant& value) override;

  TLocCalendar* Calendar() const { return calendar_; }
  QLabel* TitleLabel() const { return title_; }
  TRxTimerSpeedButton* BarButton(int button) const { return buttons_[button]; }

  // The popup's keys (the edit hands them on while the popup is open): Page Up and Page
  // Down step a month, with Ctrl a year; the rest goes to the calendar. True when consumed.
  bool Handle_Key(QKeyEvent* event);
  bool Handle_Char(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh_Title();

  TLocCalendar* calendar_;
  QLabel* title_;
  TRxTimerSpeedButton* buttons_[Calendar_Bar_Buttons];
};

// A popup calendar for an edit.
TPopupCalendar* Create_Popup_Calendar(QWidget* edit, Qt::LayoutDirection direction);
// The calendar takes the start of week, weekends and weekend colour; the first up to four
// non-empty hint lines become the bar buttons' hints in bar order. four_digit_year has no
// effect. Nothing when the popup is not a popup calendar.
void Setup_Popup_Calendar(TPopupWindow* popup, TDayOfWeekName start_of_week, TDaysOfWeek weekends,
                          TColor weekend_color, const QStringList& hints, bool four_digit_year);
// The bar hints of the language now set, else the built-in ones.
QString Calendar_Nav_Hint(int button);

// The system's message font.
void Font_Set_Default(QFont& font);

}  // namespace zento

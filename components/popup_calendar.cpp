/*
 * Builds the drop-down calendar of a date edit: a bar with four stepping buttons and a title,
 * above a calendar that holds the date. Values enter through SetValue and leave through GetValue,
 * keys come in through Handle_Key and Handle_Char, and a plain left click on a day ends in
 * CloseUp. The title keeps no date of its own; Refresh_Title derives it from the calendar. The
 * free functions make the popup, set its week options and choose between the language's hints and
 * the built-in ones.
 */
#include "components/popup_calendar.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "components/calendar_glyphs.h"
#include "components/control_hint_logic.h"
#include "core/events/language.h"

namespace zento {

TRxTimerSpeedButton::TRxTimerSpeedButton(QWidget* parent) : TRxSpeedButton(parent) { SetAllowTimer(true); }

const char* Calendar_Bar_Glyph(int button) {
  static const char* const names[] = {"PREV2", "PREV1", "NEXT1", "NEXT2"};
  return button >= 0 && button < Calendar_Bar_Buttons ? names[button] : "";
}

QString Calendar_Bar_Hint(int button) {
  static const char* const hints[] = {"Προηγούμενο έτος|", "Προηγούμενος μήνας|", "Επόμενος μήνας|",
                                      "Επόμενο έτος|"};
  return button >= 0 && button < Calendar_Bar_Buttons ? QString::fromUtf8(hints[button]) : QString();
}

QString Calendar_Nav_Hint(int button) {
  // The range test must come before the lookup, since the button number indexes Calendar_Nav_Hints
  // directly.
  if (button < 0 || button >= Calendar_Bar_Buttons) return {};
  const QString& set = Calendar_Nav_Hints[static_cast<size_t>(button)];
  return set.isEmpty() ? Calendar_Bar_Hint(button) : set;
}

void Apply_Calendar_Hints(TRxTimerSpeedButton* const* buttons, const QStringList& lines) {
  int button = 0;
  for (const QString& line : lines) {
    if (button >= Calendar_Bar_Buttons) break;
    // An empty line is skipped without using up a button: the lines "A", "", "B" give A to button
    // 0 and B to button 1. Buttons left over keep the hint they had.
    if (line.isEmpty()) continue;
    buttons[button++]->setToolTip(Short_Hint_Part(line));
  }
}

TRxTimerSpeedButton* Make_Calendar_Bar_Button(QWidget* bar, int button, const QRect& geometry) {
  auto* made = new TRxTimerSpeedButton(bar);
  made->setGeometry(geometry);
  made->SetGlyph(Calendar_Glyph(QString::fromLatin1(Calendar_Bar_Glyph(button))));
  made->setToolTip(Short_Hint_Part(Calendar_Nav_Hint(button)));
  made->setCursor(Qt::PointingHandCursor);
  // A click on the bar must not take the keyboard focus.
  made->setFocusPolicy(Qt::NoFocus);
  return made;
}

QString Calendar_Title(const QLocale& locale, const QDate& date) {
  // The year is padded with zeros to four digits, so 987 shows as 0987.
  return locale.monthName(date.month(), QLocale::LongFormat) + QStringLiteral(", ") +
         QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

TPopupCalendar::TPopupCalendar(QWidget* editor) : TPopupWindow(editor) {
  // The height works out as 163, the larger of 163 and 120.
  resize(226, std::max(166 - 3, 120));
  QFont message_font = font();
  Font_Set_Default(message_font);
  setFont(message_font);

  auto* back = new QWidget(this);
  back->setGeometry(rect());
  back->setAutoFillBackground(true);
  QPalette back_palette = back->palette();
  back_palette.setColor(QPalette::Window, To_QColor(clNavy));
  back_palette.setColor(QPalette::WindowText, To_QColor(clYellow));
  back->setPalette(back_palette);
  // Set on the panel rather than the popup, so the bar, title and calendar below it inherit this
  // font unless they set their own.
  back->setFont(QFont(QStringLiteral("Verdana"), 8));

  auto* bar = new QWidget(back);
  bar->setGeometry(0, 0, width(), 21);
  bar->setAutoFillBackground(true);
  QPalette bar_palette = bar->palette();
  bar_palette.setColor(QPalette::Window, Qt::black);
  bar->setPalette(bar_palette);

  calendar_ = new TLocCalendar(back);
  calendar_->setGeometry(0, 21, width(), height() - 21);
  TCalendarColors colors = calendar_->Colors();
  colors.back = Rgb_Color(255, 255, 128);
  colors.font = clBlue;
  colors.work_day_title = clYellow;
  colors.weekend_title = clWhite;
  colors.fixed = clNavy;  // the calendar follows its parent's colour
  calendar_->SetColors(colors);
  // The buttons only step the calendar; the title follows when the calendar reports the change.
  calendar_->OnChange = [this](QObject*) { Refresh_Title(); };
  calendar_->OnMouseUp = [this](TRxCalendar* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at) {
    const TCell cell = sender->CellAt(at);
    // Closing with acceptance needs a left release without Shift, Ctrl or Alt, below row 0 and on
    // a cell with a day number. Other releases leave the popup open, so the user can go on
    // browsing.
    if (button == Qt::LeftButton && (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
        cell.row > 0 && sender->CellDay(cell.col, cell.row) > 0)
      CloseUp(true);
  };

  const int bar_width = bar->width();
  // Two buttons sit at the left end and two are measured from the right: with a bar 226 wide they
  // start at 0, 20, 184 and 204.
  const QPoint places[] = {{0, 0}, {20, 0}, {bar_width - 42, 0}, {bar_width - 22, 0}};
  for (int i = 0; i < Calendar_Bar_Buttons; ++i) buttons_[i] = Make_Calendar_Bar_Button(bar, i, {places[i], QSize(20, 20)});
  connect(buttons_[cbPrevYear], &QAbstractButton::clicked, this, [this] { calendar_->YearBack(); });
  connect(buttons_[cbPrevMonth], &QAbstractButton::clicked, this, [this] { calendar_->MonthBack(); });
  connect(buttons_[cbNextMonth], &QAbstractButton::clicked, this, [this] { calendar_->MonthForward(); });
  connect(buttons_[cbNextYear], &QAbstractButton::clicked, this, [this] { calendar_->YearForward(); });

  title_ = new QLabel(bar);
  title_->setGeometry(41, 2, bar_width - 82, 16);
  title_->setAlignment(Qt::AlignCenter);
  QPalette title_palette = title_->palette();
  title_palette.setColor(QPalette::WindowText, To_QColor(clYellow));
  title_->setPalette(title_palette);
  // The label has no double click signal, so the popup watches its events; see eventFilter.
  title_->installEventFilter(this);
  Refresh_Title();
}

void TPopupCalendar::Refresh_Title() { title_->setText(Calendar_Title(locale(), calendar_->CalendarDate())); }

// Returns a QDate, the type SetValue takes without parsing.
QVariant TPopupCalendar::GetValue() const { return calendar_->CalendarDate(); }

void TPopupCalendar::SetValue(const QVariant& value) {
  QDate date;
  if (value.metaType().id() == QMetaType::QDate) {
    date = value.toDate();
  } else if (value.isValid() && !value.isNull()) {
    const QString text = value.toString();
    QString bare = text;
    // A text holding only separators and blanks, such as "  /  /    ", counts as empty and is not
    // parsed. The separators are removed from a copy, because the parser needs them in the
    // original.
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('.'), QLatin1Char('-')}) bare.remove(separator);
    if (!bare.trimmed().isEmpty()) date = locale().toDate(text.trimmed(), QLocale::ShortFormat);
  }
  // The date is still invalid here for a null value, a blank text or one the locale's short format
  // cannot read; the calendar then goes to today.
  calendar_->SetCalendarDate(date.isValid() ? date : QDate::currentDate());
  Refresh_Title();
}

bool TPopupCalendar::eventFilter(QObject* watched, QEvent* event) {
  // A double click on the title brings the calendar back to today and is consumed.
  if (watched == title_ && event->type() == QEvent::MouseButtonDblClick) {
    calendar_->SetCalendarDate(QDate::currentDate());
    return true;
  }
  return TPopupWindow::eventFilter(watched, event);
}

bool TPopupCalendar::Handle_Key(QKeyEvent* event) {
  // Qt adds KeypadModifier to keys from the numeric pad; without removing it, Page Up there would
  // fail the exact comparisons below.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool ctrl = mods == Qt::ControlModifier;
  if (event->key() == Qt::Key_PageUp && (mods == Qt::NoModifier || ctrl)) {
    // Only the bare key or Ctrl alone gets here. Shift with Page Up, for instance, falls through
    // to the calendar's own handling.
    ctrl ? calendar_->YearBack() : calendar_->MonthBack();
    return true;
  }
  if (event->key() == Qt::Key_PageDown && (mods == Qt::NoModifier || ctrl)) {
    ctrl ? calendar_->YearForward() : calendar_->MonthForward();
    return true;
  }
  return calendar_->Handle_Key(event);
}

bool TPopupCalendar::Handle_Char(const QString& text) { return calendar_->Handle_Char(text); }

TPopupCalendar* Create_Popup_Calendar(QWidget* edit, Qt::LayoutDirection direction) {
  auto* popup = new TPopupCalendar(edit);
  if (edit) popup->setLayoutDirection(direction);
  return popup;
}

void Setup_Popup_Calendar(TPopupWindow* popup, TDayOfWeekName start_of_week, TDaysOfWeek weekends,
                          TColor weekend_color, const QStringList& hints, bool) {
  // A popup of another kind gives null here and is left unchanged.
  auto* calendar_popup = dynamic_cast<TPopupCalendar*>(popup);
  if (!calendar_popup || !calendar_popup->Calendar()) return;
  TLocCalendar* calendar = calendar_popup->Calendar();
  calendar->SetStartOfWeek(start_of_week);
  calendar->SetWeekendColor(weekend_color);
  calendar->SetWeekends(weekends);
  // Gathers the buttons in bar order, the order in which Apply_Calendar_Hints hands out the lines.
  TRxTimerSpeedButton* buttons[Calendar_Bar_Buttons];
  for (int i = 0; i < Calendar_Bar_Buttons; ++i) buttons[i] = calendar_popup->BarButton(i);
  Apply_Calendar_Hints(buttons, hints);
}

void Font_Set_Default(QFont& font) {
  // Asks Qt for the font registered for message boxes; Qt answers with the application's default
  // font when that class has none of its own.
  const QFont message = QApplication::font("QMessageBox");
  font = message;
}

}  // namespace zento

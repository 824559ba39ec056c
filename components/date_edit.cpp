/*
 * Edits a date as masked text, with a calendar in a popup or a dialog. The text itself holds the
 * value: Date parses it with format_, SetDate writes it back, and RebuildFormat renews format,
 * mask and text together when the locale, the year digits or the blanks change. A popup choice
 * passes through ApprovePopupValue, which keeps it in approved_, and then TakeValue. While quiet_
 * is set, Change reports nothing, which lets the code rewrite the text without it counting as an
 * edit.
 */
#include "components/date_edit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "components/calendar_glyphs.h"
#include "components/edit_mask_logic.h"
#include "components/popup_calendar.h"
#include "components/select_date_dlg.h"

namespace zento {

TCustomDateEdit::TCustomDateEdit(QWidget* parent) : TCustomComboEdit(parent) {
  DialogTitle = Select_Date_Title;
  Create_Popup();
  SetGlyphKind(gkDefault);
  // Also sets the popup up again, now with the format of the locale.
  RebuildFormat();
}

TCustomDateEdit::~TCustomDateEdit() {
  TPopupWindow* popup = Popup();
  // The base lets go of the popup before it is deleted, so that it keeps no pointer to it.
  SetPopup(nullptr);
  delete popup;
}

// The enabled picture; the button draws its own disabled look.
QPixmap TCustomDateEdit::DefaultGlyph() const { return Date_Edit_Glyph().copy(0, 0, 16, 16); }

void TCustomDateEdit::Create_Popup() {
  if (Popup()) return;
  TPopupCalendar* popup = Create_Popup_Calendar(this, layoutDirection());
  QPalette palette = popup->palette();
  palette.setColor(QPalette::Window, To_QColor(PopupColor));
  popup->setPalette(palette);
  SetPopup(popup);
  Update_Popup();
}

void TCustomDateEdit::Update_Popup() {
  if (Popup()) Setup_Popup_Calendar(Popup(), start_of_week_, weekends_, weekend_color_, hints_, format_.four_digits);
}

// The style is not stored: having a popup is what makes it csPopup.
TCalendarStyle TCustomDateEdit::CalendarStyle() const { return Popup() ? csPopup : csDialog; }

void TCustomDateEdit::SetCalendarStyle(TCalendarStyle style) {
  if (style == CalendarStyle()) return;
  if (style == csDialog) {
    TPopupWindow* popup = Popup();
    SetPopup(nullptr);
    delete popup;
  } else {
    Create_Popup();
  }
}

void TCustomDateEdit::RebuildFormat() {
  // Read before format_ changes: the old text parsed by a new order of day and month could give
  // another date or none.
  const QDate kept = Date();
  format_ = Date_Format_For(locale(), year_digits_);
  // The Qt mask holds the separator itself, so it follows a change of format too.
  const QString mask = Translate_Edit_Mask(format_.mask(blanks_), QLatin1Char(':'), format_.separator).qt_mask;
  // The mask is set only when it differs; setting it can alter the text, hence quiet_.
  if (mask != mask_) {
    mask_ = mask;
    quiet_ = true;
    setInputMask(mask);
    quiet_ = false;
  }
  Update_Popup();
  const bool was_modified = isModified();
  quiet_ = true;
  setText(Format_Date(kept, format_));
  quiet_ = false;
  // setText clears the modified flag, so its earlier value is put back.
  setModified(was_modified);
}

void TCustomDateEdit::SetBlanksChar(QChar blanks) {
  // Control characters, the null character among them, count as a blank.
  if (blanks.unicode() < 32) blanks = QLatin1Char(' ');
  if (blanks == blanks_) return;
  blanks_ = blanks;
  RebuildFormat();
}

void TCustomDateEdit::SetYearDigits(TYearDigits digits) {
  if (digits == year_digits_) return;
  year_digits_ = digits;
  RebuildFormat();
}

void TCustomDateEdit::SetCalendarHints(const QStringList& hints) {
  hints_ = hints.mid(0, 4);
  Update_Popup();
}

void TCustomDateEdit::SetStartOfWeek(TDayOfWeekName day) {
  start_of_week_ = day;
  Update_Popup();
}

void TCustomDateEdit::SetWeekends(TDaysOfWeek days) {
  weekends_ = days;
  Update_Popup();
}

void TCustomDateEdit::SetWeekendColor(TColor color) {
  weekend_color_ = color;
  Update_Popup();
}

QDate TCustomDateEdit::Date() const {
  // With DefaultToday an unreadable text also reads as today, so code that must know whether the
  // text is a date calls Parse_Date itself.
  const QDate date = Parse_Date(text(), format_);
  if (date.isValid()) return date;
  return DefaultToday ? QDate::currentDate() : QDate();
}

void TCustomDateEdit::SetDate(const QDate& date) {
  const QDate before = Date();
  QDate value = date;
  if (!value.isValid() && DefaultToday) value = QDate::currentDate();
  setText(Format_Date(value, format_));
  // Compares dates, not texts: with DefaultToday, setting today in an empty edit leaves it
  // unmodified.
  setModified(Date() != before);
}

void TCustomDateEdit::SetDateSelect(const QDate& date) {
  SetDate(date);
  SelectAll();
}

bool TCustomDateEdit::ValidateDateText() {
  // An empty date is allowed and is left as it stands.
  if (Date_Text_Empty(text(), blanks_, format_.separator)) return true;
  const QDate date = Parse_Date(text(), format_);
  if (!date.isValid()) {
    const QString refused = text();
    setFocus(Qt::OtherFocusReason);
    Show_Refusal(Invalid_Date_Text(refused));
    return false;
  }
  const bool was_modified = isModified();
  // Rewrites the date in the standard form and within its range. SetDate works out the modified
  // flag anew, so the earlier one is restored.
  quiet_ = true;
  SetDate(Clamp_Date(date, MinDate, MaxDate));
  quiet_ = false;
  setModified(was_modified);
  return true;
}

void TCustomDateEdit::Change() {
  if (!quiet_) TCustomComboEdit::Change();
}

void TCustomDateEdit::WritePopupValue(const QVariant&) {
  const QDate date = Parse_Date(text(), format_);
  // The calendar opens on today when the text is no date, whatever DefaultToday says.
  Popup()->SetValue(date.isValid() ? date : QDate::currentDate());
}

bool TCustomDateEdit::ApprovePopupValue(const QVariant& value) {
  // Kept for TakeValue, which ignores its own argument.
  approved_ = value.toDate();
  if (!OnAcceptDate) return true;
  // With a handler, choosing the date already shown is refused without asking it; without one,
  // every choice is accepted.
  if (approved_ == Date()) return false;
  bool action = true;
  OnAcceptDate(this, approved_, action);
  return action;
}

void TCustomDateEdit::TakeValue(const QVariant&) {
  SetDate(approved_);
  // SetDate leaves the flag set only when the date really changed, so choosing the same date does
  // not mark the frame.
  if (isModified()) {
    Set_Frame_Marked(true);
  }
}

void TCustomDateEdit::ButtonClicked() {
  if (CalendarStyle() == csPopup) {
    TCustomComboEdit::ButtonClicked();
    return;
  }
  Fire(OnButtonClick, this);
  QDate date = Date();
  const bool chosen = Select_Date(date, DialogTitle, start_of_week_, weekends_, weekend_color_, hints_);
  // Done before the test of the answer, so that the focus comes back after a cancelled dialog too.
  if (focusPolicy() != Qt::NoFocus) setFocus(Qt::OtherFocusReason);
  if (!chosen) return;
  bool action = true;
  if (OnAcceptDate) OnAcceptDate(this, date, action);
  if (!action) return;
  SetDateSelect(date);
}

bool TCustomDateEdit::Key_To_Popup(QKeyEvent* event) {
  auto* popup = dynamic_cast<TPopupCalendar*>(Popup());
  if (!popup || !GetPopupVisible()) return false;
  switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      popup->Handle_Key(event);
      return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
      // Plus and minus from the main keyboard do nothing in the open calendar but are still taken,
      // so they do not reach the edit.
      if (event->modifiers() & Qt::KeypadModifier) popup->Handle_Key(event);
      return true;
    default:
      break;
  }
  if (Is_Today_Key(event->text())) {
    // The calendar knows only the Latin letter.
    popup->Handle_Char(QStringLiteral("T"));
    return true;
  }
  return false;
}

void TCustomDateEdit::keyPressEvent(QKeyEvent* event) {
  // An open calendar gets the keys first; otherwise the arrows would move the cursor in the text.
  if (Key_To_Popup(event)) return;
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  // The keypad bit is set aside, so that a keypad key alone counts as pressed without modifiers.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool may_change = DirectInput() && !ReadOnly();
  if (mods == Qt::NoModifier && may_change && keypad &&
      (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
    const int days = event->key() == Qt::Key_Plus ? 1 : -1;
    // The key is used up even when Step_Date gives no date, so the sign never reaches the text.
    if (const auto to = Step_Date(Parse_Date(text(), format_), days, QDate::currentDate(), MinDate, MaxDate))
      SetDate(*to);
    return;
  }
  // Ctrl and Alt combinations go on to the base as shortcuts. Shift is not excluded, since a typed
  // "+" may need it.
  if (may_change && (mods & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    const QString typed = event->text();
    if (typed == QLatin1String("+") || typed == QLatin1String("-")) return;
    if (Is_Today_Key(typed)) {
      SetDateSelect(QDate::currentDate());
      return;
    }
  }
  TCustomComboEdit::keyPressEvent(event);
}

void TCustomDateEdit::focusOutEvent(QFocusEvent* event) {
  // Applies even without CheckOnExit. Unlike the clamp in ValidateDateText it leaves quiet_ off
  // and lets SetDate mark the edit modified, because the value does change.
  if (MinDate.isValid() || MaxDate.isValid()) {
    const QDate shown = Parse_Date(text(), format_);
    const QDate clamped = Clamp_Date(shown, MinDate, MaxDate);
    if (clamped != shown) SetDate(clamped);
  }
  bool refused = false;
  if (CheckOnExit && !Date_Text_Empty(text(), blanks_, format_.separator) && !Parse_Date(text(), format_).isValid()) {
    // Refused here and not through ValidateDateText, which would call setFocus while the focus is
    // still leaving.
    Show_Refusal(Invalid_Date_Text(text()));
    refused = true;
  }
  TCustomComboEdit::focusOutEvent(event);
  if (refused) {
    // The focus has already gone to the next control: take it back once that is done.
    QPointer<TCustomDateEdit> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self) self->setFocus(Qt::OtherFocusReason);
    });
  } else if (CheckOnExit) {
    ValidateDateText();
  }
}

void TCustomDateEdit::changeEvent(QEvent* event) {
  TCustomComboEdit::changeEvent(event);
  // The base handles the event first; then the kept date is written in the new locale's format.
  if (event->type() == QEvent::LocaleChange) RebuildFormat();
}

}  // namespace zento

/*
 * Edits a time of day as masked text, which is itself the stored value: parts are read out of it
 * and written back by rebuilding it whole. "+" and "-" go from Own_Key_Press through the virtual
 * Inc and Dec methods to Step and Set_Value, which checks the range. Leaving the field repairs
 * half-typed parts and then applies the bounds; Time() does the same on a copy without touching
 * the field.
 */
#include "components/time_edit.h"

#include <QKeyEvent>

#include "components/services/dialogs.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

constexpr char Mask_Without_Seconds[] = "00:00;1; ";
constexpr char Mask_With_Seconds[] = "00:00:00;1; ";

}  // namespace

TTimeEdit::TTimeEdit(QWidget* parent) : TMyEdit(parent) {
  SetEditMask(QString::fromLatin1(Mask_Without_Seconds));
  SetTextNoEvent(Time_Text({0, 0, 0}, false, Separator()));
}

QChar TTimeEdit::Separator() const { return Format_Settings()->TimeSeparator; }

void TTimeEdit::SetNeedSeconds(bool value) {
  if (value == need_seconds_) return;
  need_seconds_ = value;
  // The text is taken before the mask changes and put back afterwards, under the new mask.
  const QString text = Platform_Text();
  SetEditMask(QString::fromLatin1(value ? Mask_With_Seconds : Mask_Without_Seconds));
  SetTextNoEvent(text);
}

void TTimeEdit::Set_Min(TTimePart part, int value) {
  if (value >= 0) bounds_[part].min = value;
}

void TTimeEdit::Set_Max(TTimePart part, int value) {
  if (value < (part == Part_Hour ? 24 : 60)) bounds_[part].max = value;
}

int TTimeEdit::Value_Of(TTimePart part) const { return Read_Time_Part(Text(), part, bounds_[part].min); }

void TTimeEdit::Set_Value(TTimePart part, int value) {
  // The other parts are read first because the whole text is rebuilt. Nothing carries over: with
  // the default bounds, 23:59 plus one minute checks 60, gets 0 and becomes 23:00.
  std::array<int, 3> parts = {Value_Of(Part_Hour), Value_Of(Part_Minute), Value_Of(Part_Second)};
  parts[part] = Check(part, value);
  SetText(Time_Text(parts, need_seconds_, Separator()));
}

void TTimeEdit::Step(TTimePart part, int delta) {
  if (isReadOnly()) {
    Dialogs().Beep();
    return;
  }
  // The rewrite can move the caret; putting it back lets repeated presses step the same part.
  const int caret = cursorPosition();
  Set_Value(part, Value_Of(part) + delta);
  setCursorPosition(caret);
}

bool TTimeEdit::IsValidTimeChar(QChar c) const { return Is_Valid_Time_Char(c, Separator(), editor_enabled_); }

bool TTimeEdit::Own_Key_Press(QKeyEvent* event) {
  const QString text = event->text();
  // Delete can arrive with a control character as its text, which the filter below would refuse
  // with a beep.
  if (text.size() != 1 || event->key() == Qt::Key_Delete) return false;  // no character typed
  const QChar c = text[0];
  // Tested before the character filter, which takes digits and the separator; this also keeps
  // stepping alive with the editor off.
  if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
    event->accept();
    // A selection counts from its start: with "12:" selected the caret may stand at 3, in the
    // minute, yet the hour is stepped.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const bool up = c == QLatin1Char('+');
    switch (Time_Part_At(caret)) {
      case Part_Hour: up ? IncHour() : DecHour(); break;
      case Part_Minute: up ? IncMinute() : DecMinute(); break;
      case Part_Second: up ? IncSecond() : DecSecond(); break;
    }
    return true;
  }
  // Enter types character 13, which IsValidTimeChar refuses, so it has to leave before that test.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) return false;
  if (IsValidTimeChar(c)) return false;
  Dialogs().Beep();
  event->accept();
  return true;
}

void TTimeEdit::focusOutEvent(QFocusEvent* event) {
  const QString text = Text();
  const QString repaired = Repair_Time_Text(text, need_seconds_);
  if (repaired != text) SetText(repaired);
  TMyEdit::focusOutEvent(event);
  const int parts = need_seconds_ ? 3 : 2;
  for (int p = 0; p < parts; ++p) {
    const auto part = static_cast<TTimePart>(p);
    const int value = Value_Of(part);
    // Set_Value does the replacing: with hours 8 to 23, "7 :00" is first repaired to "07:00" and
    // then becomes "08:00".
    if (Check(part, value) != value) Set_Value(part, value);
  }
}

TDateTime TTimeEdit::Time() const {
  const QString repaired = Repair_Time_Text(Text(), need_seconds_);
  std::array<int, 3> parts = {0, 0, 0};
  bool in_range = true;
  const int count = need_seconds_ ? 3 : 2;
  for (int p = 0; p < count; ++p) {
    const auto part = static_cast<TTimePart>(p);
    const int value = Read_Time_Part(repaired, part, bounds_[part].min);
    parts[p] = Check(part, value);
    if (parts[p] != value) in_range = false;
  }
  // With every part in range the repaired text itself is parsed, so a part that is no number leads
  // to 0 and not to its minimum.
  const QString text = in_range ? repaired : Time_Text(parts, need_seconds_, Separator());
  return Time_Of_Text(text, Separator());
}

}  // namespace zento

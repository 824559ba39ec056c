/*
 * Keeps a number and its editable text in step. DataChanged writes the text from value_, and
 * UpdateData reads the text back into it, clamped to the range. Key presses are checked against
 * the text they would produce before anything is inserted, while a paste is checked afterwards and
 * rolled back. Without the focus, or under an open popup, the edit paints the display format
 * itself and the line edit's text stays hidden. Leaving the field reads the text, and a refusal
 * brings the focus back; formatting_, focused_ and refocusing_ tell these phases apart.
 */
#include "components/custom_num_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "components/custom_num_edit_logic.h"
#include "components/edit_button.h"
#include "components/popup_window.h"
#include "components/services/dialogs.h"
#include "platform/format_settings.h"

namespace zento {

TCustomNumEdit::TCustomNumEdit(QWidget* parent) : TCustomComboEdit(parent) {
  SetButtonWidth(20);
  SetGlyphKind(gkDefault);
  // The line edit itself stays left-aligned for typing; alignment_ applies to the painted text,
  // and to the line edit only with FormatOnEditing.
  setAlignment(Qt::AlignLeft);
  Set_Own_Text(QString());
}

QPixmap TCustomNumEdit::DefaultGlyph() const { return Calculator_Glyph(); }

QString TCustomNumEdit::DefaultDisplayFormat() const { return Num_Default_Display_Format(); }

QString TCustomNumEdit::DisplayFormat() const {
  return display_format_set_ ? display_format_ : DefaultDisplayFormat();
}

void TCustomNumEdit::SetDisplayFormat(const QString& format) {
  // Setting a text equal to the default still counts the first time, because from then on the
  // default is no longer asked for.
  if (display_format_set_ && format == display_format_) return;
  display_format_ = format;
  display_format_set_ = true;
  update();
  DataChanged();
}

QString TCustomNumEdit::GetDisplayText() const {
  return Display_Text_Of_Value(value_, DisplayFormat(), *Format_Settings());
}

double TCustomNumEdit::Value() {
  // Reading also stores: the number in the text replaces value_, and a text that is no number
  // replaces it with the minimum.
  if (!UpdateData()) value_ = min_value_;
  return value_;
}

void TCustomNumEdit::SetValue(double value) {
  value_ = Check_Value(value, min_value_, max_value_).Value;
  DataChanged();
  update();
}

void TCustomNumEdit::SetMinValue(double value) {
  if (value == min_value_) return;
  min_value_ = value;
  // The stored value is clamped again at once, so the order of the two setters matters. On a new
  // edit SetMinValue(10) moves the value from 0 to 10 even before a maximum is set, since a
  // maximum of 0 below the minimum counts as none.
  SetValue(value_);
}

void TCustomNumEdit::SetMaxValue(double value) {
  if (value == max_value_) return;
  max_value_ = value;
  SetValue(value_);
}

void TCustomNumEdit::SetDecimalPlaces(unsigned places) {
  decimal_places_ = places;
  DataChanged();
  update();
}

void TCustomNumEdit::SetZeroEmpty(bool zero_empty) {
  zero_empty_ = zero_empty;
  DataChanged();
}

void TCustomNumEdit::SetAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  if (format_on_editing_) setAlignment(alignment);
  update();
}

void TCustomNumEdit::SetFormatOnEditing(bool on) {
  format_on_editing_ = on;
  setAlignment(on ? alignment_ : Qt::AlignLeft);
  if (on && focused_) {
    ReformatEditText();
  } else if (!on && focused_) {
    // The typed text is taken into value_ first; otherwise DataChanged would write the older value
    // over it.
    UpdateData();
    DataChanged();
  }
}

bool TCustomNumEdit::SetText(const QString& text) {
  const TFormatSettings settings = *Format_Settings();
  // An empty text reads as "0", so Clear() stores 0, or the nearest bound when 0 is outside the
  // range. A text that is no number leaves both value and text as they were.
  const std::optional<double> number = Val_Text_To_Float(Text_To_Val_Text(text, settings), settings);
  if (!number) {
    Refuse(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return false;
  }
  value_ = Check_Value(*number, min_value_, max_value_).Value;
  DataChanged();
  update();
  return true;
}

bool TCustomNumEdit::UpdateData() {
  const TFormatSettings settings = *Format_Settings();
  const std::optional<double> number =
      Val_Text_To_Float(Text_To_Val_Text(text(), settings), settings);
  // On failure value_ keeps the last good number, which Escape and DataChanged rely on. On success
  // only value_ is clamped; the text stays as typed until DataChanged.
  if (!number) return false;
  value_ = Check_Value(*number, min_value_, max_value_).Value;
  return true;
}

QString TCustomNumEdit::CheckRange() const {
  if (!CheckOnExit) return {};
  const TFormatSettings settings = *Format_Settings();
  const std::optional<double> number =
      Val_Text_To_Float(Text_To_Val_Text(text(), settings), settings);
  // A text that is no number gives no refusal here; focusOutEvent finds that case through
  // UpdateData.
  if (!number || !Check_Value(*number, min_value_, max_value_).Clamped) return {};
  return Range_Error_Text(min_value_, max_value_, decimal_places_, settings);
}

void TCustomNumEdit::Set_Own_Text(const QString& text) {
  // setText reports the change before it returns, and Change() ignores it while the flag is set.
  // Without it ReformatEditText would call itself again through Change(), and OnChange would fire
  // for the edit's own writing.
  formatting_ = true;
  setText(text);
  formatting_ = false;
}

void TCustomNumEdit::DataChanged() {
  Set_Own_Text(Edit_Text_Of_Value(value_, decimal_places_, zero_empty_, *Format_Settings()));
}

void TCustomNumEdit::ReformatEditText() {
  const TFormatSettings settings = *Format_Settings();
  QString s = text();
  // An empty text and a lone "-" are left alone, as they would turn into "0" and "-0" under the
  // user's hands.
  if (!s.isEmpty() && s != QLatin1String("-")) s = Text_To_Val_Text(s, settings);
  s = Format_Float_Str(s, DisplayFormat().contains(u','), settings);
  // The caret is kept by its distance from the end, because separators are inserted before it. In
  // "1234" with the caret after the 2 the distance is 2, so in "1,234" it lands at 3, again after
  // the 2.
  const int from_end = static_cast<int>(text().size()) - cursorPosition();
  Set_Own_Text(s);
  if (hasFocus()) setCursorPosition(qMax(0, static_cast<int>(s.size()) - from_end));
}

void TCustomNumEdit::Change() {
  if (formatting_) return;
  if (format_on_editing_ && focused_) ReformatEditText();
  TCustomComboEdit::Change();
}

void TCustomNumEdit::Beep() const {
  if (BeepOnError) Dialogs().Beep();
}

void TCustomNumEdit::Refuse(const QString& text) {
  last_refusal_ = text;
  Show_Refusal(text);
}

void TCustomNumEdit::Paste_Text() {
  // The text is remembered because the check can only run on the result; the old text comes back
  // without a further OnChange.
  const QString before = text();
  paste();
  if (!UpdateData()) {
    Set_Own_Text(before);
    SelectAll();
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    Beep();
  }
}

void TCustomNumEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool control = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
  if (!control && typed.size() == 1 && typed[0].unicode() >= 32) {
    const TFormatSettings settings = *Format_Settings();
    const QChar ch = typed[0];
    if (GetPopupVisible()) {
      static const QString popup_keys = QStringLiteral("%*+,-./0123456789=CQR_");
      const QChar upper = ch.toUpper();
      // The popup gets its keys before the number rules see them. A thousand separator stays with
      // the edit unless it is the decimal separator too.
      if ((popup_keys.contains(upper) && upper != settings.ThousandSeparator) ||
          upper == settings.DecimalSeparator) {
        QCoreApplication::sendEvent(Popup(), event);
        return;
      }
    }
    const std::optional<QChar> mapped = Num_Typed_Char(ch, text(), settings);
    if (!mapped) return;
    if (isReadOnly()) {
      TCustomComboEdit::keyPressEvent(event);
      return;
    }
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    // The rules judge the whole text as it would become, with the selection replaced, so a refused
    // key changes nothing.
    const QString after = Text_After_Typing(text(), start, length, *mapped);
    if (!Num_Text_Acceptable(after, decimal_places_, min_value_, max_value_, settings)) {
      Beep();
      return;
    }
    // The mapped character is inserted directly, since passing the event on would insert the one
    // that was typed.
    insert(QString(*mapped));
    return;
  }
  if (event->key() == Qt::Key_Escape && !GetPopupVisible() && !ByPressedEscapeEvent) {
    // The stored value's text comes back.
    DataChanged();
    // A Value() call during typing has already stored the typed number, so Escape goes back to
    // that one.
    SelectAll();
    return;
  }
  TCustomComboEdit::keyPressEvent(event);
}

void TCustomNumEdit::focusInEvent(QFocusEvent* event) {
  if (refocusing_) {
    // Back after a refused exit: the text that was refused stays, selected.
    refocusing_ = false;
    TCustomComboEdit::focusInEvent(event);
    SelectAll();
    return;
  }
  focused_ = true;
  update();
  DataChanged();
  if (format_on_editing_) ReformatEditText();
  TCustomComboEdit::focusInEvent(event);
}

void TCustomNumEdit::focusOutEvent(QFocusEvent* event) {
  // Another window taking the keyboard (a message box, a menu) is no exit from the field.
  const bool exit = event->reason() != Qt::ActiveWindowFocusReason &&
                    event->reason() != Qt::PopupFocusReason;
  if (exit && !refocusing_) {
    // The range is checked before UpdateData, which clamps silently. With a range of 0 to 100 and
    // "150" typed, CheckOnExit refuses and value_ stays untouched; without it the field takes 100.
    QString refusal = CheckRange();
    if (refusal.isEmpty() && !UpdateData()) {
      refusal = QStringLiteral("'%1' is not a valid floating point value").arg(text());
    }
    if (!refusal.isEmpty()) {
      TCustomComboEdit::focusOutEvent(event);
      // Set before the error box is shown, so that a focus change caused by the box is not checked
      // again. The focus is asked back from the event loop, after the current change has finished,
      // and only if it has not returned by then.
      refocusing_ = true;
      QTimer::singleShot(0, this, [this] {
        if (refocusing_) setFocus(Qt::OtherFocusReason);
      });
      Refuse(refusal);
      return;
    }
    focused_ = false;
    update();
    DataChanged();
    setCursorPosition(0);
  }
  TCustomComboEdit::focusOutEvent(event);
}

void TCustomNumEdit::paintEvent(QPaintEvent* event) {
  // During a refusal the edit still draws its real text, so the refused input stays visible behind
  // the error box.
  if ((hasFocus() && !GetPopupVisible()) || refocusing_) {
    TCustomComboEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  Paint_Combo_Text(*this, painter, GetDisplayText(), alignment_);
}

void TCustomNumEdit::changeEvent(QEvent* event) {
  TCustomComboEdit::changeEvent(event);
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
}

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : TCustomNumEdit(parent) { SetButtonWidth(0); }

QString TCurrencyEdit::DefaultDisplayFormat() const {
  return Currency_Display_Format(*Format_Settings());
}

}  // namespace zento

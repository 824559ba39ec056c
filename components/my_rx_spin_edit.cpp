/*
 * Joins the spin edit's number entry to the shared input convention. Up and Down go directly to
 * the base and Enter and Escape to the convention, while other keys pass through the separator
 * exchange to Type_Key. Is_Valid_Char adds limits on the sign and the decimals to the base's own
 * test. On focus the base acts first, then the caret and selection are set.
 */
#include "components/my_rx_spin_edit.h"

#include <QKeyEvent>

#include "platform/format_settings.h"

namespace zento {

namespace my_rx_spin_edit {

TConventionVariant Spin_Edit_Variant() {
  TConventionVariant variant;
  variant.has_text = false;    // no AutoLeft, AutoRight or Backspace move
  variant.text_rules = false;  // the spin edit's own character test
  variant.posted_moves = true;
  variant.read_only_keeps_enter_colors = true;
  return variant;
}

}  // namespace my_rx_spin_edit

TMyRxSpinEdit::TMyRxSpinEdit(QWidget* parent)
    : TRxSpinEdit(parent), TInputConvention(this, my_rx_spin_edit::Spin_Edit_Variant()) {
  SetUpDown(false);
  SetColor(LeaveColor());
}

TMyRxSpinEdit::~TMyRxSpinEdit() {
  Begin_Destroying();
  ByPressedEnterEvent = nullptr;
  ByPressedEscapeEvent = nullptr;
}

bool TMyRxSpinEdit::Is_Valid_Char(QChar typed) const {
  if (typed == QLatin1Char('-') && !Allow_Negatives()) return false;
  if (ValueType() == vtFloat) {
    // A typed character replaces the selection, so its place is the selection's start. With "2.5"
    // selected in "12.5" that is 1, wherever the caret stands.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    if (Spin_Decimal_Cap_Refuses(typed, text(), caret, Decimal(), Format_Settings()->DecimalSeparator)) return false;
  }
  // The checks above can just refuse; a character that passes them still needs the base's consent.
  return TRxSpinEdit::Is_Valid_Char(typed);
}

void TMyRxSpinEdit::keyPressEvent(QKeyEvent* event) {
  // Taken out before the convention sees them, so the arrows reach the base's own handling.
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    TRxSpinEdit::keyPressEvent(event);
    return;
  }
  QString text;
  if (Convention_Key_Press(event, &text)) return;  // Enter, the Escape handler
  // These shortcuts act on the clipboard and must not be treated as typed text.
  if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
    TRxSpinEdit::keyPressEvent(event);
    return;
  }
  const auto separators = Format_Settings();
  // With '.' for thousands and ',' for decimals, a typed '.' goes on as ','.
  if (text.size() == 1 && text[0] == separators->ThousandSeparator) text = QString(separators->DecimalSeparator);
  Type_Key(event, text);
}

void TMyRxSpinEdit::focusInEvent(QFocusEvent* event) {
  Convention_Focus_In();
  // Runs before the selection is set, because the base's focus handling may select text itself.
  TRxSpinEdit::focusInEvent(event);
  // A read-only field shows its beginning. Without AutoSelect the caret goes to the end, and with
  // it a mouse entry is left to the click.
  if (isReadOnly()) {
    deselect();
    setCursorPosition(0);
  } else if (!AutoSelect) {
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
  } else if (event->reason() != Qt::MouseFocusReason) {
    selectAll();
  }
  if (!isReadOnly()) Convention_After_Focus_In();
}

void TMyRxSpinEdit::focusOutEvent(QFocusEvent* event) {
  Convention_Focus_Out();
  TRxSpinEdit::focusOutEvent(event);
}

void TMyRxSpinEdit::changeEvent(QEvent* event) {
  TRxSpinEdit::changeEvent(event);
  Convention_Change(event);
}

}  // namespace zento

#include "components/my_cur_edit.h"

#include <QKeyEvent>

#include "components/control_events.h"
#include "components/numeric_entry_logic.h"
#include "components/services/dialogs.h"

namespace zento {

TMyCurEdit::TMyCurEdit(QWidget* parent) : TCurrencyEdit(parent) {
  // Enabled again, it returns to its leave colour as the plain edits do (the parent's
  // with LeaveParentColor).
  Own_Variant().reenable_to_leave_color = false;
  SetDisabledColor(clWhite);
}

void TMyCurEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && ByPressedEscapeEvent) {
    event->accept();
    ByPressedEscapeEvent(this);
    return;
  }
  const QString typed = event->text();
  if (typed.size() != 1) {
    TCurrencyEdit::keyPressEvent(event);
    return;
  }
  const QChar ch = Thousand_To_Decimal(typed[0]);
  if (ch == QLatin1Char('-') && !allow_negatives_ && !GetPopupVisible()) {
    if (BeepOnError) Dialogs().Beep();
    event->accept();
    return;
  }
  Pass_Key_As(event, QString(ch), [this](QKeyEvent* key) { TCurrencyEdit::keyPressEvent(key); });
}

void TMyCurEdit::focusInEvent(QFocusEvent* event) {
  TCurrencyEdit::focusInEvent(event);
  // A read-only field shows no caret and keeps its start in view.
  if (ReadOnly()) setCursorPosition(0);
}

void TMyCurEdit::setVisible(bool visible) {
  const bool was_hidden = isHidden();
  TCurrencyEdit::setVisible(visible);
  Convention_Visibility_Changed(was_hidden);
}

}  // namespace zento

/*
 * Builds a multi-line editor on QPlainTextEdit and puts the shared input convention in front of
 * its keys and beside its focus, change and visibility events. A key press is tried as
 * Shift+Enter, then by the convention, then against the rejected characters, and what is left goes
 * to the editor. The document's modified flag is the one record of a change, and the frame follows
 * it. The height is shared between focus and hover: Loaded stores the resting height, Grow
 * replaces it and Shrink returns to it, so Shrink has no effect before Loaded has run.
 */
#include "components/my_memo.h"

#include <QKeyEvent>
#include <QTextBlock>

#include "components/control_events.h"
#include "components/services/dialogs.h"

namespace zento {

namespace my_memo {

TConventionVariant Memo_Variant() {
  TConventionVariant variant;
  variant.has_text = false;
  variant.text_rules = false;  // only CharsToReject, below
  variant.move_from_active_control = true;
  variant.read_only_keeps_enter_colors = true;
  variant.has_frame = true;
  return variant;
}

bool Is_Enter_Key(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace my_memo

TMyMemo::TMyMemo(QWidget* parent) : QPlainTextEdit(parent), TInputConvention(this, my_memo::Memo_Variant()) {
  SetDisabledColor(clSilver);
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // The frame is brought up to date even during loading; just the OnChange call is held back
    // then and during destruction.
    Set_Frame_Marked(Modified());
    if (!Loading() && !Destroying()) Fire(OnChange, this);
  });
  SetColor(LeaveColor());
}

TMyMemo::~TMyMemo() {
  Begin_Destroying();
  // Emptied handlers cannot be called while the base classes are torn down.
  ByPressedEnterEvent = nullptr;
  ByPressedEscapeEvent = nullptr;
}

QStringList TMyMemo::Lines() const {
  QStringList lines;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) lines << block.text();
  return lines;
}

void TMyMemo::SetModified(bool value) {
  document()->setModified(value);
  // Setting the document's flag emits no textChanged, so the frame has to be switched here as
  // well.
  Set_Frame_Marked(value);
}

void TMyMemo::Loaded() {
  TInputConvention::Loaded();
  rest_height_ = height();
}

// Tries the move on a copy of the cursor, so the visible caret stays put; movePosition returns
// false when there is no line that way.
bool TMyMemo::Caret_On_Edge_Line(QTextCursor::MoveOperation way) const {
  QTextCursor probe = textCursor();
  probe.clearSelection();
  return !probe.movePosition(way);
}

void TMyMemo::keyPressEvent(QKeyEvent* event) {
  // Enter on the numeric keypad carries KeypadModifier; left in, it would make the exact
  // comparison with Shift fail.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (my_memo::Is_Enter_Key(event) && modifiers == Qt::ShiftModifier) {
    event->accept();
    if (EnterAsTab()) {
      // The memo's own line break at the caret; the key goes no further.
      textCursor().insertBlock();
    } else {
      // The ordinary Enter: a new line, not the editor's soft line break.
      QKeyEvent plain(QEvent::KeyPress, event->key(), Qt::NoModifier, QStringLiteral("\r"));
      // Goes straight to the base class, so the convention does not see this Enter and cannot take
      // it as a move.
      QPlainTextEdit::keyPressEvent(&plain);
    }
    return;
  }
  const bool up = event->key() == Qt::Key_Up;
  const bool down = event->key() == Qt::Key_Down;
  // Inside the text the arrows belong to the caret. On an edge line the convention is asked first,
  // and a refusal lets the key fall through to the editor.
  if ((up && Caret_On_Edge_Line(QTextCursor::Up)) || (down && Caret_On_Edge_Line(QTextCursor::Down))) {
    if (Convention_Key_Down(event)) return;
  }
  QString text;
  if (!up && !down && Convention_Key_Press(event, &text)) return;
  text = event->text();
  // Control characters lie below 32 (Enter gives 13, Backspace 8) and go to the editor unchanged,
  // past the rejection and case steps.
  if (text.size() == 1 && text[0].unicode() >= 32) {
    if (!CharsToReject().isEmpty() && CharsToReject().contains(text[0])) {
      Dialogs().Beep();
      event->accept();
      return;
    }
    Pass_Key_As(event, In_Char_Case(text, char_case_), [this](QKeyEvent* key) { QPlainTextEdit::keyPressEvent(key); });
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TMyMemo::Grow() {
  // A GrowHeight of 0 or less turns growing off even with GrowAuto set.
  if (!GrowAuto || GrowHeight <= 0) return;
  resize(width(), GrowHeight);
  raise();
}

void TMyMemo::Shrink() {
  if (GrowAuto && rest_height_ > 0) resize(width(), rest_height_);
}

void TMyMemo::focusInEvent(QFocusEvent* event) {
  Convention_Focus_In();
  Grow();
  QPlainTextEdit::focusInEvent(event);
  // On a mouse entry neither branch runs, so the click decides where the caret goes.
  if (auto_select_ && event->reason() != Qt::MouseFocusReason) {
    selectAll();
  } else if (event->reason() != Qt::MouseFocusReason) {
    moveCursor(QTextCursor::End);
  }
  // The caret becomes a block as wide as an average character; focusOutEvent sets it back to 1.
  if (BoldCursor() && !isReadOnly()) setCursorWidth(Font_Avg_Char_Size(font()).x());
}

void TMyMemo::focusOutEvent(QFocusEvent* event) {
  Convention_Focus_Out();
  setCursorWidth(1);
  QPlainTextEdit::focusOutEvent(event);
  Shrink();
}

void TMyMemo::enterEvent(QEnterEvent* event) {
  Grow();
  QPlainTextEdit::enterEvent(event);
  Fire(OnMouseEnter, this);
}

void TMyMemo::leaveEvent(QEvent* event) {
  // A focused memo keeps its grown height when the pointer leaves; losing the focus shrinks it.
  if (!hasFocus()) Shrink();
  QPlainTextEdit::leaveEvent(event);
  Fire(OnMouseLeave, this);
}

void TMyMemo::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  Convention_Change(event);
}

void TMyMemo::setVisible(bool visible) {
  // Read before the base call, which changes the hidden state.
  const bool was_hidden = isHidden();
  QPlainTextEdit::setVisible(visible);
  Convention_Visibility_Changed(was_hidden);
}

}  // namespace zento

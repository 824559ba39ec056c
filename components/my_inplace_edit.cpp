/*
 * Edits the text of a grid's current cell in place, writing each change straight back to the grid.
 * SetGrid must bind the editor before UpdateContents loads a cell, and Move then places and shows
 * it. Key presses are split between grid and line edit, with the grid asked whether the cell may
 * be modified before a changing key goes through. Focus is passed between the two: the editor
 * takes it from the grid when placed, gives it back when hidden, and has the grid close it when
 * focus goes elsewhere.
 */
#include "components/my_inplace_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleHints>

#include "components/my_custom_grid.h"
#include "components/services/dialogs.h"

namespace zento {

TMyInplaceEdit::TMyInplaceEdit(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(true);
  setTextMargins(0, 0, 0, 0);
  QLineEdit::hide();
  // Stores the text in the cell recorded in editor_cell_, which may differ from the grid's current
  // one. editor_writing_ stops a loop: if SetEditText leads to the editor's text being set again,
  // that nested change is not written back. A negative column means there is no cell to write to.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (grid_ == nullptr || grid_->editor_cell_.X < 0 || grid_->editor_writing_) return;
    grid_->editor_writing_ = true;
    grid_->SetEditText(grid_->editor_cell_.X, grid_->editor_cell_.Y, text);
    grid_->editor_writing_ = false;
  });
}

// The grid must not be null. Colours and font are copied at this moment, so later changes in the
// grid show only after another call.
void TMyInplaceEdit::SetGrid(TMyCustomGrid* grid) {
  grid_ = grid;
  QPalette p = palette();
  const bool white = grid->Inplace_White();
  p.setColor(QPalette::Base, white ? QColor(Qt::white) : To_QColor(grid->SelectedColor()));
  p.setColor(QPalette::Window, p.color(QPalette::Base));
  p.setColor(QPalette::Text, white ? QColor(Qt::black) : To_QColor(grid->SelectedFontColor()));
  setPalette(p);
  setFont(grid->font());
  update();
}

// Needs a bound grid. clear() and setText() can emit textChanged, which the constructor's handler
// writes into editor_cell_ unless editor_writing_ is set or the column is negative; callers have
// to keep that in mind when changing the order. The mask goes in before the text so that the text
// is fitted to it.
void TMyInplaceEdit::UpdateContents() {
  clear();
  const int col = grid_->Col();
  const int row = grid_->Row();
  setInputMask(grid_->GetEditMask(col, row));
  setText(grid_->GetEditText(col, row));
  const int limit = grid_->GetEditLimit();
  // 0 is no limit; -1 marks a cell that cannot be modified (the grid reads it itself).
  setMaxLength(limit > 0 ? limit : 32767);
}

void TMyInplaceEdit::Move(const QRect& rect) {
  if (rect.isEmpty()) {
    Hide();
    return;
  }
  // Geometry is set before showing, so the editor does not appear at its previous cell first.
  setGeometry(rect);
  if (!isVisible()) show();
  BoundsChanged();
  update();
}

void TMyInplaceEdit::UpdateLoc(const QRect& rect) {
  const bool was_hidden = !isVisible();
  Move(rect);
  if (was_hidden) update();
}

void TMyInplaceEdit::BoundsChanged() {
  // The text starts 2 pixels in from the left and the top.
  setTextMargins(2, 2, 2, 0);
  // Focus is taken only from the grid itself, so placing the editor does not pull it away from
  // some other control.
  if (grid_ != nullptr && grid_->hasFocus()) setFocus(Qt::OtherFocusReason);
}

void TMyInplaceEdit::Hide() {
  if (!isVisible()) return;
  // Read before hiding, because a hidden widget loses the focus and the test below would then
  // fail.
  const bool had_focus = hasFocus();
  if (parentWidget() != nullptr) parentWidget()->update(geometry());
  QLineEdit::hide();
  if (had_focus && grid_ != nullptr) grid_->setFocus(Qt::OtherFocusReason);
}

void TMyInplaceEdit::Deselect() {
  deselect();
  setCursorPosition(text().size());
}

bool TMyInplaceEdit::Whole_Text_Selected() const {
  return hasSelectedText() && selectionStart() == 0 && selectionLength() == text().size();
}

// A selection counts as being at the side only when it spans the whole text, in which case both
// side tests hold. With "ab" selected in "abcd" neither does, so the arrow key first acts inside
// the text.
bool TMyInplaceEdit::At_Left_Side() const {
  if (hasSelectedText()) return selectionStart() == 0 && selectionLength() == text().size();
  return cursorPosition() == 0;
}

bool TMyInplaceEdit::At_Right_Side() const {
  if (hasSelectedText()) return selectionStart() + selectionLength() == text().size() && selectionStart() == 0;
  return cursorPosition() == text().size();
}

// A case that returns has finished with the key; one that breaks goes on to the grid's OnKeyDown
// and then to QLineEdit. Keys handed to the grid skip that OnKeyDown call here.
void TMyInplaceEdit::keyPressEvent(QKeyEvent* event) {
  if (grid_ == nullptr) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Other modifiers, such as the keypad flag, are dropped so that the exact comparisons below also
  // work for keypad keys.
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool always = grid_->Options() & goAlwaysShowEditor;
  auto to_grid = [&] {
    grid_->Grid_Key(event);
    // Accepted after the grid has handled it, so the event does not travel on to the parent and
    // get handled twice.
    event->accept();
  };
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
      to_grid();
      return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (!(mods & Qt::AltModifier)) {
        to_grid();
        return;
      }
      event->accept();
      return;
    case Qt::Key_Insert:
      if (mods == Qt::NoModifier) {
        to_grid();
        return;
      }
      // Shift+Insert pastes, so it is dropped for a cell that cannot be modified.
      if (mods == Qt::ShiftModifier && !grid_->CanEditModify()) return;
      break;
    case Qt::Key_Left:
    case Qt::Key_Home:
      // Only an always-shown editor lets these keys leave the cell, with Ctrl held or from the
      // edge of the text; otherwise they move the caret.
      if (always && ((mods & Qt::ControlModifier) || At_Left_Side())) {
        to_grid();
        return;
      }
      break;
    case Qt::Key_Right:
    case Qt::Key_End:
      if (always && ((mods & Qt::ControlModifier) || At_Right_Side())) {
        to_grid();
        return;
      }
      break;
    case Qt::Key_F2: {
      int key = Qt::Key_F2;
      if (grid_->OnKeyDown) grid_->OnKeyDown(grid_, key, event->modifiers());
      // A handler that changes key suppresses the caret move.
      if (key == Qt::Key_F2) Deselect();
      return;
    }
    case Qt::Key_Delete:
      if (!grid_->CanEditModify()) return;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Selects the whole text, or puts the caret at the end when it already is selected;
      // the grid never sees it.
      if (Whole_Text_Selected())
        Deselect();
      else
        selectAll();
      return;
    default: {
      const QString text = event->text();
      if (!text.isEmpty()) {
        const QChar c = text[0];
        if (c >= QChar(32) && !grid_->CanEditAcceptKey(c)) {
          Dialogs().Beep();
          return;
        }
        // Pasting and cutting can arrive as control characters below 32, so they are matched by
        // shortcut. Other control characters pass, which keeps copying possible in a read-only
        // cell.
        const bool modifying = c >= QChar(32) || c == QChar(8) || event->matches(QKeySequence::Paste) ||
                               event->matches(QKeySequence::Cut);
        if (modifying && !grid_->CanEditModify()) return;
      }
      // Covers a Backspace that arrives with no text or a different character.
      if (event->key() == Qt::Key_Backspace && !grid_->CanEditModify()) return;
      break;
    }
  }
  if (grid_->OnKeyDown) {
    int key = event->key();
    grid_->OnKeyDown(grid_, key, event->modifiers());
    // A handler that sets key to 0 has consumed the press.
    if (key == 0) return;
  }
  QLineEdit::keyPressEvent(event);
}

void TMyInplaceEdit::mousePressEvent(QMouseEvent* event) {
  // Measured from the grid's click_time_, not from an earlier press on the editor: with an
  // interval of 400 ms, a press 300 ms after it is treated as the grid's double click and does not
  // move the caret.
  if (grid_ != nullptr && event->button() == Qt::LeftButton &&
      event->timestamp() - grid_->click_time_ < static_cast<ulong>(QApplication::styleHints()->mouseDoubleClickInterval())) {
    Fire(grid_->OnDblClick, grid_);
    grid_->DoColRowDblClick(event->button(), event->modifiers(), grid_->Col(), grid_->Row());
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void TMyInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (grid_ == nullptr) return QLineEdit::mouseDoubleClickEvent(event);
  Fire(grid_->OnDblClick, grid_);
  grid_->DoColRowDblClick(event->button(), event->modifiers(), grid_->Col(), grid_->Row());
}

void TMyInplaceEdit::wheelEvent(QWheelEvent* event) {
  if (grid_ != nullptr) grid_->wheelEvent(event);
}

void TMyInplaceEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The editor stays open when focus goes to its own grid or to a popup such as its context menu.
  if (grid_ != nullptr && QApplication::focusWidget() != grid_ && event->reason() != Qt::PopupFocusReason) {
    grid_->Hide_Editor();
    grid_->viewport()->update();
  }
}

}  // namespace zento

// Keys and the mouse of the grid base: browse mode, the platform's cell keys, clicks by
// area, sizing and moving by the mouse, the scrolling timer, the wheel and focus.
#include "components/my_custom_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

#include "components/my_inplace_edit.h"

namespace zento {

// Keys.

void TMyCustomGrid::Browse_Move(bool columns, int step) {
  if (columns) {
    // Grid_Browse_Step answers the first column the view would have after the step. If that is the
    // present one, nothing more can scroll and the current cell stays where it is.
    const int left = Grid_Browse_Step(Col_Geometry(), step);
    if (left == LeftCol()) return;
    SetLeftCol(left);
    // LeftCol() is read again instead of using left, so the current cell follows the column
    // SetLeftCol really set.
    Move_Current(LeftCol(), Row());
  } else {
    const int top = Grid_Browse_Step(Row_Geometry(), step);
    if (top == TopRow()) return;
    SetTopRow(top);
    Move_Current(Col(), TopRow());
  }
}

bool TMyCustomGrid::Grid_Key(QKeyEvent* event) {
  // Other modifier bits, such as the one Qt sets for keypad keys, are dropped. Otherwise a keypad
  // arrow would fail the NoModifier test below.
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Browse mode takes the plain arrows before OnKeyDown runs, so a handler does not see them. With
  // Shift, Ctrl or Alt they go the normal way.
  if (browse_ && mods == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Left: Browse_Move(true, -1); return true;
      case Qt::Key_Right: Browse_Move(true, 1); return true;
      case Qt::Key_Up: Browse_Move(false, -1); return true;
      case Qt::Key_Down: Browse_Move(false, 1); return true;
      default: break;
    }
  }
  // The handler gets a copy it may change: 0 consumes the key, another value makes the switch
  // below act on that key instead.
  int key = event->key();
  if (OnKeyDown) {
    OnKeyDown(this, key, event->modifiers());
    if (key == 0) return true;
  }
  const bool ctrl = mods & Qt::ControlModifier;
  const bool extend = (mods & Qt::ShiftModifier) && (options_ & goRangeSelect);
  int col = Col();
  int row = Row();
  // At least 1, so the page keys still move when VisibleRowCount() answers 0.
  const int page = std::max(1, VisibleRowCount());
  switch (key) {
    case Qt::Key_Up: row = ctrl ? TopRow() : row - 1; break;
    case Qt::Key_Down: row = ctrl ? Row_Geometry().Last_Full_Visible() : row + 1; break;
    case Qt::Key_Left: col = ctrl ? LeftCol() : col - 1; break;
    case Qt::Key_Right: col = ctrl ? Col_Geometry().Last_Full_Visible() : col + 1; break;
    case Qt::Key_PageUp: row -= page; break;
    case Qt::Key_PageDown: row += page; break;
    case Qt::Key_Home: if (ctrl) row = FixedRows(); col = FixedCols(); break;
    case Qt::Key_End: if (ctrl) row = RowCount() - 1; col = ColCount() - 1; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      // Must agree with focusNextPrevChild, which holds Tab back from Qt's focus change under the
      // same option.
      if (!(options_ & goTabs)) return false;
      const bool back = key == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
      const TGridCoord to =
          Grid_Tab_Target(current_, back, FixedCols(), FixedRows(), ColCount(), RowCount(), tab_stops_);
      // Tab is used up even when there is no other cell to go to, so it does not reach the base
      // class.
      if (!(to == current_)) Move_Current(to.X, to.Y);
      return true;
    }
    case Qt::Key_F2: SetEditorMode(true); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (options_ & goEditing) {
        // A toggle that goes by what is seen: editor mode with a hidden or not yet made editor
        // counts as off, so Enter shows it. With goAlwaysShowEditor the key is consumed and
        // changes nothing.
        if (!(options_ & goAlwaysShowEditor)) SetEditorMode(!editor_mode_ || editor_ == nullptr || !editor_->isVisible());
        return true;
      }
      return false;
    case Qt::Key_Escape:
      if (editor_ != nullptr && editor_->isVisible() && !(options_ & goAlwaysShowEditor)) {
        SetEditorMode(false);
        return true;
      }
      return false;
    default: {
      const QString text = event->text();
      // Backspace (8) and characters from 32 up start editing. Other control characters, such as
      // 27 from Escape, do not.
      if ((options_ & goEditing) && !text.isEmpty() && (text[0] == QChar(8) || text[0] >= QChar(32))) {
        SetEditorMode(true);
        // SetEditorMode may leave no visible editor, so this is checked before typing into it.
        // With all text selected, the first character replaces the old content. sendEvent delivers
        // at once, so the event can live on the stack.
        if (editor_ != nullptr && editor_->isVisible()) {
          editor_->selectAll();
          QKeyEvent copy(QEvent::KeyPress, key, event->modifiers(), text);
          QApplication::sendEvent(editor_, &copy);
        }
        return true;
      }
      return false;
    }
  }
  // Targets past an end stop at the edge. With 10 rows, 1 of them fixed, and a page of 5, PageUp
  // from row 3 gives -2 and lands on row 1; PageDown from row 7 gives 12 and lands on row 9. The
  // clamp needs at least one scrolling row and column.
  col = std::clamp(col, FixedCols(), ColCount() - 1);
  row = std::clamp(row, FixedRows(), RowCount() - 1);
  if (col != Col() || row != Row()) Move_Current(col, row, !extend);
  return true;
}

void TMyCustomGrid::keyPressEvent(QKeyEvent* event) {
  // Accepted first, because the base handler ignores the keys it has no use for, and those then
  // travel on to the parent.
  event->accept();
  if (!Grid_Key(event)) QAbstractScrollArea::keyPressEvent(event);
}

bool TMyCustomGrid::focusNextPrevChild(bool next) {
  // Qt asks here before it delivers Tab as a key press; false lets the key go on to keyPressEvent
  // and Grid_Key.
  if (options_ & goTabs) return false;  // Tab walks the cells
  return QAbstractScrollArea::focusNextPrevChild(next);
}

// Mouse.

void TMyCustomGrid::Timed_Scroll() {
  const QSize client = viewport()->size();
  // -1, 0 or 1 per axis. In a client 300 wide, x = 299 is still inside and x = 300 scrolls right.
  const int dx = mouse_pos_.x() < 0 ? -1 : mouse_pos_.x() >= client.width() ? 1 : 0;
  const int dy = mouse_pos_.y() < 0 ? -1 : mouse_pos_.y() >= client.height() ? 1 : 0;
  if (dx == 0 && dy == 0) {
    // Back inside, the timer rests; mouseMoveEvent starts it again at the next move outside.
    scroll_timer_->stop();
    return;
  }
  switch (state_) {
    case TGridState::Selecting:
      // The moving end of the selection goes one cell towards the mouse.
      Move_Current(std::clamp(Col() + dx, FixedCols(), ColCount() - 1), std::clamp(Row() + dy, FixedRows(), RowCount() - 1),
                   false);
      break;
    case TGridState::ColMoving:
      SetLeftCol(LeftCol() + dx);
      break;
    case TGridState::RowMoving:
      SetTopRow(TopRow() + dy);
      break;
    default:
      scroll_timer_->stop();
      break;
  }
}

// Drops the running mouse mode without applying it. A caller that wants the new size or position
// must set it first, since the move indices are lost here.
void TMyCustomGrid::End_Mouse_Mode() {
  scroll_timer_->stop();
  const bool drawn = state_ != TGridState::Normal;
  state_ = TGridState::Normal;
  move_index_ = move_target_ = -1;
  if (drawn) Repaint_All();
}

void TMyCustomGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  const Qt::KeyboardModifiers shift = event->modifiers();
  if (event->button() == Qt::LeftButton) click_time_ = event->timestamp();
  // Done before setFocus, so focusInEvent finds the editor mode already ended.
  if (!(options_ & goAlwaysShowEditor)) End_Editor_Mode();
  if (focusPolicy() != Qt::NoFocus && !hasFocus()) setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::RightButton) {
    // A right click is only reported: the current cell stays, and outside every cell the event
    // carries (-1, -1).
    DoColRowClick(cell.X, cell.Y, event->button(), shift);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // The sizing zone is tested before the cell, so a press on a border neither moves the current
  // cell nor reports a click.
  const TSizingHit hit = Sizing_Hit(p.x(), p.y());
  if (hit.state != TGridSizing::None) {
    sizing_ = hit;
    state_ = hit.state == TGridSizing::Col ? TGridState::ColSizing : TGridState::RowSizing;
    Repaint_All();
    return;
  }
  if (cell.X < 0) return;
  const bool in_fixed_col = cell.X < FixedCols();
  const bool in_fixed_row = cell.Y < FixedRows();
  if (!in_fixed_col && !in_fixed_row) {
    // An editing grid finishes the click at the press and stays in the Normal state, so dragging
    // selects nothing. Otherwise the Selecting state begins and OnClick waits for the release.
    if (options_ & goEditing) {
      if (cell == current_) {
        SetEditorMode(true);
      } else {
        Move_Current(cell.X, cell.Y, !(shift & Qt::ShiftModifier));
      }
      Fire(OnClick, this);
      DoColRowClick(cell.X, cell.Y, event->button(), shift);
    } else {
      state_ = TGridState::Selecting;
      Move_Current(cell.X, cell.Y, !(shift & Qt::ShiftModifier));
      DoColRowClick(cell.X, cell.Y, event->button(), shift);
    }
    return;
  }
  // With goRowMoving a press in the fixed columns starts a drag, so the row choice and click
  // report further down are not reached.
  if ((options_ & goRowMoving) && in_fixed_col && !in_fixed_row) {
    state_ = TGridState::RowMoving;
    move_index_ = move_target_ = cell.Y;
    return;
  }
  // With 3 fixed columns, moving starts at column 3, or at column 1 when fixed_col_moving_ is on.
  // In that mode column 0 stays put.
  const bool movable = fixed_col_moving_ ? cell.X > 0 : cell.X >= FixedCols();
  if ((options_ & goColMoving) && in_fixed_row && movable) {
    if (CanMoveColumn(cell.X)) {
      state_ = TGridState::ColMoving;
      // Target and source start equal, so a release without a mouse move moves nothing.
      move_index_ = move_target_ = cell.X;
    }
    return;
  }
  if (in_fixed_col && !in_fixed_row) {
    // A press on a row's fixed cell goes to that row and keeps the current column.
    Move_Current(Col(), cell.Y);
    DoColRowClick(cell.X, cell.Y, event->button(), shift);
    return;
  }
  DoColRowClick(cell.X, cell.Y, event->button(), shift);
}

TSizingHit TMyCustomGrid::Sizing_Hit(int x, int y) const {
  return Grid_Sizing_Hit(x, y, Col_Geometry(), Row_Geometry(), options_);
}

void TMyCustomGrid::Begin_Double_Click(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  Fire(OnDblClick, this);
  DoColRowDblClick(event->button(), event->modifiers(), cell.X, cell.Y);
}

// mousePressEvent is not called for the second press, so a double click starts no selection,
// sizing or move.
void TMyCustomGrid::mouseDoubleClickEvent(QMouseEvent* event) { Begin_Double_Click(event); }

void TMyCustomGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  mouse_pos_ = p;
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  if (!(cell == mouse_cell_)) {
    const TGridCoord old = mouse_cell_;
    // Stored before the events, so Mouse_Cell() already answers the new cell in both handlers.
    // They can also receive (-1, -1) for outside, and the first leave carries (-99, -99).
    mouse_cell_ = cell;
    if (OnMouseLeaveCell) OnMouseLeaveCell(this, old.X, old.Y);
    if (OnMouseEnterCell) OnMouseEnterCell(this, cell.X, cell.Y);
  }
  const bool outside = !viewport()->rect().contains(p);
  const bool scrolls = state_ == TGridState::Selecting || state_ == TGridState::ColMoving || state_ == TGridState::RowMoving;
  if (scrolls && outside && !scroll_timer_->isActive()) scroll_timer_->start();
  switch (state_) {
    case TGridState::ColSizing:
      sizing_.position = p.x() + sizing_.offset;
      Repaint_All();
      break;
    case TGridState::RowSizing:
      sizing_.position = p.y() + sizing_.offset;
      Repaint_All();
      break;
    case TGridState::ColMoving: {
      int target = Col_Geometry().Cell_At(p.x());
      // Beyond the cells the nearest visible end is the target. It is then kept out of the fixed
      // columns: with 2 of them, pointing at column 0 gives 2, or 1 when fixed_col_moving_ is on.
      if (target < 0) target = p.x() < 0 ? LeftCol() : Col_Geometry().Last_Full_Visible();
      if (!fixed_col_moving_) target = std::max(target, FixedCols());
      target = std::max(target, 1);
      move_target_ = target;
      Repaint_All();
      break;
    }
    case TGridState::RowMoving: {
      int target = Row_Geometry().Cell_At(p.y());
      if (target < 0) target = p.y() < 0 ? TopRow() : Row_Geometry().Last_Full_Visible();
      move_target_ = std::max({target, FixedRows(), 1});
      Repaint_All();
      break;
    }
    case TGridState::Selecting:
      // The anchor stays and the current cell is the moving end. Fixed cells and the area outside
      // the cells are skipped here; Timed_Scroll extends the selection beyond the window.
      if (cell.X >= FixedCols() && cell.Y >= FixedRows() && (options_ & goRangeSelect) && !(cell == current_))
        Move_Current(cell.X, cell.Y, false);
      break;
    case TGridState::Normal: break;
  }
}

void TMyCustomGrid::mouseReleaseEvent(QMouseEvent* event) {
  switch (state_) {
    case TGridState::ColSizing: {
      // A border dropped at 100 for a column starting at 40 gives width 60. Results of 1 or less
      // are discarded, so dragging cannot close a column.
      const int width = sizing_.position - Col_Geometry().Cell_Start(sizing_.index);
      if (width > 1) SetColWidths(sizing_.index, width);
      break;
    }
    case TGridState::RowSizing: {
      const int height = sizing_.position - Row_Geometry().Cell_Start(sizing_.index);
      if (height > 1) SetRowHeights(sizing_.index, height);
      break;
    }
    case TGridState::ColMoving:
      if (move_target_ >= 0 && move_target_ != move_index_) MoveColumn(move_index_, move_target_);
      break;
    case TGridState::RowMoving:
      if (move_target_ >= 0 && move_target_ != move_index_) MoveRow(move_index_, move_target_);
      break;
    case TGridState::Selecting:
      // The mode ends first, so the editor and the OnClick handler meet the grid in its Normal
      // state.
      End_Mouse_Mode();
      Show_Editor();
      Fire(OnClick, this);
      return;
    case TGridState::Normal: break;
  }
  End_Mouse_Mode();
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void TMyCustomGrid::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return;
  // One row per event, however large the delta is.
  const int step = delta > 0 ? -1 : 1;
  if (browse_) {
    Browse_Move(false, step);
  } else {
    const int row = std::clamp(Row() + step, FixedRows(), RowCount() - 1);
    if (row != Row()) Move_Current(Col(), row);
  }
  // Accepted even at the first or last row, so a scrolling parent does not take over there.
  event->accept();
}

bool TMyCustomGrid::viewportEvent(QEvent* event) {
  switch (event->type()) {
    // Qt sends the mouse's entering and leaving of the cell area to the viewport, so they are
    // caught here and not in event().
    case QEvent::Enter: Fire(OnMouseEnter, this); break;
    case QEvent::Leave: Fire(OnMouseLeave, this); break;
    default: break;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void TMyCustomGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  InvalidateCell(Col(), Row());
  Show_Editor();
}

void TMyCustomGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // Qt has already set the new focus widget. When it is the grid's own editor, the editor must
  // stay visible, so nothing is hidden or ended.
  QWidget* now = QApplication::focusWidget();
  if (editor_ == nullptr || now != editor_) {
    Hide_Editor();
    End_Mouse_Mode();
  }
  InvalidateCell(Col(), Row());
}

void TMyCustomGrid::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange && editor_ != nullptr) editor_->setFont(font());
  if (event->type() == QEvent::EnabledChange) Repaint_All();
}

bool TMyCustomGrid::event(QEvent* event) {
  // Showing and hiding while the grid loads or is being destroyed is not reported to the handlers.
  if (!Loading() && !Destroying()) {
    if (event->type() == QEvent::Show) Fire(OnShow, this);
    if (event->type() == QEvent::Hide) Fire(OnHide, this);
  }
  return QAbstractScrollArea::event(event);
}

}  // namespace zento

// Keys and the mouse of the form grid: its own rules for Enter, Escape, the arrows,
// Ctrl+Delete and Tab before the data grid's, the characters and OnKeyPress, the title
// buttons and the setup click, the multi-selection by Shift and Ctrl, the record-number
// hint of the scroll box and the mouse wheel.
#include "components/rx_db_grid.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>

#include <utility>

#include "components/msg_box.h"
#include "components/services/dialogs.h"

namespace zento {

namespace {

// True while a record has been opened for change or is being inserted. Escape, the post after
// Enter and the append after Down all turn on this test.
bool Data_Set_Editing(const TDataSet& data_set) {
  return data_set.State() == TDataSetState::dsEdit || data_set.State() == TDataSetState::dsInsert;
}

}  // namespace

// ---- keys ----

bool TRxDBGrid::Data_Key_Down(int key, Qt::KeyboardModifiers shift, const QString& text) {
  // A result of true means the key ends here. Leaving the switch by break hands it on to the data
  // grid, often with the row selection already cleared.
  TDataSet* data_set = DataSet();
  if (!data_set) return false;
  const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const TDBGridOptions options = TMyCustomDBGrid::Options();
  const bool row_select = options & dgRowSelect;
  // The base count includes the indicator: with an indicator of 1 and a base count of 3, two data
  // columns are fixed and has_fixed is true.
  const bool has_fixed = TMyCustomGrid::FixedCols() > Indicator_Offset();
  const int data_cols = ColCount() - Indicator_Offset();
  if (mods & Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        ClearRowSelection();
        break;
      case Qt::Key_Left:
        if (has_fixed) {
          MoveCol(FirstDataColumn(), 0);
          return true;
        }
        break;
      case Qt::Key_Delete:
        // With AllowKeys off, Ctrl+Delete goes on to the data grid. With it on, the key ends here
        // even if nothing is deleted, and the prompt stands last in the chain so that the user is
        // asked only when a delete can follow.
        if (!AllowKeys) break;
        if (!ReadOnly() && data_set->CanModify() && !data_set->IsEmpty() && Delete_Prompt()) Delete_Records();
        return true;
      default: break;
    }
    return TMyDBGrid::Data_Key_Down(key, shift, text);
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (AllowKeys || (options & dgEditing)) {
        Enter_Walk();
        return true;
      }
      break;
    case Qt::Key_Escape:
      // During an edit or insert, Escape resets the data link and stops, which leaves the row
      // selection as it was. Otherwise the selection is cleared and the data grid gets the key
      // too.
      if (HandleEscape && Data_Set_Editing(*data_set)) {
        DataLink().Reset();
        return true;
      }
      ClearRowSelection();
      break;
    case Qt::Key_Home:
      if (has_fixed && data_cols > 1 && !row_select) {
        MoveCol(FirstDataColumn(), 0);
        return true;
      }
      if (row_select || data_cols == 1) ClearRowSelection();
      break;
    case Qt::Key_End:
      if (row_select || data_cols == 1) ClearRowSelection();
      break;
    case Qt::Key_Left:
      // Swallowed at the first data column so that Left cannot carry the cell cursor into the
      // fixed columns.
      if (has_fixed && data_cols > 1 && !row_select && Col() <= FirstDataColumn()) return true;
      if (row_select) ClearRowSelection();
      break;
    case Qt::Key_Right:
      if (row_select) ClearRowSelection();
      break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // Browse and edit are settled here; insert and the other states leave the switch for the
      // data grid's own handling.
      const TDataSetState state = data_set->State();
      if (state == TDataSetState::dsBrowse) {
        key == Qt::Key_Up ? RowUp(shift) : RowDown(shift);
        return true;
      }
      if (state == TDataSetState::dsEdit) {
        if (key == Qt::Key_Down) RowDown(shift);
        return true;  // Up does nothing while a record is edited
      }
      break;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      ClearRowSelection();
      break;
    case Qt::Key_Insert:
      // The selection is dropped only when the grid may really insert, so Insert in a read-only
      // grid leaves it alone.
      if (data_set->CanModify() && !ReadOnly() && (options & dgEditing)) ClearRowSelection();
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // This only clears the selection if the Tab will wrap; the move itself is left to the data
      // grid below.
      if (!(mods & Qt::AltModifier)) Multi_Tab_Wraps(key == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
      break;
    default: break;
  }
  return TMyDBGrid::Data_Key_Down(key, shift, text);
}

void TRxDBGrid::RowUp(Qt::KeyboardModifiers shift) { Row_Step(-1, shift); }

void TRxDBGrid::RowDown(Qt::KeyboardModifiers shift) {
  Row_Step(1, shift);
  TDataSet* data_set = DataSet();
  // Stepping down past the last record opens a new one. The state test keeps a record still being
  // edited or inserted from being followed by another, and Append comes last because it acts: it
  // runs only after the other tests pass, and a false answer from it shows the error.
  if (data_set && data_set->Eof() && data_set->CanModify() && !ReadOnly() &&
      (TMyCustomDBGrid::Options() & dgEditing) && AllowKeys && !Data_Set_Editing(*data_set) && !data_set->Append())
    Show_Data_Error();
}

void TRxDBGrid::Row_Step(int direction, Qt::KeyboardModifiers shift) {
  TDataSet* data_set = DataSet();
  if (!data_set) return;
  // Paired with the EndUpdate at the end, so a return added between the two would leave the update
  // open.
  BeginUpdate();
  if (multi_select_ && DataLink().Active() && (shift & Qt::ShiftModifier)) {
    // Prepare_Step must run while the record being left is still current. Its answer is kept
    // across the move for Finish_Step, which also learns whether the step moved at all.
    const bool select_arrival = Shift_Selection().Prepare_Step(*data_set, SelectedRows(), direction, true);
    const int moved = Move_Records(direction);
    Shift_Selection().Finish_Step(SelectedRows(), select_arrival, moved != 0);
  } else {
    ClearRowSelection();
    Move_Records(direction);
  }
  EndUpdate();
}

void TRxDBGrid::Enter_Walk() {
  // Enter walks to the next selectable column. The answer is a data column index, negative when
  // none is left, so the indicator is added: index 2 beside an indicator of 1 is grid column 3.
  const int next = Next_Selectable_Column(Columns(), SelectedIndex(), false);
  if (next >= 0) {
    MoveCol(next + Indicator_Offset(), 0);
    return;
  }
  // With no column left the cursor returns to the first one that is not fixed. FixedCols of the
  // base already counts the indicator, so nothing is added here.
  MoveCol(TMyCustomGrid::FixedCols(), 0);
  TDataSet* data_set = DataSet();
  // The pending editor text has to reach the record before Post. If that write fails, the record
  // is not posted.
  if (!data_set || !Data_Set_Editing(*data_set) || !Write_Pending_Text()) return;
  if (!data_set->Post()) Show_Data_Error();
}

// Rehearses the Tab move on a local column number without moving the cell, and clears the
// selection when the walk passes either edge. With 5 grid columns and an indicator of 1, Tab from
// column 4 reaches 5, wraps to 1 and clears.
void TRxDBGrid::Multi_Tab_Wraps(bool back) {
  if (!multi_select_ || !DataLink().Active()) return;
  const int start = Col();
  int col = start;
  // The guard ends the walk after ColCount() + 2 turns if it meets neither a tab stop nor the
  // starting column.
  for (int guard = 0; guard <= ColCount() + 1; ++guard) {
    col += back ? -1 : 1;
    if (col >= ColCount()) {
      col = Indicator_Offset();
      ClearRowSelection();
    } else if (col < Indicator_Offset()) {
      col = ColCount() - 1;
      ClearRowSelection();
    }
    if (col == start || TabStops(col)) break;
  }
}

bool TRxDBGrid::Delete_Prompt() {
  // Without dgConfirmDelete the deletion goes ahead unasked; with it, an answer other than mrYes
  // stops it.
  if (!(TMyCustomDBGrid::Options() & dgConfirmDelete)) return true;
  return Msg_Box_Result(Delete_Prompt_Text(SelectedRows().Count()),
                        static_cast<int>(Msg_Set_Yes_No) + Msg_Icon_Question, Delete_Prompt_Caption()) == mrYes;
}

bool TRxDBGrid::Data_Key_Press(QChar ch) {
  QChar typed = ch;
  // The handler gets the character by reference: it may replace it, or set it to null to swallow
  // the key.
  if (OnKeyPress) {
    OnKeyPress(this, typed);
    if (typed.isNull()) return true;
  }
  if (TMyDBGrid::Data_Key_Press(typed)) return true;
  // An unchanged character is reported as not taken, so the caller can carry on with the original
  // key event.
  if (typed == ch) return false;
  // Another character than the one pressed: the grid base takes that one instead.
  QKeyEvent changed(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
  // The made-up event carries key code 0 and only the new text. OnKeyDown is taken out while the
  // base handles it, so that one key press does not raise that handler a second time, and it must
  // be put back afterwards.
  auto on_key_down = std::exchange(OnKeyDown, nullptr);
  TMyCustomGrid::Grid_Key(&changed);
  OnKeyDown = std::move(on_key_down);
  return true;
}

// The handler changes ch in place, so the caller goes on with the replacement; false means the
// handler set it to null.
bool TRxDBGrid::Editor_Char(QChar& ch) {
  if (!OnKeyPress) return true;
  OnKeyPress(this, ch);
  return !ch.isNull();
}

// ---- title buttons ----

bool TRxDBGrid::CheckTitleButtonEnabled(int grid_col) {
  const int data_col = grid_col - Indicator_Offset();
  bool enabled = true;
  // The indicator's title cell has no column, so the handler is asked with -1 and a null field.
  // Without a handler a title counts as enabled.
  if (data_col < 0) {
    if (OnCheckButton) OnCheckButton(this, -1, nullptr, enabled);
    return enabled;
  }
  TMyColumn* column = Columns().Items(data_col);
  if (!column) return false;
  if (OnCheckButton) OnCheckButton(this, data_col, column->Field(), enabled);
  return enabled;
}

void TRxDBGrid::TrackTitleButton(QPoint point) {
  if (!tracking_) return;
  const TGridCoord cell = MouseCoord(point.x(), point.y());
  const bool down = viewport()->rect().contains(point) && cell.X == pressed_col_ && cell.Y >= 0 &&
                    cell.Y < Title_Offset();
  // The title row is repainted only when the pressed look changes, not at each mouse move.
  if (down == down_) return;
  down_ = down;
  Invalidate_Title_Row();
}

void TRxDBGrid::StopTracking() {
  if (tracking_) {
    tracking_ = false;
    down_ = false;
    Invalidate_Title_Row();
  }
  pressed_col_ = -1;
}

void TRxDBGrid::TitleButtonClick(int data_col, TField* field, Qt::KeyboardModifiers shift) {
  // A null field comes from the indicator's title cell, and also from a column that has no field.
  // OnTitleBtnClick is raised after the setup in either case.
  if (!field && Grid_Setup_Proc) Grid_Setup_Proc(this);
  if (OnTitleBtnClick) OnTitleBtnClick(this, data_col, field, shift);
}

void TRxDBGrid::Update_Cursor(QPoint point) {
  const TDBGridOptions options = TMyCustomDBGrid::Options();
  bool hand = false;
  if ((options & dgIndicator) || title_buttons_) {
    const TGridCoord cell = MouseCoord(point.x(), point.y());
    const bool title_row = cell.Y >= 0 && cell.Y < Title_Offset();
    // The indicator's title cell shows the hand with or without a click handler; the other titles
    // need title buttons, a handler and a column that is not fixed.
    if (title_row && cell.X == 0 && Indicator_Offset() > 0) hand = true;
    else if (title_row && title_buttons_ && OnTitleBtnClick && cell.X >= TMyCustomGrid::FixedCols()) hand = true;
  }
  if (hand) viewport()->setCursor(Qt::PointingHandCursor);
  else viewport()->unsetCursor();
}

// ---- the mouse ----

void TRxDBGrid::mousePressEvent(QMouseEvent* event) {
  if (!Take_Focus()) return;
  const QPoint p = event->position().toPoint();
  // Tested before the title buttons, so that a press on a column border sizes the column instead
  // of pressing its title.
  if (Sizing_Hit(p.x(), p.y()).state != TGridSizing::None) {
    TMyDBGrid::mousePressEvent(event);
    return;
  }
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  const TDBGridOptions options = TMyCustomDBGrid::Options();
  const bool title_row = cell.Y >= 0 && cell.Y < Title_Offset();
  const bool on_indicator = cell.X >= 0 && cell.X < Indicator_Offset() && (options & dgIndicator);
  if ((title_buttons_ || on_indicator) && DataLink().Active() && title_row) {
    if (event->button() == Qt::RightButton && (options & dgColumnResize)) {
      // The right button sizes and moves columns as the left one does.
      swapped_buttons_ = true;
      // The base gets the press as a left one. swapped_buttons_ lets mouseReleaseEvent translate
      // the matching release, without which the base would see a press with no end.
      QMouseEvent left(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                       Qt::LeftButton, Qt::LeftButton, event->modifiers());
      TMyDBGrid::mousePressEvent(&left);
      return;
    }
    if (event->button() == Qt::LeftButton) {
      if (CheckTitleButtonEnabled(cell.X)) {
        tracking_ = true;
        pressed_col_ = cell.X;
        // Starts as not down, so TrackTitleButton sees a change and paints the pressed look. The
        // click itself is raised on release.
        down_ = false;
        TrackTitleButton(p);
      } else {
        Dialogs().Beep();
      }
      return;
    }
  }
  if (cell.X < 0 || cell.Y < 0) return;
  TMyDBGrid::mousePressEvent(event);
  if (title_row && (options & dgColumnResize)) return;
  if (OnMouseDown) OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
  // Follows the base press because the selection calls work on the current record, which that
  // press may change. A left click also ends a running Shift selection.
  if (multi_select_ && DataLink().Active() && event->button() == Qt::LeftButton) {
    Shift_Selection().End();
    if (event->modifiers() & Qt::ControlModifier) {
      SelectedRows().SetCurrentRowSelected(!SelectedRows().CurrentRowSelected());
    } else {
      SelectedRows().Clear();
      // With ClearSelection on, a plain click leaves just the current record selected; with it
      // off, none.
      if (ClearSelection) SelectedRows().SetCurrentRowSelected(true);
    }
  }
  if (OnColRowClick) OnColRowClick(this, cell.X, Row(), event->button(), event->modifiers());
}

void TRxDBGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (tracking_) TrackTitleButton(p);
  Update_Cursor(p);
  TMyDBGrid::mouseMoveEvent(event);
}

void TRxDBGrid::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (tracking_) {
    // Copied first, since StopTracking sets pressed_col_ back to -1.
    const int pressed = pressed_col_;
    const TGridCoord cell = MouseCoord(p.x(), p.y());
    const bool over = viewport()->rect().contains(p) && cell.X == pressed && cell.Y >= 0 && cell.Y < Title_Offset();
    StopTracking();
    // A click counts only if the left button is released over the title it was pressed on. With an
    // indicator of 1, grid column 3 reports data column 2, and column 0 reports -1.
    if (over && event->button() == Qt::LeftButton) {
      const int data_col = pressed - Indicator_Offset();
      TMyColumn* column = data_col >= 0 ? Columns().Items(data_col) : nullptr;
      TitleButtonClick(data_col < 0 ? -1 : data_col, column ? column->Field() : nullptr, event->modifiers());
    }
  }
  if (swapped_buttons_ && event->button() == Qt::RightButton) {
    swapped_buttons_ = false;
    QMouseEvent left(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                     Qt::LeftButton, Qt::NoButton, event->modifiers());
    TMyDBGrid::mouseReleaseEvent(&left);
    return;
  }
  TMyDBGrid::mouseReleaseEvent(event);
}

bool TRxDBGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) viewport()->unsetCursor();
  return TMyDBGrid::viewportEvent(event);
}

void TRxDBGrid::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // No vertical turn, as with a purely horizontal scroll: the event is ignored so that a parent
  // widget may take it.
  if (delta == 0) {
    event->ignore();
    return;
  }
  bool handled = false;
  const TMouseWheelUpDownEvent& handler = delta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
  if (handler) handler(this, event->modifiers(), event->position().toPoint(), handled);
  if (handled) {
    event->accept();
    return;
  }
  int moved = 0;
  // One event moves one record whatever the size of delta, so 120 and 240 both step up by one.
  if (Take_Focus() && DataLink().Active()) moved = Move_Records(delta > 0 ? -1 : 1);
  // Left unaccepted when no record moved, which lets Qt offer the wheel to the parent widget.
  event->setAccepted(moved != 0);
}

// ---- the scroll hint ----

bool TRxDBGrid::Thumb_Tracks() const {
  const TDataSet* data_set = DataSet();
  return data_set && !data_set->Filtered();
}

void TRxDBGrid::Scroll_Hint(int) {
  TDataSet* data_set = DataSet();
  if (!DataSource() || !data_set || !NeedScrollHint || data_set->Filtered() || !data_set->Active() ||
      !data_set->IsSequenced())
    return;
  // The hint lives only while the left button is held; a later call without it clears the text and
  // hides the tooltip.
  if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
    hint_text_ = Scroll_Hint_Text(data_set->RecNo(), data_set->RecordCount());
    // A cursor without a pixmap counts as 16 by 16, which puts the hint 8 pixels right of and
    // below the pointer position.
    const QSize cursor = QCursor().pixmap().isNull() ? QSize(16, 16) : QCursor().pixmap().size();
    QToolTip::showText(QCursor::pos() + QPoint(cursor.width() / 2, cursor.height() / 2), hint_text_, this);
  } else {
    hint_text_.clear();
    QToolTip::hideText();
  }
}

}  // namespace zento

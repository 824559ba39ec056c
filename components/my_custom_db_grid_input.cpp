// Keys and the mouse of the data grid: moving through the dataset and its columns, the
// multi-selection, inserting, appending and deleting records, switching boolean cells,
// the click events with their button and shift state, and the columns' popup menus.
#include "components/my_custom_db_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <utility>

#include "components/msg_box.h"
#include "components/my_db_grid_inplace_edit.h"

namespace zento {

namespace {

// Masks off modifiers such as Qt's keypad flag, so that a test like mods == Qt::NoModifier still
// holds when such a flag comes along with the key.
constexpr Qt::KeyboardModifiers Data_Grid_Key_Modifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

}  // namespace

// ---- keys ----

bool TMyCustomDBGrid::Grid_Key(QKeyEvent* event) {
  // The key passes through up to four stages: OnKeyDown, Data_Key_Down, Data_Key_Press and the
  // grid base, and the first that uses it ends the chain. A key of 0 after OnKeyDown counts as
  // consumed. Another value is what Data_Key_Down sees, while the later stages work from the
  // original event.
  int key = event->key();
  const Qt::KeyboardModifiers shift = event->modifiers();
  if (OnKeyDown) {
    OnKeyDown(this, key, shift);
    if (key == 0) return true;
  }
  if (!link_.Active()) return false;
  if (Data_Key_Down(key, shift, event->text())) return true;
  const QString text = event->text();
  if (!text.isEmpty() && Data_Key_Press(text[0])) return true;
  // The grid base's own handling (typing opens the editor), without OnKeyDown again.
  auto on_key_down = std::exchange(OnKeyDown, nullptr);
  const bool used = TMyCustomGrid::Grid_Key(event);
  // Nothing may return between the exchange and this line, or the grid would be left without its
  // key handler.
  OnKeyDown = std::move(on_key_down);
  return used;
}

// True means the key is used up, even if an option or the dataset's state kept it from doing
// anything. False passes it on to Data_Key_Press and then to the grid base.
bool TMyCustomDBGrid::Data_Key_Down(int key, Qt::KeyboardModifiers shift, const QString&) {
  TDataSet* data_set = DataSet();
  if (!data_set) return false;
  const Qt::KeyboardModifiers mods = shift & Data_Grid_Key_Modifiers;
  const bool ctrl = mods & Qt::ControlModifier;
  const bool row_select = db_options_ & dgRowSelect;
  const bool one_column = columns_.Count() <= 1;
  if (layoutDirection() == Qt::RightToLeft) {
    if (key == Qt::Key_Left) key = Qt::Key_Right;
    else if (key == Qt::Key_Right) key = Qt::Key_Left;
  }
  // At least 1, because Move_Records does nothing for a distance of 0.
  const int page = std::max(1, VisibleRowCount());
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
      if (ctrl) {
        Clear_Selection();
        // Goes to the top of the visible window, not to the start of the dataset: with active
        // record 3 the distance is -3.
        Move_Records(-link_.ActiveRecord());
      } else if (key == Qt::Key_Up) {
        PriorRow(true, shift);
      } else {
        Clear_Selection();
        Move_Records(-page);
      }
      return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
      if (ctrl) {
        Clear_Selection();
        // Goes to the bottom of the window: with 10 records in the link and active record 3 the
        // distance is 10 - 1 - 3 = 6.
        Move_Records(link_.RecordCount() - 1 - link_.ActiveRecord());
      } else if (key == Qt::Key_Down) {
        NextRow(true, shift);
      } else {
        Clear_Selection();
        Move_Records(page);
      }
      return true;
    case Qt::Key_Home:
      // With a single column or whole-row selection there is no column to move to, so Home and End
      // go to the ends of the dataset even without Ctrl.
      if (ctrl || one_column || row_select) {
        Clear_Selection();
        data_set->First();
      } else {
        MoveCol(indicator_offset_, 1);
      }
      return true;
    case Qt::Key_End:
      if (ctrl || one_column || row_select) {
        Clear_Selection();
        data_set->Last();
      } else {
        // The direction points inward: if the last column is hidden the search goes back from it,
        // as Home searches forward from the first data column.
        MoveCol(ColCount() - 1, -1);
      }
      return true;
    case Qt::Key_Left:
      if (ctrl) MoveCol(indicator_offset_, 1);
      else if (row_select) PriorRow(false, shift);
      else MoveCol(Col() - 1, -1);
      return true;
    case Qt::Key_Right:
      if (ctrl) MoveCol(ColCount() - 1, -1);
      else if (row_select) NextRow(false, shift);
      else MoveCol(Col() + 1, 1);
      return true;
    case Qt::Key_Delete:
      if (!ctrl) return false;
      if (AllowKeys && !read_only_ && !data_set->IsEmpty() && data_set->CanModify() && Delete_Prompt())
        Delete_Records();
      return true;
    case Qt::Key_Insert:
      if (ctrl) return false;
      if (data_set->CanModify() && !read_only_ && (db_options_ & dgEditing)) {
        // A record already being edited is left as it is, and the key still counts as used.
        if (!AllowKeys || Link_Editing()) return true;
        Clear_Selection();
        if (!data_set->Insert()) Show_Data_Error();
      }
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if ((mods & Qt::AltModifier) || !(db_options_ & dgTabs)) return false;
      // Qt normally reports Shift+Tab as Key_Backtab, but Tab with the Shift modifier is taken as
      // a back step too.
      Tab_Step(key == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
      return true;
    case Qt::Key_Escape:
      link_.Reset();
      Clear_Selection();
      if (!(db_options_ & dgAlwaysShowEditor)) End_Editor_Mode();
      return true;
    case Qt::Key_Space:
      // While an in-place editor exists this branch is passed over, and the space reaches
      // Data_Key_Press, which does the switch. Returning true here keeps the same key press from
      // switching twice.
      if (mods == Qt::NoModifier && InplaceEditor() == nullptr && IsBooleanColumn(Col()) && (db_options_ & dgEditing)) {
        Switch_Bool_By_Key();
        Repaint_All();
        return true;
      }
      return false;
    case Qt::Key_F2:
      SetEditorMode(true);
      return true;
    default:
      return false;
  }
}

bool TMyCustomDBGrid::Data_Key_Press(QChar ch) {
  // A boolean column swallows each typed character, so that typing does not reach the grid base
  // and open a text editor there.
  if (IsBooleanColumn(Col()) && (db_options_ & dgEditing)) {
    if (ch == QLatin1Char(' ')) Switch_Bool_By_Key();
    return true;
  }
  if ((ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) && !(db_options_ & dgAlwaysShowEditor))
    Write_Pending_Text();
  return false;
}

void TMyCustomDBGrid::Clear_Selection() {
  if (!(db_options_ & dgMultiSelect)) return;
  bookmarks_.Clear();
  shift_selection_.End();
}

int TMyCustomDBGrid::Move_Records(int distance) {
  TDataSet* data_set = DataSet();
  if (!data_set || distance == 0) return 0;
  // Noted before the move so that only a failed post is reported. Stopping at the first or last
  // record while browsing also gives moved == 0, but shows no error.
  const bool was_editing = Link_Editing();
  const int moved = data_set->MoveBy(distance);
  // A move out of an edited record posts it first; a post that fails stops the move and
  // keeps the record as typed.
  if (was_editing && Link_Editing() && moved == 0) Show_Data_Error();
  return moved;
}

// One step with its selection work. The order matters: the old selection is cleared first,
// Prepare_Step runs while the dataset is still on the record being left, and Finish_Step runs
// after the move and learns whether it took place.
void TMyCustomDBGrid::Selection_Step(int direction, bool extend, Qt::KeyboardModifiers shift) {
  TDataSet* data_set = DataSet();
  if (!data_set) return;
  BeginUpdate();
  bool select_arrival = false;
  const bool extending = extend && (shift & Qt::ShiftModifier);
  if ((db_options_ & dgMultiSelect) && link_.Active()) {
    if (!extending) Clear_Selection();
    select_arrival = shift_selection_.Prepare_Step(*data_set, bookmarks_, direction, extending);
  }
  const int moved = Move_Records(direction);
  if (db_options_ & dgMultiSelect) shift_selection_.Finish_Step(bookmarks_, select_arrival, moved != 0);
  EndUpdate();
}

namespace {

// The dataset holds a new record that nothing was typed into yet.
bool Untouched_Insert(const TDataSet& data_set, const TMyGridDataLink& link) {
  return data_set.State() == TDataSetState::dsInsert && !data_set.Modified() && !link.Modified();
}

bool At_Last_Record(const TDataSet& data_set) {
  return data_set.Record_Index() == data_set.Loaded_Record_Count() - 1;
}

}  // namespace

void TMyCustomDBGrid::PriorRow(bool extend, Qt::KeyboardModifiers shift) {
  TDataSet* data_set = DataSet();
  if (!data_set) return;
  // Cancelling an untouched new record at the end takes the place of the step, so the dataset is
  // not moved a second time.
  if (Untouched_Insert(*data_set, link_) && At_Last_Record(*data_set)) {
    data_set->Cancel();
    return;
  }
  Selection_Step(-1, extend, shift);
}

void TMyCustomDBGrid::NextRow(bool extend, Qt::KeyboardModifiers shift) {
  TDataSet* data_set = DataSet();
  if (!data_set) return;
  if (Untouched_Insert(*data_set, link_)) {
    // On an untouched new record at the end nothing happens, so holding Down does not pile up
    // empty records. Elsewhere the record is cancelled instead of stepped from.
    if (!At_Last_Record(*data_set)) data_set->Cancel();
    return;
  }
  Selection_Step(1, extend, shift);
  // Append stands last in the condition, so it runs only when everything before it allows a new
  // record, and the error shows only when it fails. Tab_Step also comes through here, so tabbing
  // past the last column can append a record.
  if (data_set->Eof() && data_set->CanModify() && !read_only_ && (db_options_ & dgEditing) && AllowKeys &&
      !Link_Editing() && !data_set->Append())
    Show_Data_Error();
}

void TMyCustomDBGrid::Tab_Step(bool back) {
  BeginUpdate();
  const int start = Col();
  int col = start;
  // With data columns 1 to 3 and ColCount 4, Tab from column 3 gives 4, steps to the next record
  // and goes on from column 1. Coming back to the start column ends the search, with the record
  // already changed. The guard ends the loop when neither a tab stop nor the start column is met.
  for (int guard = 0; guard <= ColCount() + 1; ++guard) {
    col += back ? -1 : 1;
    if (col >= ColCount()) {
      NextRow(false, Qt::NoModifier);
      col = indicator_offset_;
    } else if (col < indicator_offset_) {
      PriorRow(false, Qt::NoModifier);
      col = ColCount() - 1;
    }
    if (col == start) break;
    if (TabStops(col)) {
      MoveCol(col, 0);
      break;
    }
  }
  EndUpdate();
}

bool TMyCustomDBGrid::Delete_Prompt() {
  if (!(db_options_ & dgConfirmDelete)) return true;
  return Msg_Box_Result(Delete_Prompt_Text(bookmarks_.Count()), static_cast<int>(Msg_Set_Ok_Cancel) + Msg_Icon_Question,
                        Delete_Prompt_Caption()) == mrOk;
}

void TMyCustomDBGrid::Delete_Records() {
  TDataSet* data_set = DataSet();
  if (!data_set) return;
  // Selected records take precedence: the current record is not deleted in addition, even when the
  // batch fails.
  if (bookmarks_.Count() > 0) {
    if (!bookmarks_.Delete()) {
      Msg_Box(bookmarks_.Last_Error(), QString::fromUtf16(Msg_Box_Caption_Error), Msg_Icon_Error);
      DataChanged();
    }
    return;
  }
  if (!data_set->Delete()) Show_Data_Error();
}

// ---- boolean cells ----

void TMyCustomDBGrid::Switch_Bool_By_Key() {
  TDataSet* data_set = DataSet();
  if (!data_set || !link_.Active()) return;
  Hide_Editor();
  const bool empty_browse = data_set->State() == TDataSetState::dsBrowse && data_set->IsEmpty();
  // AllowMouseBoolChange governs the space bar as well as the mouse. AllowKeys matters only for an
  // empty dataset in browse state.
  if (!AllowMouseBoolChange || !(AllowKeys || !empty_browse)) return;
  TMyColumn* column = Column_Of(Col());
  TField* field = column ? column->Field() : nullptr;
  if (!Bool_Field_Switchable(field, column)) return;
  if (!Switch_Bool_Field(*data_set, *field)) {
    Show_Data_Error();
    return;
  }
  // Only an edited existing record is posted at once, after which the key moves on to the next
  // one. A record being inserted stays open so that its other fields can be filled in.
  if (AllowBoolChange1Click && data_set->State() == TDataSetState::dsEdit) {
    if (data_set->Post()) data_set->Next();
    else Show_Data_Error();
  }
}

void TMyCustomDBGrid::Switch_Bool_By_Mouse(bool was_current, bool fixed_col) {
  TDataSet* data_set = DataSet();
  if (!data_set || !link_.Active() || !IsBooleanColumn(Col()) || !AllowMouseBoolChange) return;
  if ((data_set->State() == TDataSetState::dsBrowse && data_set->IsEmpty()) || !(db_options_ & dgEditing)) return;
  // Unless one-click switching is on, the first click on a cell only makes it current and a
  // further click switches it. Clicks in frozen columns are exempt.
  if (!AllowBoolChange1Click && !was_current && !fixed_col) return;
  Hide_Editor();
  TMyColumn* column = Column_Of(Col());
  TField* field = column ? column->Field() : nullptr;
  if (!Bool_Field_Switchable(field, column)) return;
  if (!Switch_Bool_Field(*data_set, *field)) {
    Show_Data_Error();
    return;
  }
  if (AllowBoolChange1Click && data_set->State() == TDataSetState::dsEdit && !data_set->Post()) Show_Data_Error();
}

// ---- mouse ----

bool TMyCustomDBGrid::Take_Focus() {
  QWidget* editor = InplaceEditor();
  const bool ours = hasFocus() || (editor && editor->hasFocus());
  if (!ours && acquire_focus_ && focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  // Asked again because setFocus may not succeed, for example when a focus handler passes the
  // focus elsewhere. On false the press is ignored.
  return hasFocus() || (editor && editor->hasFocus());
}

void TMyCustomDBGrid::mousePressEvent(QMouseEvent* event) {
  press_sizing_ = false;
  if (!Take_Focus()) return;
  const QPoint p = event->position().toPoint();
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  // Taken before anything moves, to tell later whether the press hit the cell that was already
  // current.
  const TGridCoord before{Col(), Row()};
  if (Sizing_Hit(p.x(), p.y()).state != TGridSizing::None) {
    Write_Pending_Text();
    press_sizing_ = true;
    TMyCustomGrid::mousePressEvent(event);
    return;
  }
  if (cell.X == 0 && cell.Y == 0 && indicator_offset_ > 0 && title_offset_ > 0) {
    if (Link_Editing()) Write_Pending_Text();
    TMyCustomGrid::mousePressEvent(event);
    return;
  }
  // Without dgColumnResize a title press goes on below, where it can change the column but not the
  // record.
  if (cell.Y >= 0 && cell.Y < title_offset_ && (db_options_ & dgColumnResize)) {
    Write_Pending_Text();
    TMyCustomGrid::mousePressEvent(event);
    return;
  }
  if (!link_.Active() || cell.X < 0 || cell.Y < 0) return;
  BeginUpdate();
  // Text the field refuses stops the press before the record or column changes. This early exit
  // has to release the update lock itself.
  if (!Write_Pending_Text()) {
    EndUpdate();
    return;
  }
  Hide_Editor();
  // The distance is counted in grid rows: a press on row 5 with row 2 current moves 3 records on.
  // It must come before the selection code, which marks whichever record is current.
  if (cell.Y >= title_offset_) Move_Records(cell.Y - Row());
  if (cell.X >= TMyCustomGrid::FixedCols()) MoveCol(cell.X, 0);
  if (db_options_ & dgMultiSelect) {
    if (event->modifiers() & Qt::ControlModifier) {
      bookmarks_.SetCurrentRowSelected(!bookmarks_.CurrentRowSelected());
    } else {
      bookmarks_.Clear();
      bookmarks_.SetCurrentRowSelected(true);
    }
    shift_selection_.End();
  }
  EndUpdate();
  const bool same_cell = cell == before;
  // The editor opens only for a left press on the cell that was already current, or on any cell
  // with dgAlwaysShowEditor.
  if (event->button() != Qt::LeftButton || (!same_cell && !(db_options_ & dgAlwaysShowEditor))) Update_Editor_Text();
  else Show_Or_Hide_Editor();
  const bool frozen = cell.X >= indicator_offset_ && cell.X < TMyCustomGrid::FixedCols();
  if (event->button() == Qt::LeftButton && cell.Y >= title_offset_) Switch_Bool_By_Mouse(same_cell, frozen);
}

void TMyCustomDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  // Qt delivers the second press of a double click here and not to mousePressEvent, so without
  // this branch a quick second click would not switch the cell.
  if (cell.Y >= title_offset_ && cell.X == Col() && IsBooleanColumn(Col()) && AllowMouseBoolChange) {
    Switch_Bool_By_Mouse(true, false);  // the second press of a double click switches again
    return;
  }
  TMyCustomGrid::mouseDoubleClickEvent(event);
}

void TMyCustomDBGrid::mouseReleaseEvent(QMouseEvent* event) {
  // Read before the base handles the release, since that may end the sizing state. The end of a
  // sizing drag must not count as a click.
  const bool sizing = press_sizing_ || State() == TGridState::ColSizing || State() == TGridState::RowSizing;
  press_sizing_ = false;
  TMyCustomGrid::mouseReleaseEvent(event);
  if (sizing) return;
  const QPoint p = event->position().toPoint();
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  if (cell.X < indicator_offset_ || cell.Y < 0) return;
  TMyColumn* column = Column_Of(cell.X);
  if (event->button() == Qt::RightButton && column) {
    if (auto* menu = qobject_cast<QMenu*>(column->PopupMenu())) {
      menu->popup(event->globalPosition().toPoint());
      return;
    }
  }
  if (event->button() == Qt::LeftButton) {
    // A left click on a cell reports the current column, which the press has set, while a title
    // click and the other buttons report the column under the pointer.
    if (cell.Y < title_offset_) TitleClick(column, event->button(), event->modifiers());
    else CellClick(Column_Of(Col()), event->button(), event->modifiers());
  } else {
    CellClick(column, event->button(), event->modifiers());
  }
}

void TMyCustomDBGrid::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  event->accept();
  if (delta == 0 || !link_.Active()) return;
  // Moves one record per wheel event however large the delta, and leaves the multi-selection as it
  // is.
  Move_Records(delta > 0 ? -1 : 1);
}

}  // namespace zento

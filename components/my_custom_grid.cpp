/*
 * Keeps the state of a scrollable cell grid, while the cell content and the reactions to changes
 * are left to overridable steps. Two axes hold the sizes, the fixed counts and the first scrolled
 * index, and pixel positions are computed on demand from an axis, the line width and the client
 * size. SetCol and SetRow go through Move_Current, which asks for permission, moves the cell,
 * scrolls, repaints and only then sends the change events. A single in-place editor is reused for
 * all cells; editor_cell_ tells whose text it holds, and that text is written back when the editor
 * leaves the cell or hides.
 */
#include "components/my_custom_grid.h"

#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "components/my_inplace_edit.h"
#include "components/parent_color.h"

namespace zento {

namespace {

// Follows the grid's parent: its colour changes re-derive the grid's colours.
class TParentWatch : public QObject {
 public:
  // The grid is the QObject parent and so owns the watcher, which is why the constructor can
  // create it without keeping a pointer. Watch runs at once, as the grid may already have a
  // parent.
  TParentWatch(QWidget* grid, std::function<void()> changed) : QObject(grid), grid_(grid), changed_(std::move(changed)) {
    grid_->installEventFilter(this);
    Watch();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == grid_ && event->type() == QEvent::ParentChange) {
      Watch();
      changed_();
    } else if (watched == parent_ && event->type() == QEvent::PaletteChange) {
      changed_();
    }
    // False lets the event travel on to its receiver; the watcher only listens.
    return false;
  }

 private:
  void Watch() {
    // The filter is taken off the former parent before the pointer is replaced, or it would stay
    // installed there.
    if (parent_) parent_->removeEventFilter(this);
    parent_ = grid_->parentWidget();
    if (parent_) parent_->installEventFilter(this);
  }

  QWidget* grid_;
  // Becomes null when the parent widget is destroyed, so Watch does not call into a dead object.
  QPointer<QWidget> parent_;
  std::function<void()> changed_;
};

}  // namespace

TMyCustomGrid::TMyCustomGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  QString ignored;
  cols_.Set_Default_Size(64);
  rows_.Set_Default_Size(24);
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  // Qt no longer clears the viewport before a paint event, so the painting has to cover the whole
  // exposed area itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The current cell starts at the first cell that is not fixed, with the anchor on it, so the
  // selection begins as a single cell.
  current_ = anchor_ = {cols_.Fixed(), rows_.Fixed()};
  resize(ColCount() * DefaultColWidth(), RowCount() * DefaultRowHeight());
  new TParentWatch(this, [this] { Apply_Parent_Colors(); });
  scroll_timer_ = new QTimer(this);
  // The timer is only prepared here, with a 60 ms interval; nothing in the constructor starts it.
  scroll_timer_->setInterval(60);
  connect(scroll_timer_, &QTimer::timeout, this, [this] { Timed_Scroll(); });
  // The watcher reports later changes only, so the first derivation from the parent is called by
  // hand.
  Apply_Parent_Colors();
  Update_Scroll_Bars();
}

TMyCustomGrid::~TMyCustomGrid() {
  // Set first, because Show_Editor and Apply_Parent_Colors test this state and then leave the
  // editor and the colours alone.
  Begin_Destroying();
  // The editor goes first, while the grid it reports to still exists.
  if (TMyInplaceEdit* editor = std::exchange(editor_, nullptr)) {
    // editor_ is already null at this point, so code that runs during the deletion finds no editor
    // and skips it.
    editor->Unbind();
    delete editor;
  }
}

// Returns false in every case, so a caller can store the message and leave in one statement.
bool TMyCustomGrid::Fail(const char* error) {
  last_error_ = QString::fromLatin1(error);
  return false;
}

QSize TMyCustomGrid::Client_Size() const {
  // Before the grid is first shown its viewport has not been laid out yet: the size it
  // will have is the grid's own less its frame.
  return isVisible() ? viewport()->size() : maximumViewportSize();
}

// Built anew on each call, so the geometry reflects the present sizes, scroll position and client
// area; a kept copy would go stale after a scroll or resize.
TAxisGeometry TMyCustomGrid::Col_Geometry() const { return {cols_, line_width_, Client_Size().width()}; }
TAxisGeometry TMyCustomGrid::Row_Geometry() const { return {rows_, line_width_, Client_Size().height()}; }

void TMyCustomGrid::Repaint_All() { viewport()->update(); }

// Size.

bool TMyCustomGrid::SetColCount(int count) {
  if (count == ColCount()) return true;
  // The copy serves twice: it restores the axis when Set_Count fails, and it supplies the old
  // count for SizeChanged.
  const TGridAxis saved = cols_;
  if (!cols_.Set_Count(count, &last_error_)) {
    cols_ = saved;
    Repaint_All();
    return false;
  }
  // The list is only ever shortened here. New columns need no entry, because TabStops treats a
  // missing one as a stop.
  if (tab_stops_.size() > static_cast<size_t>(ColCount())) tab_stops_.resize(static_cast<size_t>(ColCount()));
  // std::clamp needs a lower bound not above the upper one, hence the inner min. With 5 columns
  // left, 1 fixed and the current column at 7 the result is 4; with 1 column and 1 fixed both
  // bounds are 0.
  current_.X = std::clamp(current_.X, std::min(FixedCols(), ColCount() - 1), ColCount() - 1);
  anchor_.X = std::clamp(anchor_.X, 0, ColCount() - 1);
  Update_Scroll_Bars();
  Repaint_All();
  SizeChanged(saved.Count(), RowCount());
  return true;
}

bool TMyCustomGrid::SetRowCount(int count) {
  if (count == RowCount()) return true;
  const TGridAxis saved = rows_;
  if (!rows_.Set_Count(count, &last_error_)) {
    rows_ = saved;
    Repaint_All();
    return false;
  }
  // Same bounds as for columns: the first scrolling row, or the last row if all of them are fixed.
  current_.Y = std::clamp(current_.Y, std::min(FixedRows(), RowCount() - 1), RowCount() - 1);
  anchor_.Y = std::clamp(anchor_.Y, 0, RowCount() - 1);
  Update_Scroll_Bars();
  Repaint_All();
  SizeChanged(ColCount(), saved.Count());
  return true;
}

bool TMyCustomGrid::SetFixedCols(int count) {
  if (!cols_.Set_Fixed(count, true, &last_error_)) return false;
  // Only a current cell caught inside the new fixed band moves. The anchor goes with it, which
  // drops a range in this direction, and neither SelectCell nor the change events are involved.
  if (current_.X < count) current_.X = anchor_.X = count;
  Update_Scroll_Bars();
  Repaint_All();
  return true;
}

bool TMyCustomGrid::SetFixedRows(int count) {
  if (!rows_.Set_Fixed(count, false, &last_error_)) return false;
  if (current_.Y < count) current_.Y = anchor_.Y = count;
  Update_Scroll_Bars();
  Repaint_All();
  return true;
}

void TMyCustomGrid::SetDefaultColWidth(int width) {
  cols_.Set_Default_Size(width);
  // -1 says that no single column changed; ColWidthsChanged replaces it by the current column if
  // it has to report one.
  ColWidthsChanged(-1);
  Repaint_All();
}

void TMyCustomGrid::SetDefaultRowHeight(int height) {
  rows_.Set_Default_Size(height);
  RowHeightsChanged();
  Repaint_All();
}

bool TMyCustomGrid::SetColWidths(int col, int width) {
  // The index is part of the test so that a bad column whose reported width happens to match still
  // reaches Set_Size and its error message.
  if (ColWidths(col) == width && col >= 0 && col < ColCount()) return true;
  if (!cols_.Set_Size(col, width, &last_error_)) return false;
  Repaint_All();
  ColWidthsChanged(col);
  return true;
}

bool TMyCustomGrid::SetRowHeights(int row, int height) {
  if (RowHeights(row) == height && row >= 0 && row < RowCount()) return true;
  if (!rows_.Set_Size(row, height, &last_error_)) return false;
  Repaint_All();
  RowHeightsChanged();
  return true;
}

// The list may be shorter than the column count, even empty. Whatever it does not cover, including
// a bad index, counts as a tab stop.
bool TMyCustomGrid::TabStops(int col) const {
  return col < 0 || static_cast<size_t>(col) >= tab_stops_.size() || tab_stops_[static_cast<size_t>(col)];
}

bool TMyCustomGrid::SetTabStops(int col, bool on) {
  if (col < 0 || col >= ColCount()) return Fail(Grid_Index_Error);
  // Grown to the full column count on first need, filled with true so that the other columns keep
  // the answer they gave before.
  if (tab_stops_.size() < static_cast<size_t>(ColCount())) tab_stops_.resize(static_cast<size_t>(ColCount()), true);
  tab_stops_[static_cast<size_t>(col)] = on;
  return true;
}

void TMyCustomGrid::SetGridLineWidth(int width) {
  if (width == line_width_) return;
  line_width_ = std::max(0, width);
  Update_Scroll_Bars();
  Repaint_All();
}

void TMyCustomGrid::SetOptions(TGridOptions options) {
  if (options == options_) return;
  options_ = options;
  // In row select mode the current cell sits in the first scrolling column, the same place
  // Move_Current forces it to.
  if (options_ & goRowSelect) current_.X = FixedCols();
  // Hiding also writes the editor's text back to its cell, so switching editing off does not drop
  // what was typed.
  if (!(options_ & goEditing)) Hide_Editor();
  if (options_ & goAlwaysShowEditor) SetEditorMode(true);
  Repaint_All();
}

int TMyCustomGrid::GetRowsHeight(bool with_lines, int n) const { return Grid_Rows_Height(rows_, line_width_, with_lines, n); }

// Current cell, view, selection.

TGridRect TMyCustomGrid::Selection() const {
  // Anchor and current cell may lie in either order. Anchor (4, 5) and current (2, 7) give left 2,
  // top 5, right 4, bottom 7.
  TGridRect r{std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y), std::max(anchor_.X, current_.X),
              std::max(anchor_.Y, current_.Y)};
  if (options_ & goRowSelect) {
    r.Left = FixedCols();
    r.Right = ColCount() - 1;
  }
  return r;
}

int TMyCustomGrid::VisibleColCount() const { return Col_Geometry().Visible_Count(); }
int TMyCustomGrid::VisibleRowCount() const { return Row_Geometry().Visible_Count(); }

// OnClick also follows a move made from code, after the change events of Move_Current. It stays
// silent when the column is already current or the move is refused.
bool TMyCustomGrid::SetCol(int col) {
  if (col == current_.X) return true;
  if (!Move_Current(col, current_.Y)) return false;
  Fire(OnClick, this);
  return true;
}

bool TMyCustomGrid::SetRow(int row) {
  if (row == current_.Y) return true;
  if (!Move_Current(current_.X, row)) return false;
  Fire(OnClick, this);
  return true;
}

void TMyCustomGrid::SetLeftCol(int col) {
  // The inner max keeps the range valid when Max_First lies below the fixed count, in which case
  // the view stays at the first scrolling column.
  col = std::clamp(col, FixedCols(), std::max(FixedCols(), Col_Geometry().Max_First()));
  if (col == LeftCol()) return;
  cols_.Set_First(col);
  Update_Scroll_Bars();
  Repaint_All();
  TopLeftChanged();
}

void TMyCustomGrid::SetTopRow(int row) {
  row = std::clamp(row, FixedRows(), std::max(FixedRows(), Row_Geometry().Max_First()));
  if (row == TopRow()) return;
  rows_.Set_First(row);
  Update_Scroll_Bars();
  Repaint_All();
  TopLeftChanged();
}

// The index check and SelectCell come before any change, so a false result leaves the current
// cell, the anchor and the view as they were. With move_anchor false and goRangeSelect on, the
// anchor stays and the selection stretches to the new cell.
bool TMyCustomGrid::Move_Current(int col, int row, bool move_anchor) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return Fail(Grid_Index_Error);
  if (options_ & goRowSelect) col = FixedCols();
  if (!SelectCell(col, row)) return false;
  // Closes the editor, and so writes its text back, before the current cell changes.
  if (!(options_ & goAlwaysShowEditor)) End_Editor_Mode();
  const TGridCoord old = current_;
  // Selection is computed from the anchor and the current cell, so the old one must be taken
  // before either is assigned.
  const TGridRect old_selection = Selection();
  current_ = {col, row};
  // Without goRangeSelect the anchor follows regardless of the argument, so no range can form.
  if (move_anchor || !(options_ & goRangeSelect)) anchor_ = current_;
  Scroll_Into_View(col, row);
  InvalidateCurrent(old.X, old.Y, col, row);
  const TGridRect new_selection = Selection();
  if (!(new_selection == old_selection)) {
    Invalidate_Block(old_selection);
    Invalidate_Block(new_selection);
  }
  if (options_ & goAlwaysShowEditor) Show_Editor();
  // The events come last, so a handler that reads the grid finds the new cell, the scrolled view
  // and the editor already in agreement.
  for (TGridMoveEvent e : Grid_Move_Events(old, current_, static_cast<bool>(OnColRowChange))) {
    switch (e) {
      case TGridMoveEvent::ColRowChange: DoColRowChange(old.X, old.Y, col, row); break;
      case TGridMoveEvent::ColChange: DoColChange(old.X, col); break;
      case TGridMoveEvent::RowChange: DoRowChange(old.Y, row); break;
    }
  }
  return true;
}

// Fixed cells do not scroll, so an index inside the fixed band leaves that direction alone.
void TMyCustomGrid::Scroll_Into_View(int col, int row) {
  if (col >= FixedCols()) {
    if (col < LeftCol()) {
      SetLeftCol(col);
    } else if (col > Col_Geometry().Last_Full_Visible()) {
      int left = LeftCol();
      // First columns are tried on a copy, so the real view moves once, by the smallest step that
      // shows the target whole. From 1 with five columns fitting, target 8 fails at 1, 2 and 3 and
      // fits at 4. A column wider than the view ends the loop with itself as the first.
      TGridAxis probe = cols_;
      while (left < col) {
        probe.Set_First(left);
        if (TAxisGeometry{probe, line_width_, Client_Size().width()}.Last_Full_Visible() >= col) break;
        ++left;
      }
      SetLeftCol(left);
    }
  }
  if (row >= FixedRows()) {
    if (row < TopRow()) {
      SetTopRow(row);
    } else if (row > Row_Geometry().Last_Full_Visible()) {
      int top = TopRow();
      TGridAxis probe = rows_;
      while (top < row) {
        probe.Set_First(top);
        if (TAxisGeometry{probe, line_width_, Client_Size().height()}.Last_Full_Visible() >= row) break;
        ++top;
      }
      SetTopRow(top);
    }
  }
}

// Geometry.

QRect TMyCustomGrid::CellRect(int col, int row) const { return BoxRect(col, row, col, row); }

QRect TMyCustomGrid::BoxRect(int left, int top, int right, int bottom) const {
  const TAxisGeometry cg = Col_Geometry();
  const TAxisGeometry rg = Row_Geometry();
  const int x = cg.Cell_Start(left);
  const int y = rg.Cell_Start(top);
  const int x2 = cg.Cell_Start(right);
  const int y2 = rg.Cell_Start(bottom);
  // A corner without a position on screen makes the whole result empty, even if other parts of the
  // box are in view. Callers test for that with isEmpty().
  if (x < 0 || y < 0 || x2 < 0 || y2 < 0) return {};
  // The corner points are inclusive, hence the -1: a last column starting at 65 with width 64 ends
  // at pixel 128.
  return QRect(QPoint(x, y), QPoint(x2 + ColWidths(right) - 1, y2 + RowHeights(bottom) - 1));
}

TGridCoord TMyCustomGrid::MouseCoord(int x, int y) const {
  const int col = Col_Geometry().Cell_At(x);
  const int row = Row_Geometry().Cell_At(y);
  // A miss on one axis voids both numbers, so a caller never gets a half valid cell.
  if (col < 0 || row < 0) return {-1, -1};
  return {col, row};
}

void TMyCustomGrid::MoveColumn(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= ColCount() || to >= ColCount()) return;
  cols_.Move(from, to);
  if (static_cast<size_t>(std::max(from, to)) < tab_stops_.size()) {
    const bool stop = tab_stops_[static_cast<size_t>(from)];
    tab_stops_.erase(tab_stops_.begin() + from);
    tab_stops_.insert(tab_stops_.begin() + to, stop);
  }
  // Current cell, anchor and editor cell are remapped with the same pair of indices as the axis,
  // so they follow the reordering instead of pointing at a neighbour.
  current_.X = Moved_Index(current_.X, from, to);
  anchor_.X = Moved_Index(anchor_.X, from, to);
  // -1 means the editor holds no cell and must not be turned into an index.
  if (editor_cell_.X >= 0) editor_cell_.X = Moved_Index(editor_cell_.X, from, to);
  Repaint_All();
  // The hooks run after all indices are remapped, so an override sees the finished order.
  ColumnMoved(from, to);
  ColWidthsChanged(-1);
}

void TMyCustomGrid::MoveRow(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= RowCount() || to >= RowCount()) return;
  rows_.Move(from, to);
  current_.Y = Moved_Index(current_.Y, from, to);
  anchor_.Y = Moved_Index(anchor_.Y, from, to);
  if (editor_cell_.Y >= 0) editor_cell_.Y = Moved_Index(editor_cell_.Y, from, to);
  Repaint_All();
  RowMoved(from, to);
  RowHeightsChanged();
}

void TMyCustomGrid::DeleteColumn(int col) {
  MoveColumn(col, ColCount() - 1);
  // With 5 columns, deleting 2 first moves it to index 4 and then cuts the count to 4, which keeps
  // the other columns' widths. Overrides therefore see ColumnMoved before SizeChanged; for the
  // last column there is no move.
  SetColCount(ColCount() - 1);
}

void TMyCustomGrid::DeleteRow(int row) {
  MoveRow(row, RowCount() - 1);
  SetRowCount(RowCount() - 1);
}

void TMyCustomGrid::InvalidateCell(int col, int row) {
  const QRect rect = CellRect(col, row);
  // Widened by the line width to the right and below, so the grid lines next to the cell are
  // repainted too.
  if (!rect.isEmpty()) viewport()->update(rect.adjusted(0, 0, line_width_, line_width_));
}

void TMyCustomGrid::Invalidate_Block(const TGridRect& block) {
  // Only the part of the block in view.
  const int left = std::max(block.Left, LeftCol());
  // Runs past the visible count to take in a column that is only partly in view.
  const int right = std::min(block.Right, LeftCol() + VisibleColCount() + 1);
  const int top = std::max(block.Top, TopRow());
  const int bottom = std::min(block.Bottom, TopRow() + VisibleRowCount() + 1);
  // Collects the cells into one rectangle and asks for one update. Cells without a position are
  // empty and add nothing.
  QRect area;
  for (int col = left; col <= right && col < ColCount(); ++col)
    for (int row = top; row <= bottom && row < RowCount(); ++row) area |= CellRect(col, row);
  if (!area.isEmpty()) viewport()->update(area.adjusted(0, 0, line_width_, line_width_));
}

void TMyCustomGrid::InvalidateCol(int col) {
  const int last = TopRow() + VisibleRowCount() + 1;
  for (int row = TopRow(); row <= last && row < RowCount(); ++row) InvalidateCell(col, row);
  // Fixed rows lie before TopRow, so the loop over the scrolled rows does not reach them.
  for (int row = 0; row < FixedRows(); ++row) InvalidateCell(col, row);
}

void TMyCustomGrid::InvalidateRow(int row) {
  const int last = LeftCol() + VisibleColCount() + 1;
  for (int col = LeftCol(); col <= last && col < ColCount(); ++col) InvalidateCell(col, row);
  for (int col = 0; col < FixedCols(); ++col) InvalidateCell(col, row);
}

void TMyCustomGrid::InvalidateCurrent(int old_col, int old_row, int new_col, int new_row) {
  // Active lines run across a whole row or column, so the settings for them help decide whether
  // two cells are enough or whole rows and columns must be repainted.
  switch (Grid_Move_Repaint({old_col, old_row}, {new_col, new_row}, draw_active_col_line_, draw_active_row_line_)) {
    case TGridRepaint::RowsAndCols:
      InvalidateRow(old_row);
      InvalidateCol(old_col);
      InvalidateRow(new_row);
      InvalidateCol(new_col);
      break;
    case TGridRepaint::Cols:
      InvalidateCol(old_col);
      InvalidateCol(new_col);
      break;
    case TGridRepaint::Rows:
      InvalidateRow(old_row);
      InvalidateRow(new_row);
      break;
    case TGridRepaint::Cells:
      InvalidateCell(old_col, old_row);
      InvalidateCell(new_col, new_row);
      break;
  }
}

// Colours.

void TMyCustomGrid::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Repaint_All();
}

void TMyCustomGrid::SetFixedColor(TColor color) {
  if (color == fixed_color_) return;
  fixed_color_ = color;
  Repaint_All();
}

void TMyCustomGrid::SetSelectedColor(TColor color) {
  if (color == selected_color_) return;
  selected_color_ = color;
  Recolor_Editor();
  Repaint_All();
}

void TMyCustomGrid::SetSelectedFontColor(TColor color) {
  if (color == selected_font_color_) return;
  selected_font_color_ = color;
  Recolor_Editor();
  Repaint_All();
}

void TMyCustomGrid::SetInplace_White(bool on) {
  inplace_white_ = on;
  Recolor_Editor();
}

void TMyCustomGrid::Recolor_Editor() {
  // A second SetGrid passes the changed settings to an existing editor. Without one there is
  // nothing to do, as Show_Editor makes the same call right after creating it.
  if (editor_ != nullptr) editor_->SetGrid(this);
}

void TMyCustomGrid::SetShowFocus(bool on) {
  if (on == show_focus_) return;
  show_focus_ = on;
  Repaint_All();
}

void TMyCustomGrid::SetEmptyColor(TColor color) {
  // Cleared before the comparison, so setting the colour already shown still ends the full
  // following of the parent. The setters for the fixed and line colours do the same.
  empty_parent_color_ = false;
  if (color == empty_color_) return;
  empty_color_ = color;
  Repaint_All();
}

void TMyCustomGrid::SetFixedOnColor(TColor color) {
  empty_parent_color_ = false;
  if (color == fixed_on_color_) return;
  fixed_on_color_ = color;
  Repaint_All();
}

void TMyCustomGrid::SetFixedOffColor(TColor color) {
  empty_parent_color_ = false;
  if (color == fixed_off_color_) return;
  fixed_off_color_ = color;
  Repaint_All();
}

void TMyCustomGrid::SetLineColor(TColor color) {
  empty_parent_color_ = false;
  if (color == line_color_) return;
  line_color_ = color;
  Repaint_All();
}

void TMyCustomGrid::SetEmptyParentColor(bool on) {
  empty_parent_color_ = on;
  Apply_Parent_Colors();
}

void TMyCustomGrid::SetEmptyOnlyParentColor(int percent) {
  // Limited to the range of a signed byte, so 200 becomes 127. Zero switches this derivation off.
  empty_only_parent_color_ = std::clamp(percent, -128, 127);
  Apply_Parent_Colors();
}

void TMyCustomGrid::Apply_Parent_Colors() {
  QWidget* parent = parentWidget();
  if (parent != nullptr && !Destroying()) {
    const TColor parent_color = Widget_Color(parent);
    // Following the parent fully wins over the percentage, which touches the empty colour alone.
    // With both off the present colours stay as they are.
    if (empty_parent_color_) {
      empty_color_ = parent_color;
      fixed_on_color_ = fixed_off_color_ = line_color_ = Color_To_Rgb(parent_color);
    } else if (empty_only_parent_color_ != 0) {
      empty_color_ = Grid_Empty_From_Parent(parent_color, empty_only_parent_color_);
    }
  }
  Repaint_All();
}

void TMyCustomGrid::SetRaiseCells(bool on) {
  if (on == raise_cells_) return;
  raise_cells_ = on;
  Repaint_All();
}

void TMyCustomGrid::SetDontPaintFixed00(bool on) {
  if (on == dont_paint_fixed00_) return;
  dont_paint_fixed00_ = on;
  Repaint_All();
}

void TMyCustomGrid::SetColLines_Full(bool on) {
  if (on == col_lines_full_) return;
  col_lines_full_ = on;
  Repaint_All();
}

void TMyCustomGrid::SetDrawActiveRowLine(bool on) {
  if (on == draw_active_row_line_) return;
  draw_active_row_line_ = on;
  // The line lies in the current row only, so the rest of the view needs no repaint.
  InvalidateRow(Row());
}

void TMyCustomGrid::SetDrawActiveRowLineColor(TColor color) {
  if (color == draw_active_row_line_color_) return;
  draw_active_row_line_color_ = color;
  if (draw_active_row_line_) InvalidateRow(Row());
}

void TMyCustomGrid::SetDrawActiveColLine(bool on) {
  if (on == draw_active_col_line_) return;
  draw_active_col_line_ = on;
  InvalidateCol(Col());
}

void TMyCustomGrid::SetDrawActiveColLineColor(TColor color) {
  if (color == draw_active_col_line_color_) return;
  draw_active_col_line_color_ = color;
  if (draw_active_col_line_) InvalidateCol(Col());
}

void TMyCustomGrid::SetDrawActiveRowFixedCells(bool on) {
  if (on == draw_active_row_fixed_cells_) return;
  draw_active_row_fixed_cells_ = on;
  if (draw_active_row_line_)
    for (int col = 0; col <= FixedCols() && col < ColCount(); ++col) InvalidateCell(col, Row());
}

// Overridable steps.

void TMyCustomGrid::DrawCell(int, int, QRect, TGridDrawState, QPainter&) {}
// By default each move, column drag and key is accepted; an override returns false to refuse.
bool TMyCustomGrid::SelectCell(int, int) { return true; }
bool TMyCustomGrid::CanMoveColumn(int) { return true; }
bool TMyCustomGrid::CanEditAcceptKey(QChar) const { return true; }
QString TMyCustomGrid::GetEditText(int, int) { return {}; }
QString TMyCustomGrid::GetEditMask(int, int) { return {}; }
void TMyCustomGrid::SetEditText(int, int, const QString&) {}
void TMyCustomGrid::ColumnMoved(int, int) {}
void TMyCustomGrid::SizeChanged(int, int) {}
void TMyCustomGrid::RowMoved(int, int) {}

void TMyCustomGrid::TopLeftChanged() {
  // The editor is a widget at a pixel position and does not scroll with the cells, so it is placed
  // again after each change of the view.
  if (editor_ != nullptr && editor_->isVisible()) editor_->Move(CellRect(current_.X, current_.Y));
}

void TMyCustomGrid::ColWidthsChanged(int col) {
  Update_Scroll_Bars();
  if (editor_ != nullptr && editor_->isVisible()) editor_->Move(CellRect(current_.X, current_.Y));
  // Only sizing in progress is reported, not widths set from code at other times. A column of -1
  // is reported as the current one.
  if (state_ == TGridState::ColSizing && OnColWidthChanged) OnColWidthChanged(this, col == -1 ? Col() : col);
}

void TMyCustomGrid::RowHeightsChanged() {
  Update_Scroll_Bars();
  if (editor_ != nullptr && editor_->isVisible()) editor_->Move(CellRect(current_.X, current_.Y));
}

bool TMyCustomGrid::CanEditShow() const {
  if (!(options_ & goEditing) || (options_ & goRowSelect) || !editor_mode_) return false;
  // Focus in the editor counts as focus in the grid; otherwise the editor would fail this test as
  // soon as it was typed in.
  const QWidget* focused = window()->focusWidget();
  return focused == this || (editor_ != nullptr && focused == editor_);
}

void TMyCustomGrid::DoColRowClick(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers shift) {
  if (OnColRowClick) OnColRowClick(this, col, row, button, shift);
}
void TMyCustomGrid::DoColRowDblClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, int col, int row) {
  if (OnColRowDblClick) OnColRowDblClick(this, button, shift, col, row);
}
void TMyCustomGrid::DoColChange(int old_col, int new_col) {
  if (OnColChange) OnColChange(this, old_col, new_col);
}
void TMyCustomGrid::DoRowChange(int old_row, int new_row) {
  if (OnRowChange) OnRowChange(this, old_row, new_row);
}
void TMyCustomGrid::DoColRowChange(int old_col, int old_row, int new_col, int new_row) {
  if (OnColRowChange) OnColRowChange(this, old_col, old_row, new_col, new_row);
}
void TMyCustomGrid::DoBeforePrint(QObject*) { Fire(OnBeforePrint, this); }
void TMyCustomGrid::DoAfterPrint(QObject*) { Fire(OnAfterPrint, this); }
void TMyCustomGrid::ExportToPdf(bool, TGridReport*, TGridReport*) {}
void TMyCustomGrid::PrintGrid(bool, bool, TGridReport*, TGridReport*) {}
void TMyCustomGrid::PrintSettings() {}
void TMyCustomGrid::PreparePrint() {}

// The editor.

void TMyCustomGrid::SetEditorMode(bool on) {
  if (on) {
    // Set before Show_Editor, because CanEditShow refuses while the mode is off.
    editor_mode_ = true;
    Show_Editor();
    // Show_Editor selects the whole text when it loads a cell; a switch to edit mode takes that
    // selection away again.
    if (editor_ != nullptr && editor_->isVisible()) editor_->Deselect();
  } else if (!(options_ & goAlwaysShowEditor)) {
    End_Editor_Mode();
  }
}

void TMyCustomGrid::Show_Editor() {
  if (Destroying() || !CanEditShow()) return;
  if (editor_ == nullptr) {
    editor_ = CreateEditor();
    editor_->SetGrid(this);
  }
  // When the editor is still open on another cell, as with goAlwaysShowEditor after a move, its
  // text is stored there before the new cell's text replaces it.
  if (editor_cell_.X >= 0 && !(editor_cell_ == current_) && editor_->isVisible())
    SetEditText(editor_cell_.X, editor_cell_.Y, editor_->text());
  const bool was_visible = editor_->isVisible();
  // Loads the text only for a new cell or a hidden editor, so a repeated call on the same visible
  // cell keeps what has been typed.
  if (!(editor_cell_ == current_) || !was_visible) {
    editor_cell_ = current_;
    // While this flag is set Update_Editor_Text does nothing, so a refresh triggered by the
    // loading cannot overwrite the editor halfway.
    editor_writing_ = true;
    editor_->UpdateContents();
    editor_writing_ = false;
    // An edit limit of -1 marks the cell as one whose text may not be changed.
    can_edit_modify_ = GetEditLimit() != -1;
    editor_->selectAll();
  }
  editor_->Move(CellRect(current_.X, current_.Y));
}

// A child of the viewport, so the rectangles from CellRect serve as its position without
// conversion.
TMyInplaceEdit* TMyCustomGrid::CreateEditor() { return new TMyInplaceEdit(viewport()); }

void TMyCustomGrid::End_Editor_Mode() {
  editor_mode_ = false;
  Hide_Editor();
}

void TMyCustomGrid::Hide_Editor() {
  // A negative cell means the text is already stored, so a second call does not write it again.
  if (editor_ == nullptr || editor_cell_.X < 0) return;
  // Storing the text may make the grid ask for a refresh; the flag keeps that from replacing the
  // editor's text during the write.
  editor_writing_ = true;
  SetEditText(editor_cell_.X, editor_cell_.Y, editor_->text());
  editor_writing_ = false;
  // Reset before hiding, so a call that comes back here while the editor hides returns at once.
  editor_cell_ = {-1, -1};
  editor_->Hide();
}

// Brings fresh cell text into a visible editor, unless the grid itself is just loading or storing
// that text.
void TMyCustomGrid::Update_Editor_Text() {
  if (editor_ == nullptr || editor_writing_ || !editor_->isVisible()) return;
  editor_writing_ = true;
  editor_->setText(GetEditText(editor_cell_.X, editor_cell_.Y));
  editor_writing_ = false;
}

// Scroll bars.

void TMyCustomGrid::Update_Scroll_Bars() {
  const int max_left = std::max(FixedCols(), Col_Geometry().Max_First());
  // The bars count columns and rows, not pixels: with 1 fixed column and 6 as the highest first
  // column the range is 1 to 6. Signals are blocked because setRange and setValue would otherwise
  // report a scroll back to the grid while it is only bringing the bar in line.
  horizontalScrollBar()->blockSignals(true);
  horizontalScrollBar()->setRange(FixedCols(), max_left);
  horizontalScrollBar()->setValue(LeftCol());
  horizontalScrollBar()->setPageStep(std::max(1, VisibleColCount()));
  horizontalScrollBar()->blockSignals(false);
  Update_Vertical_Bar();
}

void TMyCustomGrid::Update_Vertical_Bar() {
  const int max_top = std::max(FixedRows(), Row_Geometry().Max_First());
  verticalScrollBar()->blockSignals(true);
  verticalScrollBar()->setRange(FixedRows(), max_top);
  verticalScrollBar()->setValue(TopRow());
  verticalScrollBar()->setPageStep(std::max(1, VisibleRowCount()));
  verticalScrollBar()->blockSignals(false);
}

void TMyCustomGrid::Vertical_Bar_Moved(int value) {
  if (value == TopRow()) return;
  // The bar already stands at this value, so the axis is set directly, without the clamping and
  // bar update of SetTopRow.
  rows_.Set_First(value);
  Repaint_All();
  TopLeftChanged();
}

// The pixel distances from Qt are ignored. The bars hold cell indices, so their values are read
// directly and the view is repainted rather than shifted.
void TMyCustomGrid::scrollContentsBy(int, int) {
  const int left = horizontalScrollBar()->value();
  if (left != LeftCol()) {
    cols_.Set_First(left);
    Repaint_All();
    TopLeftChanged();
  }
  Vertical_Bar_Moved(verticalScrollBar()->value());
}

void TMyCustomGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new size changes how many cells fit, and with that the page steps and the highest first
  // column and row.
  Update_Scroll_Bars();
}

}  // namespace zento

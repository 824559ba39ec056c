/*
 * Works out the grid's layout and its decisions by plain arithmetic, without painting. TGridAxis
 * keeps the counts, the scroll position and the sizes of one direction; TAxisGeometry reads it
 * with a line width and an extent to turn indexes into pixels and back. Its walks take the fixed
 * cells from 0 and then go on at First(), so cells scrolled away take up no pixels. The free
 * functions build on this for sizing hits and browse steps, or work on bare coordinates and
 * colours. Setters that can refuse do so before touching a field.
 */
#include "components/my_custom_grid_logic.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace zento {

// sizes_ is either empty or exactly count_ long, so the bounds test also covers the case where
// nothing is stored.
int TGridAxis::Size(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= sizes_.size() || index >= count_) return default_size_;
  return sizes_[static_cast<size_t>(index)];
}

bool TGridAxis::Set_Count(int count, QString* error) {
  if (count > Grid_Max_Entries) {
    *error = QString::fromLatin1(Grid_Too_Large_Error);
    return false;
  }
  if (count < 1) {
    *error = QString::fromLatin1(Grid_Index_Error);
    return false;
  }
  // An empty vector means every size is the default and stays empty. Otherwise new entries get the
  // default, and those cut off lose their sizes for good.
  if (!sizes_.empty()) sizes_.resize(static_cast<size_t>(count), default_size_);
  count_ = count;
  // Lowering the count lowers the fixed count first.
  if (fixed_ >= count_) fixed_ = count_ - 1;
  // The fixed count must be lowered before this, because std::clamp needs its lower bound not
  // above the upper one. Going from 10 to 3 with 4 fixed and first 7 gives fixed 2 and first 2.
  first_ = std::clamp(first_, fixed_, count_ - 1);
  return true;
}

bool TGridAxis::Set_Fixed(int fixed, bool is_columns, QString* error) {
  if (fixed < 0) {
    *error = QString::fromLatin1(Grid_Index_Error);
    return false;
  }
  if (fixed >= count_) {
    *error = QString::fromLatin1(is_columns ? Fixed_Cols_Error : Fixed_Rows_Error);
    return false;
  }
  // The view starts again at the first scrolling cell (lowering the count must not leave
  // the cells it freed scrolled out of view).
  if (fixed != fixed_) first_ = fixed;
  // Assigned last, as the comparison above needs the old value.
  fixed_ = fixed;
  return true;
}

bool TGridAxis::Set_Size(int index, int size, QString* error) {
  if (index < 0 || index >= count_) {
    *error = QString::fromLatin1(Grid_Index_Error);
    return false;
  }
  if (sizes_.empty()) {
    // Storing the default while nothing is stored would fill the whole vector without changing any
    // answer of Size().
    if (size == default_size_) return true;
    sizes_.assign(static_cast<size_t>(count_), default_size_);
  }
  sizes_[static_cast<size_t>(index)] = size;
  return true;
}

void TGridAxis::Set_Default_Size(int size) {
  default_size_ = size;
  sizes_.clear();
}

// Both indexes must lie inside the count; they are not checked. Sizes 10, 20, 30, 40 become 20,
// 30, 10, 40 for a move from 0 to 2.
void TGridAxis::Move(int from, int to) {
  if (sizes_.empty() || from == to) return;
  const auto begin = sizes_.begin();
  if (from < to)
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  else
    std::rotate(begin + to, begin + from, begin + from + 1);
}

// Follows the same shift as TGridAxis::Move. For a move from 1 to 3, index 1 becomes 3, 2 becomes
// 1, 3 becomes 2, and 0 and 4 stay.
int Moved_Index(int index, int from, int to) {
  if (index == from) return to;
  if (from < to && index > from && index <= to) return index - 1;
  if (from > to && index >= to && index < from) return index + 1;
  return index;
}

int TAxisGeometry::Fixed_Extent() const {
  int position = 0;
  for (int i = 0; i < axis.Fixed(); ++i) position += axis.Size(i) + line_width;
  return position;
}

int TAxisGeometry::Cell_Start(int index) const {
  if (index < 0 || index >= axis.Count()) return -1;
  int position = 0;
  if (index < axis.Fixed()) {
    for (int i = 0; i < index; ++i) position += axis.Size(i) + line_width;
    return position;
  }
  if (index < axis.First()) return -1;
  position = Fixed_Extent();
  for (int i = axis.First(); i < index; ++i) {
    position += axis.Size(i) + line_width;
    // Starts only grow from here, so the walk can end early even when many cells follow.
    if (position >= extent) return -1;
  }
  // Needed for the first scrolling cell, for which the loop above does not run.
  return position < extent ? position : -1;
}

int TAxisGeometry::Cell_At(int position) const {
  if (position < 0) return -1;
  int start = 0;
  for (int i = 0; i < axis.Fixed(); ++i) {
    const int end = start + axis.Size(i) + line_width;
    if (position < end) return i;
    start = end;
  }
  for (int i = axis.First(); i < axis.Count() && start < extent; ++i) {
    const int end = start + axis.Size(i) + line_width;
    if (position < end) return i;
    start = end;
  }
  return -1;
}

int TAxisGeometry::Last_Full_Visible() const {
  int position = Fixed_Extent();
  int last = axis.First() - 1;
  for (int i = axis.First(); i < axis.Count(); ++i) {
    position += axis.Size(i);
    // Tested before the line is added, so a cell counts as whole even if its line does not fit.
    if (position > extent) break;
    last = i;
    position += line_width;
  }
  return last;
}

int TAxisGeometry::Boundary() const {
  int position = Fixed_Extent();
  for (int i = axis.First(); i < axis.Count() && position < extent; ++i) position += axis.Size(i) + line_width;
  return std::min(position, extent);
}

int TAxisGeometry::Max_First() const {
  int room = extent - Fixed_Extent();
  int first = axis.Count() - 1;
  room -= axis.Size(first) + line_width;
  while (first > axis.Fixed()) {
    const int size = axis.Size(first - 1) + line_width;
    if (size > room) break;
    room -= size;
    --first;
  }
  return std::max(first, axis.Fixed());
}

int Grid_Rows_Height(const TGridAxis& rows, int line_width, bool with_lines, int n) {
  const int last = (n == 0 || n >= rows.Count() - 1) ? rows.Count() - 1 : n;
  // The wider type lets the sum pass INT_MAX, so that the test below can see it.
  long long height = 0;
  for (int i = 0; i <= last; ++i) {
    height += rows.Size(i) + (with_lines ? line_width : 0);
    if (height > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(height);
}

int Grid_Lightness(TColor color) {
  const TColor rgb = Color_To_Rgb(color);
  return (21 * Red_Of(rgb) + 174 * Green_Of(rgb) + 61 * Blue_Of(rgb)) / 256;
}

TColor Grid_Empty_From_Parent(TColor parent, int percent) {
  if (percent == 100) return parent;
  const TColor light = Lighten_Color(parent, percent);
  // A parent with lightness 220 or more has at most 35 left up to 255, so no lighter colour can
  // pass this test and the parent is darkened.
  if (std::abs(Grid_Lightness(parent) - Grid_Lightness(light)) > 35) return light;
  return Darken_Color(parent, percent);
}

TGrabZone Grid_Grab_Zone(int line_position, int line_width) {
  if (line_width >= 7) return {line_position, line_position + line_width};
  // Thin lines get a zone of 7 pixels: width 1 at position 64 gives 61 up to but not including 68.
  const int before = (7 - line_width) / 2;
  return {line_position - before, line_position + 7 - before};
}

namespace {

// The first line of the axis whose grab zone holds position, walking the fixed cells and
// then the scrolling ones up to the grid boundary.
TSizingHit Line_Under(int position, const TAxisGeometry& g, TGridSizing state) {
  TSizingHit hit;
  const int boundary = g.Boundary();
  int line = 0;
  auto test = [&](int index) {
    const int size = g.axis.Size(index);
    if (size <= 0) return false;
    line += size;
    const TGrabZone zone = Grid_Grab_Zone(line, g.line_width);
    if (position >= zone.first && position < zone.last) {
      hit = {state, index, line, line - position};
      return true;
    }
    line += g.line_width;
    return false;
  };
  for (int i = 0; i < g.axis.Fixed(); ++i)
    if (test(i)) return hit;
  for (int i = g.axis.First(); i < g.axis.Count() && line <= boundary; ++i)
    if (test(i)) return hit;
  return {};
}

}  // namespace

TSizingHit Grid_Sizing_Hit(int x, int y, const TAxisGeometry& cols, const TAxisGeometry& rows, TGridOptions options) {
  if ((options & (goColSizing | goRowSizing)) == 0) return {};
  if ((options & goColSizing) && x > 7 && y < rows.Fixed_Extent()) return Line_Under(x, cols, TGridSizing::Col);
  if ((options & goRowSizing) && x < 7 && y >= rows.Fixed_Extent()) return Line_Under(y, rows, TGridSizing::Row);
  return {};
}

TGridCoord Grid_Tab_Target(TGridCoord from, bool back, int fixed_cols, int fixed_rows, int col_count, int row_count,
                           const std::vector<bool>& tab_stops) {
  // Columns beyond the end of tab_stops count as stops, so an empty vector stops at every
  // scrolling column.
  auto is_stop = [&](int col) { return static_cast<size_t>(col) >= tab_stops.size() || tab_stops[static_cast<size_t>(col)]; };
  TGridCoord at = from;
  // One full round over the scrolling columns, plus the step into the next row.
  for (int steps = 0; steps <= col_count - fixed_cols; ++steps) {
    if (back) {
      if (--at.X < fixed_cols) {
        at.X = col_count - 1;
        if (--at.Y < fixed_rows) at.Y = row_count - 1;
      }
    } else if (++at.X >= col_count) {
      at.X = fixed_cols;
      if (++at.Y >= row_count) at.Y = fixed_rows;
    }
    if (is_stop(at.X)) return at;
  }
  return from;
}

std::vector<TGridMoveEvent> Grid_Move_Events(TGridCoord old_cell, TGridCoord new_cell, bool has_col_row_change) {
  const bool col = old_cell.X != new_cell.X;
  const bool row = old_cell.Y != new_cell.Y;
  if (col && row && has_col_row_change) return {TGridMoveEvent::ColRowChange};
  std::vector<TGridMoveEvent> events;
  if (col) events.push_back(TGridMoveEvent::ColChange);
  if (row) events.push_back(TGridMoveEvent::RowChange);
  return events;
}

TGridRepaint Grid_Move_Repaint(TGridCoord old_cell, TGridCoord new_cell, bool active_col_line, bool active_row_line) {
  const bool col = old_cell.X != new_cell.X;
  const bool row = old_cell.Y != new_cell.Y;
  // A diagonal move asks for both even when only one of the two lines is active.
  if (col && row && (active_col_line || active_row_line)) return TGridRepaint::RowsAndCols;
  if (col && active_col_line) return TGridRepaint::Cols;
  if (row && active_row_line) return TGridRepaint::Rows;
  return TGridRepaint::Cells;
}

int Grid_Browse_Step(const TAxisGeometry& geometry, int step) {
  const int first = geometry.axis.First();
  if (step < 0) return first > geometry.axis.Fixed() ? first - 1 : first;
  // The sum is the index after the last whole cell. With 10 cells and First() at 4, a last whole
  // cell of 8 gives 9 and the view moves; 9 gives 10 and it stays.
  if (geometry.Visible_Count() + first < geometry.axis.Count()) return first + 1;
  return first;
}

}  // namespace zento

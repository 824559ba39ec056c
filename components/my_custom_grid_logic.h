#pragma once
// What the system's cell grid decides without widgets: its options and draw states, the
// sizes of its columns and rows and where each cell lies on the screen, the refusals of
// sizes and indexes, the colours it takes from its parent, the sizing zones of the mouse,
// which events and repaints a move of the current cell asks for, and browse-mode scrolling.

#include <QString>

#include <cstdint>
#include <vector>

#include "components/color_logic.h"

namespace zento {

// The grid options, 16 bits in the stored order.
enum TGridOption : uint16_t {
  goFixedVertLine = 1 << 0,
  goFixedHorzLine = 1 << 1,
  goVertLine = 1 << 2,
  goHorzLine = 1 << 3,
  goRangeSelect = 1 << 4,
  goDrawFocusSelected = 1 << 5,
  goRowSizing = 1 << 6,
  goColSizing = 1 << 7,
  goRowMoving = 1 << 8,
  goColMoving = 1 << 9,
  goEditing = 1 << 10,
  goTabs = 1 << 11,
  goRowSelect = 1 << 12,
  goAlwaysShowEditor = 1 << 13,
  goThumbTracking = 1 << 14,
};
using TGridOptions = uint16_t;

constexpr TGridOptions Default_Grid_Options =
    goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

enum TGridDrawStateFlag : int { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = int;

struct TGridCoord {
  int X = 0;  // column
  int Y = 0;  // row
  bool operator==(const TGridCoord&) const = default;
};

// A block of cells, both corners included.
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
  bool operator==(const TGridRect&) const = default;
};

// The grid's refusals, as the windows show them.
inline constexpr const char* Grid_Index_Error = "Grid index out of range";
inline constexpr const char* Grid_Too_Large_Error = "Grid too large for operation";
inline constexpr const char* Fixed_Cols_Error = "Fixed column count must be less than column count";
inline constexpr const char* Fixed_Rows_Error = "Fixed row count must be less than row count";

// The most columns (rows) a grid may have: beyond it the size arrays are refused before
// anything is allocated.
constexpr int Grid_Max_Entries = 134217725;

// The columns or the rows of a grid: how many, how many fixed, the first scrolling one
// shown, and the sizes (stored only once one differs from the default).
class TGridAxis {
 public:
  int Count() const { return count_; }
  int Fixed() const { return fixed_; }
  int First() const { return first_; }
  int Default_Size() const { return default_size_; }
  // The stored size, or the default when none is stored or the index is beyond the count.
  int Size(int index) const;
  bool Has_Own_Sizes() const { return !sizes_.empty(); }

  // Each answers false with the refusal's text in *error and changes nothing.
  bool Set_Count(int count, QString* error);
  bool Set_Fixed(int fixed, bool is_columns, QString* error);
  bool Set_Size(int index, int size, QString* error);
  // Drops every stored size.
  void Set_Default_Size(int size);
  void Set_First(int first) { first_ = first; }
  // Moves the size of one index to another (the others shift up or down by one).
  void Move(int from, int to);

 private:
  int count_ = 5;
  int fixed_ = 1;
  int first_ = 1;
  int default_size_ = 64;
  std::vector<int> sizes_;
};

// The new place of an index after the column (row) at from moved to to.
int Moved_Index(int index, int from, int to);

// Where the cells of one axis lie, for a client extent (width or height) and line width.
struct TAxisGeometry {
  const TGridAxis& axis;
  int line_width;
  int extent;

  // Pixels taken by the fixed cells with their lines.
  int Fixed_Extent() const;
  // The start of a cell, -1 when it is scrolled out of view or beyond the extent.
  int Cell_Start(int index) const;
  // The cell under a position, -1 outside every cell.
  int Cell_At(int position) const;
  // The last scrolling cell shown whole (First() - 1 when none is).
  int Last_Full_Visible() const;
  // Where the last cell drawn ends (at most the extent).
  int Boundary() const;
  // The first scrolling index at which the last cell is shown whole.
  int Max_First() const;
  // Scrolling cells shown whole: last fully visible - First + 1.
  int Visible_Count() const { return Last_Full_Visible() - axis.First() + 1; }
};

// Pixel height of rows 0..n, or of all rows when n is 0 or not below count - 1; each row
// adds the line width when with_lines. Kept within the range of int.
int Grid_Rows_Height(const TGridAxis& rows, int line_width, bool with_lines, int n);

// Lightness of a colour resolved to red-green-blue: (21 R + 174 G + 61 B) div 256.
int Grid_Lightness(TColor color);
// The empty colour derived from the parent's colour by a percentage (EmptyOnlyParentColor):
// 100 takes the parent's colour; otherwise the parent lightened by percent when that
// differs in lightness by more than 35, else darkened by percent.
TColor Grid_Empty_From_Parent(TColor parent, int percent);

enum class TGridSizing { None, Col, Row };
struct TSizingHit {
  TGridSizing state = TGridSizing::None;
  int index = -1;   // the column (row) whose far line is grabbed
  int position = 0; // the line's position
  int offset = 0;   // line position - mouse position
};
// The sizing zone under (x, y) for a left-to-right grid; options decide which sizing is on.
TSizingHit Grid_Sizing_Hit(int x, int y, const TAxisGeometry& cols, const TAxisGeometry& rows,
                           TGridOptions options);
// The grab zone around a line at position of width w: [first, last).
struct TGrabZone {
  int first;
  int last;
};
TGrabZone Grid_Grab_Zone(int line_position, int line_width);

// The cell Tab (back: Shift+Tab) moves to: the next scrolling column that is a tab stop,
// wrapping into the next (previous) row and from the last row to the first; the same cell
// when no column is a stop.
TGridCoord Grid_Tab_Target(TGridCoord from, bool back, int fixed_cols, int fixed_rows, int col_count, int row_count,
                           const std::vector<bool>& tab_stops);

// Which change events a move of the current cell fires, in order.
enum class TGridMoveEvent { ColRowChange, ColChange, RowChange };
std::vector<TGridMoveEvent> Grid_Move_Events(TGridCoord old_cell, TGridCoord new_cell, bool has_col_row_change);

// What a move of the current cell repaints.
enum class TGridRepaint { Cells, Cols, Rows, RowsAndCols };
TGridRepaint Grid_Move_Repaint(TGridCoord old_cell, TGridCoord new_cell, bool active_col_line,
                               bool active_row_line);

// Browse mode: the new first scrolling index after a step of +1 or -1, the same index when
// the view cannot move (not below the fixed cells; forward only while cells are hidden).
int Grid_Browse_Step(const TAxisGeometry& geometry, int step);

}  // namespace zento

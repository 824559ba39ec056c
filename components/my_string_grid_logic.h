#pragma once
// What the string grid decides without widgets: its sparse cell storage (a row exists only
// once a cell in it is written), the text flags of a cell format, where a title's text
// goes, and the wrap-around moves of the arrow keys.

#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace zento {

// Anything a window stores in a cell; the grid may free it (FreeObjects).
class TGridObject {
 public:
  virtual ~TGridObject() = default;
};

struct TGridCell {
  QString text;
  TGridObject* object = nullptr;
};

inline constexpr const char* Grid_List_Index_Error = "List index out of bounds (%1)";

class TStringGridData {
 public:
  // The cell, nullptr when nothing was ever written there.
  const TGridCell* Find(int col, int row) const;
  QString Text(int col, int row) const;
  TGridObject* Object(int col, int row) const;
  // A negative index is refused with the list error in *error.
  bool Set_Text(int col, int row, const QString& text, QString* error);
  bool Set_Object(int col, int row, TGridObject* object, QString* error);
  bool Has_Row(int row) const { return rows_.count(row) != 0; }
  int Row_Count_Stored() const { return static_cast<int>(rows_.size()); }

  void Move_Col(int from, int to);
  void Move_Row(int from, int to);
  // Every text empty; the objects stay.
  void Clear_Texts();
  // Every distinct object, each once, taken out of the cells (which then hold none).
  std::vector<TGridObject*> Take_Objects();
  // Drops the cells at or beyond the counts; answers, each once, the objects they held
  // that no kept cell holds.
  std::vector<TGridObject*> Drop_Beyond(int col_count, int row_count);

 private:
  TGridCell* Cell(int col, int row);
  std::unordered_map<int, std::unordered_map<int, TGridCell>> rows_;
};

// The text-drawing flags of a cell.
enum TTextFlag : int {
  tfLeft = 0,
  tfCenter = 1,
  tfRight = 2,
  tfVCenter = 4,
  tfBottom = 8,
  tfWordBreak = 16,
  tfSingleLine = 32,
};
// Without word break, vertical centre and single line are added; with it, single line is
// removed.
int Normalize_Text_Flags(int flags);

enum TCellsAlignment { caLeft = 0, caRight = 1, caCenter = 2 };
enum TTitlesLayOut { tlTitleTop = 0, tlTitleCenter = 1, tlTitleBottom = 2 };

// Vertical place of a title's text block of block_height in a cell of cell_height.
int Title_Block_Top(TTitlesLayOut layout, int cell_height, int block_height);
// The horizontal span of a title: centred over the cell, or for a column format's
// alignment right-aligned ending 2 pixels before the right edge, left-aligned starting 2
// after the left edge. flags: the column format's text flags, -1 for none.
struct TTitleSpan {
  int left;
  int right;  // exclusive
  int align;  // tfLeft, tfCenter or tfRight
};
TTitleSpan Title_Span(int cell_width, bool always_center, int format_flags);

// A wrap-around move of the arrow keys: the row is set first, then the column.
struct TWrapMove {
  std::optional<int> row;
  std::optional<int> col;
};
enum class TArrow { Left, Right, Up, Down };
// The move for an arrow key; nullopt when the key is left to the grid's own handling.
// A move with neither row nor column is a consumed key at the edge.
std::optional<TWrapMove> Wrap_Around_Move(TArrow key, int col, int row, int fixed_cols, int fixed_rows, int col_count,
                                          int row_count);

}  // namespace zento

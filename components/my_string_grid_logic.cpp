/*
 * Stores grid texts and object pointers in nested hash maps, row index outside and column index
 * inside, and computes text flags, title placement and arrow-key moves as plain arithmetic. Reads
 * go through Find, which leaves the maps untouched, while writes go through Cell, which creates
 * what is missing. Objects are not deleted here: Take_Objects and Drop_Beyond hand back each
 * pointer once, so that the caller can free them without freeing one twice.
 */
#include "components/my_string_grid_logic.h"

#include "components/my_custom_grid_logic.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace zento {

const TGridCell* TStringGridData::Find(int col, int row) const {
  const auto r = rows_.find(row);
  if (r == rows_.end()) return nullptr;
  const auto c = r->second.find(col);
  return c == r->second.end() ? nullptr : &c->second;
}

QString TStringGridData::Text(int col, int row) const {
  const TGridCell* cell = Find(col, row);
  return cell != nullptr ? cell->text : QString();
}

TGridObject* TStringGridData::Object(int col, int row) const {
  const TGridCell* cell = Find(col, row);
  return cell != nullptr ? cell->object : nullptr;
}

// Both subscripts create a missing entry, so the setters refuse negative indices before calling
// this.
TGridCell* TStringGridData::Cell(int col, int row) { return &rows_[row][col]; }

bool TStringGridData::Set_Text(int col, int row, const QString& text, QString* error) {
  if (col < 0 || row < 0) {
    *error = QString::fromLatin1(Grid_List_Index_Error).arg(std::min(col, row));
    return false;
  }
  Cell(col, row)->text = text;
  return true;
}

bool TStringGridData::Set_Object(int col, int row, TGridObject* object, QString* error) {
  if (col < 0 || row < 0) {
    *error = QString::fromLatin1(Grid_List_Index_Error).arg(std::min(col, row));
    return false;
  }
  Cell(col, row)->object = object;
  return true;
}

namespace {

// Builds a second map because renaming keys in place would collide with entries not yet moved.
// Moved_Index must give a different result for each index, since emplace discards the later of two
// equal keys.
template <class Map>
Map Remapped(Map& map, int from, int to) {
  Map out;
  out.reserve(map.size());
  for (auto& [index, value] : map) out.emplace(Moved_Index(index, from, to), std::move(value));
  return out;
}

}  // namespace

void TStringGridData::Move_Col(int from, int to) {
  if (from == to) return;
  for (auto& [row, cells] : rows_) cells = Remapped(cells, from, to);
}

void TStringGridData::Move_Row(int from, int to) {
  if (from == to) return;
  rows_ = Remapped(rows_, from, to);
}

void TStringGridData::Clear_Texts() {
  for (auto& [row, cells] : rows_)
    for (auto& [col, cell] : cells) cell.text.clear();
}

std::vector<TGridObject*> TStringGridData::Take_Objects() {
  std::vector<TGridObject*> objects;
  std::unordered_set<TGridObject*> seen;
  for (auto& [row, cells] : rows_)
    for (auto& [col, cell] : cells) {
      // insert reports true only the first time a pointer is seen, so an object shared by three
      // cells is listed once, yet all three cells are set to none.
      if (cell.object != nullptr && seen.insert(cell.object).second) objects.push_back(cell.object);
      cell.object = nullptr;
    }
  return objects;
}

std::vector<TGridObject*> TStringGridData::Drop_Beyond(int col_count, int row_count) {
  std::unordered_set<TGridObject*> dropped;
  for (auto r = rows_.begin(); r != rows_.end();) {
    auto& cells = r->second;
    for (auto c = cells.begin(); c != cells.end();) {
      // The counts are exclusive: with a col_count of 3, columns 0 to 2 stay and column 3 goes.
      if (r->first >= row_count || c->first >= col_count) {
        if (c->second.object != nullptr) dropped.insert(c->second.object);
        c = cells.erase(c);
      } else {
        ++c;
      }
    }
    // A row without cells is removed as well, so Has_Row and Row_Count_Stored do not count it.
    r = cells.empty() ? rows_.erase(r) : std::next(r);
  }
  if (dropped.empty()) return {};
  // An object a kept cell still holds (a format reused in several rows) stays.
  for (const auto& [row, cells] : rows_)
    for (const auto& [col, cell] : cells) dropped.erase(cell.object);
  return {dropped.begin(), dropped.end()};
}

int Normalize_Text_Flags(int flags) {
  // For example, 48 (word break and single line) becomes 16, and 1 (centre) becomes 37.
  if (flags & tfWordBreak) return flags & ~tfSingleLine;
  return flags | tfVCenter | tfSingleLine;
}

int Title_Block_Top(TTitlesLayOut layout, int cell_height, int block_height) {
  switch (layout) {
    case tlTitleTop: return 2;
    case tlTitleBottom: return cell_height - block_height - 2;
    case tlTitleCenter: break;
  }
  // A cell of 20 with a block of 14 gives 3; a block taller than the cell gives a negative top.
  return (cell_height - block_height) / 2;
}

TTitleSpan Title_Span(int cell_width, bool always_center, int format_flags) {
  // The sign must be tested before the masks, because -1 has all its bits set and would pass as
  // right-aligned.
  if (!always_center && format_flags >= 0) {
    if (format_flags & tfRight) return {0, cell_width - 2, tfRight};
    if (!(format_flags & tfCenter)) return {2, cell_width, tfLeft};
  }
  return {0, cell_width, tfCenter};
}

std::optional<TWrapMove> Wrap_Around_Move(TArrow key, int col, int row, int fixed_cols, int fixed_rows, int col_count,
                                          int row_count) {
  switch (key) {
    case TArrow::Left:
    case TArrow::Right: {
      if (fixed_rows <= 0) return std::nullopt;
      TWrapMove move;
      if (key == TArrow::Left && col - 1 >= fixed_cols) move.col = col - 1;
      if (key == TArrow::Right && col + 1 < col_count) move.col = col + 1;
      return move;
    }
    case TArrow::Up:
      if (row != fixed_rows) return std::nullopt;
      // With 5 columns, 10 rows and one fixed of each, Up at column 3, row 1 goes to row 9, column
      // 2; at column 1 it goes to column 4.
      return TWrapMove{row_count - 1, col <= fixed_cols ? col_count - 1 : col - 1};
    case TArrow::Down:
      if (row != row_count - 1) return std::nullopt;
      // The mirror of Up: in the same grid, Down at column 4, row 9 returns to row 1, column 1.
      return TWrapMove{fixed_rows, col >= col_count - 1 ? fixed_cols : col + 1};
  }
  return std::nullopt;
}

}  // namespace zento

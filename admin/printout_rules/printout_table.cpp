/*
 * Keeps a table's counts and its cell grid at one size through each resize, with the cells that
 * still fit intact, and picks texts by language.
 */
#include "admin/printout_rules/printout_table.h"

namespace zento {

void TPrintout_Table::Resize(int rows, int cols) {
  row_count = rows;
  col_count = cols;
  cells.resize(static_cast<size_t>(rows));
  for (auto& row : cells) row.resize(static_cast<size_t>(cols));
}

QString Printout_Text(int language, const char* english, const char* greek, const char* german) {
  switch (language) {
    case 0: return QString::fromUtf8(english);
    case 2: return QString::fromUtf8(german);
    default: return QString::fromUtf8(greek);
  }
}

}  // namespace zento

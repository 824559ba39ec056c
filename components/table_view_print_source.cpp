/*
 * Feeds a grid printout from a table view, reading counts and texts from its model afresh on each
 * call; print row 0 is the titles, so print row n is model row n - 1.
 */
#include "components/table_view_print_source.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace zento {

int TTable_View_Print_Source::Print_Col_Count() const { return view_->model() ? view_->model()->columnCount() : 0; }

// The titles row is counted even without a model: 1 row, 0 columns.
int TTable_View_Print_Source::Print_Row_Count() const { return view_->model() ? view_->model()->rowCount() + 1 : 1; }

int TTable_View_Print_Source::Print_Col_Width(int col) const { return view_->columnWidth(col); }

QString TTable_View_Print_Source::Print_Cell(int col, int row) const {
  const QAbstractItemModel* model = view_->model();
  if (model == nullptr) return {};
  if (row == 0) return model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
  const QModelIndex index = model->index(row - 1, col);
  // A checkable cell prints its tick in place of its text.
  if (index.data(Qt::CheckStateRole).isValid())
    return index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("X") : QString();
  return index.data(Qt::DisplayRole).toString();
}

QFont TTable_View_Print_Source::Print_Font() const { return view_->font(); }

}  // namespace zento

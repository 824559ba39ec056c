/*
 * Feeds a Qt table view with repair rows held in memory. Load reads them through a read-only
 * transaction that the model keeps, then swaps them in under a model reset; the view's calls are
 * answered from that copy without touching the database. Close ends the transaction but leaves the
 * rows on show.
 */
#include "roomwindows/models/repairs_model.h"

#include "database/data_module.h"
#include "database/fb/fb_transaction.h"
#include "platform/format_settings.h"
#include "roomwindows/room_faults_rules.h"

namespace zento {

TRepairs_Model::TRepairs_Model(QObject* parent) : QAbstractTableModel(parent) {}
// Defined here because the header only forward-declares FbTransaction, and unique_ptr needs the
// full type to delete it.
TRepairs_Model::~TRepairs_Model() = default;

bool TRepairs_Model::Load(const TRepairs_Filter& filter) {
  if (!dm1 || !DB_INIT) return false;
  // Later loads reuse the transaction until Close drops it.
  if (!transaction_) transaction_ = std::make_unique<FbTransaction>(dm1->Database1(), FbTransactionOptions::readOnlyCommitted());
  // Read into a local list first, so a failed read leaves the shown rows and the view as they
  // were.
  std::vector<TRepair_Row> rows;
  QString why;
  if (!Read_Repairs(dm1->Database1(), *transaction_, filter, rows, why)) return false;
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
  open_ = true;
  return true;
}

void TRepairs_Model::Close() {
  // Commits only a transaction that is still active; the next Load makes a new one.
  if (transaction_ && transaction_->isActive()) transaction_->commit();
  transaction_.reset();
  open_ = false;
}

// The pointer is good only until the next successful Load replaces the rows; an index out of range
// gives null.
const TRepair_Row* TRepairs_Model::Row(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

int TRepairs_Model::Row_Of(int32_t aa) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].AA == aa) return static_cast<int>(i);
  return -1;
}

void TRepairs_Model::Set_Language(int language) {
  language_ = language;
  emit headerDataChanged(Qt::Horizontal, 0, Fault_Columns - 1);
}

int TRepairs_Model::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TRepairs_Model::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Fault_Columns; }

QVariant TRepairs_Model::data(const QModelIndex& index, int role) const {
  // An invalid index has row -1, so this check covers it too.
  const TRepair_Row* row = Row(index.row());
  if (!row) return {};
  // Column 3 is a check mark alone; its display text falls to the default case and stays empty.
  if (role == Qt::CheckStateRole && index.column() == 3) return row->IS_FIXED ? Qt::Checked : Qt::Unchecked;
  if (role != Qt::DisplayRole) return {};
  const QString pattern = QStringLiteral("dd/mm/yyyy hh:nn");
  switch (index.column()) {
    case 0: return row->DATE_CREATED ? Format_Date_Time(pattern, *row->DATE_CREATED) : QString();
    case 1: return row->DATE_FIXED ? Format_Date_Time(pattern, *row->DATE_FIXED) : QString();
    case 2: return row->PERIGRAFI;
    default: return {};
  }
}

QVariant TRepairs_Model::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return Fault_Column_Title(section, language_);
}

}  // namespace zento

#include "database/db_data_set.h"

#include "database/fb/fb_result_set.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

namespace zento {

TDbDataSet::TDbDataSet(FbAttachment& attachment, FbTransaction& transaction, const QString& object_name)
    : attachment_(attachment), transaction_(transaction), object_name_(object_name) {}

bool TDbDataSet::Open() {
  if (!Run_Select([this](const FbRow& row) { rows_.push_back(row); })) {
    Close();
    return false;
  }
  active_ = true;
  First();
  if (AfterOpen) AfterOpen(*this);
  return true;
}

bool TDbDataSet::For_Each_Row(const std::function<void(const FbRow&)>& each) {
  const bool ok = Run_Select(each);
  Close();
  return ok;
}

bool TDbDataSet::Run_Select(const std::function<void(const FbRow&)>& each) {
  Close();
  last_error_.clear();
  if (BeforeOpen) BeforeOpen(*this);
  if (!transaction_.isActive() && !transaction_.start()) {
    last_error_ = transaction_.lastError();
    return false;
  }
  FbStatement select(attachment_, object_name_);
  if (!select.prepare(transaction_, SelectSQL)) {
    last_error_ = select.lastError();
    return false;
  }
  std::unique_ptr<FbResultSet> cursor = select.openCursor(transaction_, Params);
  if (!cursor) {
    last_error_ = select.lastError();
    return false;
  }
  field_names_ = select.columnIndex();
  while (cursor->next()) each(cursor->row());
  if (cursor->lastError().isSet()) {
    last_error_ = cursor->lastError();
    return false;
  }
  return true;
}

void TDbDataSet::Close() {
  active_ = false;
  rows_.clear();
  field_names_.reset();
  current_ = -1;
}

const FbRow& TDbDataSet::Row() const {
  static const FbRow none;
  return Eof() ? none : rows_[static_cast<size_t>(current_)];
}

bool TDbDataSet::Locate(const QString& field, int64_t value) {
  for (size_t i = 0; i < rows_.size(); ++i) {
    bool ok = false;
    const FbValue& found = rows_[i].value(field);
    if (!found.isNull() && found.toInt64(&ok) == value && ok) {
      current_ = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

}  // namespace zento

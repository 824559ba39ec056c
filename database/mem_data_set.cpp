#include "database/mem_data_set.h"

#include <algorithm>

namespace zento {

bool TMemDataSet::Open_Data(QString& why) {
  if (FieldCount() == 0) {
    why = QStringLiteral("A memory dataset needs its fields before it is opened");
    return false;
  }
  store_.clear();
  return true;
}

bool TMemDataSet::Refresh_Data(QString&) {
  Put_Records(store_);
  return true;
}

bool TMemDataSet::Apply_Post(TPostKind kind, int index, const TRecord*, TRecord&, QString&) {
  if (kind == TPostKind::Update) return true;  // the record is shared with the store
  const auto& records = Records();
  const std::shared_ptr<TRecord>& inserted = records[static_cast<size_t>(index)];
  // Before the record that follows it on screen, so that the store keeps the order.
  auto at = store_.end();
  if (static_cast<size_t>(index) + 1 < records.size())
    at = std::find(store_.begin(), store_.end(), records[static_cast<size_t>(index) + 1]);
  store_.insert(at, inserted);
  return true;
}

bool TMemDataSet::Apply_Delete(int index, const TRecord&, QString&) {
  const std::shared_ptr<TRecord>& record = Records()[static_cast<size_t>(index)];
  store_.erase(std::remove(store_.begin(), store_.end(), record), store_.end());
  return true;
}

bool TMemDataSet::AppendRecord(const QList<FbValue>& values) {
  if (!Append()) return false;
  for (qsizetype i = 0; i < values.size() && i < FieldCount(); ++i) {
    if (!Fields(static_cast<int>(i))->SetValue(values[i])) {
      const QString why = Last_Error_Text();
      Cancel();
      Set_Error(why);
      return false;
    }
  }
  return Post();
}

void TMemDataSet::EmptyTable() {
  if (!Active()) return;
  Cancel();
  store_.clear();
  Refresh();
}

}  // namespace zento

#pragma once
// One fetched row (or the values a statement returned): its values by index or by the
// name the select list gives the column.

#include "database/fb/fb_value.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zento {

class FbRow {
 public:
  FbRow() = default;
  FbRow(std::shared_ptr<const QStringList> names, std::vector<FbValue> values)
      : names_(std::move(names)), values_(std::move(values)) {}

  int count() const { return static_cast<int>(values_.size()); }
  bool isEmpty() const { return values_.empty(); }
  // A null value for an index or name that is not there.
  const FbValue& value(int index) const;
  const FbValue& value(const QString& name) const;
  // Names compare without regard to case, as unquoted SQL names do; -1 when missing.
  int indexOf(const QString& name) const;
  QString name(int index) const;
  QStringList names() const { return names_ ? *names_ : QStringList(); }
  const std::vector<FbValue>& values() const { return values_; }

 private:
  std::shared_ptr<const QStringList> names_;
  std::vector<FbValue> values_;
};

}  // namespace zento

#pragma once
// One fetched row (or the values a statement returned): its values by index or by the
// name the select list gives the column.

#include "database/fb/fb_value.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace zento {

// The column names of a result, shared by all its rows, with a look-up by name: a loader
// that reads a hundred columns of ten thousand rows by name asks a million times.
class FbColumnNames {
 public:
  explicit FbColumnNames(QStringList names);
  const QStringList& list() const { return names_; }
  int size() const { return static_cast<int>(names_.size()); }
  // Without regard to case, as unquoted SQL names compare; the first column of that name,
  // or -1.
  int indexOf(const QString& name) const;

 private:
  QStringList names_;
  QHash<QString, int> exact_;   // each name as given, and upper-cased
  QHash<QString, int> folded_;  // each name case-folded: any other spelling
};

class FbRow {
 public:
  FbRow() = default;
  FbRow(std::shared_ptr<const FbColumnNames> names, std::vector<FbValue> values)
      : names_(std::move(names)), values_(std::move(values)) {}

  int count() const { return static_cast<int>(values_.size()); }
  bool isEmpty() const { return values_.empty(); }
  // A null value for an index or name that is not there.
  const FbValue& value(int index) const;
  const FbValue& value(const QString& name) const;
  // Names compare without regard to case, as unquoted SQL names do; -1 when missing.
  int indexOf(const QString& name) const;
  QString name(int index) const;
  QStringList names() const { return names_ ? names_->list() : QStringList(); }
  const std::vector<FbValue>& values() const { return values_; }

 private:
  std::shared_ptr<const FbColumnNames> names_;
  std::vector<FbValue> values_;
};

}  // namespace zento

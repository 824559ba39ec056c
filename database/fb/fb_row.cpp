#include "database/fb/fb_row.h"

namespace zento {

namespace {
const FbValue nullValue;
}

const FbValue& FbRow::value(int index) const {
  if (index < 0 || index >= count()) return nullValue;
  return values_[static_cast<size_t>(index)];
}

const FbValue& FbRow::value(const QString& name) const { return value(indexOf(name)); }

int FbRow::indexOf(const QString& name) const { return names_ ? names_->indexOf(name) : -1; }

QString FbRow::name(int index) const {
  return names_ && index >= 0 && index < names_->size() ? names_->list().at(index) : QString();
}

FbColumnNames::FbColumnNames(QStringList names) : names_(std::move(names)) {
  exact_.reserve(names_.size() * 2);
  folded_.reserve(names_.size());
  // Backwards, so that the first of two columns of one name wins.
  for (int i = static_cast<int>(names_.size()) - 1; i >= 0; --i) {
    exact_.insert(names_[i], i);
    exact_.insert(names_[i].toUpper(), i);
    folded_.insert(names_[i].toCaseFolded(), i);
  }
}

int FbColumnNames::indexOf(const QString& name) const {
  const auto found = exact_.constFind(name);
  if (found != exact_.constEnd()) return found.value();
  // Another spelling, or a name that is not there (a loader asks for columns an older
  // schema lacks on every row): case-folded, as the names compare.
  return folded_.value(name.toCaseFolded(), -1);
}

}  // namespace zento

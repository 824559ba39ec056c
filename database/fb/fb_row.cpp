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

int FbRow::indexOf(const QString& name) const {
  if (!names_) return -1;
  for (int i = 0; i < names_->size() && i < count(); ++i)
    if (names_->at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString FbRow::name(int index) const {
  return names_ && index >= 0 && index < names_->size() ? names_->at(index) : QString();
}

}  // namespace zento

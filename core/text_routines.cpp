#include "core/text_routines.h"

namespace zento {

QString Join_Str(const QString& a, const QString& b, const QString& separator) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a + separator + b;
}

QString Join_Distinct(const QString& a, const QString& b, const QString& separator) {
  if (b.isEmpty()) return a;
  if (a.isEmpty()) return b;
  if (a.toUpper() != b.toUpper()) return a + separator + b;
  return a;
}

}  // namespace zento

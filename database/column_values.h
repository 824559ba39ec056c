#pragma once
// The values of one column as the system's SQL reads and writes them, in one place for
// every data module:
//   * a value found by a select (QFind's answer, a QVariant) read as a number or a text,
//     where a missing row, a null or a value of another form keeps the caller's default;
//   * the bound values of the system's column conventions: an empty text is stored as
//     null, a flag as the small integer 1 or 0.

#include <QString>
#include <QVariant>

#include <cstdint>

#include "database/fb/fb_value.h"

namespace zento {

// The found value as an integer; null, no value or not an integer: the default.
inline int32_t Found_Int(const QVariant& value, int32_t default_value) {
  if (!value.isValid() || value.isNull()) return default_value;
  bool ok = false;
  const int32_t number = value.toInt(&ok);
  return ok ? number : default_value;
}

// The found value as a number; null, no value or not a number: the default.
inline double Found_Double(const QVariant& value, double default_value) {
  if (!value.isValid() || value.isNull()) return default_value;
  bool ok = false;
  const double number = value.toDouble(&ok);
  return ok ? number : default_value;
}

// The found value as a text; null or no value: the default.
inline QString Found_Text(const QVariant& value, const QString& default_value = QString()) {
  if (!value.isValid() || value.isNull()) return default_value;
  return value.toString();
}

// A text column's value: null for an empty text.
inline FbValue Text_Or_Null(const QString& text) { return text.isEmpty() ? FbValue::null() : FbValue(text); }

// A flag column's value: 1 or 0 as a small integer.
inline FbValue Flag_Value(bool on) { return FbValue::int16(on ? 1 : 0); }

}  // namespace zento
